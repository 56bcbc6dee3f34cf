// Variadic functions (arguments of every width read by va_arg, a va_list
// handed on and copied) and stack memory of a size known only at run time:
// arrays of a run-time length, one per loop pass, and alloca.
#include <stdarg.h>

#include "tests/codegen/table/integer_types.h"
#include "tests/codegen/table/table.h"

using table::W;

namespace {

// int is 16 bits wide on the 8086 and 32 on the host: a 16-bit argument is
// read as the int it was promoted to, and cut back.
[[gnu::noinline]] int16_t SumWords(int16_t count, ...) {
    va_list ap;
    va_start(ap, count);
    int16_t sum = 0;
    for (int16_t i = 0; i < count; ++i) sum = int16_t(W(sum) * 3u + W(int16_t(va_arg(ap, int))));
    va_end(ap);
    return sum;
}

// The letters say what follows: w a word, l a long, q a 64-bit one, p a
// pointer to a word.
[[gnu::noinline]] int64_t Mixed(const char* shape, ...) {
    va_list ap;
    va_start(ap, shape);
    int64_t sum = 0;
    for (const char* s = shape; *s; ++s) {
        int64_t v = 0;
        if (*s == 'w') v = int16_t(va_arg(ap, int));
        if (*s == 'l') v = va_arg(ap, int32_t);
        if (*s == 'q') v = va_arg(ap, int64_t);
        if (*s == 'p') v = *va_arg(ap, int16_t*);
        sum = int64_t(uint64_t(sum) * 31u + uint64_t(v));
    }
    va_end(ap);
    return sum;
}

[[gnu::noinline]] int32_t FromList(int16_t count, va_list ap) {
    int32_t product = 1;
    for (int16_t i = 0; i < count; ++i) product = int32_t(W(product) * W(va_arg(ap, int32_t)));
    return product;
}

// The list read twice: once through a copy handed on, once here.
[[gnu::noinline]] int32_t Twice(int16_t count, ...) {
    va_list ap, again;
    va_start(ap, count);
    va_copy(again, ap);
    int32_t first = FromList(count, again);
    va_end(again);
    int32_t sum = 0;
    for (int16_t i = 0; i < count; ++i) sum = int32_t(W(sum) + W(va_arg(ap, int32_t)));
    va_end(ap);
    return int32_t(W(first) ^ W(sum));
}

}  // namespace

extern "C" [[gnu::noinline]] int16_t VariadicWords(int16_t a, int16_t b) {
    return int16_t(W(SumWords(0)) + W(SumWords(1, a)) + W(SumWords(4, a, b, int16_t(a ^ b), -1)));
}

extern "C" [[gnu::noinline]] int64_t VariadicMixed(int32_t a, int64_t b) {
    int16_t word = int16_t(a >> 3);
    return Mixed("wlqp", int16_t(a), a, b, &word) ^ Mixed("qqw", b, int64_t(a), 7);
}

extern "C" [[gnu::noinline]] int32_t VariadicCopied(int32_t a, int32_t b) {
    return Twice(3, a, b, int32_t(W(a) - W(b)));
}

// An array of a run-time length, filled and summed; the callee's frame
// lies below it while it is live.
[[gnu::noinline]] static int16_t Touch(volatile int16_t* p, uint16_t n) {
    int16_t s = 0;
    for (uint16_t i = 0; i < n; ++i) s = int16_t(W(s) + W(int16_t(p[i])) * W(uint16_t(i + 1)));
    return s;
}

extern "C" [[gnu::noinline]] int16_t RunTimeArray(uint8_t length, int16_t seed) {
    uint16_t n = uint16_t(length % 40 + 1);
    volatile int16_t words[n];
    for (uint16_t i = 0; i < n; ++i) words[i] = int16_t(W(seed) + W(uint16_t(i * 7u)));
    return Touch(words, n);
}

// One array per pass of a loop, each of its pass's length: the stack goes
// back up after each pass, or a long loop runs out of it.
extern "C" [[gnu::noinline]] int32_t ArrayPerPass(uint8_t passes, uint8_t odd) {
    int32_t total = 0;
    for (uint16_t pass = 0; pass < uint16_t(passes) * 4u; ++pass) {
        uint16_t n = uint16_t((pass + odd) % 23 + 1);
        volatile uint8_t bytes[n];
        for (uint16_t i = 0; i < n; ++i) bytes[i] = uint8_t(pass ^ i);
        int32_t s = 0;
        for (uint16_t i = 0; i < n; ++i) s += bytes[i];
        total = int32_t(W(total) + W(s));
    }
    return total;
}

extern "C" [[gnu::noinline]] uint16_t AllocaWords(uint8_t count, uint16_t fill) {
    uint16_t n = uint16_t(count % 17 + 1);
    auto* p = static_cast<volatile uint16_t*>(__builtin_alloca(n * sizeof(uint16_t)));
    for (uint16_t i = 0; i < n; ++i) p[i] = uint16_t(fill ^ i);
    uint16_t x = 0;
    for (uint16_t i = 0; i < n; ++i) x = uint16_t(x * 5u + p[i]);
    return x;
}

extern "C" int TableMain() {
    TABLE_RUN(VariadicWords);
    TABLE_RUN(VariadicMixed);
    TABLE_RUN(VariadicCopied);
    TABLE_RUN(RunTimeArray);
    TABLE_RUN(ArrayPerPass);
    TABLE_RUN(AllocaWords);
    return 0;
}
