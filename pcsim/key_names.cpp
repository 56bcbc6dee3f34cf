#include "pcsim/key_names.h"

#include <optional>

#include "pcsim/option_values.h"

namespace pcsim {
namespace {

struct NamedKey {
    std::string_view name;
    sim::Key key;
};

constexpr NamedKey Names[] = {
    {"Enter", sim::pc_key::Enter},    {"Space", sim::Key::Ascii(0x20)},
    {"Esc", sim::pc_key::Esc},        {"Backspace", sim::pc_key::Backspace},
    {"Tab", sim::pc_key::Tab},        {"Comma", sim::Key::Ascii(',')},
    {"Up", sim::pc_key::Up},          {"Down", sim::pc_key::Down},
    {"Left", sim::pc_key::Left},      {"Right", sim::pc_key::Right},
    {"Home", sim::pc_key::Home},      {"End", sim::pc_key::End},
    {"Ins", sim::pc_key::Ins},        {"Del", sim::pc_key::Del},
    {"PgUp", sim::pc_key::PgUp},      {"PgDn", sim::pc_key::PgDn},
    {"F1", sim::pc_key::Function(1)}, {"F2", sim::pc_key::Function(2)},
    {"F3", sim::pc_key::Function(3)}, {"F4", sim::pc_key::Function(4)},
    {"F5", sim::pc_key::Function(5)}, {"F6", sim::pc_key::Function(6)},
    {"F7", sim::pc_key::Function(7)}, {"F8", sim::pc_key::Function(8)},
    {"F9", sim::pc_key::Function(9)}, {"F10", sim::pc_key::Function(10)},
    {"Break", sim::Key::Break()},
};

std::optional<sim::Key> KeyOf(std::string_view item) {
    if (item.size() == 1 && item[0] >= 0x21 && item[0] <= 0x7E)
        return sim::Key::Ascii(uint8_t(item[0]));
    for (const NamedKey& named : Names)
        if (named.name == item) return named.key;
    return std::nullopt;
}

}  // namespace

std::string ParseKeyList(std::string_view list, std::vector<sim::Key>& keys) {
    std::vector<sim::Key> parsed;
    size_t start = 0;
    for (;;) {
        size_t at = list.find(',', start);
        std::string_view item =
            list.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
        if (item.empty()) return "empty key in the list (write a comma as Comma)";
        std::optional<sim::Key> key = KeyOf(item);
        if (!key) return "unknown key " + QuoteInput(item);
        parsed.push_back(*key);
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    keys.insert(keys.end(), parsed.begin(), parsed.end());
    return {};
}

}  // namespace pcsim
