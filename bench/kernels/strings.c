/* String copy, compare and search with the kernel's own loops: a text
   built by copying words, every pair of words compared, and needles
   searched for in the text (a naive search, so mostly compares of the
   first character). */
#include "bench/bench.h"

static const char *const words[] = {
    "alpha", "bravo",  "charlie", "delta", "echo",   "foxtrot", "golf",  "hotel",
    "india", "juliet", "kilo",    "lima",  "mike",   "november", "oscar", "papa",
    "quebec", "romeo", "sierra",  "tango", "uniform", "victor", "whiskey", "xray",
};
#define WORD_COUNT 24

static char text[1200];

static char *Copy(char *to, const char *from) {
    while ((*to = *from) != 0) {
        ++to;
        ++from;
    }
    return to;
}

static i16 Compare(const char *a, const char *b) {
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return (i16)((u8)*a - (u8)*b);
}

static const char *Find(const char *haystack, const char *needle) {
    for (; *haystack; ++haystack) {
        const char *h = haystack, *n = needle;
        while (*n && *h == *n) {
            ++h;
            ++n;
        }
        if (!*n) return haystack;
    }
    return 0;
}

int main(void) {
    u16 i, j, x = bench_seed();
    u32 sum = 0;
    char *end = text;
    for (i = 0; i < 150; ++i) {
        x = (u16)(x * 25173u + 13849u);
        end = Copy(end, words[(x >> 8) % WORD_COUNT]);
        *end++ = ' ';
    }
    *end = 0;
    sum = (u32)(end - text);
    for (i = 0; i < WORD_COUNT; ++i)
        for (j = 0; j < WORD_COUNT; ++j) sum = sum * 5 + (u16)Compare(words[i], words[j]);
    for (i = 0; i < WORD_COUNT; ++i) {
        const char *at = Find(text, words[i]);
        sum = sum * 7 + (at ? (u16)(at - text) : 0xFFFFu);
    }
    {
        const char *at = Find(text, "zulu");
        sum = sum * 7 + (at ? (u16)(at - text) : 0xFFFFu);
    }
    bench_checksum("strings", sum);
    return 0;
}
