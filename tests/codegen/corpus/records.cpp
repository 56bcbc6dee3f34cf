// Structures handled whole, as C++ code does without thinking about it:
// cleared with `{}`, copied by assignment and by value into and out of
// functions, nested, in arrays, compared field by field; an inventory of
// parts whose records are reset, duplicated and moved around.
#include <stdint.h>

#include "tests/codegen/corpus/corpus_io.h"

namespace {

struct Position {
    int16_t x, y, z;
};

struct Part {
    char name[12];
    Position position;
    uint32_t serial;
    uint16_t quantity;
    uint8_t flags;
    int32_t history[6];
};

struct Inventory {
    Part parts[10];
    uint8_t count;
    Part lastRemoved;
};

Part MakePart(const char* name, uint32_t serial, int16_t x) {
    Part part{};
    for (uint8_t i = 0; i < 11 && name[i]; ++i) part.name[i] = name[i];
    part.serial = serial;
    part.position = {x, int16_t(x * 2), int16_t(-x)};
    part.quantity = uint16_t(serial % 50);
    for (uint8_t i = 0; i < 6; ++i) part.history[i] = int32_t(serial) - i * 1000;
    return part;
}

// Taken and returned by value: the caller's copy is untouched.
Part Moved(Part part, Position by) {
    part.position.x = int16_t(part.position.x + by.x);
    part.position.y = int16_t(part.position.y + by.y);
    part.position.z = int16_t(part.position.z + by.z);
    part.flags |= 1;
    return part;
}

void Remove(Inventory& inventory, uint8_t index) {
    inventory.lastRemoved = inventory.parts[index];
    for (uint8_t i = index; i + 1 < inventory.count; ++i)
        inventory.parts[i] = inventory.parts[i + 1];
    inventory.parts[--inventory.count] = {};
}

bool Same(const Part& a, const Part& b) {
    for (uint8_t i = 0; i < 12; ++i)
        if (a.name[i] != b.name[i]) return false;
    for (uint8_t i = 0; i < 6; ++i)
        if (a.history[i] != b.history[i]) return false;
    return a.position.x == b.position.x && a.position.y == b.position.y &&
           a.position.z == b.position.z && a.serial == b.serial && a.quantity == b.quantity &&
           a.flags == b.flags;
}

uint32_t Fold(uint32_t sum, const Part& part) {
    for (char c : part.name) sum = sum * 33 + uint8_t(c);
    // 32-bit factors: `3u` is 16 bits wide on the 8086
    sum = sum * 7 + uint16_t(part.position.x) + uint16_t(part.position.y) * uint32_t{3} +
          uint16_t(part.position.z) * uint32_t{5};
    sum ^= part.serial + part.quantity + part.flags;
    for (int32_t h : part.history) sum = sum * 3 + uint32_t(h);
    return sum;
}

}  // namespace

int main() {
    static Inventory inventory;
    inventory = {};
    const char* names[] = {"bolt", "nut", "washer", "gear", "spring", "axle", "cam", "pulley"};
    for (uint8_t i = 0; i < 8; ++i)
        inventory.parts[inventory.count++] =
            MakePart(names[i], 7000u + i * 311u, int16_t(i * 5 - 12));
    Part original = inventory.parts[3];
    Part moved = Moved(original, {1, -2, 3});
    bool untouched = Same(original, inventory.parts[3]) && !Same(original, moved);
    inventory.parts[inventory.count++] = moved;
    Remove(inventory, 1);
    Remove(inventory, 5);
    // A copy of the whole inventory, then one cleared; the copy keeps its parts.
    Inventory copy = inventory;
    inventory = {};
    uint32_t sum = copy.count;
    for (uint8_t i = 0; i < 10; ++i) sum = Fold(sum, copy.parts[i]);
    sum = Fold(sum, copy.lastRemoved);
    bool cleared = inventory.count == 0 && inventory.parts[0].serial == 0 &&
                   inventory.lastRemoved.name[0] == 0 && copy.parts[9].serial == 0;
    uint32_t known = (untouched ? 0 : 1) | (cleared ? 0 : 2);
    corpus::PrintChecksum("records", sum ^ known << 28);
    return 0;
}
