// pcsim's command line: usage errors end with 64, the reason and a pointer
// to --help, options stop at the program's name, --help explains every
// option.
#include <gtest/gtest.h>

#include <algorithm>

#include "run_pcsim.h"

namespace {

using pcsim_test::RunPcsim;

TEST(PcsimCommandLine, UsageErrorsEndWith64AndTheUsage) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--keys", "E"},
        {"nosuchprogram"},
        {"--bogus", "physfmt"},
        {"-k", "physfmt"},
        {"--keys"},
        {"--drives", "3", "physfmt"},
        {"--drives", "x", "physfmt"},
        {"--drives", "", "physfmt"},
        {"--geometry1", "615,4", "physfmt"},
        {"--geometry1", "0,4,17", "physfmt"},
        {"--geometry1", "1025,4,17", "physfmt"},
        {"--geometry1", "615,17,17", "physfmt"},
        {"--geometry1", "615,0,17", "physfmt"},
        {"--geometry1", "615,4,64", "physfmt"},
        {"--geometry1", "615,4,17,1", "physfmt"},
        {"--geometry1", "615,+4,17", "physfmt"},
        {"--drives", "1", "--geometry2", "615,4,17", "physfmt"},
        {"--drives", "0", "--image1", "x.img", "physfmt"},
        {"--fail", "5", "physfmt"},
        {"--fail", "06", "physfmt"},
        {"--fail", "0G", "physfmt"},
        {"--fail", "05@", "physfmt"},
        {"--fail", "05@x", "physfmt"},
        {"--fail", "05@1024", "physfmt"},
        {"--fail", "05@1,2,3", "physfmt"},
        {"--fail", "05@1,", "physfmt"},
        {"--fail", "11#0", "physfmt"},
        {"--fail", "11#", "physfmt"},
        {"--keys", "", "physfmt"},
        {"--keys", "1,,Enter", "physfmt"},
        {"--keys", "1,", "physfmt"},
        {"--keys", "enter", "physfmt"},
        {"--keys", "F11", "physfmt"},
        {"--keys", "ab", "physfmt"},
        {"--keys", " ", "physfmt"},
        {"--uncounted", "5zz,6", "physfmt"},
        {"--uncounted", "6,5", "physfmt"},
        {"--uncounted", "0,10000", "physfmt"},
        {"--uncounted", "5", "physfmt"},
    };
    for (const auto& args : cases) {
        std::string line;
        for (const auto& a : args) line += "[" + a + "] ";
        pcsim_test::Result r = RunPcsim(args);
        EXPECT_EQ(r.status, 64) << line << r.err;
        // The reason and the pointer to --help, not the whole help.
        EXPECT_NE(r.err.find("see pcsim --help"), std::string::npos) << line;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << line << r.err;
    }
}

// The refusal names the option once, then what is wrong with its value.
TEST(PcsimCommandLine, RefusedValueIsNamedOnce) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--screen", "", "physfmt"}, "pcsim: --screen: empty file name\n"},
        {{"--image2", "", "physfmt"}, "pcsim: --image2: empty file name\n"},
        {{"--session", "", "trailmod"}, "pcsim: --session: empty file name\n"},
        {{"--memory", "x", "trailmod"}, "pcsim: --memory: 'x' is not a decimal number\n"},
        {{"--drives", "3", "physfmt"}, "pcsim: --drives: 3 is out of range 0 to 2\n"},
        {{"--keys", "ab", "physfmt"}, "pcsim: --keys: unknown key 'ab'\n"},
        {{"--env", "X", "trailmod"}, "pcsim: --env: 'X' is not NAME=VALUE\n"},
        {{"--instructions", "0", "physfmt"},
         "pcsim: --instructions: 0 is out of range 1 to 4294967295\n"},
        {{"--cpu", "99", "physfmt"}, "pcsim: --cpu: '99' is not 8086, 8088, 186, 286 or 386\n"},
        {{"--uncounted", "6,5", "physfmt"}, "pcsim: --uncounted: FROM must not be above TO\n"},
    };
    for (const auto& [args, first_line] : cases) {
        pcsim_test::Result r = RunPcsim(args);
        EXPECT_EQ(r.status, 64) << args[0];
        EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1), first_line);
    }
}

TEST(PcsimCommandLine, AcceptedForms) {
    const std::vector<std::vector<std::string>> cases = {
        {"--keys", "E", "physfmt"},
        {"--keys",
         "Comma,Space,Tab,Esc,Backspace,Up,Down,Left,Right,Home,End,Ins,Del,PgUp,PgDn,F1,F10,!,~,E",
         "physfmt"},
        {"--fail", "0c@0#2", "--fail", "05@100,2", "--fail", "11#1", "--fail", "08", "--keys", "e",
         "physfmt"},
        {"--drives", "2", "--geometry1", "1024,16,63", "--keys", "E", "physfmt"},
        {"--geometry2", "1,1,0", "--keys", "E", "physfmt"},
        {"--instructions", "4000000000", "--count-instructions", "--uncounted", "1a,FFFF", "--keys",
         "E", "run", DOS_DIR "/PHYSFMT.EXE"},
        // Everything after the program's name is the program's, words like options included.
        {"--keys", "E", "physfmt", "-drives", "--", "-"},
    };
    for (const auto& args : cases) {
        pcsim_test::Result r = RunPcsim(args);
        EXPECT_EQ(r.status, 0) << args[1] << " " << r.err;
    }
}

TEST(PcsimCommandLine, HelpExplainsEveryOption) {
    pcsim_test::Result r = RunPcsim({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* word :
         {"--drives", "--geometry1", "--geometry2", "--image1", "--image2", "--fail", "--keys",
          "--screen", "--trace", "physfmt", "64", "65", "66"})
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
}

}  // namespace
