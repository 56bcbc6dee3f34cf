// The driver of the function tables. Each table file is compiled twice: by
// the host compiler, and for the 8086 (clang for the 16-bit layout, then
// the code generator). Both run the same cases with the same inputs: the
// 8086 build writes every case's inputs and result to standard output, and
// the host build reads that stream back and checks it against its own.
//
// Inputs: for a function of one or two integer arguments, every pair of the
// edge values of their widths first, then random ones (edge values among
// them); other signatures get random ones only. The generator is 16-bit
// arithmetic only, so that the driver itself leans little on what is tested.
//
// No standard library here: the 8086 build has none.
#pragma once
#include <stdint.h>

#if defined(__MSP430__)
#define TABLE_8086 1
extern "C" void TestWrite(const void* bytes, uint16_t count);
#else
#include "tests/codegen/table/host_check.h"
#endif

namespace table {

// Aggregates opt in with `static constexpr bool IsRecord = true;` and a
// member `template <typename V> void Each(V&& visit)` naming every field,
// so that values travel field by field: the two builds lay structs out
// differently.
template <typename T>
concept Record = T::IsRecord;

template <typename T>
constexpr bool IsFloat = false;
template <>
constexpr bool IsFloat<float> = true;

// --- inputs -----------------------------------------------------------------

inline uint16_t randomState = 0xACE1;

[[gnu::noinline]] inline uint16_t NextRandom() {
    uint16_t x = randomState;
    x ^= uint16_t(x << 7);
    x ^= uint16_t(x >> 9);
    x ^= uint16_t(x << 8);
    randomState = x;
    return x;
}

inline const uint8_t Edges8[] = {0, 1, 2, 3, 7, 10, 0x7F, 0x80, 0x81, 0xFE, 0xFF, 0x55, 0xAA};
inline const uint16_t Edges16[] = {0,      1,      2,      3,      7,      10,     0x7FFF, 0x8000,
                                   0x8001, 0xFFFE, 0xFFFF, 0x5555, 0xAAAA, 0x00FF, 0x0100};
inline const uint32_t Edges32[] = {0,          1,          2,          3,          7,
                                   10,         0x7FFFFFFF, 0x80000000, 0x80000001, 0xFFFFFFFE,
                                   0xFFFFFFFF, 0x55555555, 0xAAAAAAAA, 0x000000FF, 0x00000100,
                                   0x0000FFFF, 0x00010000, 0xFFFF0000, 0x00008000};
inline const uint64_t Edges64[] = {0,
                                   1,
                                   2,
                                   3,
                                   7,
                                   10,
                                   0x7FFFFFFFFFFFFFFF,
                                   0x8000000000000000,
                                   0x8000000000000001,
                                   0xFFFFFFFFFFFFFFFE,
                                   0xFFFFFFFFFFFFFFFF,
                                   0x5555555555555555,
                                   0xAAAAAAAAAAAAAAAA,
                                   0x00000000000000FF,
                                   0x000000000000FFFF,
                                   0x0000000000010000,
                                   0x00000000FFFFFFFF,
                                   0x0000000100000000,
                                   0xFFFFFFFF00000000,
                                   0x0000000080000000};
// Zeros, subnormals, one and its neighbours, the edges of the integer
// conversions, the largest finite value, infinity, quiet and signalling NaNs.
inline const uint32_t EdgeFloats[] = {
    0x00000000, 0x80000000, 0x00000001, 0x807FFFFF, 0x00800000, 0x80800001, 0x33800000, 0x3F000000,
    0xBF7FFFFF, 0x3F800000, 0xBF800000, 0x3F800001, 0x3FC00000, 0xC0000000, 0x40400000, 0x3DCCCCCD,
    0x4B000000, 0xCB7FFFFF, 0x4EFFFFFF, 0xCF000000, 0x4F800000, 0x5F000000, 0x7F7FFFFF, 0xFF7FFFFF,
    0x7F800000, 0xFF800000, 0x7FC00000, 0xFFC00001, 0x7F800001, 0x7FA00000, 0x46FFFE00, 0xC7000000};

template <typename T>
constexpr uint8_t EdgeCount() {
    if constexpr (IsFloat<T>)
        return sizeof EdgeFloats / sizeof EdgeFloats[0];
    else if constexpr (Record<T>)
        return 0;
    else if constexpr (sizeof(T) == 1 && T(2) == T(1) + T(1) && T(-1) != T(1))
        return sizeof Edges8;
    else if constexpr (sizeof(T) == 2)
        return sizeof Edges16 / 2;
    else if constexpr (sizeof(T) == 4)
        return sizeof Edges32 / 4;
    else if constexpr (sizeof(T) == 8)
        return sizeof Edges64 / 8;
    else
        return 0;
}

template <typename T>
T Edge(uint8_t index) {
    if constexpr (IsFloat<T>)
        return __builtin_bit_cast(float, EdgeFloats[index]);
    else if constexpr (sizeof(T) == 1)
        return T(Edges8[index]);
    else if constexpr (sizeof(T) == 2)
        return T(Edges16[index]);
    else if constexpr (sizeof(T) == 4)
        return T(Edges32[index]);
    else
        return T(Edges64[index]);
}

template <typename T>
T RandomValue() {
    if constexpr (sizeof(T) == 1) {
        return T(NextRandom() >> 8);
    } else if constexpr (IsFloat<T>) {
        // Exponents near one another more often than not, so that sums
        // cancel and products stay in range; any pattern otherwise.
        uint16_t high = NextRandom(), low = NextRandom();
        if (high & 1) high = uint16_t((high & 0x807F) | ((0x3C00 + (high & 0x0780)) & 0x7F80));
        return __builtin_bit_cast(float, uint32_t(uint32_t(high) << 16 | low));
    } else {
        T value = 0;
        for (unsigned i = 0; i < sizeof(T) / 2; ++i) value = T(T(value << 8) << 8 | NextRandom());
        return value;
    }
}

template <typename T, unsigned N>
void Draw(T (&values)[N]);

template <typename T>
void Draw(T& value) {
    if constexpr (Record<T>) {
        value.Each([](auto& field) { Draw(field); });
    } else if (EdgeCount<T>() != 0 && (NextRandom() & 3) == 0) {
        value = Edge<T>(uint8_t(NextRandom() % EdgeCount<T>()));
    } else {
        value = RandomValue<T>();
    }
}

template <typename T, unsigned N>
void Draw(T (&values)[N]) {
    for (unsigned i = 0; i < N; ++i) Draw(values[i]);
}

// --- the argument pack ------------------------------------------------------

template <typename... T>
struct Pack {};
template <typename H, typename... T>
struct Pack<H, T...> {
    H head;
    Pack<T...> tail;
};

template <unsigned I, typename H, typename... T>
auto& Get(Pack<H, T...>& pack) {
    if constexpr (I == 0)
        return pack.head;
    else
        return Get<I - 1>(pack.tail);
}

template <unsigned... I>
struct Indices {};
template <unsigned N, unsigned... I>
struct MakeIndices : MakeIndices<N - 1, N - 1, I...> {};
template <unsigned... I>
struct MakeIndices<0, I...> {
    using Type = Indices<I...>;
};

// --- the output -------------------------------------------------------------

#if defined(TABLE_8086)
template <typename T, unsigned N>
void Put(const T (&values)[N]);

template <typename T>
void Put(const T& value) {
    if constexpr (Record<T>)
        const_cast<T&>(value).Each([](const auto& field) { Put(field); });
    else
        TestWrite(&value, sizeof value);
}
template <typename T, unsigned N>
void Put(const T (&values)[N]) {
    for (unsigned i = 0; i < N; ++i) Put(values[i]);
}
#endif

// --- which inputs a function takes -------------------------------------------

// Every input is valid.
struct AnyInputs {
    template <typename... A>
    static bool Prepare(A&...) {
        return true;
    }
};

// --- running one function -----------------------------------------------------

// A table may ask for more (the soft-float one does, before this header).
#ifndef TABLE_RANDOM_CASES
#define TABLE_RANDOM_CASES 300
#endif
constexpr uint16_t RandomCases = TABLE_RANDOM_CASES;

template <auto F, typename P, typename Sig = decltype(F)>
struct Runner;

template <auto F, typename P, typename R, typename... A>
struct Runner<F, P, R (*)(A...)> {
    using Args = Pack<A...>;

