// The older-processor guard of `pcsim run --cpu 8086|286` on nasm fixtures:
// each instruction a later processor added stops the run where it lies, the
// instructions the 8086 has run to the end, and PUSH SP and PUSHF store what
// the chosen processor stores.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "lacking_forms.h"
#include "tests/pcsim/run_pcsim.h"

namespace {

using cpu_guard_test::Fixture;
using cpu_guard_test::LackingForm;
using cpu_guard_test::LackingForms;

// The code segment the fixtures are loaded at, as an emulator stop names it.
std::string CodeSegment() {
    static const std::string Segment = [] {
        const pcsim_test::Result r = pcsim_test::RunPcsim(
            {"--keys", "Enter", "--instructions", "1", "run", Fixture("lacking.exe"), "a"});
        std::smatch m;
        return std::regex_search(r.err, m, std::regex(" at ([0-9A-F]{4}):")) ? m[1].str()
                                                                             : std::string("?");
    }();
    return Segment;
}

pcsim_test::Result RunFixture(const std::string& cpu, const std::string& name,
                              const std::string& argument = "") {
    std::vector<std::string> args = {"--keys", "Enter"};
    if (!cpu.empty()) args.insert(args.end(), {"--cpu", cpu});
    args.insert(args.end(), {"run", Fixture(name)});
    if (!argument.empty()) args.push_back(argument);
    return pcsim_test::RunPcsim(args);
}

class LackedInstruction : public testing::TestWithParam<LackingForm> {};

TEST_P(LackedInstruction, StopsTheOlderProcessorWhereItLies) {
    const LackingForm& f = GetParam();
    const std::string tail(1, f.letter);
    const std::string place = CodeSegment() + ":" + f.ip;

    const pcsim_test::Result on8086 = RunFixture("8086", "lacking.exe", tail);
    EXPECT_EQ(on8086.status, 66) << on8086.err;
    EXPECT_NE(on8086.err.find("instruction the 8086 lacks at " + place), std::string::npos)
        << on8086.err;

    const pcsim_test::Result on186 = RunFixture("186", "lacking.exe", tail);
    if (f.lacksOn186) {
        EXPECT_EQ(on186.status, 66) << on186.err;
        EXPECT_NE(on186.err.find("instruction the 186 lacks at " + place), std::string::npos)
            << on186.err;
    } else {
        EXPECT_EQ(on186.status, 0) << on186.err;
    }

    const pcsim_test::Result on286 = RunFixture("286", "lacking.exe", tail);
    if (f.lacksOn286) {
        EXPECT_EQ(on286.status, 66) << on286.err;
        EXPECT_NE(on286.err.find("instruction the 286 lacks at " + place), std::string::npos)
            << on286.err;
    } else {
        EXPECT_EQ(on286.status, 0) << on286.err;
    }

    // Without --cpu the emulated CPU is a 386 and nothing is guarded.
    const pcsim_test::Result on386 = RunFixture("", "lacking.exe", tail);
    EXPECT_EQ(on386.status, 0) << on386.err;
}

INSTANTIATE_TEST_SUITE_P(Forms, LackedInstruction, testing::ValuesIn(LackingForms),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GuardedRun, EightySixCodeRunsToItsEndOnEveryProcessor) {
    for (const char* cpu : {"8086", "8088", "186", "286"}) {
        pcsim_test::Scratch scratch;
        const pcsim_test::Result r =
            pcsim_test::RunPcsim({"--keys", "Enter", "--cpu", cpu, "--screen", scratch / "screen",
                                  "run", Fixture("clean8086.exe")});
        EXPECT_EQ(r.status, 0) << cpu << ": " << r.err;
        EXPECT_EQ(pcsim_test::ReadAll(scratch / "screen").substr(0, 26),
                  "pushing, jumping: hijklmno")
            << cpu;
    }
}

// The fixture's exit code: 16 for each of its two PUSH SP forms that stored
// SP after the decrement, plus FLAGS bits 12-15 after a POPF of all four.
TEST(GuardedRun, PushesStoreWhatTheProcessorStores) {
    const struct {
        const char* cpu;
        int code;
    } cases[] = {{"8086", 32 + 0xF}, {"186", 32 + 0xF}, {"286", 0}, {"386", 7}, {"", 7}};
    for (const auto& c : cases)
        EXPECT_EQ(RunFixture(c.cpu, "pushes.exe").status, c.code) << "--cpu " << c.cpu;
}

}  // namespace
