// PHYSFMT and FORMS in the smallest memory block DOS gives them. Their MZ
// header's minimum allocation covers the data, the uninitialised data and
// the full 1 KB stack, so a block one paragraph short is refused by the
// loader as DOS refuses it, and the smallest block it takes runs the program
// on its full stack exactly as a block of all memory does (the same screen).
// Both builds: the shipped 8086 one, run as on an 8086, and the g++ one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/pcsim/run_pcsim.h"

namespace {

struct SmallBlockCase {
    const char* program;
    std::vector<std::string> options;  // pcsim's, before run
};

const SmallBlockCase SmallBlockCases[] = {
    {"PHYSFMT", {"--geometry1", "3,2,17", "--keys", "1,Enter"}},
    {"FORMS",
     {"--date", "2026-12-22", "--time", "10:11:12.50", "--keys",
      "H,I,Enter,8,Enter,2,.,5,Enter,x,z,p"}},
};

enum class Build { I8086, Gxx };

void PrintTo(const SmallBlockCase& c, std::ostream* out) { *out << c.program; }
void PrintTo(Build b, std::ostream* out) { *out << (b == Build::I8086 ? "8086" : "g++"); }

// The block DOS must give the executable: its PSP, its load module as DOS
// counts it (the header's whole pages less the header) and the header's
// minimum allocation.
unsigned SmallestBlock(const std::string& file) {
    const std::string bytes = pcsim_test::ReadAll(file);
    if (bytes.size() < 32) return 0;
    auto word = [&bytes](size_t at) {
        return unsigned(uint8_t(bytes[at])) | unsigned(uint8_t(bytes[at + 1])) << 8;
    };
    const unsigned pages = word(4), header = word(8), minimum = word(10);
    return 16 + pages * 32 - header + minimum;
}

class SmallBlock : public testing::TestWithParam<std::tuple<SmallBlockCase, Build>> {};

TEST_P(SmallBlock, OneParagraphShortIsRefusedAndTheSmallestRunsOnTheFullStack) {
    const auto& [c, build] = GetParam();
    const std::string exe =
        std::string(build == Build::I8086 ? DOS_DIR : DOS386_DIR) + "/" + c.program + ".EXE";
    ASSERT_TRUE(std::filesystem::exists(exe)) << exe << " was not built";
    const unsigned smallest = SmallestBlock(exe);
    ASSERT_GT(smallest, 16u) << exe << " has no MZ header";

    pcsim_test::Scratch dir;
    auto run = [&](const std::string& memory, const std::string& screen) {
        std::vector<std::string> args = c.options;
        if (!memory.empty()) args.insert(args.end(), {"--memory", memory});
        if (build == Build::I8086) args.insert(args.end(), {"--cpu", "8086"});
        args.insert(args.end(), {"--stack-report", "--screen", dir / screen, "run", exe});
        return pcsim_test::RunPcsim(args, "timeout 120");
    };

    const pcsim_test::Result shortBlock = run(std::to_string(smallest - 1), "short");
    EXPECT_EQ(shortBlock.status, 64) << shortBlock.err;
    EXPECT_NE(shortBlock.err.find("not enough memory to load the program (its block has " +
                                  std::to_string(smallest - 1) + " paragraphs, it needs " +
                                  std::to_string(smallest) + ")"),
              std::string::npos)
        << shortBlock.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "short")) << "the refused run wrote its screen";

    const pcsim_test::Result exact = run(std::to_string(smallest), "exact");
    const pcsim_test::Result all = run("", "all");
    EXPECT_EQ(exact.status, 0) << exact.err;
    EXPECT_EQ(all.status, 0) << all.err;
    EXPECT_NE(exact.err.find("deepest stack: "), std::string::npos)
        << "the smallest block left the program without its full stack: " << exact.err;
    EXPECT_NE(exact.err.find(" of 1024 bytes"), std::string::npos) << exact.err;
    const std::string exactScreen = pcsim_test::ReadAll(dir / "exact");
    EXPECT_FALSE(exactScreen.empty()) << "no screen written to " << dir / "exact";
    EXPECT_EQ(exactScreen, pcsim_test::ReadAll(dir / "all"))
        << "the smallest block shows another screen than a block of all memory";
}

INSTANTIATE_TEST_SUITE_P(Runs, SmallBlock,
                         testing::Combine(testing::ValuesIn(SmallBlockCases),
                                          testing::Values(Build::I8086, Build::Gxx)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).program) +
                                    (std::get<1>(info.param) == Build::Gxx ? "_Gxx" : "");
                         });

}  // namespace
