// The 8086 platform layer, called through the external calling convention
// by a hand-written program (fixtures/services_8086.asm) on the emulated
// CPU: what each service gives back, field by field, and that every call
// keeps SI, DI, BP, SP, DS, ES = DS and the direction flag clear (the
// program ends with "BROKEN=" otherwise).
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>

#include "executable_files.h"
#include "tests/pcsim/run_pcsim.h"

namespace dos_test {
namespace {

const std::string Services = std::string(DOS_DIR) + "/fixtures/SERVICES";

struct ServicesRun {
    pcsim_test::Result result;
    std::map<std::string, std::string> fields;  // "NAME=value" lines, value trimmed
    std::string printer;
};

ServicesRun RunServices(const std::string& tail) {
    pcsim_test::Scratch scratch;
    ServicesRun run;
    std::vector<std::string> words = {"--keys",    "a,b,x,y,z,Enter",   "--date",   "2026-12-24",
                                      "--time",    "10:11:12.13",       "--env",    "PATH=C:\\OLD",
                                      "--printer", scratch / "printer", "--stdout", "-",
                                      "run",       Services + ".EXE"};
    if (!tail.empty()) words.push_back(tail);
    run.result = pcsim_test::RunPcsim(words);
    std::istringstream lines(run.result.out);
    for (std::string line; std::getline(lines, line, '\n');) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        std::string value = line.substr(equals + 1);
        while (!value.empty() && value.back() == ' ') value.pop_back();
        run.fields[line.substr(0, equals)] = value;
    }
    run.printer = pcsim_test::ReadAll(scratch / "printer");
    return run;
}

std::string Hex(long value) {
    char text[8];
    std::snprintf(text, sizeof text, "%04lX", value);
    return text;
}

TEST(PlatformServices8086, GiveBackWhatTheMachineAnswersAndKeepTheCallersRegisters) {
    const ServicesRun run = RunServices("");
    ASSERT_EQ(run.result.status, 5) << run.result.out << run.result.err;
    EXPECT_EQ(run.fields.count("BROKEN"), 0u)
        << "the call that broke the convention: " << run.result.out;
    const long bssEnd = MapSymbol(Services + ".map", "bss_end");
    ASSERT_GT(bssEnd, 0);
    const struct {
        const char* field;
        std::string value;
    } expected[] = {
        {"VERSION", "0005"},
        {"SEGMENTS", "0000"},  // DS minus the data segment
        {"VECTOR", "1234 5678"},
        {"FAR", "00A7 0000"},
        // 4Ah refused with the largest size, then granted at that size.
        {"RESIZE", "01 9858 00 9858"},
        // Carry, AH, CH CL, DH DL: 08h on 80h (614 = 266h cylinders, 17
        // sectors, heads 0-3, one disk), 08h on the absent 81h, 11h.
        {"DISK", "00 ,00 6691 0301 01 ,07 0000 0081 00 ,00 C3C3 D480"},
        {"CELLS", "1E51"},
        {"DATE", "07EA 0C 18 04"},  // 2026-12-24, a Thursday
        {"TIME", "0A 0B 0C 0D"},
        // Waiting, 'a' unechoed, 'b' echoed, "xyz" read as a line of 3, none waiting.
        {"KEYS", "FF 61 b62 xyz\r03 7978 00"},
        {"HEAP", Hex(bssEnd) + " FBF0 01"},
        // Which byte came back, then the buffer: odd and empty copies,
        // overlapping moves up and down, an odd fill; then comparisons.
        {"MEMORY", "01 :..ABCDEFG 02 :..A.ABCDG 00 :.ABCDGCDG 01 :.A*****DG 0000 FFFF 0001 0000"},
        {"SHELL", "0000"},
    };
    for (const auto& e : expected) {
        const auto field = run.fields.find(e.field);
        ASSERT_NE(field, run.fields.end()) << e.field << " missing from: " << run.result.out;
        EXPECT_EQ(field->second, e.value) << e.field;
    }
    EXPECT_EQ(run.printer, "P\x0C");
    // The command handed to the interpreter changed its PATH.
    EXPECT_NE(run.result.err.find("PATH=C:\\NEW"), std::string::npos) << run.result.err;
}

TEST(PlatformServices8086, TerminateEndsThroughInterrupt20hWithCodeZero) {
    const ServicesRun run = RunServices("T");
    EXPECT_EQ(run.result.status, 0) << run.result.out << run.result.err;
    EXPECT_EQ(run.fields.count("SHELL"), 1u) << run.result.out;
}

}  // namespace
}  // namespace dos_test
