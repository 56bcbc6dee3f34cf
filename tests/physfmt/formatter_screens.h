// The screens the formatter leaves at each end of a run, built from its
// texts as the operator sees them.
#pragma once
#include <string>

#include "expected_screen.h"

namespace physfmt_test::screens {

// The 45-character texts of the status row 19.
inline const std::string PressAnyKey = "           PRESS ANY KEY TO PROCEED          ";
inline const std::string Recalibration = "           RECALIBRATION                     ";
inline const std::string FailedRecalibration = "           FAILED RECALIBRATION              ";
inline const std::string FailedInitialization = "           FAILED INITIALIZATION             ";
inline const std::string FailedRezero = "           FAILED REZERO                     ";
inline const std::string FailedFormat = "           FAILED FORMAT                     ";
inline const std::string FailedSeekToZero = "           FAILED SEEK TO ZERO               ";
inline const std::string Completed = "           PHYSICAL FORMAT COMPLETED         ";
inline const std::string FiveMinutes = "           It will take about 5 minutes.     ";

// Rows 4 to 12: the title and the highlighted rule.
ExpectedScreen Title();

// The drive prompt as ChooseDrive leaves it: title, warning box, prompt and
// choices with their bar; `echo` (if any) at row 21, column 49.
ExpectedScreen DrivePrompt(const std::string& echo = "");

// After the confirming key: the title and the row-14 asterisks.
ExpectedScreen Confirmed();

// The confirmation prompt waiting for its key.
ExpectedScreen ConfirmationPrompt();

// `text` in the reverse-video bar of row 19, the cursor behind it.
ExpectedScreen StatusInBar(const std::string& text);

ExpectedScreen FormatFailed();
ExpectedScreen SeekToZeroFailed();
ExpectedScreen Completion();

}  // namespace physfmt_test::screens
