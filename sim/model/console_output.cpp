#include "sim/model/console_output.h"

namespace sim {

void ConsoleOutput::LineFeed(TextPage& page) {
    int row = page.CursorRow() + 1;
    if (row >= TextPage::Rows) {
        page.ScrollUp();
        row = TextPage::Rows - 1;
    }
    page.SetCursor(static_cast<uint8_t>(row), page.CursorColumn());
}

void ConsoleOutput::Glyph(TextPage& page, uint8_t character) {
    if (page.CursorOnPage()) page.At(page.CursorRow(), page.CursorColumn()).character = character;
    int column = page.CursorColumn() + 1;
    if (column >= TextPage::Columns) {
        page.SetCursor(page.CursorRow(), 0);
        LineFeed(page);
    } else {
        page.SetCursor(page.CursorRow(), static_cast<uint8_t>(column));
    }
}

void ConsoleOutput::Put(TextPage& page, uint8_t character) {
    switch (character) {
        case 0x0D:
            page.SetCursor(page.CursorRow(), 0);
            break;
        case 0x0A:
            LineFeed(page);
            break;
        case 0x08:
            if (page.CursorColumn() > 0) page.SetCursor(page.CursorRow(), page.CursorColumn() - 1);
            break;
        case 0x07:
            ++bells;
            break;
        case 0x09:
            // DOS expands the tab itself with blanks up to the next multiple of 8.
            do Glyph(page, ' ');
            while (page.CursorColumn() % 8 != 0);
            break;
        default:
            Glyph(page, character);
            break;
    }
}

}  // namespace sim
