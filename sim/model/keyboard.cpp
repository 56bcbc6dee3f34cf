#include "sim/model/keyboard.h"

namespace sim {

std::optional<Key> Keyboard::Take() {
    if (queue.empty()) {
        if (!source) return std::nullopt;
        std::optional<Key> key = source(true);
        if (!key) return std::nullopt;
        queue.push_back(*key);
    }
    Key key = queue.front();
    queue.pop_front();
    return key;
}

std::optional<Key> Keyboard::Peek() {
    if (queue.empty() && source) {
        if (std::optional<Key> key = source(false)) queue.push_back(*key);
    }
    if (queue.empty()) return std::nullopt;
    return queue.front();
}

bool Keyboard::TakeBreakIfNext() {
    std::optional<Key> key = Peek();
    if (!key || key->kind != Key::Kind::Break) return false;
    queue.pop_front();
    return true;
}

}  // namespace sim
