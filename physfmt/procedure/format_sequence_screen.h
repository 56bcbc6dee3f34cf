// The confirmation, status and completion texts of the format sequence.
// Every row-19 text is 45 characters wide so that each covers the one before.
#pragma once
#include <stdint.h>

#include "physfmt/procedure/screen_text.h"

namespace physfmt::format_sequence_screen {

inline constexpr ScreenText Stars{14, 15, "           *  *  *  *  *  *  *  *  *  *  *  *$"};
inline constexpr ScreenText PressAnyKey{19, 15, "           PRESS ANY KEY TO PROCEED          $"};
inline constexpr ScreenText Recalibration{19, 15, "           RECALIBRATION                     $"};
inline constexpr ScreenText FailedRecalibration{19, 15,
                                                "           FAILED RECALIBRATION              $"};
inline constexpr ScreenText FailedInitialization{19, 15,
                                                 "           FAILED INITIALIZATION             $"};
inline constexpr ScreenText FailedRezero{19, 15, "           FAILED REZERO                     $"};
inline constexpr ScreenText Formatting{19, 15, "           FORMATTING  -  PLEASE WAIT !!!    $"};
inline constexpr ScreenText FiveMinutes{21, 15, "           It will take about 5 minutes.     $"};
inline constexpr ScreenText FailedFormat{19, 15, "           FAILED FORMAT                     $"};
inline constexpr ScreenText FailedSeekToZero{19, 15,
                                             "           FAILED SEEK TO ZERO               $"};
inline constexpr ScreenText Completed{19, 15, "           PHYSICAL FORMAT COMPLETED         $"};
inline constexpr ScreenText AdviceLogical{20, 15, "Now,  Proceed to a Logical Formatting        $"};
inline constexpr ScreenText AdviceTools{21, 15,
                                        "  By first running  FDISK  and then running  FORMAT.$"};
inline constexpr ScreenText AdviceReady{22, 15, "The fixed disk will be ready to use,         $"};
inline constexpr ScreenText AdviceWhen{23, 15, "  when the FORMAT completes successfully.    $"};

inline constexpr int16_t ConfirmationRowCleared = 14;
inline constexpr int16_t StatusBarRow = 19;
inline constexpr int16_t StatusBarFirstColumn = 15;
inline constexpr int16_t StatusBarLastColumn = 67;
inline constexpr int16_t EchoRowCleared = 24;
inline constexpr int16_t FailedFormatRowCleared = 19;

}  // namespace physfmt::format_sequence_screen
