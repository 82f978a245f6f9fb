/*
 * Loads one language's texts from JSON files into the maps of Words and answers lookups from them.
 * loadWords sends the files through a Reader, which skips what is malformed, adds a message and
 * carries on, so one broken file does not keep the others from loading. Items come last, because
 * their close-up texts are built from a phrase loaded earlier and their entries overwrite states
 * and picture texts under the same key.
 */
#include "app/words.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace er {

namespace {

using Json = nlohmann::json;

// A '*' in a rule stands for any text (none included).
bool matches(std::string_view rule, std::string_view text) {
  std::size_t star = rule.find('*');
  if (star == std::string_view::npos) return rule == text;
  std::string_view head = rule.substr(0, star), tail = rule.substr(star + 1);
  // The length test keeps head and tail from sharing characters: "ab*ba" does not match "aba",
  // which starts with "ab" and ends with "ba" but has 3 characters where 4 are needed.
  return text.size() >= head.size() + tail.size() && text.starts_with(head) && text.ends_with(tail);
}

// Keeps a reference to the caller's error list, so that list must outlive the reader.
class Reader {
 public:
  Reader(std::filesystem::path folder, std::vector<std::string>& errors)
      : folder_(std::move(folder)), errors_(errors) {}

  // The file's JSON object, or null when it is missing or broken (broken says so).
  Json file(const std::string& name) {
    std::filesystem::path path = folder_ / name;
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // test catches.
    Json j = Json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
      fail(path.string() + ": not a JSON object");
      return nullptr;
    }
    return j;
  }

  // A flat object of texts into `out`.
  void texts(const Json& j, const std::string& where,
             std::unordered_map<std::string, std::string>& out) {
    // Null stands for an absent file or section, or for a file already reported, so it adds
    // neither texts nor a message.
    if (j.is_null()) return;
    if (!j.is_object()) return fail(where + ": not an object of texts");
    for (const auto& [id, text] : j.items()) {
      if (!text.is_string()) {
        fail(where + " " + id + ": not a text");
        continue;
      }
      out[id] = text.get<std::string>();
    }
  }

  void fail(std::string message) { errors_.push_back(std::move(message)); }
  std::string path(const std::string& name) const { return (folder_ / name).string(); }

 private:
  std::filesystem::path folder_;
  std::vector<std::string>& errors_;
};

void readItems(Reader& r, const Json& j, Words& out) {
  if (j.is_null()) return;
  const std::string where = r.path("items.json");
  for (const auto& [id, item] : j.items()) {
    // A missing key yields null, which is not a string, so absent and mistyped fields fail alike.
    if (!item.is_object() || !item.value("name", Json()).is_string() ||
        !item.value("description", Json()).is_string()) {
      r.fail(where + " " + id + ": needs a name and a description");
      continue;
    }
    ItemWords w{item["name"].get<std::string>(), item["description"].get<std::string>()};
    for (const Json& icon : item.value("icons", Json::array()))
      if (icon.is_string()) out.states[icon.get<std::string>()] = w.name;
    if (item.contains("closeUp") && item["closeUp"].is_string())
      out.pictureTexts[item["closeUp"].get<std::string>()] =
          fillPhrase(out.phrase("closeUp"), {{"name", w.name}, {"description", w.description}});
    // The move empties w, so it has to follow the uses of its name and description above.
    out.items[id] = std::move(w);
  }
}

}  // namespace

// Returning the id keeps a missing phrase visible on screen or in speech instead of leaving a gap.
std::string Words::phrase(std::string_view id) const {
  auto it = phrases.find(std::string(id));
  return it == phrases.end() ? std::string(id) : it->second;
}

std::optional<std::string> Words::buttonName(std::string_view object,
                                             const std::vector<std::string>& bound) const {
  if (auto it = buttons.find(std::string(object)); it != buttons.end()) return it->second;
  for (const auto& [ending, name] : endings)
    if (object.ends_with(ending)) return name;
  // Each handler is tried exactly and then against the '*' rules before the next one, so a rule
  // that fits the first bound handler beats an exact entry for the second.
  for (const std::string& h : bound) {
    if (auto it = handlers.find(h); it != handlers.end()) return it->second;
    for (const auto& [rule, name] : handlers)
      if (matches(rule, h)) return name;
  }
  return std::nullopt;
}

std::string fillPhrase(
    std::string text, std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
  // Pairs are applied in order, so a later pair also fills marks that an earlier value brought in.
  // A mark without a pair stays in the text.
  for (const auto& [name, value] : values) {
    const std::string mark = "{" + std::string(name) + "}";
    // Searching on from behind the inserted value keeps a value that contains its own mark from
    // being replaced forever. With name = "Key", "{name}!" becomes "Key!" and the search resumes
    // at 3.
    for (std::size_t at = text.find(mark); at != std::string::npos;
         at = text.find(mark, at + value.size()))
      text.replace(at, mark.size(), value);
  }
  return text;
}

bool loadWords(const std::string& assetRoot, const std::string& language, Words& out,
               std::vector<std::string>& errors) {
  const std::filesystem::path folder = std::filesystem::path(assetRoot) / "words" / language;
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return true;
  // The list may already hold messages, so success is judged by whether it grew: 2 before and 2
  // after gives true.
  const std::size_t before = errors.size();
  Reader r(folder, errors);
  r.texts(r.file("phrases.json"), r.path("phrases.json"), out.phrases);
  r.texts(r.file("views.json"), r.path("views.json"), out.views);
  r.texts(r.file("overlays.json"), r.path("overlays.json"), out.overlays);
  r.texts(r.file("states.json"), r.path("states.json"), out.states);
  r.texts(r.file("clips.json"), r.path("clips.json"), out.clips);
  if (Json b = r.file("buttons.json"); !b.is_null()) {
    r.texts(b.value("objects", Json()), r.path("buttons.json") + " objects", out.buttons);
    r.texts(b.value("handlers", Json()), r.path("buttons.json") + " handlers", out.handlers);
    std::unordered_map<std::string, std::string> endings;
    r.texts(b.value("endings", Json()), r.path("buttons.json") + " endings", endings);
    // The map has no order, so the pairs go into a vector for sorting. Endings of equal length may
    // fall in any order, since a name can end in only one of them.
    out.endings.assign(endings.begin(), endings.end());
    // The longest ending first, so that "_TurnLeftBack" wins over "Back".
    std::sort(out.endings.begin(), out.endings.end(),
              [](const auto& x, const auto& y) { return x.first.size() > y.first.size(); });
  }
  if (Json s = r.file("screens.json"); !s.is_null()) {
    r.texts(s.value("objects", Json()), r.path("screens.json") + " objects", out.screens);
    r.texts(s.value("pictures", Json()), r.path("screens.json") + " pictures", out.pictureTexts);
  }
  readItems(r, r.file("items.json"), out);
  return errors.size() == before;
}

}  // namespace er
