// The routines that generated code calls instead of writing an operation in
// line: the runtime's (runtime/*.asm) and the soft-float library's
// (platform/dos/soft_float.cpp). Each is named here once; the selector, the
// driver's list of routines to assemble, `ir86 --helpers` and the scripts
// that check the libraries all read this table.
#pragma once
#include <cstddef>
#include <ostream>
#include <string_view>

namespace ir86 {

enum class Library { Runtime, SoftFloat };

// X(enumerator, symbol, library, argument words, result words): the words as
// the external convention passes them (pushed, lowest first; the result in AX,
// DX:AX or DX:CX:BX:AX). A compare's result is an int whose sign or zero
// tells the outcome.
#define IR86_HELPER_ROUTINES(X)                        \
    X(MulSi3, "__mulsi3", Runtime, 4, 2)               \
    X(UDivSi3, "__udivsi3", Runtime, 4, 2)             \
    X(DivSi3, "__divsi3", Runtime, 4, 2)               \
    X(UModSi3, "__umodsi3", Runtime, 4, 2)             \
    X(ModSi3, "__modsi3", Runtime, 4, 2)               \
    X(MulDi3, "__muldi3", Runtime, 8, 4)               \
    X(UDivDi3, "__udivdi3", Runtime, 8, 4)             \
    X(DivDi3, "__divdi3", Runtime, 8, 4)               \
    X(UModDi3, "__umoddi3", Runtime, 8, 4)             \
    X(ModDi3, "__moddi3", Runtime, 8, 4)               \
    X(PopCountHi2, "__popcounthi2", Runtime, 1, 1)     \
    X(ClzHi2, "__clzhi2", Runtime, 1, 1)               \
    X(CtzHi2, "__ctzhi2", Runtime, 1, 1)               \
    X(BitReverseHi2, "__bitreversehi2", Runtime, 1, 1) \
    X(Trap, "__ir86_trap", Runtime, 0, 0)              \
    X(AddSf3, "__addsf3", SoftFloat, 4, 2)             \
    X(SubSf3, "__subsf3", SoftFloat, 4, 2)             \
    X(MulSf3, "__mulsf3", SoftFloat, 4, 2)             \
    X(DivSf3, "__divsf3", SoftFloat, 4, 2)             \
    X(NegSf2, "__negsf2", SoftFloat, 2, 2)             \
    X(FloatSiSf, "__floatsisf", SoftFloat, 2, 2)       \
    X(FloatUnSiSf, "__floatunsisf", SoftFloat, 2, 2)   \
    X(FixSfSi, "__fixsfsi", SoftFloat, 2, 2)           \
    X(FixUnsSfSi, "__fixunssfsi", SoftFloat, 2, 2)     \
    X(FloatDiSf, "__floatdisf", SoftFloat, 4, 2)       \
    X(FloatUnDiSf, "__floatundisf", SoftFloat, 4, 2)   \
    X(FixSfDi, "__fixsfdi", SoftFloat, 2, 4)           \
    X(FixUnsSfDi, "__fixunssfdi", SoftFloat, 2, 4)     \
    X(EqSf2, "__eqsf2", SoftFloat, 4, 1)               \
    X(NeSf2, "__nesf2", SoftFloat, 4, 1)               \
    X(LtSf2, "__ltsf2", SoftFloat, 4, 1)               \
    X(LeSf2, "__lesf2", SoftFloat, 4, 1)               \
    X(GtSf2, "__gtsf2", SoftFloat, 4, 1)               \
    X(GeSf2, "__gesf2", SoftFloat, 4, 1)               \
    X(UnordSf2, "__unordsf2", SoftFloat, 4, 1)

enum class Helper {
#define IR86_HELPER_ENUMERATOR(id, symbol, library, arguments, result) id,
    IR86_HELPER_ROUTINES(IR86_HELPER_ENUMERATOR)
#undef IR86_HELPER_ENUMERATOR
};

struct HelperRoutine {
    std::string_view symbol;
    Library library;
    int argumentWords;
    int resultWords;
};

inline constexpr HelperRoutine HelperRoutines[] = {
#define IR86_HELPER_ENTRY(id, symbol, library, arguments, result) \
    {symbol, Library::library, arguments, result},
    IR86_HELPER_ROUTINES(IR86_HELPER_ENTRY)
#undef IR86_HELPER_ENTRY
};

constexpr const HelperRoutine& RoutineOf(Helper helper) {
    return HelperRoutines[static_cast<std::size_t>(helper)];
}

// The routine of that symbol, or null for any other.
const HelperRoutine* FindHelperRoutine(std::string_view symbol);

// One line per routine, in the table's order: "NAME LIBRARY", the library
// "runtime" or "soft-float".
void PrintHelperRoutines(std::ostream& out);

}  // namespace ir86
