#include "sim/pcsim/features.h"

namespace pcsim {

std::vector<Feature> Features() {
    std::vector<Feature> features;
    features.push_back(MachineFeature());
    features.push_back(BatchFeature());
    return features;
}

}  // namespace pcsim
