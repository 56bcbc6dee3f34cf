// The title screen with its warning box, and the drive prompt.
#pragma once
#include <stdint.h>

#include "physfmt/procedure/screen_text.h"

namespace physfmt::drive_choice_screen {

inline constexpr ScreenText Title{4, 20, "###  Hard-Disk Low-Level Physical Format  ###$"};
inline constexpr ScreenText Maker{6, 20, "KORVENEX Computer International   KX-RB/40/60$"};
inline constexpr ScreenText Version{10, 20, "T R A C K S M I T H   V E R S I O N   2 . 0 1$"};
inline constexpr ScreenText Rule{12, 15, "=====================================================$"};

inline constexpr const char* BoxEdge = "*****************************************************$";
inline constexpr const char* BoxSide = "*                                                   *$";
inline constexpr ScreenText BoxTop{14, 15, BoxEdge};
inline constexpr ScreenText BoxUpperSide{15, 15, BoxSide};
inline constexpr ScreenText BoxWarning{16, 15,
                                       "*    WARNING  :  ALL DISK DATA WILL BE DESTROYED    *$"};
inline constexpr ScreenText BoxLowerSide{17, 15, BoxSide};
inline constexpr ScreenText BoxBottom{18, 15, BoxEdge};

inline constexpr ScreenText Prompt{21, 15, "Enter Drive Number to Proceed  :  $"};
inline constexpr ScreenText Choices{23, 15,
                                    "  1 : First Drive     2 : Second Drive     E : Exit  $"};

inline constexpr int16_t FirstRowCleared = 1;
inline constexpr int16_t RuleBarRow = 12;
inline constexpr int16_t RuleBarFirstColumn = 13;
inline constexpr int16_t RuleBarLastColumn = 69;
inline constexpr int16_t PromptRowCleared = 21;
inline constexpr int16_t ChoicesBarRow = 23;
inline constexpr int16_t ChoicesBarFirstColumn = 15;
inline constexpr int16_t ChoicesBarLastColumn = 67;
inline constexpr int16_t AnswerRow = 21;
inline constexpr int16_t AnswerColumn = 49;

}  // namespace physfmt::drive_choice_screen
