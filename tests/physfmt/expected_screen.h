// Builds the page a run should leave: characters and attributes cell by cell,
// the way the formatter's screens are made (printing keeps a cell's
// attribute; bars and blanking set it).
#pragma once
#include <stdint.h>

#include <string>
#include <vector>

#include "pcsim_run.h"

namespace physfmt_test {

class ExpectedScreen {
  public:
    ExpectedScreen();

    // Characters from the 1-based (row, column), attributes kept.
    ExpectedScreen& Text(int row, int column, const std::string& text);
    // Reverse video (70h on a normal cell) from first to last column.
    ExpectedScreen& Bar(int row, int first, int last);
    ExpectedScreen& Cursor(int row, int column);

    std::string RowText(int row) const { return rows[row - 1]; }
    std::string RowAttributes(int row) const;
    int cursorRow = 1;
    int cursorColumn = 1;

  private:
    std::vector<std::string> rows;
    std::vector<std::vector<uint8_t>> attributes;
};

// Compares every row's text and attributes and the cursor; describes the
// differences, or gives an empty text when the screens agree.
std::string DescribeDifferences(const ExpectedScreen& expected, const ScreenDump& actual);

}  // namespace physfmt_test
