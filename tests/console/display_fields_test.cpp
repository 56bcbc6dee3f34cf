// Display fields on the page: where each number lands, its layout, and the
// marks for widths and decimals out of bounds.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "console/display_fields.h"
#include "forms_machine.h"

namespace {

using namespace console;
using forms_test::FormsMachine;

// One display call on row 5 with field column 10: the field starts on 11.
struct NumberCase {
    const char* what;
    std::function<void()> show;
    const char* expected;  // columns 11 on; the page was filled with '~'
};

TEST(NumberDisplays, LayOutTheNumberOneColumnRightOfTheColumnGiven) {
    const int16_t row = 5, column = 10;
    const NumberCase cases[] = {
        {"integer 42 w4", [&] { ShowInteger(row, column, 42, 4); }, "  42~"},
        {"integer -1234 w4", [&] { ShowInteger(row, column, -1234, 4); }, "****~"},
        {"integer -32768 w6", [&] { ShowInteger(row, column, -32768, 6); }, "-32768~"},
        {"integer 0 w1", [&] { ShowInteger(row, column, 0, 1); }, "0~"},
        {"integer w0", [&] { ShowInteger(row, column, 42, 0); }, "*~"},
        {"integer w7", [&] { ShowInteger(row, column, 42, 7); }, "*~"},
        {"fixed 3.14159 w8 d3", [&] { ShowFixed(row, column, 3.14159f, 8, 3); }, "   3.142~"},
        {"fixed 0.5 w8 d2", [&] { ShowFixed(row, column, 0.5f, 8, 2); }, "     .50~"},
        {"fixed -0.25 w5 d2", [&] { ShowFixed(row, column, -0.25f, 5, 2); }, " -.25~"},
        {"fixed 12 w8 d0", [&] { ShowFixed(row, column, 12.0f, 8, 0); }, "     12.~"},
        {"fixed 0 w8 d0", [&] { ShowFixed(row, column, 0.0f, 8, 0); }, "      0.~"},
        {"fixed 2.5 w8 d0", [&] { ShowFixed(row, column, 2.5f, 8, 0); }, "      3.~"},
        {"fixed 0.125 w4 d2", [&] { ShowFixed(row, column, 0.125f, 4, 2); }, " .13~"},
        {"fixed -0.004 w4 d2", [&] { ShowFixed(row, column, -0.004f, 4, 2); }, " .00~"},
        {"fixed -0 w3 d0", [&] { ShowFixed(row, column, -0.0f, 3, 0); }, " 0.~"},
        {"fixed 0.999 w4 d2", [&] { ShowFixed(row, column, 0.999f, 4, 2); }, "1.00~"},
        {"fixed w5 d5", [&] { ShowFixed(row, column, 0.5f, 5, 5); }, "*****~"},
        {"fixed w8 d9", [&] { ShowFixed(row, column, 0.5f, 8, 9); }, "*~"},
        {"fixed d-1", [&] { ShowFixed(row, column, 0.5f, 8, -1); }, "*~"},
        {"fixed w10", [&] { ShowFixed(row, column, 0.5f, 10, 2); }, "*~"},
        {"exponent 1234.5 w9 d2", [&] { ShowExponent(row, column, 1234.5f, 9, 2); }, " 1.23E+03~"},
        {"exponent 0.000123 w9 d2", [&] { ShowExponent(row, column, 0.000123f, 9, 2); },
         " 1.23E-04~"},
        {"exponent 0 w9 d2", [&] { ShowExponent(row, column, 0.0f, 9, 2); }, "  .00E+00~"},
        {"exponent -1234.5 w8 d2", [&] { ShowExponent(row, column, -1234.5f, 8, 2); }, "********~"},
        {"exponent 9.96 w7 d1", [&] { ShowExponent(row, column, 9.96f, 7, 1); }, "1.0E+01~"},
        {"exponent 2.5 w6 d0", [&] { ShowExponent(row, column, 2.5f, 6, 0); }, "3.E+00~"},
        {"exponent w0", [&] { ShowExponent(row, column, 1.0f, 0, 0); }, "*~"},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.what);
        FormsMachine pc;
        pc.Fill('~', 0x1E);
        pc.RunCalls(c.show);
        const std::string expected = c.expected;
        EXPECT_EQ(pc.Text(row, 10, 10 + int(expected.size())), "~" + expected);
        EXPECT_EQ(pc.At(row, 11).attribute, 0x1E);  // printing keeps the cell's attribute
    }
}

TEST(TextDisplays, ShowTheirCharactersUpToADollar) {
    FormsMachine pc;
    pc.Fill('~', 0x07);
    pc.RunCalls([] {
        ShowTwoChars(1, 1, {'A', 'B'});
        ShowFourChars(2, 1, {'W', ' ', 'Y', ' '});
        ShowFourChars(3, 1, {'P', '$', 'Q', 'R'});
    });
    EXPECT_EQ(pc.Text(1, 1, 3), "AB~");
    EXPECT_EQ(pc.Text(2, 1, 5), "W Y ~");
    EXPECT_EQ(pc.Text(3, 1, 5), "P~~~~");
}

TEST(LineDisplays, LabelValueAndUnitStandInTheirColumns) {
    FormsMachine pc;
    pc.Fill('~', 0x07);
    pc.RunCalls([] {
        ShowIntegerLine(3, 1, {'C', 'Y', 'L', 'I', 'N', 'D', 'E', 'R', 'S', ' ',
                               ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ':'},
                        42, {'c', 'y', 'l'});
        ShowRealLine(4, 5, {'R', 'A', 'T', 'E', ' ', ' ', ' ', ' ', ' ', ' ',
                            ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '},
                     -1.5f, {'m', '/', 's'}, 2);
    });
    EXPECT_EQ(pc.Text(3, 1, 35), "CYLINDERS          :~     42.  cyl~");
    EXPECT_EQ(pc.Text(4, 5, 39), "RATE                ~   -1.50  m/s~");
}

TEST(RangeDisplays, FillTheWholeRow) {
    const char title[25] = {'B', 'L', 'O', 'C', 'K', ' ', 'S', 'I', 'Z', 'E', ' ', ' ', ' ',
                            ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ':'};
    FormsMachine pc;
    pc.Fill('~', 0x1E);
    pc.RunCalls([&] {
        ShowRealRange(7, title, 512.0f, 1.0f, 1024.0f, 1);
        ShowIntegerRange(8, title, -5, -100, 32767);
        ShowRealRange(9, title, 1e9f, -1e9f, 0.0f, 2);
        ShowRealRange(10, title, 1.0f, 0.0f, 2.0f, 9);
    });
    const std::string blanks(18, ' ');
    EXPECT_EQ(pc.Text(7, 1, 80),
              "BLOCK SIZE              :[      1.0 -  1024.0 ]....(   512.0 )" + blanks);
    EXPECT_EQ(pc.Text(8, 1, 80),
              "BLOCK SIZE              :[    -100. -  32767. ]....(     -5. )" + blanks);
    EXPECT_EQ(pc.Text(9, 1, 80),
              "BLOCK SIZE              :[ ******** -     .00 ]....(******** )" + blanks);
    EXPECT_EQ(pc.Text(10, 1, 80),
              "BLOCK SIZE              :[ *        -*        ]....(*        )" + blanks);
    for (int column = 1; column <= 80; ++column) EXPECT_EQ(pc.At(7, column).attribute, 0x07);
}

}  // namespace
