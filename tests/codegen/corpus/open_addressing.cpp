// A hash table with open addressing and linear probing, keyed by 16-bit
// numbers and holding 32-bit values: inserts, updates, deletions that leave
// tombstones, lookups of present and absent keys, and a rebuild that drops
// the tombstones; the table must agree with a plain array of the same data.
#include <stdint.h>

#include "tests/codegen/corpus/corpus_io.h"

namespace {

enum class SlotState : uint8_t { Empty, Used, Deleted };

struct Slot {
    uint16_t key;
    uint32_t value;
    SlotState state;
};

constexpr uint16_t Capacity = 256;  // a power of two

struct Table {
    Slot slots[Capacity];
    uint16_t used, deleted;
    uint32_t probes;
};

// A 16-bit multiplicative hash: the product is cut to 16 bits before the shift.
uint16_t HashKey(uint16_t key) { return uint16_t(uint16_t(key * 40503u) >> 8); }

Slot* Find(Table& table, uint16_t key) {
    for (uint16_t i = HashKey(key) & (Capacity - 1), n = 0; n < Capacity;
         ++n, i = (i + 1) & (Capacity - 1)) {
        ++table.probes;
        Slot& slot = table.slots[i];
        if (slot.state == SlotState::Empty) return nullptr;
        if (slot.state == SlotState::Used && slot.key == key) return &slot;
    }
    return nullptr;
}

void Rebuild(Table& table);

void Insert(Table& table, uint16_t key, uint32_t value) {
    if (Slot* slot = Find(table, key)) {
        slot->value = value;
        return;
    }
    // Keep a quarter empty, so that every probe sequence ends.
    if ((table.used + table.deleted + 1) * 4 > Capacity * 3) Rebuild(table);
    uint16_t i = HashKey(key) & (Capacity - 1);
    while (table.slots[i].state == SlotState::Used) i = (i + 1) & (Capacity - 1);
    if (table.slots[i].state == SlotState::Deleted) --table.deleted;
    table.slots[i] = {key, value, SlotState::Used};
    ++table.used;
}

bool Erase(Table& table, uint16_t key) {
    Slot* slot = Find(table, key);
    if (!slot) return false;
    slot->state = SlotState::Deleted;
    --table.used;
    ++table.deleted;
    return true;
}

void Rebuild(Table& table) {
    static Slot old[Capacity];
    for (uint16_t i = 0; i < Capacity; ++i) old[i] = table.slots[i];
    for (Slot& slot : table.slots) slot = {};
    table.used = table.deleted = 0;
    for (const Slot& slot : old)
        if (slot.state == SlotState::Used) Insert(table, slot.key, slot.value);
}

// The reference: a value per key for the small key range used.
constexpr uint16_t KeyRange = 400;
uint32_t plain[KeyRange];
bool present[KeyRange];

}  // namespace

int main() {
    static Table table;
    uint16_t state = 7;
    uint32_t sum = 0, mismatches = 0;
    for (uint16_t step = 0; step < 3000; ++step) {
        state = uint16_t(state * 25173u + 13849u);
        uint16_t key = uint16_t((state >> 4) % KeyRange);
        uint8_t action = uint8_t(state & 3);
        if (action == 3) {
            bool erased = Erase(table, key);
            mismatches += erased != present[key];
            present[key] = false;
        } else if (table.used < 150 || present[key]) {
            uint32_t value = uint32_t(step) * 2654435761u;
            Insert(table, key, value);
            plain[key] = value;
            present[key] = true;
        }
    }
    for (uint16_t key = 0; key < KeyRange; ++key) {
        const Slot* slot = Find(table, key);
        mismatches += (slot != nullptr) != present[key];
        if (slot) {
            mismatches += slot->value != plain[key];
            sum = sum * 7 + slot->value;
        }
    }
    // Keys outside the range were never stored.
    mismatches += Find(table, 401) != nullptr || Find(table, 65535) != nullptr;
    corpus::PrintChecksum("open_addressing",
                          sum ^ table.probes ^ uint32_t(table.used) << 16 ^ mismatches << 28);
    return 0;
}
