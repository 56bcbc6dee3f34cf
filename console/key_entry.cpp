#include "console/key_entry.h"

#include "console/character_io.h"
#include "console/hex_text.h"

namespace console {

static KeyCode CodeOfOrdinaryKey(uint8_t key) {
    if (key >= '0' && key <= '9') {
        return static_cast<KeyCode>(key - '0');
    }
    if (key >= 'A' && key <= 'Z') {
        return static_cast<KeyCode>(key - 'A' + 10);
    }
    if (key >= 'a' && key <= 'z') {
        return static_cast<KeyCode>(key - 'a' + 10);
    }
    switch (key) {
        case '\r':
            return EnterCode;
        case ' ':
            return BlankCode;
        case '-':
            return MinusCode;
        case '+':
            return PlusCode;
        default:
            return 0;
    }
}

static KeyCode CodeOfScanCode(uint8_t scanCode) {
    switch (scanCode) {
        case 0x50:
            return DownArrowCode;
        case 0x48:
            return UpArrowCode;
        case 0x4B:
            return LeftArrowCode;
        case 0x4D:
            return RightArrowCode;
        default:
            break;
    }
    if (scanCode >= 0x3B && scanCode <= 0x44) {  // F1 to F10
        return static_cast<KeyCode>(scanCode - 8);
    }
    return 0;
}

// The echo looks at the code, not at the key: the digit 0, Enter, blank, '-'
// and '+' all echo a blank.
static uint8_t EchoOf(KeyCode code) {
    if (code >= 1 && code <= 9) {
        return static_cast<uint8_t>('0' + code);
    }
    if (code >= 10 && code <= 35) {
        return static_cast<uint8_t>('A' + code - 10);
    }
    return ' ';
}

void ReadKeyCode(KeyCode& code) {
    uint8_t marker = 0;
    HexToByte(marker, ExtendedKeyMarker);
    code = 0;
    uint8_t key = 0;
    ReadKey(key);
    if (key != marker) {
        code = CodeOfOrdinaryKey(key);
        WriteChar(EchoOf(code));
        return;
    }
    uint8_t scanCode = 0;
    ReadKey(scanCode);
    code = CodeOfScanCode(scanCode);
}

}  // namespace console
