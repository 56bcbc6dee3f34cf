// Where the demonstration form puts its parts, and its fixed texts. Rows
// and columns count from 1.
#pragma once
#include <stdint.h>

namespace forms {

inline constexpr int16_t TitleRow = 1;
inline constexpr int16_t ClockRow = 3;
inline constexpr int16_t CylinderLineRow = 5;
inline constexpr int16_t CapacityLineRow = 6;
inline constexpr int16_t HeadRangeRow = 8;
inline constexpr int16_t StepRangeRow = 9;
inline constexpr int16_t NameRow = 11;
inline constexpr int16_t HeadsRow = 12;
inline constexpr int16_t StepRow = 13;
inline constexpr int16_t ByteRow = 14;
inline constexpr int16_t WordRow = 15;
inline constexpr int16_t RandomRow = 17;
inline constexpr int16_t EmphasisRow = 19;
inline constexpr int16_t HelpRow = 21;
inline constexpr int16_t PromptRow = 23;

inline constexpr int16_t PromptColumn = 1;
inline constexpr int16_t EntryColumn = 13;  // where the entry fields start
inline constexpr int16_t EchoColumn = 36;   // where an entry's result is shown

inline constexpr char TitleText[] = "FORM FIELDS OF THE CONSOLE LIBRARY$";
inline constexpr char DateLabel[] = "DATE $";
inline constexpr char TimeLabel[] = "TIME $";

inline constexpr char NamePrompt[] = "NAME$";
inline constexpr char HeadsPrompt[] = "HEADS$";
inline constexpr char StepPrompt[] = "STEP MS$";
inline constexpr char BytePrompt[] = "FILL BYTE$";
inline constexpr char WordPrompt[] = "FILL WORD$";
inline constexpr char RandomLabel[] = "RANDOM$";
inline constexpr char RandomDataText[] = "RANDOM DATA$";

// The four emphases, each on its own word of the row.
inline constexpr char EmphasisText[] = "BRIGHT    BLINKING    HIDDEN    REVERSE    NORMAL$";
inline constexpr int16_t BrightFirst = 1, BrightLast = 6;
inline constexpr int16_t BlinkFirst = 11, BlinkLast = 18;
inline constexpr int16_t HiddenFirst = 23, HiddenLast = 28;
inline constexpr int16_t ReverseFirst = 33, ReverseLast = 39;

inline constexpr char HelpText[] =
    "ENTER ENDS A FIELD, AN EMPTY LINE KEEPS ITS VALUE; X Y Z R CHOOSE A PATTERN$";
inline constexpr char PrintPrompt[] = "P PRINTS THE SCREEN, ANY OTHER KEY ENDS$";
inline constexpr char PrintedText[] = "PRINTED$";

}  // namespace forms
