#include "codegen/helper_routines.h"

namespace ir86 {

namespace {

constexpr std::string_view LibraryName(Library library) {
    return library == Library::Runtime ? "runtime" : "soft-float";
}

}  // namespace

const HelperRoutine* FindHelperRoutine(std::string_view symbol) {
    for (const auto& routine : HelperRoutines)
        if (routine.symbol == symbol) return &routine;
    return nullptr;
}

void PrintHelperRoutines(std::ostream& out) {
    for (const auto& routine : HelperRoutines)
        out << routine.symbol << ' ' << LibraryName(routine.library) << '\n';
}

}  // namespace ir86
