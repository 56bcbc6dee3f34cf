#include "console/display_fields.h"

#include "console/number_layouts.h"
#include "console/positioned_text.h"

namespace console {

namespace {

constexpr int16_t IntegerWidthMax = 6;
constexpr int16_t RealWidthMax = LayoutWidthMax;

// The longest run of characters shown at once: a range title.
constexpr int16_t ShownCharactersMax = 25;

// `length` characters (at most ShownCharactersMax), then the end marker; a
// '$' of the text's own still ends it on the screen.
void ShowCharacters(int16_t row, int16_t column, const char* characters, int16_t length) {
    char text[ShownCharactersMax + 1];
    for (int16_t i = 0; i < length; ++i) {
        text[i] = characters[i];
    }
    text[length] = '$';
    ShowText(row, column, text);
}

template <int16_t Length>
void ShowCharacters(int16_t row, int16_t column, const char (&characters)[Length]) {
    static_assert(Length <= ShownCharactersMax, "longer than any text the fields show");
    ShowCharacters(row, column, characters, Length);
}

using RealLayout = void (*)(const float&, const int16_t&, const int16_t&, char*);

void ShowReal(int16_t row, int16_t column, const float& value, int16_t width, int16_t decimals,
              RealLayout layOut) {
    const int16_t fieldColumn = static_cast<int16_t>(column + 1);
    if (width < 1 || width > RealWidthMax || decimals < 0 || decimals > width) {
        ShowText(row, fieldColumn, InvalidFieldMark);
        return;
    }
    char field[LayoutWidthMax];
    layOut(value, width, decimals, field);
    ShowCharacters(row, fieldColumn, field, width);
}

}  // namespace

void ShowTwoChars(const int16_t& row, const int16_t& column, const char (&text)[2]) {
    ShowCharacters(row, column, text);
}

void ShowFourChars(const int16_t& row, const int16_t& column, const char (&text)[4]) {
    ShowCharacters(row, column, text);
}

void ShowInteger(const int16_t& row, const int16_t& column, const int16_t& value,
                 const int16_t& width) {
    const int16_t fieldColumn = static_cast<int16_t>(column + 1);
    if (width < 1 || width > IntegerWidthMax) {
        ShowText(row, fieldColumn, InvalidFieldMark);
        return;
    }
    char field[LayoutWidthMax];
    LayOutInteger(value, width, field);
    ShowCharacters(row, fieldColumn, field, width);
}

void ShowFixed(const int16_t& row, const int16_t& column, const float& value, const int16_t& width,
               const int16_t& decimals) {
    ShowReal(row, column, value, width, decimals, LayOutFixed);
}

void ShowExponent(const int16_t& row, const int16_t& column, const float& value,
                  const int16_t& width, const int16_t& decimals) {
    ShowReal(row, column, value, width, decimals, LayOutExponent);
}

void ShowRealLine(const int16_t& row, const int16_t& column, const char (&label)[20],
                  const float& value, const char (&unit)[3], const int16_t& decimals) {
    ShowCharacters(row, column, label);
    ShowFixed(row, static_cast<int16_t>(column + 20), value, ValueFieldWidth, decimals);
    const char unitText[3 + 2] = {' ', ' ', unit[0], unit[1], unit[2]};
    ShowCharacters(row, static_cast<int16_t>(column + 29), unitText);
}

void ShowIntegerLine(const int16_t& row, const int16_t& column, const char (&label)[20],
                     const int16_t& value, const char (&unit)[3]) {
    const float real = static_cast<float>(value);
    ShowRealLine(row, column, label, real, unit, 0);
}

void ShowRealRange(const int16_t& row, const char (&title)[25], const float& value,
                   const float& low, const float& high, const int16_t& decimals) {
    BlankCells(row, 1, 80);
    ShowCharacters(row, 1, title);
    ShowText(row, 26, RangeFrame);
    ShowFixed(row, 27, low, ValueFieldWidth, decimals);
    ShowFixed(row, 37, high, ValueFieldWidth, decimals);
    ShowFixed(row, 52, value, ValueFieldWidth, decimals);
}

void ShowIntegerRange(const int16_t& row, const char (&title)[25], const int16_t& value,
                      const int16_t& low, const int16_t& high) {
    const float realValue = static_cast<float>(value);
    const float realLow = static_cast<float>(low);
    const float realHigh = static_cast<float>(high);
    ShowRealRange(row, title, realValue, realLow, realHigh, 0);
}

}  // namespace console
