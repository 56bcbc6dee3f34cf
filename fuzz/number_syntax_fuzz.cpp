// The entry fields' number syntax against a plain reading of the rules:
// blanks ignored wherever they stand; an integer is an optional sign and
// digits from -32768 to 32767; a real is an optional sign, digits with at
// most one point, and an optional exponent (E, e, D or d, or a sign right
// behind the digits, then an optional sign and digits), its value the float
// nearest the decimal number and not beyond the largest float. The readers
// must accept exactly the texts the rules allow, with the rules' value.
// Then the fields themselves, typed at on a machine: a stored value always
// lies within the field's bounds.
//
// Input: a mode byte. Modes 0 and 1: up to 20 typed characters. Mode 2 and
// 3: the bounds, the width, then keys typed at an integer or real field.
#include <stddef.h>
#include <stdint.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/entry_fields.h"
#include "console/number_reading.h"
#include "sim/model/machine.h"

namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& text) {
    std::string shown;
    for (unsigned char c : text) {
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02X", c);
        shown += c >= 0x20 && c < 0x7F ? std::string(1, char(c)) : std::string(hex);
    }
    std::fprintf(stderr, "%s: \"%s\"\n", what.c_str(), shown.c_str());
    std::abort();
}

bool Digit(char c) { return c >= '0' && c <= '9'; }

std::string WithoutBlanks(const char* text, size_t count) {
    std::string s;
    for (size_t i = 0; i < count; ++i)
        if (text[i] != ' ') s += text[i];
    return s;
}

// The integer the rules give, or false.
bool ReferenceInteger(const std::string& s, int16_t& value) {
    if (s.empty()) {
        value = 0;
        return true;
    }
    size_t i = s[0] == '+' || s[0] == '-' ? 1 : 0;
    if (i == s.size()) return false;
    long magnitude = 0;
    for (size_t j = i; j < s.size(); ++j) {
        if (!Digit(s[j])) return false;
        if (magnitude <= 100000) magnitude = magnitude * 10 + (s[j] - '0');
    }
    long v = s[0] == '-' ? -magnitude : magnitude;
    if (v < -32768 || v > 32767) return false;
    value = int16_t(v);
    return true;
}

// The real the rules give, or false: the text rewritten for strtof, which
// rounds to nearest, ties to even.
bool ReferenceReal(const std::string& s, float& value) {
    if (s.empty()) {
        value = 0.0f;
        return true;
    }
    size_t i = 0;
    std::string number;
    if (s[i] == '+' || s[i] == '-') number += s[i++];
    size_t digits = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        if (Digit(s[i])) {
            ++digits;
        } else if (s[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
        number += s[i];
    }
    if (digits == 0) return false;
    if (i < s.size()) {
        if (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd') ++i;
        number += 'e';
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) number += s[i++];
        if (i == s.size()) return false;
        for (; i < s.size(); ++i) {
            if (!Digit(s[i])) return false;
            number += s[i];
        }
    }
    float v = std::strtof(number.c_str(), nullptr);
    if (std::isinf(v)) return false;
    value = v;
    return true;
}

bool SameFloat(float a, float b) {
    uint32_t x, y;
    std::memcpy(&x, &a, 4);
    std::memcpy(&y, &b, 4);
    // A zero may come out with either sign.
    return x == y || (a == 0.0f && b == 0.0f);
}

void CheckReaders(const uint8_t* data, size_t size, bool real) {
    if (size > 20) return;
    const char* text = reinterpret_cast<const char*>(data);
    const std::string typed(text, size);
    const std::string s = WithoutBlanks(text, size);
    if (real) {
        float got = -1234.5f, want = 0;
        const bool accepted = console::ReadRealText(text, int16_t(size), got);
        const bool allowed = ReferenceReal(s, want);
        if (accepted != allowed)
            Fail(accepted ? "real reader accepts" : "real reader refuses", typed);
        if (accepted && !SameFloat(got, want)) Fail("real reader's value differs", typed);
        if (!accepted && got != -1234.5f)
            Fail("real reader changed the value of a refused text", typed);
    } else {
        int16_t got = 12345, want = 0;
        const bool accepted = console::ReadIntegerText(text, int16_t(size), got);
        const bool allowed = ReferenceInteger(s, want);
        if (accepted != allowed)
            Fail(accepted ? "integer reader accepts" : "integer reader refuses", typed);
        if (accepted && got != want) Fail("integer reader's value differs", typed);
        if (!accepted && got != 12345)
            Fail("integer reader changed the value of a refused text", typed);
    }
}

template <typename T>
T Take(const uint8_t*& data, size_t& size) {
    T value{};
    if (size >= sizeof value) {
        std::memcpy(&value, data, sizeof value);
        data += sizeof value;
        size -= sizeof value;
    }
    return value;
}

void CheckField(const uint8_t* data, size_t size, bool real) {
    if (size > 200) return;
    sim::Machine machine;
    const int16_t row = 5, column = 10;
    int16_t accepted = -1;
    if (real) {
        float low = Take<float>(data, size), high = Take<float>(data, size);
        int16_t width = int16_t(Take<uint8_t>(data, size) % 12);
        for (size_t i = 0; i < size; ++i) machine.keyboard.Type(sim::Key::Ascii(data[i]));
        float value = -7.0f;
        sim::RunProgram(
            machine, [&] { console::EnterReal(row, column, value, low, high, width, accepted); });
        if (accepted == 1 && !(value >= low && value <= high))
            Fail("real field stored a value outside its bounds", "");
        if (accepted == 1 && (width > 9 || !(low < high)))
            Fail("real field read despite its arguments", "");
        if (accepted == 0 && value != -7.0f)
            Fail("real field changed the value without accepting", "");
    } else {
        int16_t low = Take<int16_t>(data, size), high = Take<int16_t>(data, size);
        int16_t width = int16_t(Take<uint8_t>(data, size) % 8);
        for (size_t i = 0; i < size; ++i) machine.keyboard.Type(sim::Key::Ascii(data[i]));
        int16_t value = -7;
        sim::RunProgram(machine, [&] {
            console::EnterInteger(row, column, value, low, high, width, accepted);
        });
        if (accepted == 1 && (value < low || value > high))
            Fail("integer field stored a value outside its bounds", "");
        if (accepted == 1 && (width > 5 || low >= high))
            Fail("integer field read despite its arguments", "");
        if (accepted == 0 && value != -7)
            Fail("integer field changed the value without accepting", "");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t mode = data[0] & 3;
    if (mode < 2)
        CheckReaders(data + 1, size - 1, mode == 1);
    else
        CheckField(data + 1, size - 1, mode == 3);
    return 0;
}
