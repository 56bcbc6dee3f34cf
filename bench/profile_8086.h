// A profile of one run on the test bench's emulator: instructions, an 8086
// cycle estimate (cycles_8086.h), register-to-register MOVs, and the same per
// function when a symbol file names the image's functions.
//
// The emulator reports each instruction before it runs, and a REP string
// instruction once per iteration; what an instruction costs may depend on
// what follows (a jump taken or not, the iterations a REP ran), so each
// report settles the one before it.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "bench/cycles_8086.h"

namespace bench {

struct Counts {
    uint64_t instructions = 0;
    uint64_t cycles = 0;
    uint64_t registerMoves = 0;
    uint64_t untimed = 0;  // instructions the cycle table does not know
};

class Profile {
  public:
    Profile();
    // The instruction at `ip` (`count` bytes, prefixes included) is about to
    // run, with CX as given.
    void Step(uint16_t ip, const uint8_t* bytes, size_t count, uint16_t cx);
    // The run has ended with CX as given: settles the last instruction.
    void Finish(uint16_t cx);
    Counts Total() const;
    // Per function: `symbols` holds lines "HEX-ADDRESS NAME"; an instruction
    // belongs to the nearest symbol at or below it. Sorted by cycles, most first.
    struct Function {
        std::string name;
        Counts counts;
    };
    std::vector<Function> ByFunction(const std::string& symbolText) const;

  private:
    void Settle(uint16_t nextIp, uint16_t cx);
    std::vector<Counts> at_;  // by IP
    struct Pending {
        bool active = false;
        uint16_t ip = 0;
        uint16_t cx = 0;
        size_t length = 0;
        InstructionCost cost;
    } pending_;
};

// The profile as text: the totals, then one line per function.
std::string Report(const Counts& total, const std::vector<Profile::Function>& functions);

// run86's two options: --profile FILE (write the report there at the end)
// and --symbols FILE (the image's functions, for the per-function lines).
class ProfileOption {
  public:
    // True when argv[i] is one of the options (i then is past its argument).
    bool Take(int argc, char** argv, int& i);
    void Step(uint16_t ip, const uint8_t* bytes, size_t count, uint16_t cx) {
        if (enabled_) profile_.Step(ip, bytes, count, cx);
    }
    // Writes the report; false, with the reason on stderr, when it cannot.
    bool Finish(uint16_t cx);

  private:
    bool enabled_ = false;
    std::string output_;
    std::string symbols_;
    Profile profile_;
};

}  // namespace bench
