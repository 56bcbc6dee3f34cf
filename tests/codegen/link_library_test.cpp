// The link's reading of an assembly library: where routines start and end,
// which section each lies in, what each references, which run into the next,
// and the files it refuses because a routine's extent could not be told.
#include <gtest/gtest.h>

#include <string>

#include "codegen/link_library.h"

namespace {

using ir86::AsmLibrary;
using ir86::BadLibrary;
using ir86::LibraryRoutine;
using ir86::ParseAsmLibrary;

const LibraryRoutine& Named(const AsmLibrary& library, const std::string& name) {
    for (const auto& r : library.routines)
        if (r.name == name) return r;
    ADD_FAILURE() << "no routine " << name;
    static const LibraryRoutine none;
    return none;
}

const char* const kLibrary = R"(; the opening: always in the link
%macro SAVE 0
        push    si
        call    saver           ; named through the macro only
%endmacro
LIMIT   equ     10

; the first routine, with a local label that does not end it
first:
        SAVE
        mov     ax, [table]
.again:
        call    $second         ; "$" escapes a name
        jnz     .again
        mov     si, message     ; not 'unused', not unused either
        ret

; runs on into the next
second:
        inc     ax
third:
        jmp     first

section .data
table:  dw      LIMIT
unused:
        db      0
)";

TEST(LinkLibrary, RoutinesTheirSectionsReferencesAndRunningOn) {
    AsmLibrary library = ParseAsmLibrary("lib.asm", kLibrary);
    std::vector<std::string> names;
    for (const auto& r : library.routines) names.push_back(r.name);
    EXPECT_EQ(names, (std::vector<std::string>{"first", "second", "third", "table", "unused"}));
    EXPECT_NE(library.opening.find("%macro SAVE"), std::string::npos) << library.opening;
    EXPECT_NE(library.opening.find("LIMIT   equ"), std::string::npos) << library.opening;

    const LibraryRoutine& first = Named(library, "first");
    // the comment above the label goes with the routine, the next one's not
    EXPECT_EQ(first.text.rfind("; the first routine", 0), 0u) << first.text;
    EXPECT_EQ(first.text.find("runs on"), std::string::npos) << first.text;
    EXPECT_EQ(first.section, ".text");
    for (const char* n : {"table", "second", "saver", "message"})
        EXPECT_TRUE(first.names.count(n)) << n << " is named by first";
    for (const char* n : {"unused", "again", ".again", "first", "SAVE"})
        EXPECT_FALSE(first.names.count(n)) << n << " is not a reference of first";
    EXPECT_FALSE(first.runsOn);

    EXPECT_TRUE(Named(library, "second").runsOn);
    EXPECT_FALSE(Named(library, "third").runsOn);
    EXPECT_EQ(Named(library, "table").section, ".data");
    EXPECT_TRUE(Named(library, "table").names.count("LIMIT"));
    // data ends where its label's successor starts; it runs into nothing
    EXPECT_FALSE(Named(library, "table").runsOn);
}

TEST(LinkLibrary, RefusesWhatHidesARoutinesExtent) {
    struct Case {
        const char* what;
        const char* text;
        const char* message;
    } cases[] = {
        {"a macro after the first routine", "a:\n ret\n%macro M 0\n%endmacro\n",
         "lib.asm:3: macros, defines and constants"},
        {"a constant after the first routine", "a:\n ret\nSIZE equ 4\n",
         "lib.asm:3: macros, defines and constants"},
        {"a define after the first routine", "a:\n ret\n%define X 1\n",
         "lib.asm:3: macros, defines and constants"},
        {"conditional assembly around a routine", "a:\n ret\n%ifdef X\nb:\n ret\n%endif\n",
         "lib.asm:3: conditional assembly"},
        {"an include", "%include \"other.asm\"\na:\n ret\n",
         "lib.asm:1: a library includes nothing"},
        {"a macro without its end", "%macro M 0\n push ax\n", "the macro M has no %endmacro"},
    };
    for (const auto& c : cases) {
        try {
            ParseAsmLibrary("lib.asm", c.text);
            ADD_FAILURE() << c.what << ": read without complaint";
        } catch (const BadLibrary& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.what << ": " << e.what();
        }
    }
}

}  // namespace
