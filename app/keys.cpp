/*
 * Translates between keys and their names through one table, searched one way and indexed the
 * other.
 */
#include "app/keys.hpp"

#include <array>

namespace er {

namespace {

// The order must match Key exactly, because a name's position is the key's value.
constexpr std::array<std::string_view, 20> kNames = {
    "Tab", "Shift+Tab", "Left", "Right", "Up", "Down", "Enter", "Space", "Escape", "Backspace",
    "0",   "1",         "2",    "3",     "4",  "5",    "6",     "7",     "8",      "9",
};

}  // namespace

std::optional<Key> parseKey(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Key>(i);
  return std::nullopt;
}

std::string_view keyName(Key key) {
  return kNames[static_cast<std::size_t>(key)];
}

}  // namespace er