    template <unsigned... I>
    static void One(const char* name, uint16_t index, Args& args, Indices<I...>) {
        if (!P::Prepare(Get<I>(args)...)) return;
#if defined(TABLE_8086)
        (void)name;
        (void)index;
        (Put(Get<I>(args)), ...);
        R result = F(Get<I>(args)...);
        Put(result);
#else
        R result = F(Get<I>(args)...);
        Check check(name, index);
        (check.Take(Get<I>(args)), ...);
        check.Result(result);
#endif
    }

    static constexpr uint16_t Exhaustive() {
        if constexpr (sizeof...(A) == 1)
            return uint16_t((EdgeCount<A>() * ...));
        else if constexpr (sizeof...(A) == 2)
            return uint16_t((EdgeCount<A>() * ...));
        else
            return 0;
    }

    [[gnu::noinline]] static void Run(const char* name) {
        using Order = typename MakeIndices<sizeof...(A)>::Type;
        uint16_t index = 0;
        for (uint16_t c = 0; c < Exhaustive(); ++c, ++index) {
            Args args{};
            if constexpr (Exhaustive() == 0) {
            } else if constexpr (sizeof...(A) == 1) {
                Get<0>(args) = Edge<A...>(uint8_t(c));
            } else if constexpr (sizeof...(A) == 2) {
                using First = decltype(args.head);
                using Second = decltype(args.tail.head);
                args.head = Edge<First>(uint8_t(c % EdgeCount<First>()));
                args.tail.head = Edge<Second>(uint8_t(c / EdgeCount<First>()));
            }
            One(name, index, args, Order{});
        }
        for (uint16_t c = 0; c < RandomCases; ++c, ++index) {
            Args args{};
            DrawAll(args, Order{});
            One(name, index, args, Order{});
        }
    }

