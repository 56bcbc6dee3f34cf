// The generator's only source of choices: SplitMix64, reduced by its own
// arithmetic, so that a seed names the same module on every machine and
// standard library (std::uniform_int_distribution differs between them).
#pragma once

#include <cstdint>
#include <vector>

namespace random_ir {

class RandomSource {
  public:
    explicit RandomSource(uint64_t seed) : state_(seed) {}

    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. count-1; count > 0
    uint64_t Below(uint64_t count) { return Next() % count; }
    int Between(int low, int high) { return low + int(Below(uint64_t(high - low + 1))); }
    bool Percent(int percent) { return int(Below(100)) < percent; }
    template <typename T>
    const T& Pick(const std::vector<T>& items) {
        return items[Below(items.size())];
    }

  private:
    uint64_t state_;
};

}  // namespace random_ir
