// run86, the runner of the code generator's tests: the DOS services it
// serves, how runs end, and the instructions it refuses because the 8086
// lacks them or runs them differently.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct Outcome {
    int status = -1;
    std::string output, messages;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Assembles `body` after a .COM origin and runs it.
Outcome RunProgram(const std::string& name, const std::string& body,
                   const std::string& options = "") {
    std::string base = testing::TempDir() + "run86_" + name;
    std::ofstream(base + ".asm") << "cpu 386\nbits 16\norg 100h\n" << body << "\n";
    std::string assemble = "nasm -f bin -o " + base + ".com " + base + ".asm";
    EXPECT_EQ(std::system(assemble.c_str()), 0) << body;
    std::string command = std::string(RUN86_PATH) + " " + options + " " + base + ".com >" + base +
                          ".out 2>" + base + ".err";
    int raw = std::system(command.c_str());
    Outcome outcome;
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    outcome.output = ReadFile(base + ".out");
    outcome.messages = ReadFile(base + ".err");
    return outcome;
}

constexpr const char* Exit = "mov ax, 4C00h\nint 21h\n";

TEST(Run86, ServesTheOutputCallsAndTheExitCode) {
    Outcome o = RunProgram("output",
                           "mov dl, 'A'\nmov ah, 02h\nint 21h\n"
                           "mov dx, text\nmov ah, 09h\nint 21h\n"
                           "mov dx, bytes\nmov cx, 3\nmov bx, 1\nmov ah, 40h\nint 21h\n"
                           "mov ax, 4C07h\nint 21h\n"
                           "text: db 'bc$'\nbytes: db 0, 'd', 0FFh\n");
    EXPECT_EQ(o.status, 7);
    EXPECT_EQ(o.output, std::string("Abc\0d\xFF", 6));
    EXPECT_EQ(o.messages, "");
}

TEST(Run86, ReturnFromTheEntryEndsTheRun) {
    Outcome o = RunProgram("return", "mov dl, 'x'\nmov ah, 02h\nint 21h\nret\n");
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.output, "x");
}

struct Stop {
    const char* name;
    const char* body;
    int status;
    const char* message;
};

class Run86Stops : public testing::TestWithParam<Stop> {};

TEST_P(Run86Stops, NamesWhatStoppedTheRunAndWhere) {
    const Stop& stop = GetParam();
    Outcome o = RunProgram(stop.name, std::string(stop.body) + "\n" + Exit, "--limit 10000");
    EXPECT_EQ(o.status, stop.status);
    EXPECT_NE(o.messages.find(stop.message), std::string::npos) << o.messages;
    EXPECT_NE(o.messages.find(" at 1000:01"), std::string::npos) << o.messages;
}

// Each of these runs on Unicorn's 386 but not, or not the same, on an 8086.
// Which instruction the 8086 lacks is the description's (its table is in
// tests/sim/emulator/cpu_guard/cpu_model_test.cpp); these are how run86 acts on it.
INSTANTIATE_TEST_SUITE_P(
    Refusals, Run86Stops,
    testing::Values(Stop{"operand_size", "mov eax, 1", 125, "operand-size prefix"},
                    Stop{"prefixed", "db 0F3h, 66h, 0A5h", 125, "operand-size prefix"},
                    Stop{"push_immediate", "push 5", 125, "PUSH immediate"},
                    // The test machine has no coprocessor.
                    Stop{"coprocessor", "fld1", 125, "coprocessor"},
                    Stop{"push_sp", "push sp", 125, "PUSH SP"},
                    Stop{"idiv_word", "mov dx, 0FFFFh\nmov ax, 8000h\nmov bx, 1\nidiv bx\nnop", 125,
                         "quotient the 8086 traps on"},
                    Stop{"idiv_byte", "mov ax, 0FF80h\nmov bl, 1\nidiv bl\nnop", 125,
                         "quotient the 8086 traps on"}),
    [](const testing::TestParamInfo<Stop>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Ends, Run86Stops,
    testing::Values(Stop{"bound", "spin: jmp spin", 124, "instruction bound of 10000"},
                    Stop{"divide_error", "xor bx, bx\ndiv bx", 125, "divide error"},
                    Stop{"unserved", "mov ah, 3Dh\nint 21h", 125, "service 3Dh"},
                    Stop{"other_interrupt", "int 10h", 125, "interrupt 10h"}),
    [](const testing::TestParamInfo<Stop>& info) { return std::string(info.param.name); });

// A shift by more than 31 gives the 8086's result, not the 386's (which
// takes the count mod 32), and leaves CL as it was.
TEST(Run86, ShiftsByTheWholeCountInCl) {
    Outcome o =
        RunProgram("shift_count",
                   "mov ax, 8003h\nmov cl, 33\nshr ax, cl\nadd al, 'a'\nmov dl, al\n"
                   "mov ah, 02h\nint 21h\n"
                   "mov al, 81h\nclc\nmov cl, 36\nrcl al, cl\nmov dl, al\nmov ah, 02h\nint 21h\n"
                   "mov dl, cl\nmov ah, 02h\nint 21h\n"
                   "mov cx, 0FF22h\nshr cx, cl\nmov dl, cl\nadd dl, 'a'\nmov ah, 02h\nint 21h\n"
                   "mov cx, 8121h\nshl ch, cl\nmov dl, ch\nadd dl, 'a'\nmov ah, 02h\nint 21h\n"
                   "mov dl, cl\nint 21h\n" +
                       std::string(Exit));
    EXPECT_EQ(o.status, 0) << o.messages;
    // 8003h >> 33 is 0 ('a'); 81h rotated through the carry 36 times is
    // 81h again (the 386 would rotate 4 times); CL is 36 ('$')
    // again; a shift of CX itself keeps its result (0FF22h >> 34 is 0);
    // a shift of CH keeps its result (0) when CL (33, '!') comes back.
    EXPECT_EQ(o.output, "a\x81$aa!");
}

// PUSHF stores FLAGS bits 12-15 set, as the 8086 does.
TEST(Run86, PushesTheEightySixFlags) {
    Outcome o =
        RunProgram("pushf", "pushf\npop ax\nmov dl, ah\nand dl, 0F0h\nmov ah, 02h\nint 21h\n" +
                                std::string(Exit));
    EXPECT_EQ(o.status, 0) << o.messages;
    EXPECT_EQ(o.output, "\xF0");
}

// An image with the test start-up's mark says where its data end.
TEST(Run86, StopsAStackThatGrowsIntoTheData) {
    Outcome o =
        RunProgram("stack_floor",
                   "jmp near start\ndb 'SP'\ndw 0F000h\nstart: mov sp, 0F002h\npush ax\npush ax\n" +
                       std::string(Exit));
    EXPECT_EQ(o.status, 125);
    EXPECT_NE(o.messages.find("stack grown into the program's data at 1000:01"), std::string::npos)
        << o.messages;
}

// The 8086's own forms of the same operations pass.
TEST(Run86, LetsThe8086FormsRun) {
    Outcome o = RunProgram("allowed",
                           "mov cl, 31\nshl ax, cl\nshl ax, 1\nmov ax, 5\npush ax\npop ax\n"
                           "mov dx, 0FFFFh\nmov ax, 8001h\nmov bx, 1\nidiv bx\n"
                           "mov ax, 0FF81h\nmov bl, 1\nidiv bl\n"
                           "mov ax, ds\nmov es, ax\nes mov ax, [bx]\nxor cx, cx\nrep movsb\n" +
                               std::string(Exit));
    EXPECT_EQ(o.status, 0) << o.messages;
    EXPECT_EQ(o.messages, "");
}

}  // namespace
