// The two list edits, end to end on the model: what is printed, what the
// interpreter receives and what its PATH becomes.
#include <gtest/gtest.h>

#include "trailmod_machine.h"

namespace trailmod_test {
namespace {

constexpr const char* NoPath = nullptr;

struct EditCase {
    const char* name;
    std::vector<std::string> environment;
    std::string word;
    std::string printed;          // without its CR LF
    const char* interpreterPath;  // afterwards; NoPath when it has none
};

class PathEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(PathEdit, PrintsHandsOverAndChangesTheInterpretersPath) {
    const EditCase& c = GetParam();
    for (const TrailmodBuild& build : Builds()) {
        SCOPED_TRACE(build.Name());
        TrailmodSetup setup;
        setup.build = build;
        setup.environment = c.environment;
        setup.tail = sim::CommandTail({c.word});
        TrailmodRun run = RunTrailmod(setup);
        EXPECT_EQ(run.Output(), c.printed + "\r\n");
        EXPECT_EQ(run.ExitCode(), 0);
        ASSERT_EQ(run.Dos().interpreter.received.size(), 1u);
        const std::vector<uint8_t>& block = run.Dos().interpreter.received[0];
        EXPECT_EQ(std::string(block.begin() + 1, block.end() - 1), c.printed);
        if (c.interpreterPath == NoPath)
            EXPECT_EQ(run.InterpreterPath(), std::nullopt);
        else
            EXPECT_EQ(run.InterpreterPath(), std::optional<std::string>(c.interpreterPath));
    }
}

const std::string Comspec = "COMSPEC=C:\\COMMAND.COM";

INSTANTIATE_TEST_SUITE_P(
    Removals, PathEdit,
    ::testing::Values(
        EditCase{"DirectoryUpperCased", WithPath("C:\\DOS;C:\\UTIL"), "-c:\\dos", "PATH C:\\UTIL",
                 "C:\\UTIL"},
        EditCase{"ElementsKeepTheirCase", WithPath("c:\\dos"), "-c:\\dos", "PATH c:\\dos",
                 "C:\\DOS"},
        EditCase{"OnlyExactLength", WithPath("C:\\DOS\\;C:\\DOS"), "-C:\\DOS", "PATH C:\\DOS\\",
                 "C:\\DOS\\"},
        EditCase{"PrefixIsNotEqual", WithPath("C:\\DOSX;C:\\DO"), "-C:\\DOS",
                 "PATH C:\\DOSX;C:\\DO", "C:\\DOSX;C:\\DO"},
        EditCase{"EveryCopyDropped", WithPath("A;B;A"), "-A", "PATH B", "B"},
        EditCase{"TrailingEmptyKept", WithPath("A;"), "-B", "PATH A;", "A;"},
        EditCase{"InnerEmptyKept", WithPath("A;;B"), "-C", "PATH A;;B", "A;;B"},
        EditCase{"EmptyDirectoryDropsEmpties", WithPath("A;;B"), "-", "PATH A;B", "A;B"},
        EditCase{"HighBytesNotUpperCased", WithPath("\x84;A;\xE4"), "-\x84", "PATH A;\xE4",
                 "A;\xE4"},
        EditCase{"NotInListHandedOverUnchanged", WithPath("C:\\DOS"), "-C:\\UTIL", "PATH C:\\DOS",
                 "C:\\DOS"},
        EditCase{"OnlyFirstPathEntryRead", {Comspec, "PATH=A;B", "PATH=C"}, "-A", "PATH B", "B"},
        // A list that would start with ';' would clear the path: its
        // leading empty elements go.
        EditCase{"LeadingEmptyDropped", WithPath(";A;B"), "-B", "PATH A", "A"},
        EditCase{"LeadingEmptiesBeforeKeptElement", WithPath(";;A;;B"), "-X", "PATH A;;B", "A;;B"},
        // An empty list is handed over as ";", which clears; "PATH " would
        // only show the path.
        EditCase{"LastElementRemoved", WithPath("A"), "-A", "PATH ;", NoPath},
        EditCase{"EveryElementRemoved", WithPath("A;A"), "-A", "PATH ;", NoPath},
        EditCase{"LowerCaseElementSurvives", WithPath("A;a;A"), "-a", "PATH a", "A"},
        EditCase{"OnlyEmptiesLeft", WithPath(";;"), "-X", "PATH ;", NoPath},
        EditCase{"EmptyLeftAfterRemoval", WithPath(";A"), "-A", "PATH ;", NoPath}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Additions, PathEdit,
    ::testing::Values(
        EditCase{"Appended", WithPath("C:\\DOS"), "+C:\\UTIL", "PATH C:\\DOS;C:\\UTIL",
                 "C:\\DOS;C:\\UTIL"},
        EditCase{"CaseKeptInCommand", WithPath("C:\\DOS"), "+c:\\util", "PATH C:\\DOS;c:\\util",
                 "C:\\DOS;C:\\UTIL"},
        EditCase{"AlreadyThereAppendedAgain", WithPath("C:\\DOS"), "+C:\\DOS",
                 "PATH C:\\DOS;C:\\DOS", "C:\\DOS;C:\\DOS"},
        EditCase{"EmptyDirectory", WithPath("A"), "+", "PATH A;", "A;"},
        EditCase{"ToAbsentPath", {Comspec}, "+C:\\UTIL", "PATH C:\\UTIL", "C:\\UTIL"},
        EditCase{"ToEmptyPath", WithPath(""), "+C:\\UTIL", "PATH C:\\UTIL", "C:\\UTIL"},
        EditCase{"ToPathWithLeadingEmpty", WithPath(";C:\\DOS"), "+X", "PATH C:\\DOS;X",
                 "C:\\DOS;X"},
        EditCase{"LowerCaseNameIsNoPath", {Comspec, "path=C:\\DOS"}, "+X", "PATH X", "X"},
        EditCase{"EmptyDirectoryToAbsentPath", {Comspec}, "+", "PATH ;", NoPath}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

struct NoPathCase {
    const char* name;
    std::vector<std::string> environment;
};

class RemoveWithoutPath : public ::testing::TestWithParam<NoPathCase> {};

TEST_P(RemoveWithoutPath, SaysSoAndHandsNothingOver) {
    for (const TrailmodBuild& build : Builds()) {
        SCOPED_TRACE(build.Name());
        TrailmodSetup setup;
        setup.build = build;
        setup.environment = GetParam().environment;
        setup.tail = sim::CommandTail({"-X"});
        TrailmodRun run = RunTrailmod(setup);
        EXPECT_EQ(run.Output(), "No path is set ...\r\n");
        EXPECT_EQ(run.ExitCode(), 0);
        EXPECT_EQ(run.Dos().interpreter.int2eCalls, 0u);
        EXPECT_TRUE(run.Dos().resizeCalls.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Environments, RemoveWithoutPath,
                         ::testing::Values(NoPathCase{"Absent", {Comspec}},
                                           NoPathCase{"Empty", WithPath("")},
                                           NoPathCase{"LowerCaseName", {Comspec, "path=X"}},
                                           NoPathCase{"NameOnlyStartsAlike", {Comspec, "PATHX=X"}}),
                         [](const ::testing::TestParamInfo<NoPathCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace trailmod_test
