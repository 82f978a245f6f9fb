#pragma once

// The words of a console command line and the forms of its answers, shared by the commands.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace er {

class SceneObject;

namespace console {

// What a command answers when it cannot do what was asked: `error: MESSAGE`.
struct CommandError {
  std::string message;
};
[[noreturn]] void fail(std::string message);

// Splits off the first whitespace-separated word of `rest`.
std::string word(std::string& rest);
std::string trim(const std::string& s);
// The next word, or an error naming what is missing.
std::string need(std::string& rest, const char* what);
// An error if anything but blanks is left.
void noMore(const std::string& rest);

float parseFloat(const std::string& s, const char* what);
std::int64_t parseInt(const std::string& s, const char* what, std::int64_t lo, std::int64_t hi);
// A VALUE that must be a 32-bit integer (a huge unsigned one must not wrap round).
std::int32_t int32Value(const nlohmann::json& j);

// An error message quotes what was typed; control characters in it are written as escapes
// so that the answer stays one line for any reader.
std::string oneLine(const std::string& message);

std::string objectName(const SceneObject* o);

template <class T, class F>
std::string jsonList(const std::vector<T>& list, F&& each) {
  std::string out = "[";
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i) out += ',';
    out += each(list[i]);
  }
  return out + "]";
}

std::string stringList(const std::vector<std::string>& list);

}  // namespace console
}  // namespace er
