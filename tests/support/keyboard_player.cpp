/*
 * Plays the game through console commands as a keyboard user would, following the steps of a play
 * script. A step is dispatched on its verb; a press looks up which objects carry the handler,
 * waits for exactly one of them to be on screen, walks the focus there and sends Enter. What is on
 * screen is read afresh from the console before each decision, since waiting and key presses can
 * change it. Successful actions add lines to the transcript, while failures travel back as text,
 * with the empty string for success.
 */
#include "tests/support/keyboard_player.hpp"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/json_text.hpp"
#include "tests/support/fixture.hpp"

namespace er::test {

namespace {

constexpr double kAfterKey = 0.25;     // how long a person takes between two presses
constexpr double kButtonPatience = 5;  // how long they wait for a button to come up
constexpr double kPoll = 0.05;

// Three decimals, so 0.05 becomes "0.050" and anything finer than a millisecond is rounded away.
std::string seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", s);
  return text;
}

// A quoted answer is decoded as JSON, so escapes are resolved too; null becomes the empty string,
// and other text passes unchanged.
std::string unquote(const std::string& answer) {
  if (answer.size() >= 2 && answer.front() == '"')
    return nlohmann::json::parse(answer).get<std::string>();
  return answer == "null" ? "" : answer;
}

// Accepts the full "Object.Handler" or just the part after the dot: "Menu.Open" matches "Open",
// but "Menu.ReOpen" does not. The size test comes first so that the subtraction cannot wrap below
// zero.
bool matches(const std::string& bound, const std::string& handler) {
  return bound == handler ||
         (bound.size() > handler.size() + 1 &&
          bound.compare(bound.size() - handler.size() - 1, std::string::npos, "." + handler) == 0);
}

std::string page(int n) {
  return "Walkthrough, page " + std::to_string(n) + " of 20.";
}

}  // namespace

// The stop must be followed by a space: "Page 1.5 is here. Go on" gives "Page 1.5 is here.", and a
// text whose only stop is its last character comes back whole.
std::string firstSentence(const std::string& text) {
  const auto stop = text.find(". ");
  return stop == std::string::npos ? text : text.substr(0, stop + 1);
}

// One reading of the screen, held by value. Pointers from `find` point into `buttons`, so they
// last only as long as the Seen they came from.
struct KeyboardPlayer::Seen {
  struct Button {
    std::string object, name;
  };
  std::string view, description;
  std::vector<Button> buttons;
  const Button* find(const std::string& object) const {
    for (const Button& b : buttons)
      if (b.object == object) return &b;
    return nullptr;
  }
  // The position in the order that `describe` lists the buttons, which focusOn takes to be the Tab
  // order; -1 when absent.
  std::ptrdiff_t indexOf(const std::string& object) const {
    for (std::size_t i = 0; i < buttons.size(); ++i)
      if (buttons[i].object == object) return static_cast<std::ptrdiff_t>(i);
    return -1;
  }
};

KeyboardPlayer::KeyboardPlayer(AdFill ads)
    : device_(std::make_unique<GameDevice>(StoreSnapshot{}, ads)) {
  // Which objects carry which handler: read once from the scene files, as a player learns
  // what the buttons do. Only the names on screen are used to find them.
  for (const char* scene : {"TitleScene", "GameScene"}) {
    const nlohmann::json file =
        nlohmann::json::parse(readAll(assetsDir() + "/scenes/" + scene + ".json"));
    // The lambda takes itself as an argument in order to recurse into children at any depth. A
    // handler bound on several objects collects them all in one set.
    auto walk = [&](auto& self, const nlohmann::json& o) -> void {
      if (o.contains("button"))
        for (const nlohmann::json& h : o["button"].value("handlers", nlohmann::json::array()))
          objectsOf_[h.get<std::string>()].insert(o["name"].get<std::string>());
      for (const nlohmann::json& c : o.value("children", nlohmann::json::array())) self(self, c);
    };
    for (const nlohmann::json& o : file["objects"]) walk(walk, o);
  }
}

KeyboardPlayer::~KeyboardPlayer() = default;

// An "error:" answer is thrown, so callers can use the result unchecked; `perform` turns the
// exception into a failed step.
std::string KeyboardPlayer::console(const std::string& command) {
  std::string answer = device_->console.execute(command).answer;
  if (answer.rfind("error:", 0) == 0) throw std::runtime_error(command + ": " + answer);
  return answer;
}

void KeyboardPlayer::wait(double s) {
  console("wait " + seconds(s));
}

