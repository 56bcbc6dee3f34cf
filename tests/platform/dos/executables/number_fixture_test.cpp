// The console library's number layouts and number reading where they run:
// the 8086 build of a program that lays out and reads a long sequence of
// numbers, on the emulated CPU as an 8086, must give the checksums of the
// host build of the same code, which the layout and reading tables hold to
// their oracles.
#include <gtest/gtest.h>

#include <cstdio>

#include "executable_files.h"
#include "fixtures/number_sequence.h"
#include "tests/pcsim/run_pcsim.h"

namespace dos_test {
namespace {

// The fixture's screen: the layouts' checksum, a blank, the readings'.
std::string FixtureChecksums() {
    pcsim_test::Scratch scratch;
    const pcsim_test::Result result =
        pcsim_test::RunPcsim({"--cpu", "8086", "--screen", scratch / "screen", "--keys", "E", "run",
                              Fixture("NUMBERS")});
    EXPECT_EQ(result.status, 0) << result.err;
    return pcsim_test::ReadAll(scratch / "screen").substr(0, 17);
}

std::string Hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", value);
    return text;
}

TEST(NumbersOnTheCpu, ChecksumOfEveryLayoutMatchesTheHostBuild) {
    EXPECT_EQ(FixtureChecksums().substr(0, 8), Hex(number_sequence::LayoutChecksum()));
}

TEST(NumbersOnTheCpu, ChecksumOfEveryReadingMatchesTheHostBuild) {
    EXPECT_EQ(FixtureChecksums().substr(9, 8), Hex(number_sequence::ReadingChecksum()));
}

}  // namespace
}  // namespace dos_test
