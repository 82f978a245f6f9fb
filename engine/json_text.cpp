/*
 * Turns raw text and floats into forms fit for JSON and for messages. jsonString walks the text
 * byte by byte and asks utf8Length how far to copy when it meets a byte of 0x80 or more;
 * abbreviated and shortestFloat stand alone. No state is kept between calls.
 */
#include "engine/json_text.hpp"

#include <charconv>
#include <cstdio>

namespace er {

std::size_t utf8Length(std::string_view text, std::size_t i) {
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char c = at(i);
  std::size_t n = c >= 0xf0 && c <= 0xf4 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 && c <= 0xdf ? 2 : 0;
  if (c >= 0xf5 || n == 0 || i + n > text.size()) return 0;
  for (std::size_t k = 1; k < n; ++k)
    if ((at(i + k) & 0xc0) != 0x80) return 0;
  const unsigned char d = at(i + 1);
  // The second byte settles what the lead byte cannot: after e0 or f0 a low one means an overlong
  // form, after ed a high one means a surrogate, and after f4 a high one passes U+10FFFF.
  if ((c == 0xe0 && d < 0xa0) || (c == 0xed && d > 0x9f) || (c == 0xf0 && d < 0x90) ||
      (c == 0xf4 && d > 0x8f))
    return 0;
  return n;
}

std::string jsonString(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      // Text in answers is always valid UTF-8: a byte that starts no well-formed sequence is
      // answered as the replacement character.
      std::size_t n = utf8Length(text, i);
      if (n == 0) {
        out += "\\ufffd";
      } else {
        out.append(text.substr(i, n));
        i += n - 1;
      }
      continue;
    }
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

std::string abbreviated(std::string_view text, std::size_t max) {
  if (text.size() <= max) return std::string(text);
  // With max 200 and a three-byte character starting at byte 199, text[200] is a continuation
  // byte, so the cut moves back to 199.
  std::size_t cut = max;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::string shortestFloat(float value) {
  if (value == 0) return "0";  // also folds -0
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  // to_chars writes no terminating zero, so the end pointer gives the length.
  return std::string(buf, res.ptr);
}

}  // namespace er
