#include "console/number_reading.h"

#include "console/nearest_single.h"

namespace console {

namespace {

// Walks the typed characters, stepping over blanks.
struct TypedCharacters {
    const char* characters;
    int16_t count;
    int16_t position;
};

void SkipBlanks(TypedCharacters& typed) {
    while (typed.position < typed.count && typed.characters[typed.position] == ' ') {
        ++typed.position;
    }
}

bool AtEnd(TypedCharacters& typed) {
    SkipBlanks(typed);
    return typed.position >= typed.count;
}

// The next character that is not a blank, 0 at the end.
char Peek(TypedCharacters& typed) { return AtEnd(typed) ? '\0' : typed.characters[typed.position]; }

bool IsDigit(char character) { return character >= '0' && character <= '9'; }

// Takes an optional sign; returns whether it was '-'.
bool TakeSign(TypedCharacters& typed) {
    const char sign = Peek(typed);
    if (sign == '+' || sign == '-') {
        ++typed.position;
    }
    return sign == '-';
}

// Takes an optional sign and a run of at least one digit as a whole number.
// Once its magnitude is past `ceiling` the digits are still taken but no
// longer added, so that it cannot wrap: any value past the ceiling is out of
// range alike. False when no digit follows the sign.
bool TakeWholeNumber(TypedCharacters& typed, int32_t ceiling, int32_t& number) {
    const bool negative = TakeSign(typed);
    if (!IsDigit(Peek(typed))) {
        return false;
    }
    int32_t magnitude = 0;
    while (IsDigit(Peek(typed))) {
        if (magnitude <= ceiling) {
            magnitude = magnitude * 10 + (typed.characters[typed.position] - '0');
        }
        ++typed.position;
    }
    number = negative ? -magnitude : magnitude;
    return true;
}

// Past the magnitude of any 16-bit integer.
constexpr int32_t IntegerCeiling = 32768;
// Beyond any exponent that could still matter.
constexpr int32_t ExponentCeiling = 100000;

}  // namespace

bool ReadIntegerText(const char* characters, int16_t count, int16_t& value) {
    TypedCharacters typed{characters, count, 0};
    if (AtEnd(typed)) {
        value = 0;
        return true;
    }
    int32_t signedValue = 0;
    if (!TakeWholeNumber(typed, IntegerCeiling, signedValue) || !AtEnd(typed)) {
        return false;
    }
    if (signedValue < -32768 || signedValue > 32767) {
        return false;
    }
    value = static_cast<int16_t>(signedValue);
    return true;
}

bool ReadRealText(const char* characters, int16_t count, float& value) {
    TypedCharacters typed{characters, count, 0};
    if (AtEnd(typed)) {
        value = 0.0f;
        return true;
    }
    const bool negative = TakeSign(typed);

    // The significant digits, at most ExactDigitsMax of them: past that, the
    // last kept digit becomes a 1 when a non-zero digit was cut off. They
    // stay out of the stack, which on DOS may be as small as 1 KB; only the
    // first `kept` are read, and each call writes those afresh.
    static uint8_t digits[ExactDigitsMax];
    int16_t kept = 0;
    bool cutNonZero = false;
    int32_t tenExponent = 0;  // value = digits * 10^tenExponent
    int16_t digitCount = 0;
    bool pointSeen = false;
    for (;;) {
        const char character = Peek(typed);
        if (character == '.' && !pointSeen) {
            pointSeen = true;
        } else if (IsDigit(character)) {
            const uint8_t digit = static_cast<uint8_t>(character - '0');
            ++digitCount;
            if (kept == 0 && digit == 0) {
                if (pointSeen) {
                    --tenExponent;
                }
            } else if (kept < ExactDigitsMax - 1) {
                digits[kept++] = digit;
                if (pointSeen) {
                    --tenExponent;
                }
            } else {
                cutNonZero = cutNonZero || digit != 0;
                if (!pointSeen) {
                    ++tenExponent;
                }
            }
        } else {
            break;
        }
        ++typed.position;
    }
    if (digitCount == 0) {
        return false;
    }
    if (cutNonZero) {
        digits[kept++] = 1;
        --tenExponent;
    }

    // Only the end of the typed characters ends the number; a NUL among them
    // is a character like any other that the syntax does not allow.
    if (!AtEnd(typed)) {
        const char marker = Peek(typed);
        if (marker == 'E' || marker == 'e' || marker == 'D' || marker == 'd') {
            ++typed.position;
        }
        // Here a sign without a letter starts the exponent as well.
        int32_t exponent = 0;
        if (!TakeWholeNumber(typed, ExponentCeiling, exponent) || !AtEnd(typed)) {
            return false;
        }
        tenExponent += exponent;
    }
    return NearestSingle(digits, kept, tenExponent, negative, value);
}

}  // namespace console
