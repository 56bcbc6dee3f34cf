// Function pointers as C and C++ programmers pass them: a generic sort with
// a comparison callback over records, a table of operations picked by
// index, an event dispatcher holding handlers with a context pointer, and
// a fold that takes its step function as an argument.
#include <stdint.h>

#include "tests/codegen/corpus/corpus_io.h"

namespace {

struct Item {
    int16_t weight;
    uint16_t id;
};

using Compare = int8_t (*)(const void*, const void*);

int8_t ByWeight(const void* a, const void* b) {
    int16_t x = static_cast<const Item*>(a)->weight, y = static_cast<const Item*>(b)->weight;
    return int8_t(x < y ? -1 : x > y);
}

int8_t ByIdDescending(const void* a, const void* b) {
    uint16_t x = static_cast<const Item*>(a)->id, y = static_cast<const Item*>(b)->id;
    return int8_t(x > y ? -1 : x < y);
}

// A stable insertion sort over any array, knowing only the element size.
void Sort(void* base, uint16_t count, uint16_t size, Compare compare) {
    uint8_t* bytes = static_cast<uint8_t*>(base);
    uint8_t held[16];
    for (uint16_t i = 1; i < count; ++i) {
        for (uint16_t k = 0; k < size; ++k) held[k] = bytes[i * size + k];
        uint16_t j = i;
        while (j > 0 && compare(bytes + (j - 1) * size, held) > 0) {
            for (uint16_t k = 0; k < size; ++k) bytes[j * size + k] = bytes[(j - 1) * size + k];
            --j;
        }
        for (uint16_t k = 0; k < size; ++k) bytes[j * size + k] = held[k];
    }
}

// Wrapping, as the machine's own arithmetic does.
int32_t Add(int32_t a, int32_t b) { return int32_t(uint32_t(a) + uint32_t(b)); }
int32_t Subtract(int32_t a, int32_t b) { return int32_t(uint32_t(a) - uint32_t(b)); }
int32_t Multiply(int32_t a, int32_t b) { return int32_t(uint32_t(a) * uint32_t(b)); }
int32_t Maximum(int32_t a, int32_t b) { return a > b ? a : b; }
int32_t ExclusiveOr(int32_t a, int32_t b) { return a ^ b; }

int32_t (*const operations[])(int32_t, int32_t) = {Add, Subtract, Multiply, Maximum, ExclusiveOr};

struct Handler {
    void (*call)(void* context, uint16_t event);
    void* context;
};

struct Counter {
    uint16_t count;
    uint32_t last;
};

void CountEvent(void* context, uint16_t event) {
    auto* counter = static_cast<Counter*>(context);
    ++counter->count;
    counter->last = counter->last * 3 + event;
}

void RecordOdd(void* context, uint16_t event) {
    if (event & 1) *static_cast<uint32_t*>(context) ^= uint32_t(event) << (event & 15);
}

struct Dispatcher {
    Handler handlers[4];
    uint8_t count;
    void Subscribe(Handler handler) { handlers[count++] = handler; }
    void Send(uint16_t event) {
        for (uint8_t i = 0; i < count; ++i) handlers[i].call(handlers[i].context, event);
    }
};

template <typename Step>
uint32_t Fold(const int16_t* values, uint8_t count, uint32_t start, Step step) {
    for (uint8_t i = 0; i < count; ++i) start = step(start, values[i]);
    return start;
}

uint32_t Horner(uint32_t acc, int16_t coefficient) { return acc * 10 + uint32_t(coefficient); }

}  // namespace

int main() {
    Item items[12];
    uint16_t state = 99;
    for (uint16_t i = 0; i < 12; ++i) {
        state = uint16_t(state * 25173u + 13849u);
        items[i] = {int16_t(int16_t(state) >> 10), i};
    }
    uint32_t sum = 0;
    Compare orders[] = {ByWeight, ByIdDescending, ByWeight};
    for (Compare order : orders) {
        Sort(items, 12, sizeof(Item), order);
        for (const Item& item : items)
            sum = sum * 5 + item.id + uint32_t(uint16_t(item.weight)) * 7;
    }
    // Sorted by weight from the id order, equal weights keep descending ids.
    bool stable = true;
    for (uint8_t i = 1; i < 12; ++i)
        if (items[i - 1].weight == items[i].weight && items[i - 1].id < items[i].id) stable = false;

    int32_t value = 17;
    for (uint16_t i = 0; i < 40; ++i) value = operations[i % 5](value, int32_t(i) * 1237 - 9000);

    Counter counter = {};
    uint32_t odd = 0;
    Dispatcher dispatcher = {};
    dispatcher.Subscribe({CountEvent, &counter});
    dispatcher.Subscribe({RecordOdd, &odd});
    dispatcher.Subscribe({CountEvent, &counter});
    for (uint16_t event = 0; event < 50; event = uint16_t(event + 3)) dispatcher.Send(event);

    const int16_t digits[] = {3, 1, 4, 1, 5, 9, 2, 6};
    uint32_t horner = Fold(digits, 8, 0, Horner);
    uint32_t lambda =
        Fold(digits, 8, 1, [](uint32_t acc, int16_t d) { return acc * uint32_t(d + 1); });
    uint32_t known = (horner ^ 31415926u) | (stable ? 0 : 1);
    corpus::PrintChecksum("callbacks", sum ^ uint32_t(value) ^ counter.last ^ counter.count ^
                                           odd * 3 ^ lambda ^ known << 28);
    return 0;
}
