#include "pcsim/features.h"

namespace pcsim {

std::vector<Feature> Features() {
    std::vector<Feature> features;
    features.push_back(MachineFeature());
    features.push_back(BatchFeature());
    features.push_back(DosFeature());
    features.push_back(ClockPrinterFeature());
    features.push_back(EmulatorFeature());
    return features;
}

}  // namespace pcsim