KeyboardPlayer::Seen KeyboardPlayer::look() {
  const nlohmann::json d = nlohmann::json::parse(console("describe"));
  Seen s;
  s.view = d["view"].get<std::string>();
  s.description = d["description"].get<std::string>();
  std::map<std::string, std::string> byName;
  for (const nlohmann::json& b : d["buttons"]) {
    Seen::Button button{b["object"].get<std::string>(), b["name"].get<std::string>()};
    std::string fault;
    // A name equal to the object's own id counts as having no name.
    if (button.name == button.object)
      fault = button.object + " has no name of its own";
    else if (auto [at, fresh] = byName.emplace(button.name, button.object); !fresh)
      fault = at->second + " and " + button.object + " are both called \"" + button.name + "\"";
    if (!fault.empty()) {
      fault = s.view + ": " + fault;
      // Polling reads the same screen many times, so a fault is kept only once. It is recorded
      // without stopping the play.
      if (std::find(nameFaults_.begin(), nameFaults_.end(), fault) == nameFaults_.end())
        nameFaults_.push_back(fault);
    }
    s.buttons.push_back(std::move(button));
  }
  return s;
}

// Looks before it checks the time, so an object already there costs no game time, and even zero
// patience gets one look.
std::string KeyboardPlayer::awaitObject(const std::string& object, double patience) {
  for (double waited = 0;; waited += kPoll) {
    if (look().find(object)) return "";
    if (waited >= patience) return object + " did not come up within " + seconds(patience) + " s";
    wait(kPoll);
  }
}

std::string KeyboardPlayer::focusOn(const std::string& object) {
  // The limit ends the walk if the focus keeps missing the target, for instance because the
  // buttons change between keys.
  for (int tries = 0; tries < 200; ++tries) {
    const std::string focused = console("focus");
    if (focused != "null" && nlohmann::json::parse(focused)["object"] == object) return "";
    const Seen s = look();
    const std::ptrdiff_t to = s.indexOf(object);
    if (to < 0) return object + " went away while the focus moved to it";
    const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(s.buttons.size());
    const std::ptrdiff_t from =
        focused == "null" ? -1 : s.indexOf(nlohmann::json::parse(focused)["object"]);
    // Whichever way round is shorter; the first key after a tap only shows the ring.
    const bool backwards = from >= 0 && ((from - to + n) % n) < ((to - from + n) % n);
    // With 10 buttons, going from 1 to 9 takes 2 steps backwards or 8 forwards, so Shift+Tab is
    // sent. A tie, or a focus that is not in the list, goes forwards.
    console(backwards ? "key Shift+Tab" : "key Tab");
  }
  return "the focus never reached " + object;
}

std::string KeyboardPlayer::press(const std::string& handler, int times) {
  for (int i = 0; i < times; ++i) {
    // The one button on screen that runs the handler, as the player who taps finds it.
    std::string target, why = "no button with " + handler + " came up";
    // The search starts again for each repetition, because a press may replace the button. None
    // found means poll until the patience runs out; more than one is an immediate failure, as the
    // script would be ambiguous.
    for (double waited = 0; target.empty(); waited += kPoll) {
      std::vector<std::string> found;
      for (const Seen::Button& b : look().buttons)
        for (const auto& [bound, objects] : objectsOf_)
          if (matches(bound, handler) && objects.contains(b.object)) found.push_back(b.object);
      // One object can be found through several matching handlers, so duplicates are removed
      // before counting; only distinct objects make a press ambiguous.
      std::sort(found.begin(), found.end());
      found.erase(std::unique(found.begin(), found.end()), found.end());
      if (found.size() == 1) target = found.front();
      if (found.size() > 1) return "more than one button on screen runs " + handler;
      if (target.empty() && waited >= kButtonPatience) return why;
      if (target.empty()) wait(kPoll);
    }
    if (std::string e = focusOn(target); !e.empty()) return e;
    // Read again after the focus has moved, so that the transcript holds the name the button has
    // when it is pressed.
    const Seen now = look();
    const Seen::Button* b = now.find(target);
    if (!b) return target + " went away";
    note("press " + jsonString(b->name));
    const std::string took = unquote(console("key Enter"));
    // Enter answers with the object that took it; any other object, or none, fails the step.
    if (took != target)
      return "Enter on " + target + " reached " + (took.empty() ? "nothing" : took);
    wait(kAfterKey);
  }
  return "";
}

std::string KeyboardPlayer::readWalkthrough() {
  if (auto e = press("AAAAMenu_open", 1); !e.empty()) return e;
  if (auto e = press("Kouryaku_Check", 1); !e.empty()) return e;
  // The advert stands in the way only when its watch button is showing; otherwise the pages open
  // directly.
  if (look().find("KouryakuWatch")) {
    if (auto e = press("UserChoseToWatchAd", 1); !e.empty()) return e;
    // The rewarded advert counts down; its box then closes it with the reward.
    if (!awaitObject(kAdvertCloseId, 8).empty()) return "the rewarded advert could not be closed";
    if (auto e = focusOn(kAdvertCloseId); !e.empty()) return e;
    note("press " + jsonString(look().buttons.front().name));
    console("key Enter");
    wait(kAfterKey);
  }
  // `rfind(text, 0) == 0` tests for a prefix, so the description may go on after the page heading.
  for (double waited = 0; look().description.rfind(page(1), 0) != 0; waited += kPoll) {
    if (waited >= 3) return "the walkthrough did not open";
    wait(kPoll);
  }
  for (int n = 1; n <= 20; ++n) {
    const std::string words = look().description;
    if (words.rfind(page(n), 0) != 0) return "the walkthrough says " + firstSentence(words);
    note("screen " + jsonString(page(n)));
    // Twenty pages need nineteen turns; the last page is read but not turned.
    if (n < 20)
      if (auto e = press("KouryakuPage2", 1); !e.empty()) return e;
  }
  if (look().find("KouryakuPageButton2_Go")) return "the last page still offers a next page";
  if (auto e = press("KouryakuPage1", 1); !e.empty()) return e;
  if (look().description.rfind(page(19), 0) != 0) return "the page did not turn back";
  if (auto e = press("Kouryaku_Close", 1); !e.empty()) return e;
  return press("AAAAMenu_close", 1);
}

