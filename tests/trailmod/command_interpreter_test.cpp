// The model's primary interpreter: the classic PATH command and the
// redirection it acts on, which the program's refusals are about.
#include <gtest/gtest.h>

#include "sim/model/environment_block.h"
#include "sim/model/machine.h"
#include "sim/model/program_segment_prefix.h"

namespace trailmod_test {
namespace {

constexpr const char* NoPath = nullptr;

struct LineCase {
    const char* name;
    const char* pathBefore;  // NoPath: no PATH entry
    std::string line;
    std::string output;
    const char* pathAfter;
    std::string fileName = "";  // a file that '>' must have written
    std::string fileText = "";
};

class InterpreterLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(InterpreterLine, ActsAsTheClassicPathCommand) {
    const LineCase& c = GetParam();
    sim::Machine machine;
    std::vector<std::string> env = {"COMSPEC=C:\\COMMAND.COM"};
    if (c.pathBefore != NoPath) env.push_back(std::string("PATH=") + c.pathBefore);
    sim::StartPrimaryInterpreter(machine.dos, env);
    machine.dos.standardOutput.redirected = true;
    machine.dos.interpreter.Execute(machine.dos, c.line);

    EXPECT_EQ(machine.dos.standardOutput.captured, c.output);
    std::string path;
    bool found = sim::FindEntry(machine.dos.interpreter.Environment(machine.dos), "PATH", path);
    if (c.pathAfter == NoPath)
        EXPECT_FALSE(found) << path;
    else
        EXPECT_EQ(path, c.pathAfter);
    if (!c.fileName.empty()) {
        EXPECT_EQ(machine.dos.interpreter.files[c.fileName], c.fileText);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, InterpreterLine,
    ::testing::Values(
        LineCase{"BlankShows", "C:\\DOS", "PATH ", "PATH=C:\\DOS\r\n", "C:\\DOS"},
        LineCase{"BlanksOnlyShow", "C:\\DOS", "PATH  \t ", "PATH=C:\\DOS\r\n", "C:\\DOS"},
        LineCase{"ShowsNone", NoPath, "path", "No Path\r\n", NoPath},
        LineCase{"SemicolonClears", "C:\\DOS", "PATH ;", "", NoPath},
        LineCase{"SemicolonClearsWhateverFollows", "C:\\DOS", "PATH ;C:\\UTIL", "", NoPath},
        LineCase{"ValueUpperCased", NoPath, "PATH c:\\dos;c:\\util", "", "C:\\DOS;C:\\UTIL"},
        LineCase{"BlankEndsValue", NoPath, "PATH A B", "", "A"},
        LineCase{"EqualsEndsValue", NoPath, "PATH A=B", "", "A"},
        LineCase{"CommaEndsValue", NoPath, "PATH A,B", "", "A"},
        LineCase{"TabEndsValue", NoPath, "PATH A\tB", "", "A"},
        LineCase{"EqualsAfterName", NoPath, "PATH=C:\\DOS", "", "C:\\DOS"},
        LineCase{"OutputRedirected", "C:\\DOS", "PATH >OUT.TXT", "", "C:\\DOS", "OUT.TXT",
                 "PATH=C:\\DOS\r\n"},
        LineCase{"RedirectionTakenOutOfValue", NoPath, "PATH A>NUL", "", "A", "NUL", ""},
        LineCase{"PipeStartsAnotherProgram", NoPath, "PATH A|B", "Bad command or file name\r\n",
                 "A"},
        LineCase{"UnknownCommand", "C:\\DOS", "SET PATH=X", "Bad command or file name\r\n",
                 "C:\\DOS"}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(Interpreter, DuplicatePathEntriesBecomeOne) {
    sim::Machine machine;
    sim::StartPrimaryInterpreter(machine.dos, {"PATH=A", "X=1", "PATH=B"});
    machine.dos.interpreter.Execute(machine.dos, "PATH C");
    EXPECT_EQ(machine.dos.interpreter.Environment(machine.dos),
              (std::vector<std::string>{"X=1", "PATH=C"}));
}

// What a started program finds: its environment a copy of the master one
// as DOS lays it out, its PSP naming the interpreter, which is its own parent.
TEST(Interpreter, ProgramStartsWithCopyOfMasterEnvironment) {
    sim::Machine machine;
    sim::Dos& dos = machine.dos;
    sim::StartPrimaryInterpreter(dos, {"COMSPEC=C:\\COMMAND.COM", "PATH=C:\\DOS"});
    sim::ProgramImage image;
    image.path = "C:\\T.EXE";
    std::string error;
    ASSERT_TRUE(sim::LoadProgram(dos, image, " +X", std::nullopt, error)) << error;

    const sim::ProgramProcess& p = dos.program;
    EXPECT_EQ(dos.memory.Word(p.psp, sim::psp::Parent), dos.interpreter.psp);
    EXPECT_EQ(dos.memory.Word(dos.interpreter.psp, sim::psp::Parent), dos.interpreter.psp);
    EXPECT_EQ(dos.memory.Word(dos.interpreter.psp, sim::psp::Environment),
              dos.interpreter.environment);
    EXPECT_EQ(dos.memory.Word(p.psp, sim::psp::Environment), p.environment);
    EXPECT_EQ(dos.memory.Word(p.psp, sim::psp::TopOfMemory), sim::ConventionalMemory::EndSegment);
    std::string expected("COMSPEC=C:\\COMMAND.COM\0PATH=C:\\DOS\0\0\x01\0C:\\T.EXE\0", 47);
    std::string copy;
    for (uint16_t i = 0; i < expected.size(); ++i) copy += char(dos.memory.Byte(p.environment, i));
    EXPECT_EQ(copy, expected);
    EXPECT_EQ(dos.memory.Byte(p.psp, sim::psp::TailLength), 3);
    EXPECT_EQ(dos.memory.Byte(p.psp, sim::psp::Tail + 3), 0x0D);

    // The copy is the program's own: the interpreter's changes do not reach it.
    dos.interpreter.Execute(dos, "PATH ;");
    EXPECT_EQ(dos.memory.Byte(p.environment, 23), 'P');
}

TEST(Interpreter, BlockWithoutRoomAboveCannotGrow) {
    sim::Machine machine;
    sim::Dos& dos = machine.dos;
    sim::StartPrimaryInterpreter(dos, {});
    std::string error;
    ASSERT_TRUE(sim::LoadProgram(dos, sim::ProgramImage{}, "", uint16_t(0x100), error)) << error;
    uint16_t bx = 0x101;
    EXPECT_TRUE(sim::dos_214a(dos, dos.program.psp, bx));
    EXPECT_EQ(bx, 0x100);
    bx = 0x80;
    EXPECT_FALSE(sim::dos_214a(dos, dos.program.psp, bx));
    bx = 0x20;
    EXPECT_TRUE(sim::dos_214a(dos, uint16_t(dos.program.psp + 1), bx));  // not a block
}

}  // namespace
}  // namespace trailmod_test
