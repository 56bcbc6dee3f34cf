// The console library's number layouts where they run: the 8086 build of a
// program that lays out a long sequence of numbers, on the emulated CPU as
// an 8086, must give the checksum of the host build of the same code, which
// the layout tables hold to their oracle.
#include <gtest/gtest.h>

#include <cstdio>

#include "executable_files.h"
#include "fixtures/layout_sequence.h"
#include "tests/pcsim/run_pcsim.h"

namespace dos_test {
namespace {

TEST(NumberLayoutsOnTheCpu, ChecksumOfEveryLayoutMatchesTheHostBuild) {
    pcsim_test::Scratch scratch;
    const pcsim_test::Result result =
        pcsim_test::RunPcsim({"--cpu", "8086", "--screen", scratch / "screen", "--keys", "E", "run",
                              Fixture("LAYOUTS")});
    ASSERT_EQ(result.status, 0) << result.err;
    char expected[16];
    std::snprintf(expected, sizeof expected, "%08X", layout_sequence::Checksum());
    EXPECT_EQ(pcsim_test::ReadAll(scratch / "screen").substr(0, 8), expected);
}

}  // namespace
}  // namespace dos_test