std::string KeyboardPlayer::run(const Step& s) {
  const std::string& v = s.verb;
  const Words& words = device_->app.words();
  // Tests the condition first and then lets game time pass in kPoll steps, so a condition that
  // already holds returns without waiting.
  auto within = [&](double patience, auto ok) {
    for (double waited = 0;; waited += kPoll) {
      if (ok()) return true;
      if (waited >= patience) return false;
      wait(kPoll);
    }
  };
  if (v == "tap") return press(s.args[0], s.args.size() > 1 ? std::stoi(s.args[1]) : 1);
  if (v == "slot" || v == "back") {
    const std::string object = v == "back" ? "BackButton" : "Item_Icon" + s.args[0];
    if (auto e = awaitObject(object, kButtonPatience); !e.empty()) return e;
    note(v == "back" ? "back" : "slot " + s.args[0]);
    // Slot 10 is on the 0 key: 10 % 10 gives 0, while slots 1 to 9 keep their own digit.
    console(v == "back" ? "key Escape" : "key " + std::to_string(std::stoi(s.args[0]) % 10));
    wait(kAfterKey);
    return "";
  }
  if (v == "wait") {
    std::int64_t micros = 0;
    parseSeconds(s.args[0], micros);
    note("wait " + s.args[0]);
    wait(static_cast<double>(micros) / 1e6);
    return "";
  }
  if (v == "view" || v == "scene") {
    const bool room = v == "view";
    const double patience = room ? 3 : 8;
    if (!within(patience, [&] {
          return room ? look().view == s.args[0] : unquote(console("scene")) == s.args[0];
        }))
      return "the screen is " + look().view + ", not " + s.args[0];
    // Arriving in a scene other than the title is checked but leaves no line in the transcript.
    if (room || s.args[0] == "TitleScene")
      note("screen " + jsonString(firstSentence(look().description)));
    return "";
  }
  if (v == "shown") {
    if (!within(3, [&] { return console("shown " + s.args[0]) == "1"; }))
      return s.args[0] + " is not on screen";
    // Overlay words are preferred to screen words; an object found in neither table is checked
    // without a note.
    if (auto o = words.overlays.find(s.args[0]); o != words.overlays.end())
      note("sees " + jsonString(o->second));
    else if (auto sc = words.screens.find(s.args[0]); sc != words.screens.end())
      note("screen " + jsonString(firstSentence(sc->second)));
    return "";
  }
  // Asked once without polling, so the object must already be gone when the step runs.
  if (v == "hidden") return console("shown " + s.args[0]) == "0" ? "" : s.args[0] + " is on screen";
  if (v == "picture") {
    const std::string shows = unquote(console("picture " + s.args[0]));
    return shows == s.args[1] ? "" : s.args[0] + " shows " + shows;
  }
  if (v == "holds") {
    if (console("get ItemManager haveItem" + s.args[0]) != "1")
      return "the bar does not hold item " + s.args[0];
    // `at` throws for an item that has no words, which makes the step fail.
    note("holds " + jsonString(words.items.at(s.args[0]).name));
    return "";
  }
  if (v == "advert") {
    // An advert is optional here: with no close button up at this moment, the step succeeds and
    // does nothing.
    if (!look().find(kAdvertCloseId)) return "";
    if (auto e = focusOn(kAdvertCloseId); !e.empty()) return e;
    note("press " + jsonString(look().buttons.front().name));
    console("key Enter");
    wait(kAfterKey);
    return "";
  }
  if (v == "walkthrough") return readWalkthrough();
  return "";  // checkpoint
}

std::string KeyboardPlayer::perform(const Step& step) {
  std::string failed;
  try {
    failed = run(step);
  } catch (const std::exception& e) {
    failed = e.what();
  }
  if (failed.empty()) return "";
  std::string screen;
  // The look for the report may throw as well, for the same cause as the step. It is swallowed so
  // that the first failure is still reported, with the screen left empty.
  try {
    const Seen s = look();
    screen = s.view + ":";
    for (const Seen::Button& b : s.buttons) screen += " [" + b.name + "]";
  } catch (const std::exception&) {
  }
  return "line " + std::to_string(step.line) + " '" + step.text + "': " + failed + "\n  (" +
         screen + ")";
}

}  // namespace er::test
