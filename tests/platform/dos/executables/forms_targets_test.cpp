// The form demonstration on both builds: the same keys give the same screen,
// printer output and exit status from the host build and from FORMS.EXE on
// the emulated CPU, whose float arithmetic is the DOS build's own soft-float
// code (the number fields read, round and lay out single-precision values).
#include <gtest/gtest.h>

#include "executable_files.h"
#include "tests/pcsim/run_pcsim.h"

namespace dos_test {
namespace {

struct FormsCase {
    const char* name;
    const char* keys;
};

void PrintTo(const FormsCase& c, std::ostream* out) { *out << c.name; }

class FormsTargets : public testing::TestWithParam<FormsCase> {};

TEST_P(FormsTargets, ShowAndPrintTheSameOnBothBuilds) {
    pcsim_test::Scratch scratch;
    auto run = [&scratch](const std::string& tag, const std::vector<std::string>& program) {
        std::vector<std::string> words = {"--date",    "2026-12-22",
                                          "--time",    "10:11:12.50",
                                          "--keys",    GetParam().keys,
                                          "--screen",  scratch / (tag + ".screen"),
                                          "--printer", scratch / (tag + ".printer")};
        words.insert(words.end(), program.begin(), program.end());
        const pcsim_test::Result result = pcsim_test::RunPcsim(words);
        return std::vector<std::string>{std::to_string(result.status),
                                        pcsim_test::ReadAll(scratch / (tag + ".screen")),
                                        pcsim_test::ReadAll(scratch / (tag + ".printer"))};
    };
    const auto host = run("host", {"forms"});
    EXPECT_NE(host[1], "") << "no screen";
    for (const std::vector<std::string>& build : DosBuilds("FORMS")) {
        SCOPED_TRACE(build.back());
        const auto dos = run("dos", build);
        EXPECT_EQ(dos[0], host[0]) << "exit status";
        EXPECT_EQ(dos[1], host[1]) << "screen";
        EXPECT_EQ(dos[2], host[2]) << "printer";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, FormsTargets,
    testing::Values(
        FormsCase{"KeepEveryValue", "Enter,Enter,Enter,Enter,Enter,q"},
        FormsCase{"TypedValuesAndPrint", "H,I,Enter,8,Enter,2,.,5,Enter,x,z,p"},
        // Bad and out-of-range entries are erased and read again.
        FormsCase{"RejectedEntriesThenGood",
                  "N,A,M,E,Enter,9,9,Enter,x,Enter,1,6,Enter,0,.,0,1,Enter,1,5,.,0,Enter,r,r,q"},
        FormsCase{"RealsNeedingRounding",
                  "Enter,Enter,.,4,9,9,9,9,9,9,Enter,3,Enter,1,Enter,a,b,c,d,q"},
        FormsCase{"ExponentAndSignedReals",
                  "Enter,1,Enter,1,e,1,Enter,-,2,Enter,1,4,.,9,9,9,5,Enter,y,y,p"},
        FormsCase{"KeysRunOut", "Enter,Enter"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dos_test
