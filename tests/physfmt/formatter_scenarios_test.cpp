// The formatter end to end: each row is one batch run of pcsim with its keys,
// machine and injected faults, and the exit status, disk requests and final
// screen it must give. The same table runs against every build of the
// formatter that FormatterTargets names.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "expected_screen.h"
#include "expected_trace.h"
#include "formatter_screens.h"
#include "pcsim_run.h"

namespace physfmt_test {
namespace {

using namespace screens;

constexpr uint8_t First = 0x80;
constexpr uint8_t Second = 0x81;
constexpr int KeysUsedUp = 65;

// The standard machine's drive: 615 cylinders, 4 heads, 17 sectors.
Trace StandardRun(uint8_t drive = First) { return WholeRun(drive, 615, 4, 17, Table17); }
Trace UpToFormat(uint8_t drive = First) {
    return {Recalibrate(drive), Seek(640, drive), Seek(0, drive), Parameters(drive)};
}

struct Scenario {
    const char* name;
    std::vector<std::string> options;
    int status;
    std::function<Trace()> trace;
    std::function<ExpectedScreen()> screen;
};

const Track Cylinder100Head2{100, 2};
const Track FirstTrack{0, 0};

const Scenario Scenarios[] = {
    // The drive prompt.
    {"ExitByE",
     {"--keys", "E"},
     0,
     [] { return Trace{}; },
     [] {
         return DrivePrompt("E").Cursor(24, 1);
     }},
    {"ExitByLowerCaseE",
     {"--keys", "e"},
     0,
     [] { return Trace{}; },
     [] {
         return DrivePrompt("E").Cursor(24, 1);
     }},
    // A wrong key's echo is erased at once by the next prompt pass.
    {"WrongKeyRedrawsThePrompt",
     {"--keys", "3"},
     KeysUsedUp,
     [] { return Trace{}; },
     [] {
         return DrivePrompt();
     }},
    {"ArrowRedrawsThePrompt",
     {"--keys", "Up"},
     KeysUsedUp,
     [] { return Trace{}; },
     [] {
         return DrivePrompt();
     }},
    {"ZeroEnterBlankArrowFunctionKeyThenExit",
     {"--keys", "0,Enter,Space,Left,F10,Home,*,E"},
     0,
     [] { return Trace{}; },
     [] {
         return DrivePrompt("E").Cursor(24, 1);
     }},
    {"WrongKeysThenFirstDrive",
     {"--keys", "3,x,F1,1,Enter"},
     0,
     [] { return StandardRun(); },
     Completion},
    // The break key typed ahead is seen by DOS at the next console output.
    {"BreakAtTheFirstText",
     {"--keys", "Break"},
     0,
     [] { return Trace{}; },
     [] {
         return ExpectedScreen().Text(4, 20, "^C").Cursor(5, 1);
     }},
    {"BreakAtDrivePrompt",
     {"--keys", "1,Break"},
     0,
     [] { return Trace{}; },
     [] {
         return DrivePrompt("^C").Cursor(22, 1);
     }},
    // The confirmation: no disk request before it, any key goes on.
    {"WaitsForConfirmation",
     {"--keys", "1"},
     KeysUsedUp,
     [] { return Trace{}; },
     ConfirmationPrompt},
    {"BreakAtConfirmation",
     {"--keys", "1,x,Break"},
     0,
     [] { return Trace{}; },
     [] {
         return ConfirmationPrompt().Text(24, 1, "^C").Cursor(25, 1);
     }},
    {"ConfirmWithLetter", {"--keys", "1,x"}, 0, [] { return StandardRun(); }, Completion},
    {"ConfirmWithArrow", {"--keys", "1,Down"}, 0, [] { return StandardRun(); }, Completion},
    {"ConfirmWithFunctionKey", {"--keys", "1,F5"}, 0, [] { return StandardRun(); }, Completion},
    // Whole runs.
    {"FirstDriveCompletes", {"--keys", "1,Enter"}, 0, [] { return StandardRun(); }, Completion},
    {"SecondDriveCompletes",
     {"--drives", "2", "--geometry2", "306,4,17", "--keys", "2,Enter"},
     0,
     [] { return WholeRun(Second, 306, 4, 17, Table17); },
     Completion},
    {"SingleHeadDrive",
     {"--geometry1", "20,1,17", "--keys", "1,Enter"},
     0,
     [] { return WholeRun(First, 20, 1, 17, Table17); },
     Completion},
    {"FullSizeCylinderRange",
     {"--geometry1", "1024,2,17", "--keys", "1,Enter"},
     0,
     [] { return WholeRun(First, 1024, 2, 17, Table17); },
     Completion},
    // Drives of other than 17 sectors get a table for their own count.
    {"RllDriveOf26Sectors",
     {"--geometry1", "615,4,26", "--keys", "1,Enter"},
     0,
     [] {
         return WholeRun(First, 615, 4, 26,
                         TableOf({1,  22, 17, 12, 7,  2,  23, 18, 13, 8,  3,  24, 19,
                                  14, 9,  4,  25, 20, 15, 10, 5,  26, 21, 16, 11, 6}));
     },
     Completion},
    {"DriveOf10SectorsTakesNextFreeSlot",
     {"--geometry1", "3,2,10", "--keys", "1,Enter"},
     0,
     [] {
         return WholeRun(First, 3, 2, 10, TableOf({1, 3, 5, 7, 9, 2, 4, 6, 8, 10}));
     },
     Completion},
    {"DriveWithoutSectorsIsRefused",
     {"--geometry1", "615,4,0", "--keys", "1,Enter"},
     0,
     [] { return UpToFormat(); },
     FormatFailed},
    // Recalibration.
    {"FirstRecalibrationFailsRetrySucceeds",
     {"--fail", "11#1", "--keys", "1,Enter"},
     0,
     [] {
         return Concat({{Recalibrate(First, true)}, StandardRun()});
     },
     Completion},
    {"BothRecalibrationsFail",
     {"--fail", "11", "--keys", "1,Enter"},
     0,
     [] {
         return Trace{Recalibrate(First, true), Recalibrate(First, true)};
     },
     [] {
         return StatusInBar(FailedRecalibration);
     }},
    {"SecondDriveOnOneDiskMachine",
     {"--keys", "2,Enter"},
     0,
     [] {
         return Trace{Recalibrate(Second, true), Recalibrate(Second, true)};
     },
     [] {
         return StatusInBar(FailedRecalibration);
     }},
    {"NoDiskAtAll",
     {"--drives", "0", "--keys", "1,Enter"},
     0,
     [] {
         return Trace{Recalibrate(First, true), Recalibrate(First, true)};
     },
     [] {
         return StatusInBar(FailedRecalibration);
     }},
    // The seeks.
    {"InitializationFails",
     {"--fail", "0C@640", "--keys", "1,Enter"},
     0,
     [] {
         return Trace{Recalibrate(First), Seek(640, First, true)};
     },
     [] {
         return StatusInBar(FailedInitialization);
     }},
    {"RezeroFails",
     {"--fail", "0C@0#1", "--keys", "1,Enter"},
     0,
     [] {
         return Trace{Recalibrate(First), Seek(640, First), Seek(0, First, true)};
     },
     [] {
         return StatusInBar(FailedRezero);
     }},
    {"SeekToZeroFails",
     {"--fail", "0C@0#2", "--keys", "1,Enter"},
     0,
     [] {
         Trace trace = StandardRun();
         trace.back() = Seek(0, First, true);
         return trace;
     },
     SeekToZeroFailed},
    // The format.
    {"FormatFailsAtCylinder100Head2",
     {"--fail", "05@100,2", "--keys", "1,Enter"},
     0,
     [] {
         return Concat(
             {UpToFormat(), FormatRequests(First, 615, 4, 17, Table17, &Cylinder100Head2)});
     },
     FormatFailed},
    {"FormatFailsOnFirstTrack",
     {"--fail", "05@0,0", "--keys", "1,Enter"},
     0,
     [] {
         return Concat({UpToFormat(), FormatRequests(First, 615, 4, 17, Table17, &FirstTrack)});
     },
     FormatFailed},
    {"DriveParametersFail",
     {"--fail", "08", "--keys", "1,Enter"},
     0,
     [] {
         Trace trace = UpToFormat();
         trace.back() = Parameters(First, true);
         return trace;
     },
     FormatFailed},
};

struct Case {
    const Scenario* scenario;
    std::vector<std::string> target;
};

class FormatterScenario : public testing::TestWithParam<Case> {};

TEST_P(FormatterScenario, EndsWithItsStatusRequestsAndScreen) {
    const Scenario& scenario = *GetParam().scenario;
    const PcsimResult result = RunPcsim(scenario.options, GetParam().target);
    EXPECT_EQ(result.status, scenario.status) << result.errors;
    EXPECT_EQ(DescribeTraceDifference(scenario.trace(), result.trace), "");
    EXPECT_EQ(DescribeDifferences(scenario.screen(), result.screen), "");
}

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const std::vector<std::string>& target : FormatterTargets()) {
        for (const Scenario& scenario : Scenarios) {
            cases.push_back({&scenario, target});
        }
    }
    return cases;
}

std::string CaseName(const testing::TestParamInfo<Case>& info) {
    const std::string& first = info.param.target.front();
    const std::string build = first == "--cpu" ? "Dos_" : first == "run" ? "Dos386_" : "Host_";
    return build + info.param.scenario->name;
}

INSTANTIATE_TEST_SUITE_P(Runs, FormatterScenario, testing::ValuesIn(AllCases()), CaseName);

}  // namespace
}  // namespace physfmt_test
