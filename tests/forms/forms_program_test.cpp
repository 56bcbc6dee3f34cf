// The form demonstration run through the pcsim binary in batch mode, with the
// clock and the printer set from its command line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct FormsRun {
    int status = -1;
    std::vector<std::string> rows;        // the 25 text rows of the final screen
    std::vector<std::string> attributes;  // 25 rows of 160 hex digits

    // The attribute of the 1-based cell.
    int AttributeAt(int row, int column) const {
        return std::stoi(attributes.at(row - 1).substr((column - 1) * 2, 2), nullptr, 16);
    }
    std::string printed;
    bool printerFileWritten = false;
};

std::string Quote(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

FormsRun RunForms(const std::vector<std::string>& options) {
    char pattern[] = "/tmp/forms-test-XXXXXX";
    const std::string directory = mkdtemp(pattern);
    const std::string screen = directory + "/screen.txt";
    const std::string printer = directory + "/printed.bin";
    std::string command = std::string(PCSIM_PATH) + " --screen " + Quote(screen);
    bool printerGiven = false;
    for (const std::string& option : options) {
        if (option == "PRINTER") {
            command += " --printer " + Quote(printer);
            printerGiven = true;
        } else {
            command += " " + Quote(option);
        }
    }
    command += " forms 2>" + Quote(directory + "/errors.txt");
    FormsRun run;
    const int status = std::system(command.c_str());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream screenFile(screen);
    std::string line;
    while (run.rows.size() < 25 && std::getline(screenFile, line)) run.rows.push_back(line);
    if (std::getline(screenFile, line) && line == "attributes") {
        while (run.attributes.size() < 25 && std::getline(screenFile, line))
            run.attributes.push_back(line);
    }
    std::ifstream printerFile(printer, std::ios::binary);
    run.printerFileWritten = printerGiven && printerFile.good();
    std::stringstream bytes;
    bytes << printerFile.rdbuf();
    run.printed = bytes.str();
    std::system(("rm -rf " + Quote(directory)).c_str());
    return run;
}

// The first characters of a row, as many as `expected` has.
std::string Start(const std::string& row, const std::string& expected) {
    return row.substr(0, expected.size());
}

const std::string Clock[] = {"--date", "2026-12-22", "--time", "14:05:09.37"};

std::vector<std::string> WithClock(std::vector<std::string> options) {
    options.insert(options.begin(), std::begin(Clock), std::end(Clock));
    return options;
}

TEST(FormsProgram, ShowsTheSetClockAndTheFieldsAsEntered) {
    const FormsRun run = RunForms(WithClock(
        {"--keys", "H,E,L,L,O,Enter,9,9,Enter,8,Enter,x,Enter,2,.,5,Enter,3,c,y,q", "PRINTER"}));
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.rows.size(), 25u);
    EXPECT_EQ(Start(run.rows[2], "DATE 12/22/26   TIME 14: 5: 9"), "DATE 12/22/26   TIME 14: 5: 9");
    EXPECT_EQ(Start(run.rows[4], "CYLINDERS          :     615.  CYL"),
              "CYLINDERS          :     615.  CYL");
    EXPECT_EQ(Start(run.rows[5], "CAPACITY           :    40.84  MB "),
              "CAPACITY           :    40.84  MB ");
    EXPECT_EQ(Start(run.rows[7], "HEADS                   :[       1. -     16. ]....(      8. )"),
              "HEADS                   :[       1. -     16. ]....(      8. )");
    EXPECT_EQ(Start(run.rows[8], "STEP RATE MS            :[       .5 -    15.0 ]....(     2.5 )"),
              "STEP RATE MS            :[       .5 -    15.0 ]....(     2.5 )");
    EXPECT_EQ(Start(run.rows[10], "NAME        HELLO"), "NAME        HELLO");
    EXPECT_EQ(Start(run.rows[11], "HEADS       8                            8"),
              "HEADS       8                            8");  // 99 was read again
    EXPECT_EQ(Start(run.rows[12], "STEP MS     2.5                     2.500E+00"),
              "STEP MS     2.5                     2.500E+00");
    EXPECT_EQ(Start(run.rows[13], "FILL BYTE   3c                     3C"),
              "FILL BYTE   3c                     3C");
    EXPECT_EQ(Start(run.rows[14], "FILL WORD                          B6D9"),
              "FILL WORD                          B6D9");
    // Seeded at second 9, hundredths 37: s = 24361, then 259 * s modulo 65536.
    EXPECT_EQ(Start(run.rows[16], "RANDOM        .37172    .27531    .30641    .36064"),
              "RANDOM        .37172    .27531    .30641    .36064");
    EXPECT_TRUE(run.printerFileWritten);
    EXPECT_EQ(run.printed, "");  // q is not P
    // The emphasis row: BRIGHT, BLINKING, HIDDEN and REVERSE over normal cells.
    ASSERT_EQ(run.attributes.size(), 25u);
    EXPECT_EQ(Start(run.rows[18], "BRIGHT    BLINKING    HIDDEN    REVERSE    NORMAL"),
              "BRIGHT    BLINKING    HIDDEN    REVERSE    NORMAL");
    const struct {
        int first, last, attribute;
    } spans[] = {{1, 6, 0x0F},   {7, 10, 0x07},  {11, 18, 0x87},
                 {23, 28, 0x00}, {33, 39, 0x70}, {44, 49, 0x07}};
    for (const auto& span : spans) {
        for (int column = span.first; column <= span.last; ++column) {
            EXPECT_EQ(run.AttributeAt(19, column), span.attribute) << "column " << column;
        }
    }
}

