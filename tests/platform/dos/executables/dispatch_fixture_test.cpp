// A switch's table of jumps where it runs: the 8086 build of a state
// machine, as an executable (CS and DS apart) on the emulated CPU as an
// 8086, must print the host build's checksum; and its code must hold the
// table jump, or the run proves nothing of it.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "executable_files.h"
#include "fixtures/dispatch_sequence.h"
#include "tests/pcsim/run_pcsim.h"

namespace dos_test {
namespace {

TEST(DispatchOnTheCpu, TableJumpOfTheStateMachineIsInTheCode) {
    std::ifstream source(std::string(DOS_DIR) + "/fixtures/DISPATCH.asm");
    ASSERT_TRUE(source) << "the fixture's linked source is missing";
    std::stringstream text;
    text << source.rdbuf();
    EXPECT_NE(text.str().find("jmp word [cs:"), std::string::npos)
        << "the state machine's switch is no table jump: the fixture no longer tests one";
}

TEST(DispatchOnTheCpu, ChecksumMatchesTheHostBuild) {
    pcsim_test::Scratch scratch;
    const pcsim_test::Result result =
        pcsim_test::RunPcsim({"--cpu", "8086", "--screen", scratch / "screen", "--keys", "E", "run",
                              Fixture("DISPATCH")});
    ASSERT_EQ(result.status, 0) << result.err;
    char expected[16];
    std::snprintf(expected, sizeof expected, "%08X", unsigned(dispatch_sequence::Checksum()));
    EXPECT_EQ(pcsim_test::ReadAll(scratch / "screen").substr(0, 8), expected);
}

}  // namespace
}  // namespace dos_test
