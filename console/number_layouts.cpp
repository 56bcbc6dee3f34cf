#include "console/number_layouts.h"

#include "console/decimal_expansion.h"

namespace console {

namespace {

// Enough for a sign, the 39 integer digits of the largest float, the point
// and the most decimals a field can ask for. A longer number is only counted:
// it cannot fit any field.
constexpr int16_t NumberCharactersMax = 64;

struct NumberCharacters {
    char characters[NumberCharactersMax];
    int32_t length;  // counts on past the room: decimals alone may reach 32767
};

void Append(NumberCharacters& number, char character) {
    if (number.length < NumberCharactersMax) {
        number.characters[number.length] = character;
    }
    ++number.length;
}

void FillWithAsterisks(int16_t width, char* out) {
    for (int16_t i = 0; i < width; ++i) {
        out[i] = '*';
    }
}

// Right-aligns the number in the field, or fills the field with asterisks
// when it does not fit.
void PlaceInField(const NumberCharacters& number, int16_t width, char* out) {
    if (number.length > width) {
        FillWithAsterisks(width, out);
        return;
    }
    const int16_t blanks = static_cast<int16_t>(width - number.length);
    for (int16_t i = 0; i < blanks; ++i) {
        out[i] = ' ';
    }
    for (int16_t i = 0; i < number.length; ++i) {
        out[blanks + i] = number.characters[i];
    }
}

bool WidthUsable(int16_t width) { return width >= 1 && width <= LayoutWidthMax; }

// The digit at `position` of the expansion counted from its first digit,
// 0 outside the digits held (and so everywhere for zero).
char DigitAt(const DecimalExpansion& expansion, int32_t position) {
    if (position < 0 || position >= expansion.count) {
        return '0';
    }
    return static_cast<char>('0' + expansion.digits[position]);
}

// The exact expansion of a real value for a field of `width`, rounded by the
// caller. False when the field is already done: nothing is written for an
// unusable width, asterisks fill it for a value without digits (infinities,
// NaNs) or a negative number of decimals.
bool ExpandForField(const float& value, int16_t width, int16_t decimals, char* out,
                    DecimalExpansion& expansion) {
    if (!WidthUsable(width)) {
        return false;
    }
    ExpandExactly(value, expansion);
    if (!expansion.finite || decimals < 0) {
        FillWithAsterisks(width, out);
        return false;
    }
    return true;
}

}  // namespace

void LayOutInteger(const int16_t& value, const int16_t& width, char* out) {
    if (!WidthUsable(width)) {
        return;
    }
    NumberCharacters number{};
    int32_t magnitude = value;
    if (magnitude < 0) {
        Append(number, '-');
        magnitude = -magnitude;
    }
    char reversed[5];
    int16_t digits = 0;
    do {
        reversed[digits++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (digits > 0) {
        Append(number, reversed[--digits]);
    }
    PlaceInField(number, width, out);
}

// The expansion (over 120 bytes) is kept out of the stack, which on DOS may
// be as small as 1 KB; each call fills it afresh.
void LayOutFixed(const float& value, const int16_t& width, const int16_t& decimals, char* out) {
    static DecimalExpansion expansion;
    if (!ExpandForField(value, width, decimals, out, expansion)) {
        return;
    }
    RoundToDigits(expansion, static_cast<int16_t>(expansion.pointPosition + decimals));

    NumberCharacters number{};
    const bool zero = expansion.count == 0;
    if (expansion.negative && !zero) {
        Append(number, '-');
    }
    if (!zero && expansion.pointPosition > 0) {
        for (int32_t i = 0; i < expansion.pointPosition; ++i) {
            Append(number, DigitAt(expansion, i));
        }
    } else if (decimals == 0) {
        Append(number, '0');
    }
    Append(number, '.');
    for (int32_t i = 0; i < decimals; ++i) {
        Append(number, DigitAt(expansion, expansion.pointPosition + i));
    }
    PlaceInField(number, width, out);
}

void LayOutExponent(const float& value, const int16_t& width, const int16_t& decimals, char* out) {
    static DecimalExpansion expansion;  // out of the stack, as in LayOutFixed
    if (!ExpandForField(value, width, decimals, out, expansion)) {
        return;
    }
    RoundToDigits(expansion, static_cast<int16_t>(decimals + 1));

    NumberCharacters number{};
    const bool zero = expansion.count == 0;
    int16_t exponent = 0;
    if (!zero) {
        if (expansion.negative) {
            Append(number, '-');
        }
        Append(number, DigitAt(expansion, 0));
        exponent = static_cast<int16_t>(expansion.pointPosition - 1);
    }
    Append(number, '.');
    for (int32_t i = 1; i <= decimals; ++i) {
        Append(number, DigitAt(expansion, i));
    }
    Append(number, 'E');
    Append(number, exponent < 0 ? '-' : '+');
    // A float's decimal exponent lies between -45 and +38.
    const int16_t magnitude = static_cast<int16_t>(exponent < 0 ? -exponent : exponent);
    Append(number, static_cast<char>('0' + magnitude / 10));
    Append(number, static_cast<char>('0' + magnitude % 10));
    PlaceInField(number, width, out);
}

}  // namespace console
