#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace er {

// The keys the game takes, the same on the desktop, the web page and the console.
enum class Key : std::uint8_t {
  Tab,
  ShiftTab,
  Left,
  Right,
  Up,
  Down,
  Enter,
  Space,
  Escape,
  Backspace,
  Digit0,  // Digit0 + n is the digit n
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
};

// The key's name as the console writes it ("Tab", "Shift+Tab", "Escape", "7"), or nullopt.
std::optional<Key> parseKey(std::string_view name);
std::string_view keyName(Key key);

}  // namespace er
