// What every part of a generated module shares: the choices, the options,
// the globals and the functions written so far, the intrinsics declared.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "tools/random_ir/random_source.h"

namespace random_ir {

struct Type {
    int bits = 16;  // integer width, or 32 (float) and 64 (double) when isFloat
    bool isFloat = false;

    std::string Text() const {
        if (isFloat) return bits == 32 ? "float" : "double";
        return "i" + std::to_string(bits);
    }
    bool operator==(const Type&) const = default;
};

inline Type Int(int bits) { return Type{bits, false}; }
inline Type Float() { return Type{32, true}; }
inline Type Double() { return Type{64, true}; }

struct Options {
    // No undefined behaviour and no result that depends on where the data
    // lies, so that the 8086 run and the host run must agree.
    bool defined = false;
};

struct Global {
    std::string name;  // with the @
    Type element;
    int count = 1;                // > 1: an array of that many elements
    bool constant = false;        // never stored to
    bool pointer = false;         // holds the address of an element of another global
    bool targetConstant = false;  // of a pointer global: what it points to is constant
};

struct Signature {
    std::string name;  // with the @
    bool internal = false;
    bool returnsVoid = false;
    Type result;
    std::vector<Type> parameters;
    // a global that holds the function's address, for calls through it
    std::string pointer;

    std::string PointerType() const;  // "i16 (i8, float)*"
};

struct ModuleContext {
    RandomSource& random;
    Options options;
    std::vector<Global> globals;
    std::vector<Signature> functions;  // defined so far, callable by the next
    std::set<std::string> declarations;
};

// The type of what a global holds: T, [N x T] or T*.
std::string StoredType(const Global& global);
// An integer constant of the width, as LLVM's text wants it (signed).
std::string IntegerText(uint64_t value, int bits);
// A random width, mostly the legal ones, weighted towards the word.
int RandomWidth(RandomSource& random);

}  // namespace random_ir
