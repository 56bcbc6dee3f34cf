// The 8086 cycle estimate: instruction forms against Intel's timings, counted
// by hand, and one small program run through run86's profile, whose total is
// counted by hand too (a REP's iterations, a shift's count, jumps taken and
// not, and what each function got).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/cycles_8086.h"

namespace {

using bench::CostOf;
using bench::InstructionCost;
using bench::Timing;

struct Form {
    const char* name;
    std::vector<uint8_t> bytes;
    Timing timing;
    uint32_t cycles;    // fixed part, or the not-taken time of a branch
    uint32_t perCount;  // per REP iteration or per bit shifted
    uint32_t taken;
    uint8_t length;
    bool registerMove;
};

// Each form's clocks: Intel's base time plus the effective address time
// (5 one register, 7 BX+SI/BP+DI, 8 BX+DI/BP+SI, +4 with a displacement,
// 6 a displacement alone) plus 2 for a segment override.
const Form Forms[] = {
    {"mov ax,bx", {0x89, 0xD8}, Timing::Fixed, 2, 0, 0, 2, true},
    {"mov al,bh (8A form)", {0x8A, 0xC7}, Timing::Fixed, 2, 0, 0, 2, true},
    {"mov ax,[bp+4]", {0x8B, 0x46, 0x04}, Timing::Fixed, 8 + 9, 0, 0, 3, false},
    {"mov [bx],ax", {0x89, 0x07}, Timing::Fixed, 9 + 5, 0, 0, 2, false},
    {"mov ax,[bx+si]", {0x8B, 0x00}, Timing::Fixed, 8 + 7, 0, 0, 2, false},
    {"mov ax,[bx+di]", {0x8B, 0x01}, Timing::Fixed, 8 + 8, 0, 0, 2, false},
    {"mov ax,[bx+di+1234h]", {0x8B, 0x81, 0x34, 0x12}, Timing::Fixed, 8 + 12, 0, 0, 4, false},
    {"mov ax,[1234h] (accumulator form)", {0xA1, 0x34, 0x12}, Timing::Fixed, 10, 0, 0, 3, false},
    {"mov cx,[1234h]", {0x8B, 0x0E, 0x34, 0x12}, Timing::Fixed, 8 + 6, 0, 0, 4, false},
    {"mov ax,es:[bx]", {0x26, 0x8B, 0x07}, Timing::Fixed, 2 + 8 + 5, 0, 0, 3, false},
    {"mov word [bp-2],1", {0xC7, 0x46, 0xFE, 0x01, 0x00}, Timing::Fixed, 10 + 9, 0, 0, 5, false},
    {"mov es,ax", {0x8E, 0xC0}, Timing::Fixed, 2, 0, 0, 2, false},
    {"mov dx,1234h", {0xBA, 0x34, 0x12}, Timing::Fixed, 4, 0, 0, 3, false},
    {"add ax,bx", {0x01, 0xD8}, Timing::Fixed, 3, 0, 0, 2, false},
    {"add [bx],ax", {0x01, 0x07}, Timing::Fixed, 16 + 5, 0, 0, 2, false},
    {"add ax,[bx]", {0x03, 0x07}, Timing::Fixed, 9 + 5, 0, 0, 2, false},
    {"cmp [bx],ax", {0x39, 0x07}, Timing::Fixed, 9 + 5, 0, 0, 2, false},
    {"add bx,1234h", {0x81, 0xC3, 0x34, 0x12}, Timing::Fixed, 4, 0, 0, 4, false},
    {"add ax,5 (accumulator form)", {0x05, 0x05, 0x00}, Timing::Fixed, 4, 0, 0, 3, false},
    {"cmp word [1234h],5", {0x83, 0x3E, 0x34, 0x12, 0x05}, Timing::Fixed, 10 + 6, 0, 0, 5, false},
    {"add byte [bx+2],5", {0x80, 0x47, 0x02, 0x05}, Timing::Fixed, 17 + 9, 0, 0, 4, false},
    {"test al,1", {0xA8, 0x01}, Timing::Fixed, 4, 0, 0, 2, false},
    {"test word [bx],1", {0xF7, 0x07, 0x01, 0x00}, Timing::Fixed, 11 + 5, 0, 0, 4, false},
    {"inc si", {0x46}, Timing::Fixed, 2, 0, 0, 1, false},
    {"inc byte [bx]", {0xFE, 0x07}, Timing::Fixed, 15 + 5, 0, 0, 2, false},
    {"neg ax", {0xF7, 0xD8}, Timing::Fixed, 3, 0, 0, 2, false},
    {"lea ax,[bp-4]", {0x8D, 0x46, 0xFC}, Timing::Fixed, 2 + 9, 0, 0, 3, false},
    {"xchg ax,dx", {0x92}, Timing::Fixed, 3, 0, 0, 1, false},
    {"xchg bx,cx", {0x87, 0xCB}, Timing::Fixed, 4, 0, 0, 2, false},
    {"cwd", {0x99}, Timing::Fixed, 5, 0, 0, 1, false},
    {"mul bx", {0xF7, 0xE3}, Timing::Fixed, 125, 0, 0, 2, false},
    {"div word [bx]", {0xF7, 0x37}, Timing::Fixed, 159 + 5, 0, 0, 2, false},
    {"idiv cl", {0xF6, 0xF9}, Timing::Fixed, 106, 0, 0, 2, false},
    {"shl ax,1", {0xD1, 0xE0}, Timing::Fixed, 2, 0, 0, 2, false},
    {"rcr word [bp+6],1", {0xD1, 0x5E, 0x06}, Timing::Fixed, 15 + 9, 0, 0, 3, false},
    {"shl ax,cl", {0xD3, 0xE0}, Timing::ShiftByCl, 8, 4, 0, 2, false},
    {"sar word [bx],cl", {0xD3, 0x3F}, Timing::ShiftByCl, 20 + 5, 4, 0, 2, false},
    {"push ax", {0x50}, Timing::Fixed, 11, 0, 0, 1, false},
    {"push word [bp+4]", {0xFF, 0x76, 0x04}, Timing::Fixed, 16 + 9, 0, 0, 3, false},
    {"pop es", {0x07}, Timing::Fixed, 8, 0, 0, 1, false},
    {"call near", {0xE8, 0x00, 0x00}, Timing::Fixed, 19, 0, 0, 3, false},
    {"call bx", {0xFF, 0xD3}, Timing::Fixed, 16, 0, 0, 2, false},
    {"call [bx+2]", {0xFF, 0x57, 0x02}, Timing::Fixed, 21 + 9, 0, 0, 3, false},
    {"ret", {0xC3}, Timing::Fixed, 8, 0, 0, 1, false},
    {"ret 4", {0xC2, 0x04, 0x00}, Timing::Fixed, 12, 0, 0, 3, false},
    {"jmp short", {0xEB, 0x02}, Timing::Fixed, 15, 0, 0, 2, false},
    {"int 21h", {0xCD, 0x21}, Timing::Fixed, 51, 0, 0, 2, false},
    {"jz", {0x74, 0x05}, Timing::Branch, 4, 0, 16, 2, false},
    {"loop", {0xE2, 0xFE}, Timing::Branch, 5, 0, 17, 2, false},
    {"jcxz", {0xE3, 0x02}, Timing::Branch, 6, 0, 18, 2, false},
    {"movsb", {0xA4}, Timing::Fixed, 18, 0, 0, 1, false},
    {"stosw", {0xAB}, Timing::Fixed, 11, 0, 0, 1, false},
    {"rep movsw", {0xF3, 0xA5}, Timing::Repeated, 9, 17, 0, 2, false},
    {"rep stosb", {0xF3, 0xAA}, Timing::Repeated, 9, 10, 0, 2, false},
    {"repe cmpsb", {0xF3, 0xA6}, Timing::Repeated, 9, 22, 0, 2, false},
    {"repne scasb", {0xF2, 0xAE}, Timing::Repeated, 9, 15, 0, 2, false},
    {"es: rep movsb", {0x26, 0xF3, 0xA4}, Timing::Repeated, 2 + 9, 17, 0, 3, false},
};

TEST(Cycles8086, InstructionFormsTakeIntelsTimes) {
    for (const Form& form : Forms) {
        InstructionCost cost = CostOf(form.bytes.data(), form.bytes.size());
        ASSERT_TRUE(cost.known) << form.name << ": not in the table";
        EXPECT_EQ(cost.timing, form.timing) << form.name << ": the wrong kind of timing";
        EXPECT_EQ(cost.cycles, form.cycles) << form.name;
        EXPECT_EQ(cost.perCount, form.perCount) << form.name << ": clocks per iteration or bit";
        EXPECT_EQ(cost.taken, form.taken) << form.name << ": clocks when the jump is taken";
        EXPECT_EQ(cost.length, form.length) << form.name << ": length in bytes";
        EXPECT_EQ(cost.registerMove, form.registerMove) << form.name << ": register move or not";
    }
}

TEST(Cycles8086, WhatTheTableDoesNotTimeIsSaidSo) {
    // A 386 two-byte opcode, a missing ModRM group member, and a lone prefix.
    const std::vector<uint8_t> unknown[] = {{0x0F, 0xB6, 0xC0}, {0xFE, 0x17}, {0x26}};
    for (const auto& bytes : unknown)
        EXPECT_FALSE(CostOf(bytes.data(), bytes.size()).known)
            << "opcode " << int(bytes[0]) << " timed as if the 8086 had this form";
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Clocks by hand, on the right of each line.
const char* const CountedProgram = R"(cpu 8086
org 100h
first:
    mov cx, 3           ; 4
    mov si, source      ; 4
    mov di, copy        ; 4
    rep movsb           ; 9 + 3 * 17 = 60
    mov cx, 5           ; 4
    mov si, left        ; 4
    mov di, right       ; 4
    repe cmpsb          ; differs at the third byte: 9 + 3 * 22 = 75
    mov cl, 3           ; 4
    shl ax, cl          ; 8 + 3 * 4 = 20, and AX stays 0
    mov cx, 2           ; 4             (first: 11 instructions, 187 clocks)
second:
    mov bx, ax          ; 2, twice
    loop second         ; 17 taken, then 5
    jnz wrong           ; 4, not taken
    mov ax, 4C00h       ; 4
    int 21h             ; 51            (second: 7 instructions, 85 clocks)
wrong:
    mov ax, 4C01h
    int 21h
source: db 'abc'
copy: db 0, 0, 0
left: db 'abXde'
right: db 'abYde'
)";

TEST(Cycles8086, Run86ProfilesAHandCountedProgram) {
    std::string base = testing::TempDir() + "cycles_8086_counted";
    std::ofstream(base + ".asm") << CountedProgram;
    std::ofstream(base + ".sym") << "100 first\n11D second\n";
    std::string assemble = "nasm -f bin -o " + base + ".com " + base + ".asm";
    ASSERT_EQ(std::system(assemble.c_str()), 0) << "nasm did not assemble the program";
    std::string run = std::string(RUN86_PATH) + " --profile " + base + ".profile --symbols " +
                      base + ".sym " + base + ".com 2>" + base + ".err";
    int raw = std::system(run.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0)
        << "run86 failed or took the wrong branch: " << ReadFile(base + ".err");
    EXPECT_EQ(ReadFile(base + ".profile"),
              "instructions 18\n"
              "cycles 272\n"
              "register_moves 2\n"
              "untimed 0\n"
              "# function instructions cycles register_moves\n"
              "function first 11 187 0\n"
              "function second 7 85 2\n")
        << "a REP counted once per iteration, a jump settled the wrong way, or the wrong count";
}

TEST(Cycles8086, Run86SaysWhenItCannotReadTheSymbols) {
    std::string base = testing::TempDir() + "cycles_8086_nosymbols";
    std::ofstream(base + ".asm") << "cpu 8086\norg 100h\nmov ax, 4C00h\nint 21h\n";
    std::string assemble = "nasm -f bin -o " + base + ".com " + base + ".asm";
    ASSERT_EQ(std::system(assemble.c_str()), 0) << "nasm did not assemble the program";
    std::string run = std::string(RUN86_PATH) + " --profile " + base + ".profile --symbols " +
                      base + ".absent " + base + ".com 2>" + base + ".err";
    int raw = std::system(run.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 125)
        << "a profile without its symbols passed as a successful run";
    EXPECT_NE(ReadFile(base + ".err").find("cannot read the symbols"), std::string::npos)
        << "no reason given: " << ReadFile(base + ".err");
}

}  // namespace
