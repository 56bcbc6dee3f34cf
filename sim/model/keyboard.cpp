#include "sim/model/keyboard.h"

namespace sim {

std::optional<Key> Keyboard::Take() {
    if (queue_.empty()) {
        if (!source_) return std::nullopt;
        std::optional<Key> key = source_(true);
        if (!key) return std::nullopt;
        queue_.push_back(*key);
    }
    Key key = queue_.front();
    queue_.pop_front();
    return key;
}

std::optional<Key> Keyboard::Peek() {
    if (queue_.empty() && source_) {
        if (std::optional<Key> key = source_(false)) queue_.push_back(*key);
    }
    if (queue_.empty()) return std::nullopt;
    return queue_.front();
}

bool Keyboard::TakeBreakIfNext() {
    std::optional<Key> key = Peek();
    if (!key || key->kind != Key::Kind::Break) return false;
    queue_.pop_front();
    return true;
}

}  // namespace sim
