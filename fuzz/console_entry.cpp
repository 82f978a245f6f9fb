#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "engine/json_text.hpp"
#include "frontends/console/console.hpp"
#include "fuzz/entries.hpp"

namespace er::fuzz {

namespace {

constexpr std::int64_t kFrame = 16667;

// What one input may ask of the game, so that every input runs in a fraction of a second:
// `wait 100000` is a fine command but would spend the whole run playing frames.
class Budget {
 public:
  bool allows(const std::string& line) {
    std::vector<std::string> words = split(line);
    if (words.size() < 2) return allowsRestart(words);
    std::int64_t micros = 0;
    if (words[0] == "wait" && parseSeconds(words[1], micros)) return spend(micros);
    if (words[0] == "frames") {
      std::int64_t n = 0;
      const std::string& w = words[1];
      auto res = std::from_chars(w.data(), w.data() + w.size(), n);
      if (res.ec != std::errc() || n < 0) return true;  // the console refuses it
      return n <= kGameTime / kFrame && spend(n * kFrame);
    }
    return true;
  }

 private:
  static constexpr std::int64_t kGameTime = 20'000'000;  // 20 s of game time
  static constexpr int kRestarts = 8;

  // Words as loosely as any reading of the line could split it: a command the console
  // would take is then never missed.
  static std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    const char* space = " \t\r\v\f";
    while ((i = line.find_first_not_of(space, i)) != std::string::npos) {
      std::size_t e = line.find_first_of(space, i);
      words.push_back(line.substr(i, e - i));
      i = e;
    }
    return words;
  }
  bool allowsRestart(const std::vector<std::string>& words) {
    if (words.empty() || (words[0] != "relaunch" && words[0] != "crash")) return true;
    return restarts_++ < kRestarts;
  }
  bool spend(std::int64_t micros) {
    if (micros > kGameTime - spent_) return false;
    spent_ += micros;
    return true;
  }

  std::int64_t spent_ = 0;
  int restarts_ = 0;
};

bool blankOrComment(const std::string& line) {
  std::size_t b = line.find_first_not_of(" \t\r");
  return b == std::string::npos || line[b] == '#';
}

// One line of answer: `ok`, a value (JSON where it looks like JSON) or `error: MESSAGE`.
std::string checkAnswer(const std::string& line, const Console::Result& r) {
  if (blankOrComment(line)) return r.answered ? "a blank line or comment was answered" : "";
  if (!r.answered) return "a command got no answer";
  const std::string& a = r.answer;
  if (a.empty()) return "an empty answer";
  if (a.find_first_of("\r\n") != std::string::npos) return "an answer of more than one line";
  bool saysError = a.rfind("error: ", 0) == 0;
  if (saysError != r.error) return "an answer that says error without being one, or the reverse";
  if (saysError) return a.size() > 7 ? "" : "an error without a message";
  if (a[0] == '[' || a[0] == '{' || a[0] == '"') {
    if (nlohmann::json::parse(a, nullptr, false).is_discarded())
      return "an answer that is not JSON";
  }
  return {};
}

// The console's own reading of a line: trimmed, then words split at spaces and tabs.
std::vector<std::string> consoleWords(const std::string& line, std::string& last) {
  std::vector<std::string> words;
  std::size_t b = line.find_first_not_of(" \t\r"), e = line.find_last_not_of(" \t\r");
  std::string rest = b == std::string::npos ? "" : line.substr(b, e - b + 1);
  for (int n = 0; n < 3; ++n) {
    std::size_t w = rest.find_first_not_of(" \t");
    if (w == std::string::npos) break;
    std::size_t end = rest.find_first_of(" \t", w);
    words.push_back(rest.substr(w, end - w));
    rest = end == std::string::npos ? "" : rest.substr(end);
  }
  std::size_t v = rest.find_first_not_of(" \t");
  last = v == std::string::npos ? "" : rest.substr(v);
  return words;
}

// A `set` the console took must read back through `get` as what was set.
std::string checkReadBack(Console& console, const std::string& line) {
  std::string value;
  std::vector<std::string> w = consoleWords(line, value);
  if (w.size() < 3 || w[0] != "set") return {};
  Console::Result got = console.execute("get " + w[1] + " " + w[2]);
  if (got.error) return "a field that was set cannot be read: " + got.answer;
  auto j = nlohmann::json::parse(value, nullptr, false);
  if (j.is_string() && got.answer == jsonString(j.get<std::string>())) return {};
  if (j.is_number()) {
    // An integer field answers the very digits; a float field the nearest float.
    if (j.is_number_integer() && got.answer == j.dump()) return {};
    double d = j.get<double>();
    float f = 0;
    const std::string& a = got.answer;
    auto res = std::from_chars(a.data(), a.data() + a.size(), f);
    if (res.ec == std::errc() && res.ptr == a.data() + a.size() && std::isfinite(f) &&
        std::fabs(d) <= std::numeric_limits<float>::max() && f == static_cast<float>(d))
      return {};
  }
  return "a field reads back as " + got.answer + " after it was set";
}

}  // namespace

std::string consoleInput(std::string_view bytes) {
  MemoryDurableStore durable;
  AppConfig config;
  config.assetRoot = ER_FUZZ_ASSETS;
  App app(config, durable);
  std::vector<std::string> errors;
  if (!app.start(errors)) return "the game did not start: " + (errors.empty() ? "" : errors[0]);
  // No screenshot writer: `shot PATH` answers an error and no input writes files.
  Console console(app, kFrame);
  Budget budget;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string line(bytes.substr(start, end - start));
    start = end + 1;
    if (!budget.allows(line)) continue;
    Console::Result r = console.execute(line);
    if (r.quit) break;
    std::string broken = checkAnswer(line, r);
    if (broken.empty() && !r.error) broken = checkReadBack(console, line);
    if (!broken.empty())
      return broken + ": " + jsonString(line) + " answered " + jsonString(r.answer);
  }
  app.close();
  return {};
}

}  // namespace er::fuzz
