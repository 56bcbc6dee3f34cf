#include "sim/pcsim/key_names.h"

#include <optional>

namespace pcsim {
namespace {

struct NamedKey {
    std::string_view name;
    sim::Key key;
};

constexpr NamedKey kNames[] = {
    {"Enter", sim::Key::Ascii(0x0D)},     {"Space", sim::Key::Ascii(0x20)},
    {"Esc", sim::Key::Ascii(0x1B)},       {"Backspace", sim::Key::Ascii(0x08)},
    {"Tab", sim::Key::Ascii(0x09)},       {"Comma", sim::Key::Ascii(',')},
    {"Up", sim::Key::Extended(0x48)},     {"Down", sim::Key::Extended(0x50)},
    {"Left", sim::Key::Extended(0x4B)},   {"Right", sim::Key::Extended(0x4D)},
    {"Home", sim::Key::Extended(0x47)},   {"End", sim::Key::Extended(0x4F)},
    {"Ins", sim::Key::Extended(0x52)},    {"Del", sim::Key::Extended(0x53)},
    {"PgUp", sim::Key::Extended(0x49)},   {"PgDn", sim::Key::Extended(0x51)},
    {"F1", sim::Key::Extended(0x3B)},     {"F2", sim::Key::Extended(0x3C)},
    {"F3", sim::Key::Extended(0x3D)},     {"F4", sim::Key::Extended(0x3E)},
    {"F5", sim::Key::Extended(0x3F)},     {"F6", sim::Key::Extended(0x40)},
    {"F7", sim::Key::Extended(0x41)},     {"F8", sim::Key::Extended(0x42)},
    {"F9", sim::Key::Extended(0x43)},     {"F10", sim::Key::Extended(0x44)},
    {"Break", sim::Key::Break()},
};

std::optional<sim::Key> KeyOf(std::string_view item) {
    if (item.size() == 1 && item[0] >= 0x21 && item[0] <= 0x7E) return sim::Key::Ascii(uint8_t(item[0]));
    for (const NamedKey& named : kNames)
        if (named.name == item) return named.key;
    return std::nullopt;
}

}  // namespace

std::string ParseKeyList(std::string_view list, std::vector<sim::Key>& keys) {
    std::vector<sim::Key> parsed;
    size_t start = 0;
    for (;;) {
        size_t at = list.find(',', start);
        std::string_view item = list.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
        if (item.empty()) return "empty key in the list (write a comma as Comma)";
        std::optional<sim::Key> key = KeyOf(item);
        if (!key) return "unknown key '" + std::string(item) + "'";
        parsed.push_back(*key);
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    keys.insert(keys.end(), parsed.begin(), parsed.end());
    return {};
}

}  // namespace pcsim
