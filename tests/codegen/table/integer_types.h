// What the integer tables have in common: the eight fixed-width types, and
// arithmetic that wraps the same way in both builds (a uint16_t promotes to
// the host's 32-bit int, where a product can overflow, but to the 8086's
// 16-bit unsigned int).
#pragma once
#include <stdint.h>

#define TABLE_EACH_INTEGER(X) \
    X(I8, int8_t)             \
    X(U8, uint8_t)            \
    X(I16, int16_t)           \
    X(U16, uint16_t)          \
    X(I32, int32_t)           \
    X(U32, uint32_t)          \
    X(I64, int64_t)           \
    X(U64, uint64_t)

namespace table {

template <typename T>
struct WrapOf {
    using Type = unsigned;
};
template <>
struct WrapOf<int32_t> {
    using Type = uint32_t;
};
template <>
struct WrapOf<uint32_t> {
    using Type = uint32_t;
};
template <>
struct WrapOf<int64_t> {
    using Type = uint64_t;
};
template <>
struct WrapOf<uint64_t> {
    using Type = uint64_t;
};

// The value in an unsigned type at least as wide, which wraps.
template <typename T>
typename WrapOf<T>::Type W(T value) {
    return typename WrapOf<T>::Type(value);
}

template <typename T>
constexpr unsigned Bits = 8 * sizeof(T);

template <typename T>
constexpr bool IsSigned = T(-1) < T(0);

template <typename T>
constexpr T Lowest = IsSigned<T> ? T(uint64_t(1) << (Bits<T> - 1)) : T(0);

}  // namespace table
