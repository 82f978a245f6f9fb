/*
 * Takes a console line apart and puts values into the forms of an answer. The parsers eat `rest`
 * from the front: need or word takes each argument, and noMore closes the list. Bad input leaves
 * through fail, which throws CommandError, so a parser that returns has a usable value.
 */
#include "frontends/console/command_words.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/json_text.hpp"
#include "engine/scene_object.hpp"

namespace er::console {

[[noreturn]] void fail(std::string message) {
  throw CommandError{std::move(message)};
}

std::string word(std::string& rest) {
  std::size_t b = rest.find_first_not_of(" \t");
  if (b == std::string::npos) {
    rest.clear();
    return {};
  }
  // The blanks after the word stay in `rest`: " tap  3 4" gives "tap" and leaves "  3 4", and the
  // next call skips them.
  std::size_t e = rest.find_first_of(" \t", b);
  std::string w = rest.substr(b, e == std::string::npos ? std::string::npos : e - b);
  rest = e == std::string::npos ? std::string() : rest.substr(e);
  return w;
}

std::string trim(const std::string& s) {
  // Strips a carriage return as well, which word would keep as part of a word.
  std::size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  std::size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

std::string need(std::string& rest, const char* what) {
  std::string w = word(rest);
  if (w.empty()) fail(std::string("missing ") + what);
  return w;
}

void noMore(const std::string& rest) {
  if (!trim(rest).empty()) fail("unexpected '" + trim(rest) + "'");
}

float parseFloat(const std::string& s, const char* what) {
  float v = 0;
  auto res = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars accepts "inf" and "nan", and stops without an error at the x of "3x"; hence the
  // finite test and the check that everything was read.
  if (res.ec != std::errc() || res.ptr != s.data() + s.size() || !std::isfinite(v))
    fail(std::string(what) + " must be a number, not '" + s + "'");
  return v;
}

std::int64_t parseInt(const std::string& s, const char* what, std::int64_t lo, std::int64_t hi) {
  std::int64_t v = 0;
  auto res = std::from_chars(s.data(), s.data() + s.size(), v);
  if (res.ec != std::errc() || res.ptr != s.data() + s.size() || v < lo || v > hi)
    fail(std::string(what) + " must be a whole number from " + std::to_string(lo) + " to " +
         std::to_string(hi) + ", not '" + s + "'");
  return v;
}

std::int32_t int32Value(const nlohmann::json& j) {
  bool fits = false;
  // Unsigned is asked first because is_number_integer is true for unsigned values too, and a huge
  // one read as int64 could turn negative. A number like 3.0 is neither kind, so it fails.
  if (j.is_number_unsigned()) {
    fits = j.get<std::uint64_t>() <= INT32_MAX;
  } else if (j.is_number_integer()) {
    std::int64_t n = j.get<std::int64_t>();
    fits = n >= INT32_MIN && n <= INT32_MAX;
  }
  if (!fits) fail("VALUE must be a 32-bit integer");
  return j.get<std::int32_t>();
}

std::string oneLine(const std::string& message) {
  std::string out;
  for (std::size_t i = 0; i < message.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(message[i]);
    // A length of 0 counts as no valid character, and the byte is then escaped below just as a
    // newline is, which becomes \x0a.
    const std::size_t n = c >= 0x80 ? utf8Length(message, i) : 1;
    if (c >= 0x80 && n > 0) {
      out.append(message, i, n);  // a whole character
      i += n - 1;
    } else if (c >= 0x20 && c != 0x7f && c < 0x80) {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    }
  }
  return out;
}

std::string objectName(const SceneObject* o) {
  // A real name comes out in quotes, so an object named null still differs from no object.
  return o ? jsonString(o->name) : "null";
}

std::string stringList(const std::vector<std::string>& list) {
  return jsonList(list, [](const std::string& s) { return jsonString(s); });
}

}  // namespace er::console
