#include "pcsim/option_values.h"

#include <vector>

namespace pcsim {
namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(separator, start);
        parts.push_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

}  // namespace

std::string QuoteInput(std::string_view text) {
    constexpr size_t Shown = 60;
    std::string quoted = "'";
    for (size_t i = 0; i < text.size() && i < Shown; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F)
            quoted += std::string("^") + char(c == 0x7F ? '?' : c + 0x40);
        else
            quoted += char(c);
    }
    quoted += "'";
    if (text.size() > Shown) quoted += "... (" + std::to_string(text.size()) + " characters)";
    return quoted;
}

Option FileNameOption(std::string_view name, std::string_view valueName, std::string_view help,
                      std::function<void(std::string_view)> keep) {
    return {name, valueName, help, [keep](std::string_view v) {
                if (v.empty()) return std::string("empty file name");
                keep(v);
                return std::string();
            }};
}

Option DecimalOption(std::string_view name, std::string_view valueName, std::string_view help,
                     uint32_t low, uint32_t high, std::function<void(uint32_t)> keep) {
    return {name, valueName, help, [keep, low, high](std::string_view v) {
                uint32_t n = 0;
                std::string error = ParseDecimal(v, low, high, n);
                if (error.empty()) keep(n);
                return error;
            }};
}

std::string ParseDecimal(std::string_view text, uint32_t low, uint32_t high, uint32_t& value) {
    if (text.empty()) return "'' is not a decimal number";
    // Counted in 64 bits and held at the first value past 32 bits, so that
    // every 32-bit number can be given and no longer one wraps into range.
    uint64_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return QuoteInput(text) + " is not a decimal number";
        if (n <= UINT32_MAX) n = n * 10 + uint64_t(c - '0');
    }
    if (n < low || n > high)
        return (text.size() > 20 ? QuoteInput(text) : std::string(text)) + " is out of range " +
               std::to_string(low) + " to " + std::to_string(high);
    value = uint32_t(n);
    return {};
}

std::string ParseHex(std::string_view text, size_t digits, uint32_t& value) {
    if (text.empty() || text.size() > digits)
        return QuoteInput(text) + " is not 1 to " + std::to_string(digits) + " hex digits";
    uint32_t n = 0;
    for (char c : text) {
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                 : -1;
        if (digit < 0) return QuoteInput(text) + " is not a hex number";
        n = n * 16 + uint32_t(digit);
    }
    value = n;
    return {};
}

std::string ParseGeometry(std::string_view text, sim::DiskGeometry& geometry) {
    std::vector<std::string_view> parts = Split(text, ',');
    if (parts.size() != 3) return "a geometry is C,H,S (for example 615,4,17)";
    uint32_t c = 0, h = 0, s = 0;
    std::string error;
    if (!(error = ParseDecimal(parts[0], 1, 1024, c)).empty()) return "cylinders: " + error;
    if (!(error = ParseDecimal(parts[1], 1, 16, h)).empty()) return "heads: " + error;
    if (!(error = ParseDecimal(parts[2], 0, 63, s)).empty()) return "sectors: " + error;
    geometry = sim::DiskGeometry{uint16_t(c), uint8_t(h), uint8_t(s)};
    return {};
}

std::string ParseFault(std::string_view text, sim::DiskFault& fault) {
    sim::DiskFault parsed;
    std::string_view rest = text;
    size_t hash = rest.find('#');
    if (hash != std::string_view::npos) {
        uint32_t nth = 0;
        std::string error = ParseDecimal(rest.substr(hash + 1), 1, 1000000000, nth);
        if (!error.empty()) return "#N: " + error;
        parsed.nth = nth;
        rest = rest.substr(0, hash);
    }
    size_t at = rest.find('@');
    std::string_view function = rest.substr(0, at);
    uint32_t fn = 0;
    if (function.size() != 2 || !ParseHex(function, 2, fn).empty())
        return "the function is two hex digits: 05, 08, 0C or 11";
    if (fn != 0x05 && fn != 0x08 && fn != 0x0C && fn != 0x11)
        return "the function is 05, 08, 0C or 11";
    parsed.function = uint8_t(fn);
    if (at != std::string_view::npos) {
        std::vector<std::string_view> place = Split(rest.substr(at + 1), ',');
        if (place.size() > 2) return "the place is @CYLINDER or @CYLINDER,HEAD";
        uint32_t cylinder = 0;
        std::string error = ParseDecimal(place[0], 0, 1023, cylinder);
        if (!error.empty()) return "cylinder: " + error;
        parsed.cylinder = uint16_t(cylinder);
        if (place.size() == 2) {
            uint32_t head = 0;
            error = ParseDecimal(place[1], 0, 255, head);
            if (!error.empty()) return "head: " + error;
            parsed.head = uint8_t(head);
        }
    }
    fault = parsed;
    return {};
}

}  // namespace pcsim
