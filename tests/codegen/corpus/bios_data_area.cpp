// A table of the BIOS data area's fields as a PC program keeps one: each a
// volatile pointer at a fixed address, with its width and a name. Only the
// table itself is checked (the addresses, widths and names, and which
// fields share a word), never the memory behind it, which a host does not
// have.
#include <stdint.h>

#include "tests/codegen/corpus/corpus_io.h"

namespace {

struct Field {
    const char* name;
    volatile uint8_t* address;
    uint8_t width;  // bytes
};

const Field fields[] = {
    {"com1", (volatile uint8_t*)0x400, 2},      {"lpt1", (volatile uint8_t*)0x408, 2},
    {"equipment", (volatile uint8_t*)0x410, 2}, {"memory", (volatile uint8_t*)0x413, 2},
    {"shift", (volatile uint8_t*)0x417, 1},     {"shift2", (volatile uint8_t*)0x418, 1},
    {"keyhead", (volatile uint8_t*)0x41A, 2},   {"keytail", (volatile uint8_t*)0x41C, 2},
    {"videomode", (volatile uint8_t*)0x449, 1}, {"columns", (volatile uint8_t*)0x44A, 2},
    {"cursor", (volatile uint8_t*)0x450, 2},    {"crtport", (volatile uint8_t*)0x463, 2},
    {"ticks", (volatile uint8_t*)0x46C, 4},     {"midnight", (volatile uint8_t*)0x470, 1},
    {"disks", (volatile uint8_t*)0x475, 1},     {"rows", (volatile uint8_t*)0x484, 1},
};
constexpr uint8_t FieldCount = sizeof fields / sizeof fields[0];

// The offset inside the data area's segment 40h.
uint16_t Offset(const Field& field) { return uint16_t(uintptr_t(field.address) - 0x400); }

}  // namespace

int main() {
    uint32_t sum = 0;
    uint8_t overlaps = 0, unordered = 0;
    for (uint8_t i = 0; i < FieldCount; ++i) {
        const Field& field = fields[i];
        sum = sum * 257 + Offset(field) * 5u + field.width;
        for (const char* c = field.name; *c; ++c) sum = sum * 31 + uint8_t(*c);
        if (i > 0) {
            const Field& before = fields[i - 1];
            // A field that starts inside the one before it shares its bytes.
            overlaps = uint8_t(overlaps + (Offset(field) < Offset(before) + before.width));
            unordered =
                uint8_t(unordered + (uintptr_t(field.address) <= uintptr_t(before.address)));
        }
    }
    // The table ends inside the area's first 256 bytes, in address order, and
    // only the keyboard's two shift bytes lie within one word.
    const Field& last = fields[FieldCount - 1];
    uint32_t known = (Offset(last) + last.width <= 0x100 ? 0 : 1) | (unordered ? 2 : 0) |
                     (overlaps == 0 ? 0 : 4) | (Offset(fields[5]) - Offset(fields[4]) == 1 ? 0 : 8);
    corpus::PrintChecksum("bios_data_area", sum ^ known << 28);
    return 0;
}
