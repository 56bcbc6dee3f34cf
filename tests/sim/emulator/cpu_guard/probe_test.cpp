// pcsim --cpu as each processor of the 8086 family, on the probe program:
// every line it prints as probe_rows.txt has it (the table that DOSBox-X is
// held to as well); and the interrupts an older processor raises, in a
// program without a handler of its own, stop the run where they are raised.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "lacking_forms.h"
#include "tests/pcsim/run_pcsim.h"

namespace {

using cpu_guard_test::Fixture;

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    return fields;
}

// The table's processors (its header) and each line's results.
struct ProbeTable {
    std::vector<std::string> processors;
    std::vector<std::vector<std::string>> rows;  // the line's text, then a result each
};

ProbeTable ReadTable() {
    ProbeTable table;
    std::ifstream in(std::string(SOURCE_DIR) + "/tests/sim/emulator/cpu_guard/probe_rows.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') break;  // DOSBox-X's section
        std::vector<std::string> fields = Fields(line);
        if (table.processors.empty())
            table.processors.assign(fields.begin() + 1, fields.end());
        else
            table.rows.push_back(fields);
    }
    return table;
}

TEST(Probe, PrintsEachProcessorsResults) {
    const ProbeTable table = ReadTable();
    ASSERT_EQ(table.processors, (std::vector<std::string>{"8086", "186", "286", "386"}))
        << "probe_rows.txt has no header line of the four processors";
    ASSERT_FALSE(table.rows.empty()) << "probe_rows.txt has no lines";
    // The 8088 runs as the 8086 does.
    const std::vector<std::pair<std::string, size_t>> runs = {
        {"8086", 0}, {"8088", 0}, {"186", 1}, {"286", 2}, {"386", 3}};
    for (const auto& [cpu, column] : runs) {
        pcsim_test::Scratch scratch;
        const pcsim_test::Result r =
            pcsim_test::RunPcsim({"--keys", "Enter", "--cpu", cpu, "--stdout", scratch / "out",
                                  "run", Fixture("probe.exe")});
        ASSERT_EQ(r.status, 0) << "--cpu " << cpu << ": " << r.err;
        std::map<std::string, std::string> printed;
        std::stringstream out(pcsim_test::ReadAll(scratch / "out"));
        for (std::string line; std::getline(out, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const size_t colon = line.find(": ");
            if (colon != std::string::npos) printed[line.substr(0, colon)] = line.substr(colon + 2);
        }
        EXPECT_EQ(printed.size(), table.rows.size())
            << "--cpu " << cpu << ": the probe printed " << printed.size() << " lines";
        for (const std::vector<std::string>& row : table.rows) {
            ASSERT_EQ(row.size(), 5u) << "probe_rows.txt: '" << row[0] << "' has not 4 results";
            const auto found = printed.find(row[0]);
            ASSERT_NE(found, printed.end()) << "--cpu " << cpu << ": no line '" << row[0] << "'";
            EXPECT_EQ(found->second, row[1 + column]) << "--cpu " << cpu << ": " << row[0];
        }
    }
}

// The code segment the fixtures are loaded at, as a stop names it.
std::string CodeSegment() {
    const pcsim_test::Result r = pcsim_test::RunPcsim(
        {"--keys", "Enter", "--instructions", "1", "run", Fixture("unhandled.exe"), "a"});
    std::smatch m;
    return std::regex_search(r.err, m, std::regex(" at ([0-9A-F]{4}):")) ? m[1].str() : "?";
}

std::string Plus(const std::string& segment, unsigned paragraphs) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X",
                  unsigned(std::stoul(segment, nullptr, 16) + paragraphs));
    return text;
}

// Without a handler of the program's, the interrupt is DOS's, whose end of
// the program pcsim has as a machine fault at the instruction.
TEST(Probe, AnInterruptWithoutTheProgramsHandlerStopsTheRunWhereItIsRaised) {
    const std::string cs = CodeSegment();
    ASSERT_NE(cs, "?") << "no place in the stop after one instruction";
    const struct {
        const char* form;
        const char* cpu;
        const char* message;  // empty: the run ends with exit code 0
        std::string place;
    } cases[] = {
        {"a", "8086", "CPU exception 0 (divide error)", cs + ":0109"},
        {"a", "8088", "CPU exception 0 (divide error)", cs + ":0109"},
        {"a", "186", "", ""},
        {"b", "8086", "", ""},
        {"b", "186", "", ""},
        {"b", "286", "CPU exception 13 (segment overrun)", cs + ":012A"},
        {"c", "8086", "", ""},
        {"c", "186", "", ""},
        {"c", "286", "CPU exception 13 (segment overrun)", Plus(cs, 0x3000) + ":0000"},
        // The 386 runs on past the end, and the stop names the whole EIP.
        {"c", "386", "int 99h", Plus(cs, 0x3000) + ":10002"},
    };
    for (const auto& c : cases) {
        const pcsim_test::Result r = pcsim_test::RunPcsim(
            {"--keys", "Enter", "--cpu", c.cpu, "run", Fixture("unhandled.exe"), c.form});
        if (*c.message) {
            EXPECT_EQ(r.status, 66) << c.form << " on " << c.cpu << ": " << r.err;
            EXPECT_NE(r.err.find(c.message), std::string::npos) << c.form << " on " << c.cpu;
            EXPECT_NE(r.err.find(" at " + c.place), std::string::npos)
                << c.form << " on " << c.cpu << ": " << r.err;
        } else {
            EXPECT_EQ(r.status, 0) << c.form << " on " << c.cpu << ": " << r.err;
        }
    }
}

}  // namespace
