// The built executables as files: a small-model MZ header with no
// relocations and sizes within one segment each, for the shipped 8086 build
// and the g++ cross-check build, whose code the 386 check holds to what a
// 386 without coprocessor runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "executable_files.h"
#include "tests/pcsim/run_pcsim.h"

namespace dos_test {
namespace {

// A small-model MZ header with no relocations, whose SS is the data segment
// right after `codeParagraphs` of code, with its start-up stack inside the
// minimum allocation.
void ExpectSmallModelMz(const std::string& path, long codeParagraphs) {
    const std::vector<uint8_t> file = ReadFile(path);
    ASSERT_GE(file.size(), 64u) << path << " is missing or short (see the DOS build's messages)";
    EXPECT_EQ(Word(file, 0x00), 0x5A4D);
    const size_t pages = Word(file, 0x04), last = Word(file, 0x02);
    EXPECT_EQ((pages - 1) * 512 + (last ? last : 512), file.size());
    EXPECT_EQ(Word(file, 0x06), 0) << "relocations";
    EXPECT_EQ(Word(file, 0x08), 2) << "header paragraphs";
    EXPECT_EQ(Word(file, 0x14), 0) << "IP";
    EXPECT_EQ(Word(file, 0x16), 0) << "CS";
    EXPECT_GT(codeParagraphs, 0);
    EXPECT_EQ(Word(file, 0x0E), codeParagraphs);
    const size_t loadBytes = file.size() - 32;
    const size_t dataBytes = loadBytes - size_t(codeParagraphs) * 16;
    EXPECT_LE(Word(file, 0x10), (dataBytes + 15) / 16 * 16 + Word(file, 0x0A) * 16u);
}

// The shipped executables, with the code's size from nasm's map.
class BuiltExecutable : public testing::TestWithParam<const char*> {};

TEST_P(BuiltExecutable, IsASmallModelMzWithoutRelocations) {
    ExpectSmallModelMz(Executable(GetParam()), MapSymbol(SymbolMap(GetParam()), "code_paragraphs"));
}

// The g++ cross-check build's, with it from the linked image.
class BuiltExecutable386 : public testing::TestWithParam<const char*> {};

TEST_P(BuiltExecutable386, IsASmallModelMzWithoutRelocations) {
    ExpectSmallModelMz(Executable386(GetParam()),
                       Symbol(LinkedImage386(GetParam()), "__code_paragraphs"));
}

INSTANTIATE_TEST_SUITE_P(Built, BuiltExecutable, testing::Values("PHYSFMT", "TRAILMOD", "FORMS"),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(Built, BuiltExecutable386, testing::Values("PHYSFMT", "TRAILMOD", "FORMS"),
                         [](const auto& info) { return std::string(info.param); });

// The 386 check itself, on a fixture holding one instruction of each kind
// it must reject, and on one that holds only 386 code.
TEST(InstructionCheck, RejectsWhatA386WithoutCoprocessorLacks) {
    const pcsim_test::Scratch dir;
    auto build = [&dir](const std::string& name, const std::string& code) {
        const std::string source = dir / (name + ".s");
        std::ofstream(source)
            << ".code16\n.text\n.globl _start\n_start:\n"
            << code << "\n.globl __code_data_start\n__code_data_start:\n.ascii \"\\x0f\\x44\"\n";
        const std::string object = dir / (name + ".o"), image = dir / (name + ".elf");
        EXPECT_EQ(std::system(("as --32 -o '" + object + "' '" + source +
                               "' && ld -m elf_i386 -o '" + image + "' '" + object + "'")
                                  .c_str()),
                  0);
        return image;
    };
    const std::string check = std::string(SOURCE_DIR) + "/tests/checks/check_386.sh ";
    const std::string good =
        build("good", "movl %eax, %ebx\nimul %ecx, %edx\nbsf %eax, %ecx\nrep stosb");
    EXPECT_EQ(std::system((check + good + " >/dev/null 2>&1").c_str()), 0);

    const std::string later[] = {"cmovz %ax, %bx",
                                 "fldz",
                                 "fwait",
                                 "bswap %eax",
                                 "cpuid",
                                 "cmpxchg %bx, %cx",
                                 "xadd %ax, %bx",
                                 "rdtsc",
                                 "ud2",
                                 "movd %eax, %mm0",
                                 "addss %xmm0, %xmm1",
                                 "popcnt %ax, %bx",
                                 "endbr32",
                                 "nopw (%bx)"};
    for (const std::string& instruction : later) {
        const std::string image = build("bad", "nop\n" + instruction + "\nnop");
        const std::string report = Capture(check + image + " 2>&1");
        EXPECT_NE(report.find("lacks"), std::string::npos) << instruction << ": " << report;
    }
}

}  // namespace
}  // namespace dos_test
