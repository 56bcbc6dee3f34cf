// BIOS 02h, 08h and 09h on the page, on and off it.
#include <gtest/gtest.h>

#include "sim/model/text_page.h"

namespace {

using sim::Cell;
using sim::TextPage;

int CellsHolding(const TextPage& page, Cell cell) {
    int n = 0;
    for (int r = 0; r < TextPage::Rows; ++r)
        for (int c = 0; c < TextPage::Columns; ++c) n += page.At(r, c) == cell;
    return n;
}

TEST(TextPage, StartsBlankWithNormalAttributeAndCursorHome) {
    TextPage page;
    EXPECT_EQ(CellsHolding(page, Cell{0x20, 0x07}), 25 * 80);
    EXPECT_EQ(page.CursorRow(), 0);
    EXPECT_EQ(page.CursorColumn(), 0);
}

TEST(TextPage, WriteCellsRunsThroughFollowingRowsWithoutMovingTheCursor) {
    TextPage page;
    page.SetCursor(3, 78);
    page.WriteCells('x', 0x1E, 5);
    EXPECT_EQ(page.At(3, 77), (Cell{0x20, 0x07}));
    EXPECT_EQ(page.At(3, 78), (Cell{'x', 0x1E}));
    EXPECT_EQ(page.At(3, 79), (Cell{'x', 0x1E}));
    EXPECT_EQ(page.At(4, 2), (Cell{'x', 0x1E}));
    EXPECT_EQ(page.At(4, 3), (Cell{0x20, 0x07}));
    EXPECT_EQ(page.CursorRow(), 3);
    EXPECT_EQ(page.CursorColumn(), 78);
}

TEST(TextPage, WriteCellsStopsAtThePageEndWithoutScrolling) {
    TextPage page;
    page.At(0, 0).character = 'T';
    page.SetCursor(24, 70);
    page.WriteCells('z', 0x70, 0xFFFF);
    EXPECT_EQ(CellsHolding(page, Cell{'z', 0x70}), 10);
    EXPECT_EQ(page.At(0, 0).character, 'T');
    EXPECT_EQ(page.CursorRow(), 24);
}

TEST(TextPage, WriteCellsWithCountZeroWritesNothing) {
    TextPage page;
    page.WriteCells('z', 0x70, 0);
    EXPECT_EQ(CellsHolding(page, Cell{0x20, 0x07}), 25 * 80);
}

TEST(TextPage, OffPageCursorIsKeptAndTouchesNoCell) {
    // Row 0, column 1 counted from 1 reaches the BIOS as row 255, column 0.
    const uint8_t positions[][2] = {{255, 0}, {25, 0}, {0, 80}, {24, 255}, {255, 255}};
    for (const auto& p : positions) {
        TextPage page;
        page.SetCursor(p[0], p[1]);
        EXPECT_EQ(page.CursorRow(), p[0]);
        EXPECT_EQ(page.CursorColumn(), p[1]);
        EXPECT_FALSE(page.CursorOnPage());
        page.WriteCells('z', 0x70, 2000);
        EXPECT_EQ(CellsHolding(page, Cell{0x20, 0x07}), 25 * 80) << int(p[0]) << "," << int(p[1]);
        EXPECT_EQ(page.ReadCell(), (Cell{0x20, 0x07}));
    }
}

TEST(TextPage, ReadCellGivesTheCellUnderTheCursor) {
    TextPage page;
    page.At(24, 79) = Cell{'Q', 0x8F};
    page.SetCursor(24, 79);
    EXPECT_EQ(page.ReadCell(), (Cell{'Q', 0x8F}));
}

}  // namespace
