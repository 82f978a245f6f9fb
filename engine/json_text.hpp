#pragma once

#include <string>
#include <string_view>

namespace er {

// A JSON string literal for `text`, escaping what JSON requires.
// The length of the well-formed UTF-8 sequence that starts at text[i] (a byte of 0x80 or
// more), or 0 if none does: a stray continuation byte, a sequence cut short, an overlong or
// surrogate form.
std::size_t utf8Length(std::string_view text, std::size_t i);
// `text` as a JSON string; bytes that are not well-formed UTF-8 become U+FFFD, so the answer
// is valid JSON whatever the text held.
std::string jsonString(std::string_view text);
// `text` cut to its first `max` bytes (at a character's start) with the size it had, for
// messages that quote what came from outside.
std::string abbreviated(std::string_view text, std::size_t max = 200);
// Shortest text that reads back as the same float ("300", "-252", "0.75").
std::string shortestFloat(float value);

}  // namespace er
