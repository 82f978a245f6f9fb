/*
 * Loads a table of input cases from JSON and plays one case against whichever frontend the caller
 * passes in. Loading resolves the room a case starts from into plain console lines, so playing
 * needs no further lookup. Each step then goes in a fixed order: setup lines, one input through
 * the frontend, one frame, and the checks on console answers. The first mismatch ends the case
 * with a message, and an empty string means that all matched.
 */
#include "tests/support/input_cases.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace er::test {

namespace {

using nlohmann::json;

std::vector<std::string> lines(const json& j, const char* key) {
  std::vector<std::string> out;
  if (j.contains(key))
    for (const json& l : j.at(key)) out.push_back(l.get<std::string>());
  return out;
}

// The answer's field at `path` ("a.b"), as text (strings without their quotes).
std::string pick(const std::string& answer, const std::string& path) {
  // Parsing without exceptions turns an answer that is not JSON into text that fails the
  // comparison and shows up in the report.
  json j = json::parse(answer, nullptr, false);
  if (j.is_discarded()) return "not JSON: " + answer;
  std::istringstream parts(path);
  // With path "a.b", {"a":{"b":3}} gives "3". Only objects can be entered, so an index into an
  // array ends as "no ... in ...".
  for (std::string part; std::getline(parts, part, '.');) {
    if (!j.is_object() || !j.contains(part)) return "no " + path + " in " + answer;
    j = j.at(part);
  }
  return j.is_string() ? j.get<std::string>() : j.dump();
}

// The centre of the reachable button bound to "OBJECT.HANDLER".
std::optional<Vec2> buttonRunning(InputFrontend& f, const std::string& handler) {
  json buttons = json::parse(f.console("buttons"), nullptr, false);
  if (!buttons.is_array()) return std::nullopt;
  for (const json& b : buttons)
    for (const json& h : b.at("handlers"))
      if (h.get<std::string>() == handler) {
        const json& r = b.at("rect");
        // The rect is x, y, width, height: [10,20,100,40] gives the point (60,40).
        return Vec2{r[0].get<float>() + r[2].get<float>() / 2,
                    r[1].get<float>() + r[3].get<float>() / 2};
      }
  return std::nullopt;
}

}  // namespace

std::vector<InputCase> loadInputCases() {
  std::ifstream in(ER_SOURCE_DIR "/tests/support/input_cases.json");
  json file = json::parse(in);
  std::vector<InputCase> out;
  for (const json& c : file.at("cases")) {
    InputCase ic;
    ic.name = c.at("name").get<std::string>();
    // Cases that name the same room each get their own copy of its lines.
    for (const json& l : file.at("rooms").at(c.at("start").get<std::string>()))
      ic.start.push_back(l.get<std::string>());
    for (const json& s : c.at("steps")) {
      InputStep step;
      step.setup = lines(s, "setup");
      step.input = s.at("input").get<std::string>();
      for (const json& e : s.at("expect"))
        step.expect.push_back({e.at("command").get<std::string>(), e.value("path", ""),
                               e.at("answer").get<std::string>()});
      ic.steps.push_back(std::move(step));
    }
    out.push_back(std::move(ic));
  }
  return out;
}

std::string playInputCase(const InputCase& c, InputFrontend& f) {
  for (const std::string& line : c.start) f.console(line);
  for (const InputStep& step : c.steps) {
    for (const std::string& line : step.setup) f.console(line);
    std::istringstream words(step.input);
    std::string verb, arg;
    words >> verb >> arg;
    if (verb == "tap") {
      float y = 0;
      words >> y;
      f.tap({std::stof(arg), y});
    } else if (verb == "tap-button") {
      std::optional<Vec2> at = buttonRunning(f, arg);
      if (!at) return step.input + ": no reachable button runs " + arg;
      f.tap(*at);
    } else if (verb == "key") {
      f.key(arg);
    } else {
      return "unknown input " + step.input;
    }
    // The frame runs before any answer is read, so the checks see the game after the input was
    // processed.
    f.console("frames 1");
    for (const Expectation& e : step.expect) {
      std::string got = f.console(e.command);
      if (!e.path.empty()) got = pick(got, e.path);
      if (got != e.answer)
        return "after " + step.input + ": " + e.command + (e.path.empty() ? "" : " " + e.path) +
               " is " + got + ", not " + e.answer;
    }
  }
  return {};
}

}  // namespace er::test
