// One positioned message of the formatter: row and column counted from 1,
// and the text followed by the '$' that ends every text on the screen.
#pragma once
#include <stdint.h>

#include "console/positioned_text.h"

namespace physfmt {

struct ScreenText {
    int16_t row;
    int16_t column;
    const char* text;
};

inline void Show(const ScreenText& message) {
    console::ShowText(message.row, message.column, message.text);
}

}  // namespace physfmt
