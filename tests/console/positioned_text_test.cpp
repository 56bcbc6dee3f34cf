// Positioned text, blanking and spans on the model's text page.
#include <gtest/gtest.h>

#include <string>

#include "console/page_bounds.h"
#include "console/positioned_text.h"
#include "sim/model/machine.h"

namespace {

using namespace console;

// A machine whose page is filled with 'x' in attribute 1Eh, so that every
// cell the library writes shows.
struct FilledPage {
    sim::Machine machine;
    static constexpr uint8_t Filler = 'x';
    static constexpr uint8_t FillerAttribute = 0x1E;

    FilledPage() {
        for (int row = 0; row < 25; ++row) {
            for (int column = 0; column < 80; ++column) {
                machine.screen.At(row, column) = sim::Cell{Filler, FillerAttribute};
            }
        }
    }
    void RunCalls(const std::function<void()>& calls) {
        const sim::RunOutcome outcome = sim::RunProgram(machine, calls);
        ASSERT_EQ(outcome.end, sim::RunEnd::Returned) << outcome.message;
    }
    // 1-based cell.
    const sim::Cell& At(int row, int column) const {
        return machine.screen.At(row - 1, column - 1);
    }
    bool Blank(int row, int column) const { return At(row, column) == sim::Cell{' ', 0x07}; }
    int BlankCount() const {
        int count = 0;
        for (int row = 1; row <= 25; ++row) {
            for (int column = 1; column <= 80; ++column) {
                count += Blank(row, column) ? 1 : 0;
            }
        }
        return count;
    }
    void ExpectCursor(int biosRow, int biosColumn) const {
        EXPECT_EQ(machine.screen.CursorRow(), biosRow);
        EXPECT_EQ(machine.screen.CursorColumn(), biosColumn);
    }
};

struct PositionedText : testing::Test, FilledPage {};

TEST_F(PositionedText, ShowTextPrintsFromThePositionAndKeepsAttributes) {
    const std::string text = "           PRESS ANY KEY TO PROCEED          ";
    RunCalls([&] { ShowText(19, 15, (text + "$").c_str()); });
    for (int i = 0; i < 45; ++i) {
        EXPECT_EQ(At(19, 15 + i), (sim::Cell{static_cast<uint8_t>(text[i]), FillerAttribute}));
    }
    EXPECT_EQ(At(19, 14).character, Filler);
    EXPECT_EQ(At(19, 60).character, Filler);
    ExpectCursor(18, 59);
}

TEST_F(PositionedText, MoveCursorHandsTheLowBytesLessOneToTheBios) {
    struct Case {
        int16_t row, column;
        int biosRow, biosColumn;
    } const cases[] = {
        {1, 1, 0, 0}, {25, 80, 24, 79}, {0, 1, 255, 0}, {257, 258, 0, 1}, {21, 49, 20, 48}};
    for (const Case& c : cases) {
        RunCalls([&] { MoveCursor(c.row, c.column); });
        ExpectCursor(c.biosRow, c.biosColumn);
    }
    RunCalls([] { ParkCursor(); });
    ExpectCursor(23, 0);
}

TEST_F(PositionedText, ClearToEndBlanksFromTheRowThroughRow24) {
    struct Case {
        int16_t row;
        int blanks;
    } const cases[] = {{1, 24 * 80}, {14, 11 * 80}, {24, 80}, {25, 0}};
    for (const Case& c : cases) {
        FilledPage fresh;
        fresh.RunCalls([&] { ClearToEnd(c.row); });
        EXPECT_EQ(fresh.BlankCount(), c.blanks) << "row " << c.row;
        if (c.blanks > 0) {
            EXPECT_TRUE(fresh.Blank(c.row, 1));
            EXPECT_TRUE(fresh.Blank(24, 80));
        }
        EXPECT_EQ(fresh.At(25, 1).character, Filler);
        fresh.ExpectCursor(c.row - 1, 0);
    }
}

TEST_F(PositionedText, ClearToEndOffThePageBlanksNothing) {
    for (int16_t row : {26, 100, 32767, 0, -1, -32768}) {
        FilledPage fresh;
        fresh.RunCalls([&] { ClearToEnd(row); });
        EXPECT_EQ(fresh.BlankCount(), 0) << "row " << row;
    }
}

TEST_F(PositionedText, BlankCellsBlanksFromThePositionWithoutMovingTheCursor) {
    RunCalls([] { BlankCells(10, 30, 5); });
    EXPECT_EQ(BlankCount(), 5);
    for (int column = 30; column <= 34; ++column) {
        EXPECT_TRUE(Blank(10, column));
    }
    ExpectCursor(9, 29);

    FilledPage wrapping;
    wrapping.RunCalls([] { BlankCells(3, 75, 10); });
    EXPECT_TRUE(wrapping.Blank(3, 80));
    EXPECT_TRUE(wrapping.Blank(4, 4));
    EXPECT_EQ(wrapping.At(4, 5).character, Filler);
    EXPECT_EQ(wrapping.BlankCount(), 10);
}

// The blanking operations never reach past the page, whatever the BIOS would
// do with the count it is given.
TEST(CellsOnPage, CutsTheCountAtThePagesLastCell) {
    struct Case {
        int16_t row, column;
        int32_t count;
        uint16_t cells;
    } const cases[] = {
        {10, 30, 5, 5},     {1, 1, 2000, 2000},  {1, 1, 2001, 2000},  {1, 1, 32767, 2000},
        {25, 70, 20, 11},   {25, 80, 1, 1},      {25, 80, 2, 1},      {24, 1, 80, 80},
        {10, 30, 0, 0},     {10, 30, -1, 0},     {10, 30, -32768, 0}, {26, 1, 80, 0},
        {0, 1, 2000, 0},    {1, 0, 10, 0},       {1, 81, 10, 0},      {-5, 10, 10, 0},
        {1, 1, -160000, 0}, {1, 1, 82000, 2000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CellsOnPage(c.row, c.column, c.count), c.cells)
            << "(" << c.row << ", " << c.column << ") count " << c.count;
    }
}

TEST_F(PositionedText, BlankCellsPastThePageOrWithANegativeCountStaysOnIt) {
    RunCalls([] { BlankCells(25, 70, 500); });
    EXPECT_EQ(BlankCount(), 11);
    FilledPage negative;
    negative.RunCalls([] { BlankCells(10, 30, -5); });
    EXPECT_EQ(negative.BlankCount(), 0);
}

TEST_F(PositionedText, HighlightSpanReversesEachCellKeepingItsCharacter) {
    struct Case {
        uint8_t before, after;
    } const cases[] = {{0x07, 0x70}, {0x0F, 0x78}, {0x87, 0xF0}, {0x1E, 0x78}, {0x70, 0x70}};
    for (const Case& c : cases) {
        FilledPage fresh;
        for (int column = 0; column < 80; ++column) {
            fresh.machine.screen.At(18, column) = sim::Cell{'q', c.before};
        }
        fresh.RunCalls([] { HighlightSpan(19, 15, 67); });
        for (int column = 1; column <= 80; ++column) {
            const bool inSpan = column >= 15 && column <= 67;
            EXPECT_EQ(fresh.At(19, column), (sim::Cell{'q', inSpan ? c.after : c.before}))
                << "column " << column << " from " << int(c.before);
        }
        fresh.ExpectCursor(18, 66);
        fresh.RunCalls([] { NormalSpan(19, 15, 67); });
        EXPECT_EQ(fresh.At(19, 15), (sim::Cell{'q', 0x07}));
        EXPECT_EQ(fresh.At(19, 67), (sim::Cell{'q', 0x07}));
        EXPECT_EQ(fresh.At(19, 68), (sim::Cell{'q', c.before}));
    }
}

TEST_F(PositionedText, SpanBoundsAreInclusiveAndAnEmptySpanChangesNothing) {
    RunCalls([] {
        MoveCursor(5, 5);
        HighlightSpan(19, 40, 39);
    });
    EXPECT_EQ(At(19, 39).attribute, FillerAttribute);
    EXPECT_EQ(At(19, 40).attribute, FillerAttribute);
    ExpectCursor(4, 4);

    RunCalls([] { HighlightSpan(19, 40, 40); });
    EXPECT_EQ(At(19, 39).attribute, FillerAttribute);
    EXPECT_EQ(At(19, 40).attribute, 0x78);
    EXPECT_EQ(At(19, 41).attribute, FillerAttribute);
}

TEST_F(PositionedText, SpanEndingAtColumn32767Ends) {
    // The columns reach the BIOS modulo 256, so the walk passes over the
    // whole row many times; it must still come to its end.
    RunCalls([] { HighlightSpan(19, 15, 32767); });
    for (int column = 1; column <= 80; ++column) {
        EXPECT_EQ(At(19, column).attribute, 0x78) << column;
    }
    EXPECT_EQ(At(20, 1).attribute, FillerAttribute);
    ExpectCursor(18, 32766 % 256);
}

TEST_F(PositionedText, TextKeepsTheAttributeThatBarsAndBlankingLeft) {
    RunCalls([] {
        ClearToEnd(19);
        HighlightSpan(19, 15, 67);
        ShowText(19, 15, "AB$");
        ShowText(21, 15, "CD$");
    });
    EXPECT_EQ(At(19, 15), (sim::Cell{'A', 0x70}));
    EXPECT_EQ(At(19, 16), (sim::Cell{'B', 0x70}));
    EXPECT_EQ(At(21, 15), (sim::Cell{'C', 0x07}));
}

}  // namespace
