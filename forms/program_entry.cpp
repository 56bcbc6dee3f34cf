// A form that shows every display field of the console library, then asks
// for one value of each entry field and shows what it made of it, draws a
// few random fractions and offers to print the screen.
#include "forms/program_entry.h"

#include <stdint.h>

#include "console/character_io.h"
#include "console/data_patterns.h"
#include "console/date_time.h"
#include "console/display_fields.h"
#include "console/entry_fields.h"
#include "console/hex_text.h"
#include "console/positioned_text.h"
#include "console/printer_output.h"
#include "console/random_fraction.h"
#include "console/span_emphasis.h"
#include "forms/form_layout.h"

namespace forms {

using namespace console;

namespace {

// The values the form works on; the entry fields change them.
struct FormValues {
    char name[20];
    int16_t heads;
    float stepMilliseconds;
    char byteText[2];
    uint8_t fillByte;
    int16_t byteRandom;
    char wordText[4];
    uint8_t fillWord[2];
    int16_t wordRandom;
};

FormValues values = {
    {'N', 'O', 'N', 'E', '$', ' ', ' ', ' ', ' ', ' ',
     ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '},
    4,
    3.0f,
    {'0', '0'},
    0x00,
    0,
    {'0', '0', '0', '0'},
    {0x00, 0x00},
    0,
};

constexpr char CylinderLabel[20] = {'C', 'Y', 'L', 'I', 'N', 'D', 'E', 'R', 'S', ' ',
                                    ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ':'};
constexpr char CylinderUnit[3] = {'C', 'Y', 'L'};
constexpr char CapacityLabel[20] = {'C', 'A', 'P', 'A', 'C', 'I', 'T', 'Y', ' ', ' ',
                                    ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ':'};
constexpr char CapacityUnit[3] = {'M', 'B', ' '};
constexpr char HeadTitle[25] = {'H', 'E', 'A', 'D', 'S', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ':'};
constexpr char StepTitle[25] = {'S', 'T', 'E', 'P', ' ', 'R', 'A', 'T', 'E', ' ', 'M', 'S', ' ',
                                ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ':'};

constexpr int16_t Cylinders = 615;
constexpr int16_t HeadsLow = 1;
constexpr int16_t HeadsHigh = 16;
constexpr float StepLow = 0.5f;
constexpr float StepHigh = 15.0f;
constexpr int16_t HeadsWidth = 2;
constexpr int16_t StepWidth = 6;
constexpr int16_t NameLength = 20;
constexpr int16_t FractionCount = 4;
constexpr int16_t FractionWidth = 8;
constexpr int16_t FractionDecimals = 5;

// 615 cylinders of the current heads, 17 sectors of 512 bytes, in MB.
float CapacityInMegabytes() {
    const float sectors = static_cast<float>(Cylinders) * static_cast<float>(values.heads) * 17.0f;
    return sectors * 512.0f / 1048576.0f;
}

void ShowClock() {
    char date[9];
    char time[9];
    DateText(date);
    TimeText(time);
    ShowText(ClockRow, 1, DateLabel);
    ShowText(ClockRow, 6, date);
    ShowText(ClockRow, 17, TimeLabel);
    ShowText(ClockRow, 22, time);
}

void ShowValueRows() {
    ShowIntegerLine(CylinderLineRow, 1, CylinderLabel, Cylinders, CylinderUnit);
    ShowRealLine(CapacityLineRow, 1, CapacityLabel, CapacityInMegabytes(), CapacityUnit, 2);
    ShowIntegerRange(HeadRangeRow, HeadTitle, values.heads, HeadsLow, HeadsHigh);
    ShowRealRange(StepRangeRow, StepTitle, values.stepMilliseconds, StepLow, StepHigh, 1);
}

void ShowEmphasisRow() {
    ShowText(EmphasisRow, 1, EmphasisText);
    BrightSpan(EmphasisRow, BrightFirst, BrightLast);
    BlinkSpan(EmphasisRow, BlinkFirst, BlinkLast);
    HiddenSpan(EmphasisRow, HiddenFirst, HiddenLast);
    HighlightSpan(EmphasisRow, ReverseFirst, ReverseLast);
}

void ShowForm() {
    ClearToEnd(1);
    ShowText(TitleRow, 1, TitleText);
    HighlightSpan(TitleRow, 1, 80);
    ShowClock();
    ShowValueRows();
    ShowText(NameRow, PromptColumn, NamePrompt);
    ShowText(HeadsRow, PromptColumn, HeadsPrompt);
    ShowText(StepRow, PromptColumn, StepPrompt);
    ShowText(ByteRow, PromptColumn, BytePrompt);
    ShowText(WordRow, PromptColumn, WordPrompt);
    ShowText(RandomRow, PromptColumn, RandomLabel);
    ShowEmphasisRow();
    ShowText(HelpRow, 1, HelpText);
}

// What a pattern entry left: "RANDOM DATA" when R chose random data, else
// the pattern's bytes in hex.
template <int16_t Length>
void ShowPattern(int16_t row, const char (&hex)[Length], int16_t randomChosen) {
    if (randomChosen != 0) {
        ShowText(row, EchoColumn, RandomDataText);
    } else if constexpr (Length == 2) {
        ShowTwoChars(row, EchoColumn, hex);
    } else {
        ShowFourChars(row, EchoColumn, hex);
    }
}

void EnterValues() {
    EnterText(NameRow, EntryColumn, values.name, NameLength);

    int16_t accepted = 0;
    EnterInteger(HeadsRow, EntryColumn, values.heads, HeadsLow, HeadsHigh, HeadsWidth, accepted);
    ShowInteger(HeadsRow, EchoColumn, values.heads, 6);
    ShowValueRows();

    EnterReal(StepRow, EntryColumn, values.stepMilliseconds, StepLow, StepHigh, StepWidth,
              accepted);
    ShowExponent(StepRow, EchoColumn, values.stepMilliseconds, 9, 3);
    ShowValueRows();

    EnterBytePattern(ByteRow, EntryColumn, values.byteText, values.fillByte, values.byteRandom);
    char byteHex[2];
    ByteToHex(byteHex, values.fillByte);
    ShowPattern(ByteRow, byteHex, values.byteRandom);

    EnterWordPattern(WordRow, EntryColumn, values.wordText, values.fillWord, values.wordRandom);
    char wordHex[4];
    BytesToHex(wordHex, values.fillWord);
    ShowPattern(WordRow, wordHex, values.wordRandom);
}

void ShowRandomFractions() {
    for (int16_t i = 0; i < FractionCount; ++i) {
        float fraction = 0.0f;
        RandomFraction(fraction);
        const int16_t column = static_cast<int16_t>(EntryColumn - 1 + i * (FractionWidth + 2));
        ShowFixed(RandomRow, column, fraction, FractionWidth, FractionDecimals);
    }
}

void OfferPrint() {
    ShowText(PromptRow, 1, PrintPrompt);
    uint8_t key = 0;
    ReadKey(key);
    if (key == 'P' || key == 'p') {
        for (uint8_t row = 1; row <= 25; ++row) {
            CopyRowToPrinter(row);
        }
        ShowText(PromptRow, 45, PrintedText);
    }
    ParkCursor();
}

}  // namespace

void ProgramEntry() {
    ShowForm();
    EnterValues();
    ShowClock();
    ShowRandomFractions();
    OfferPrint();
}

}  // namespace forms
