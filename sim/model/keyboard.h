// The keyboard: keys typed ahead wait in a queue; when a read finds the queue
// empty the keyboard asks its key source (a script that has run out, or the
// terminal waiting for a real key).
#pragma once
#include <stdint.h>

#include <deque>
#include <functional>
#include <optional>

namespace sim {

struct Key {
    enum class Kind : uint8_t { Ascii, Extended, Break };
    Kind kind = Kind::Ascii;
    uint8_t code = 0;  // the ASCII code, or the scan code of an extended key

    static constexpr Key Ascii(uint8_t code) { return Key{Kind::Ascii, code}; }
    static constexpr Key Extended(uint8_t scan) { return Key{Kind::Extended, scan}; }
    static constexpr Key Break() { return Key{Kind::Break, 0}; }
    bool operator==(const Key&) const = default;
};

// The PC keys that the front ends can type, as the BIOS delivers them: the
// ASCII ones by their code, the others by their scan code.
namespace pc_key {
inline constexpr Key Enter = Key::Ascii(0x0D);
inline constexpr Key Backspace = Key::Ascii(0x08);
inline constexpr Key Tab = Key::Ascii(0x09);
inline constexpr Key Esc = Key::Ascii(0x1B);
inline constexpr Key Up = Key::Extended(0x48);
inline constexpr Key Down = Key::Extended(0x50);
inline constexpr Key Left = Key::Extended(0x4B);
inline constexpr Key Right = Key::Extended(0x4D);
inline constexpr Key Home = Key::Extended(0x47);
inline constexpr Key End = Key::Extended(0x4F);
inline constexpr Key Ins = Key::Extended(0x52);
inline constexpr Key Del = Key::Extended(0x53);
inline constexpr Key PgUp = Key::Extended(0x49);
inline constexpr Key PgDn = Key::Extended(0x51);
// F1 to F10 have consecutive scan codes.
constexpr Key Function(int n) { return Key::Extended(uint8_t(0x3B + n - 1)); }
}  // namespace pc_key

// Asked for a key when the queue is empty. With `wait` the source may block
// until a key comes; it returns nothing when no key will ever come (the
// script is used up). Without `wait` it returns at once (a key or nothing).
using KeySource = std::function<std::optional<Key>(bool wait)>;

class Keyboard {
  public:
    void Type(Key key) { queue.push_back(key); }
    void SetSource(KeySource newSource) { source = std::move(newSource); }
    bool Empty() const { return queue.empty(); }
    size_t Waiting() const { return queue.size(); }

    // The next key for a read that waits; nothing when none will come.
    std::optional<Key> Take();
    // Without waiting: the next key if one is there (asking the source not
    // to wait), left in the queue.
    std::optional<Key> Peek();
    // Consumes the next key if it is the break key (the check DOS makes
    // while writing to the console); other keys stay queued.
    bool TakeBreakIfNext();

  private:
    std::deque<Key> queue;
    KeySource source;
};

}  // namespace sim