TEST(FormsProgram, EmptyLinesKeepTheValuesAndPPrintsTheScreen) {
    const FormsRun run = RunForms(WithClock({"--keys", "Enter,Enter,Enter,r,Enter,p", "PRINTER"}));
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(Start(run.rows[10], "NAME        NONE"), "NAME        NONE");
    EXPECT_EQ(Start(run.rows[11], "HEADS                                    4"),
              "HEADS                                    4");
    EXPECT_EQ(Start(run.rows[13], "FILL BYTE                          RANDOM DATA"),
              "FILL BYTE                          RANDOM DATA");
    EXPECT_EQ(Start(run.rows[14], "FILL WORD                          0000"),
              "FILL WORD                          0000");
    ASSERT_EQ(run.printed.size(), 25u * 82u);
    EXPECT_EQ(run.printed.substr(0, 82),
              "FORM FIELDS OF THE CONSOLE LIBRARY" + std::string(46, ' ') + "\r\n");
    EXPECT_EQ(run.printed.substr(2 * 82, 31), "DATE 12/22/26   TIME 14: 5: 9  ");
}

TEST(FormsProgram, ClockOptionsTakeOnlyRealDatesAndTimes) {
    struct Case {
        const char* option;
        const char* value;
        int status;
    };
    const Case cases[] = {
        {"--date", "2000-02-29", 65}, {"--date", "1980-01-01", 65}, {"--time", "23:59:59.99", 65},
        {"--time", "00:00:00", 65},   {"--date", "2026-02-29", 64}, {"--date", "2026-13-01", 64},
        {"--date", "1979-12-31", 64}, {"--date", "2100-01-01", 64}, {"--date", "26-12-22", 64},
        {"--date", "2026-1-22", 64},  {"--time", "24:00:00", 64},   {"--time", "12:60:00", 64},
        {"--time", "12:00", 64},      {"--time", "12:00:00.5", 64}, {"--time", "12:00:00,50", 64},
        {"--printer", "", 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.value);
        // With no keys at all, an accepted option ends at the first key wanted.
        EXPECT_EQ(RunForms({c.option, c.value, "--keys", "Enter"}).status, c.status);
    }
}

}  // namespace
