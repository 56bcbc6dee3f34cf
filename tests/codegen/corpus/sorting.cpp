// Sorting and searching through templates: insertion sort, heapsort and a
// quicksort with median-of-three and an insertion-sort finish, over 16-bit
// and 32-bit keys with duplicates, runs and reversed stretches; every
// result must be ordered and a permutation of its input, and binary search
// must find exactly the keys that are there.
#include <stdint.h>

#include "tests/codegen/corpus/corpus_io.h"

namespace {

template <typename T>
void Swap(T& a, T& b) {
    T t = a;
    a = b;
    b = t;
}

template <typename T>
void InsertionSort(T* items, int16_t count) {
    for (int16_t i = 1; i < count; ++i) {
        T held = items[i];
        int16_t j = i;
        for (; j > 0 && held < items[j - 1]; --j) items[j] = items[j - 1];
        items[j] = held;
    }
}

template <typename T>
void SiftDown(T* items, int16_t start, int16_t end) {
    for (int16_t root = start; 2 * root + 1 < end;) {
        int16_t child = int16_t(2 * root + 1);
        if (child + 1 < end && items[child] < items[child + 1]) ++child;
        if (!(items[root] < items[child])) return;
        Swap(items[root], items[child]);
        root = child;
    }
}

template <typename T>
void HeapSort(T* items, int16_t count) {
    for (int16_t start = int16_t(count / 2 - 1); start >= 0; --start) SiftDown(items, start, count);
    for (int16_t end = int16_t(count - 1); end > 0; --end) {
        Swap(items[0], items[end]);
        SiftDown(items, 0, end);
    }
}

template <typename T>
void QuickSort(T* items, int16_t count) {
    while (count > 12) {
        int16_t middle = int16_t(count / 2), last = int16_t(count - 1);
        if (items[middle] < items[0]) Swap(items[middle], items[0]);
        if (items[last] < items[0]) Swap(items[last], items[0]);
        if (items[last] < items[middle]) Swap(items[last], items[middle]);
        T pivot = items[middle];
        int16_t i = 0, j = last;
        for (;;) {
            while (items[i] < pivot) ++i;
            while (pivot < items[j]) --j;
            if (i >= j) break;
            Swap(items[i++], items[j--]);
        }
        // The smaller side by recursion, the larger by the loop.
        int16_t left = int16_t(j + 1);
        if (left < count - left) {
            QuickSort(items, left);
            items += left;
            count = int16_t(count - left);
        } else {
            QuickSort(items + left, int16_t(count - left));
            count = left;
        }
    }
    InsertionSort(items, count);
}

template <typename T>
int16_t Find(const T* items, int16_t count, T key) {
    int16_t low = 0, high = count;
    while (low < high) {
        int16_t middle = int16_t(low + (high - low) / 2);
        if (items[middle] < key)
            low = int16_t(middle + 1);
        else
            high = middle;
    }
    return low < count && items[low] == key ? low : int16_t(-1);
}

template <typename T>
bool Ordered(const T* items, int16_t count) {
    for (int16_t i = 1; i < count; ++i)
        if (items[i] < items[i - 1]) return false;
    return true;
}

// Order-independent: equal for any permutation.
template <typename T>
uint32_t Signature(const T* items, int16_t count) {
    uint32_t sum = 0, squares = 0;
    for (int16_t i = 0; i < count; ++i) {
        sum += uint32_t(items[i]);
        squares += uint32_t(items[i]) * uint32_t(items[i]);
    }
    return sum ^ squares * 3;
}

constexpr int16_t Count = 300;
int16_t keys16[Count], work16[Count];
uint32_t keys32[Count], work32[Count];

template <typename T>
uint32_t TrySorts(const T* keys, T* work, uint32_t& wrong) {
    uint32_t sum = 0;
    void (*const sorts[])(T*, int16_t) = {InsertionSort<T>, HeapSort<T>, QuickSort<T>};
    for (auto sort : sorts) {
        for (int16_t i = 0; i < Count; ++i) work[i] = keys[i];
        sort(work, Count);
        wrong += !Ordered(work, Count) || Signature(work, Count) != Signature(keys, Count);
        for (int16_t i = 0; i < Count; i = int16_t(i + 13)) sum = sum * 7 + uint32_t(work[i]);
    }
    return sum;
}

}  // namespace

int main() {
    uint16_t state = 4242;
    for (int16_t i = 0; i < Count; ++i) {
        state = uint16_t(state * 25173u + 13849u);
        // Runs, a reversed stretch, and many duplicates among the rest.
        keys16[i] = i < 40   ? int16_t(i * 3)
                    : i < 80 ? int16_t(500 - i)
                             : int16_t(int16_t(state) >> 8);
        keys32[i] = uint32_t(state) * 69069u ^ uint32_t(i % 7) << 29;
    }
    uint32_t wrong = 0;
    uint32_t sum = TrySorts(keys16, work16, wrong);
    sum = sum * 3 + TrySorts(keys32, work32, wrong);
    uint16_t found = 0;
    for (int16_t key = -130; key < 130; ++key) {
        int16_t at = Find(work16, Count, key);
        if (at >= 0) {
            ++found;
            wrong += work16[at] != key || (at > 0 && work16[at - 1] == key);
        }
    }
    for (int16_t i = 0; i < Count; i = int16_t(i + 17)) wrong += Find(work32, Count, keys32[i]) < 0;
    corpus::PrintChecksum("sorting", sum ^ uint32_t(found) << 16 ^ wrong << 28);
    return 0;
}
