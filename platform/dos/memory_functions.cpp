// The memory functions that compiled code calls for copies, clears and
// comparisons. For g++ plain loops, which must not be turned back into calls
// of themselves; clang makes the copies and fills memcpy, memmove and memset
// intrinsics, which ir86 writes as string instructions.
#include <stddef.h>
#include <stdint.h>

#if defined(__clang__)
#define PLAIN_LOOP
#else
#define PLAIN_LOOP __attribute__((optimize("no-tree-loop-distribute-patterns")))
#endif

// The host tests compile this file under other names to try it.
#ifndef MEMORY_FUNCTION_NAME
#define MEMORY_FUNCTION_NAME(name) name
#endif

extern "C" {

PLAIN_LOOP void* MEMORY_FUNCTION_NAME(memcpy)(void* destination, const void* source, size_t count) {
    auto* to = static_cast<uint8_t*>(destination);
    const auto* from = static_cast<const uint8_t*>(source);
    while (count--) *to++ = *from++;
    return destination;
}

PLAIN_LOOP void* MEMORY_FUNCTION_NAME(memmove)(void* destination, const void* source,
                                               size_t count) {
    auto* to = static_cast<uint8_t*>(destination);
    const auto* from = static_cast<const uint8_t*>(source);
    if (to <= from) {
        while (count--) *to++ = *from++;
    } else {
        while (count--) to[count] = from[count];
    }
    return destination;
}

PLAIN_LOOP void* MEMORY_FUNCTION_NAME(memset)(void* destination, int value, size_t count) {
    auto* to = static_cast<uint8_t*>(destination);
    while (count--) *to++ = static_cast<uint8_t>(value);
    return destination;
}

PLAIN_LOOP int MEMORY_FUNCTION_NAME(memcmp)(const void* left, const void* right, size_t count) {
    const auto* a = static_cast<const uint8_t*>(left);
    const auto* b = static_cast<const uint8_t*>(right);
    for (; count; --count, ++a, ++b) {
        if (*a != *b) return *a < *b ? -1 : 1;
    }
    return 0;
}
}
