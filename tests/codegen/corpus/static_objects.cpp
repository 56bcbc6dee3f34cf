// Objects of static storage with constructors that do real work: a sine
// table filled by a recurrence at start-up, a registry that commands join
// by constructing a static member of theirs, and a counter of constructions.
// The program then uses the tables as though they had always been there.
#include <stdint.h>

#include "tests/codegen/corpus/corpus_io.h"

namespace {

uint8_t constructed = 0;

// Sines of a quarter circle in 64 steps, as 1.15 fixed point, computed by
// the rotation recurrence rather than stored.
class SineTable {
  public:
    SineTable() {
        // cos and sin of one step (pi/128) in 2.30 fixed point.
        const int64_t stepCos = 1073578288, stepSin = 26350943;
        int64_t c = int64_t(1) << 30, s = 0;
        for (uint8_t i = 0; i <= 64; ++i) {
            // One itself does not fit 1.15: it becomes the largest value below.
            int64_t rounded = (s + (int64_t(1) << 14)) >> 15;
            values[i] = int16_t(rounded > 32767 ? 32767 : rounded);
            int64_t nextC = (c * stepCos - s * stepSin) >> 30;
            s = (s * stepCos + c * stepSin) >> 30;
            c = nextC;
        }
        ++constructed;
    }
    // A sine over the whole circle of 256 steps.
    int16_t operator()(uint8_t angle) const {
        uint8_t quadrant = angle >> 6, step = angle & 63;
        int16_t value = quadrant & 1 ? values[64 - step] : values[step];
        return quadrant & 2 ? int16_t(-value) : value;
    }

  private:
    int16_t values[65];
};

SineTable sine;

struct Command;
Command* commands = nullptr;

struct Command {
    Command(const char* name, int32_t (*run)(int32_t)) : name(name), run(run), next(commands) {
        commands = this;
        ++constructed;
    }
    const char* name;
    int32_t (*run)(int32_t);
    Command* next;
};

int32_t Double(int32_t x) { return x * 2; }
int32_t Negate(int32_t x) { return -x; }
int32_t Wave(int32_t x) { return sine(uint8_t(x)) / 64; }

Command doubleCommand("double", Double);
Command negateCommand("negate", Negate);
Command waveCommand("wave", Wave);

}  // namespace

int main() {
    uint32_t sum = 0;
    for (uint16_t angle = 0; angle < 256; ++angle) sum = sum * 3 + uint16_t(sine(uint8_t(angle)));
    uint8_t count = 0;
    for (Command* c = commands; c; c = c->next) {
        ++count;
        for (uint8_t i = 0; c->name[i]; ++i) sum = sum * 31 + uint8_t(c->name[i]);
        for (int32_t x = -3; x < 300; x += 37) sum = sum * 7 + uint32_t(c->run(x));
    }
    // The quarter-circle's end is one; the registry holds three, last made first.
    uint32_t known = (sine(64) >= 32700 ? 0 : 1) | (count == 3 ? 0 : 2) |
                     (constructed == 4 ? 0 : 4) | (commands == &waveCommand ? 0 : 8);
    corpus::PrintChecksum("static_objects", sum ^ known << 28);
    return 0;
}
