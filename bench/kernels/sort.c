/* Sorting 16-bit keys: a recursive quicksort (index arithmetic, swaps,
   calls) and a Shell sort of the same keys (gaps, inner moves), checked
   against each other. */
#include "bench/bench.h"

#define COUNT 700

static u16 keys[COUNT];
static u16 copy[COUNT];

static void Swap(u16 *a, u16 *b) {
    u16 t = *a;
    *a = *b;
    *b = t;
}

static void QuickSort(u16 *a, i16 low, i16 high) {
    while (low < high) {
        u16 pivot = a[low + (high - low) / 2];
        i16 i = low, j = high;
        while (i <= j) {
            while (a[i] < pivot) ++i;
            while (a[j] > pivot) --j;
            if (i <= j) {
                Swap(&a[i], &a[j]);
                ++i;
                --j;
            }
        }
        /* The smaller part by recursion, the larger by the loop. */
        if (j - low < high - i) {
            QuickSort(a, low, j);
            low = i;
        } else {
            QuickSort(a, i, high);
            high = j;
        }
    }
}

static void ShellSort(u16 *a, u16 n) {
    static const u16 gaps[] = {301, 132, 57, 23, 10, 4, 1};
    u16 g, i, j;
    for (g = 0; g < 7; ++g) {
        u16 gap = gaps[g];
        for (i = gap; i < n; ++i) {
            u16 value = a[i];
            for (j = i; j >= gap && a[j - gap] > value; j = (u16)(j - gap)) a[j] = a[j - gap];
            a[j] = value;
        }
    }
}

int main(void) {
    u16 i, x = bench_seed();
    u32 sum = 0;
    u16 errors = 0;
    for (i = 0; i < COUNT; ++i) {
        x = (u16)(x * 31421u + 6927u);
        keys[i] = x;
        copy[i] = (u16)(x ^ 0x5555);
    }
    QuickSort(keys, 0, COUNT - 1);
    for (i = 0; i < COUNT; ++i) copy[i] = (u16)(copy[i] ^ 0x5555);
    ShellSort(copy, COUNT);
    for (i = 0; i < COUNT; ++i) {
        if (keys[i] != copy[i] || (i > 0 && keys[i - 1] > keys[i])) ++errors;
        sum = sum * 3 + keys[i];
    }
    bench_checksum("sort", sum ^ ((u32)errors << 24));
    return 0;
}
