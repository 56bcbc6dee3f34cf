#include "sim/model/interrupt_vectors.h"

namespace sim {

FarPointer ReadVector(const ConventionalMemory& memory, uint8_t interrupt) {
    uint16_t at = uint16_t(interrupt * 4);
    return {memory.Word(0, uint16_t(at + 2)), memory.Word(0, at)};
}

void WriteVector(ConventionalMemory& memory, uint8_t interrupt, FarPointer handler) {
    uint16_t at = uint16_t(interrupt * 4);
    memory.SetWord(0, at, handler.offset);
    memory.SetWord(0, uint16_t(at + 2), handler.segment);
}

}  // namespace sim