    template <unsigned... I>
    static void DrawAll(Args& args, Indices<I...>) {
        (Draw(Get<I>(args)), ...);
    }
};

}  // namespace table

namespace table {

// Which functions of a table run: all but those named in the excluded list,
// or only those named in the chosen one (names separated by commas). The
// 8086 build gets the lists as macros and leaves the others out of the
// program altogether, so that what ir86 refuses does not keep the rest of a
// table from running; the host build takes them from its command line.
constexpr bool Listed(const char* list, const char* name) {
    for (const char* p = list; *p;) {
        const char* n = name;
        while (*n && *p == *n) ++p, ++n;
        if (!*n && (*p == ',' || !*p)) return true;
        while (*p && *p != ',') ++p;
        if (*p == ',') ++p;
    }
    return false;
}

#if defined(TABLE_8086)
#ifndef TABLE_EXCLUDED
#define TABLE_EXCLUDED ""
#endif
#ifndef TABLE_CHOSEN
#define TABLE_CHOSEN ""
#endif
constexpr bool Selected(const char* name) {
    return !Listed(TABLE_EXCLUDED, name) && (*TABLE_CHOSEN == 0 || Listed(TABLE_CHOSEN, name));
}
#define TABLE_IF_SELECTED(name) if constexpr (table::Selected(name))
#else
inline const char* excluded = "";
inline const char* chosen = "";
inline bool listing = false;  // name the functions instead of running them
inline bool Selected(const char* name) {
    if (listing) {
        std::printf("%s\n", name);
        return false;
    }
    return !Listed(excluded, name) && (*chosen == 0 || Listed(chosen, name));
}
#define TABLE_IF_SELECTED(name) if (table::Selected(name))
#endif

}  // namespace table

// One line of a table: the function, and optionally which inputs it takes.
#define TABLE_RUN(function) \
    TABLE_IF_SELECTED(#function) table::Runner<&function, table::AnyInputs>::Run(#function)
#define TABLE_RUN_IF(function, inputs) \
    TABLE_IF_SELECTED(#function) table::Runner<&function, inputs>::Run(#function)
