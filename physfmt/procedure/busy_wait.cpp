#include "physfmt/procedure/busy_wait.h"

namespace physfmt {

static constexpr int16_t InnerSteps = 1000;

void BusyWait(const int16_t& count) {
    // The counters are volatile so that the optimiser keeps every step of a
    // loop that computes nothing.
    volatile int16_t outer = 1;
    while (outer <= count) {
        volatile int16_t inner = 1;
        while (inner <= InnerSteps) {
            inner = static_cast<int16_t>(inner + 1);
        }
        outer = static_cast<int16_t>(outer + 1);
    }
}

}  // namespace physfmt
