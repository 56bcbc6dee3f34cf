#include "console/entry_fields.h"

#include "console/keyboard_input.h"
#include "console/number_reading.h"
#include "console/positioned_text.h"

namespace console {

namespace {

constexpr int16_t TextLengthMax = 20;
constexpr int16_t TextBufferSize = 22;
constexpr int16_t NumberBufferSize = 20;
constexpr int16_t RealWidthMax = 9;
constexpr int16_t IntegerWidthMax = 5;

void FillWithBlanks(char* buffer, int16_t size) {
    for (int16_t i = 0; i < size; ++i) {
        buffer[i] = ' ';
    }
}

// Blanks the field, reads one line of at most `width` characters into
// `buffer` and gives its count.
void ReadField(int16_t row, int16_t column, int16_t width, char (&buffer)[NumberBufferSize],
               uint8_t& count) {
    BlankCells(row, column, width);
    MoveCursor(row, column);
    FillWithBlanks(buffer, NumberBufferSize);
    const uint8_t size = static_cast<uint8_t>(width + 1);
    ReadLine(buffer, size, count);
}

// The number fields' one loop: the entry is read again until it is a number
// of the field's type within the bounds, or the line is empty.
template <typename Number, bool (*ReadNumberText)(const char*, int16_t, Number&)>
void EnterNumber(int16_t row, int16_t column, Number& value, const Number& low, const Number& high,
                 int16_t width, int16_t widthMax, int16_t& accepted) {
    accepted = 0;
    if (width < 1 || width > widthMax || !(low < high)) {
        return;
    }
    for (;;) {
        char buffer[NumberBufferSize];
        uint8_t count = 0;
        ReadField(row, column, width, buffer, count);
        if (count == 0) {
            return;
        }
        Number entered{};
        if (!ReadNumberText(&buffer[2], count, entered) || entered < low || entered > high) {
            continue;
        }
        value = entered;
        accepted = 1;
        return;
    }
}

}  // namespace

void EnterText(const int16_t& row, const int16_t& column, char (&text)[20], const int16_t& length) {
    if (length > TextLengthMax || length < 2) {
        return;
    }
    BlankCells(row, column, static_cast<int16_t>(length - 1));
    MoveCursor(row, column);
    char buffer[TextBufferSize];
    FillWithBlanks(buffer, TextBufferSize);
    const uint8_t size = static_cast<uint8_t>(length - 1);
    uint8_t count = 0;
    ReadLine(buffer, size, count);
    if (count > 0) {
        int16_t i = 0;
        for (; i < count; ++i) {
            text[i] = buffer[2 + i];
        }
        text[i++] = '$';
        for (; i < TextLengthMax; ++i) {
            text[i] = ' ';
        }
    }
    // A text from the caller may lack its '$': it shows no further than its
    // 20 characters.
    char shown[TextLengthMax + 1];
    for (int16_t i = 0; i < TextLengthMax; ++i) {
        shown[i] = text[i];
    }
    shown[TextLengthMax] = '$';
    ShowText(row, column, shown);
}

void EnterReal(const int16_t& row, const int16_t& column, float& value, const float& low,
               const float& high, const int16_t& width, int16_t& accepted) {
    EnterNumber<float, ReadRealText>(row, column, value, low, high, width, RealWidthMax, accepted);
}

void EnterInteger(const int16_t& row, const int16_t& column, int16_t& value, const int16_t& low,
                  const int16_t& high, const int16_t& width, int16_t& accepted) {
    EnterNumber<int16_t, ReadIntegerText>(row, column, value, low, high, width, IntegerWidthMax,
                                          accepted);
}

}  // namespace console
