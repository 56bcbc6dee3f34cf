// The memory functions, the only library the corpus programs use: on the
// host the C library's, on the 8086 the platform layer's (the 8086 build
// has no C headers, so they are declared here).
#pragma once

#if defined(__MSP430__)
#include <stddef.h>

extern "C" {
void* memcpy(void* destination, const void* source, size_t count);
void* memmove(void* destination, const void* source, size_t count);
void* memset(void* destination, int value, size_t count);
int memcmp(const void* a, const void* b, size_t count);
}
#else
#include <string.h>
#endif
