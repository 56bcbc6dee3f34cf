// Display fields for forms: short texts, numbers in fields of given width,
// a labelled value with its unit and a labelled range with its value. A
// number's field starts one column right of the column given.
#pragma once
#include <stdint.h>

namespace console {

// Shown alone, one column right of the given column, when a number display
// gets a width or a number of decimals outside its bounds.
inline constexpr char InvalidFieldMark[] = "*$";

// Shown from column 26 by the range displays: '[' on 26, '-' on 37, ']' on
// 47, four points on 48 to 51, '(' on 52 and ')' on 62.
inline constexpr char RangeFrame[] = "[          -         ]....(         )$";

// The value fields of the line and range displays.
inline constexpr int16_t ValueFieldWidth = 8;

void ShowTwoChars(const int16_t& row, const int16_t& column, const char (&text)[2]);
void ShowFourChars(const int16_t& row, const int16_t& column, const char (&text)[4]);

// Width 1 to 6.
void ShowInteger(const int16_t& row, const int16_t& column, const int16_t& value,
                 const int16_t& width);
// Width 1 to 9, decimals 0 to width.
void ShowFixed(const int16_t& row, const int16_t& column, const float& value, const int16_t& width,
               const int16_t& decimals);
void ShowExponent(const int16_t& row, const int16_t& column, const float& value,
                  const int16_t& width, const int16_t& decimals);

// The label on columns column to column + 19, the value in fixed layout on
// column + 21 to column + 28 (column + 20 is not written), two blanks and the
// unit from column + 29.
void ShowRealLine(const int16_t& row, const int16_t& column, const char (&label)[20],
                  const float& value, const char (&unit)[3], const int16_t& decimals);
// The same with no decimals: the value shows with a trailing point.
void ShowIntegerLine(const int16_t& row, const int16_t& column, const char (&label)[20],
                     const int16_t& value, const char (&unit)[3]);

// The whole row: blanked first, the title on columns 1 to 25, RangeFrame
// from 26 with the low bound on 28 to 35, the high bound on 38 to 45 and the
// value on 53 to 60. Nothing compares the value with the bounds.
void ShowRealRange(const int16_t& row, const char (&title)[25], const float& value,
                   const float& low, const float& high, const int16_t& decimals);
void ShowIntegerRange(const int16_t& row, const char (&title)[25], const int16_t& value,
                      const int16_t& low, const int16_t& high);

}  // namespace console
