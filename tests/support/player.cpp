/*
 * Plays the game through its console and runs plain-text play scripts against it. Player turns
 * console answers into buttons, views and adverts, and its taps go to the centres of the
 * rectangles the game reports. parseScript checks a script and yields steps; perform runs one
 * through run, whose helpers return an empty string for success or the reason for failure, and
 * adds a description of the screen to a failure. Waiting is done by polling: look, let a little
 * game time pass through the console, and look again until a limit is reached.
 */
#include "tests/support/player.hpp"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "game/services/walkthrough.hpp"
#include "tests/support/fixture.hpp"

namespace er::test {

namespace {

constexpr std::int64_t kFrameMicros = 16667;
constexpr double kAfterTap = 0.25;     // how long a person takes between two taps
constexpr double kButtonPatience = 5;  // how long they wait for a button to come up
constexpr double kPoll = 0.05;
// Bounds for deciding which buttons a finger can reach, in the units of the console's rectangles.
constexpr float kScreenWidth = 720, kScreenHeight = 1280;

bool ends(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Quoted answers go through the JSON parser so that escapes are resolved; null becomes an empty
// string, and anything else, such as 1, is returned as it stands.
std::string unquote(const std::string& answer) {
  if (answer.size() >= 2 && answer.front() == '"')
    return nlohmann::json::parse(answer).get<std::string>();
  return answer == "null" ? "" : answer;
}

std::string seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", s);
  return text;
}

}  // namespace

// A bare name must match everything after a dot: "Open" matches "Menu.Open" but not
// "Menu.PushOpen". A full "Object.Handler" matches exactly.
bool OnScreen::has(const std::string& handler) const {
  for (const std::string& bound : handlers)
    if (bound == handler || ends(bound, "." + handler)) return true;
  return false;
}

namespace {
// Returns the store so that the save happens while the app's constructor arguments are evaluated,
// before the app can read it.
MemoryDurableStore& seeded(MemoryDurableStore& durable, const StoreSnapshot& saved) {
  if (!saved.empty()) durable.save(saved);
  return durable;
}
}  // namespace

// The app and console hold on to members declared before them, so durable, app and console must
// keep that order in the struct.
GameDevice::GameDevice(const StoreSnapshot& saved, AdFill ads)
    : app(config(ads), seeded(durable, saved)), console(app, kFrameMicros) {
  std::vector<std::string> errors;
  if (!app.start(errors))
    throw std::runtime_error("the game did not start: " +
                             (errors.empty() ? std::string("?") : errors.front()));
}

AppConfig GameDevice::config(AdFill ads) {
  AppConfig c;
  c.assetRoot = assetsDir();
  c.ads = ads;
  return c;
}

Player::Player(const StoreSnapshot& saved, AdFill ads)
    : device_(std::make_unique<GameDevice>(saved, ads)) {}

Player::~Player() = default;

std::string Player::console(const std::string& command) {
  std::string answer = device_->console.execute(command).answer;
  if (answer.rfind("error:", 0) == 0) throw std::runtime_error(command + ": " + answer);
  return answer;
}

std::vector<OnScreen> Player::buttons() {
  std::vector<OnScreen> out;
  const nlohmann::json list = nlohmann::json::parse(console("buttons"));
  for (const nlohmann::json& b : list) {
    OnScreen s;
    const nlohmann::json& rect = b.at("rect");
    s.object = b.at("object").get<std::string>();
    s.x = rect.at(0).get<float>();
    s.y = rect.at(1).get<float>();
    s.w = rect.at(2).get<float>();
    s.h = rect.at(3).get<float>();
    for (const nlohmann::json& h : b["handlers"]) s.handlers.push_back(h.get<std::string>());
    // A button parked off the screen (the closed close-up) is out of a finger's reach.
    const float cx = s.x + s.w / 2, cy = s.y + s.h / 2;
    // Tests the same point that tap uses. The left and top edges count as on screen, the right and
    // bottom do not: a centre at x = 0 is kept and one at 720 is dropped.
    if (cx < 0 || cx >= kScreenWidth || cy < 0 || cy >= kScreenHeight) continue;
    out.push_back(std::move(s));
  }
  return out;
}

std::string Player::scene() {
  return unquote(console("scene"));
}

std::string Player::view() {
  if (scene() != "GameScene") return "";
  return unquote(console("get MoveManager wallNo"));
}

void Player::wait(double s) {
  console("wait " + seconds(s));
}

bool Player::advertShowing() {
  const nlohmann::json ads = nlohmann::json::parse(console("ads"));
  // Banners leave the game playable, so they do not count as covering it.
  for (const nlohmann::json& ad : ads)
    if (ad.value("kind", "") != "banner" && ad.value("state", "") == "showing") return true;
  return false;
}

std::string Player::tap(const OnScreen& b) {
  // A tap under an advert is refused with an exception, so a script has to close the advert first.
  if (advertShowing()) throw std::runtime_error("an advert covers the screen");
  std::string took =
      unquote(console("tap " + seconds(b.x + b.w / 2) + " " + seconds(b.y + b.h / 2)));
  // Counts the tap even when no object took it.
  ++taps;
  wait(kAfterTap);
  return took;
}

// Looks before it waits, so a patience of 0 means exactly one look. While an advert shows, no
// button counts as found and the wait goes on. Two or more matches end the search at once, since
// choosing one would be a guess.
std::optional<OnScreen> Player::await(const std::string& handler, double patience,
                                      std::string* why) {
  for (double waited = 0;; waited += kPoll) {
    std::vector<OnScreen> found;
    if (!advertShowing())
      for (OnScreen& b : buttons())
        if (b.has(handler)) found.push_back(std::move(b));
    if (found.size() == 1) return found.front();
    if (found.size() > 1) {
      if (why) {
        *why = "more than one button on screen has " + handler + ":";
        for (const OnScreen& b : found) *why += " " + b.object;
      }
      return std::nullopt;
    }
    if (waited >= patience) break;
    wait(kPoll);
  }
  if (why) *why = "no button with " + handler + " came up within " + seconds(patience) + " s";
  return std::nullopt;
}

// Compares the number of buttons between looks 0.05 s apart. A count of zero never passes as
// settled, so a screen that takes no taps keeps it waiting. After about 6 s it returns anyway,
// without reporting anything.
void Player::settle() {
  // Settled when the same buttons take taps on two looks in a row.
  std::size_t before = buttons().size();
  for (double waited = 0; waited < 6; waited += kPoll) {
    wait(kPoll);
    std::size_t now = buttons().size();
    if (now > 0 && now == before) return;
    before = now;
  }
}

// Going to the background makes the game write its progress; coming back to the foreground lets
// play continue after the check.
StoreSnapshot Player::saved() {
  console("background");
  console("foreground");
  return device_->durable.load();
}

App& Player::app() {
  return device_->app;
}

std::string Player::describe() {
  std::string out = "scene " + scene();
  if (std::string v = view(); !v.empty()) out += ", view " + v;
  if (advertShowing()) out += ", an advert showing";
  out += "; on screen:";
  for (const OnScreen& b : buttons()) {
    out += " " + b.object + "[";
    // Cuts the object name, so "Menu.Open" prints as "Open". For a name without a dot, find gives
    // npos, adding 1 wraps to 0 and the whole name is printed.
    for (std::size_t i = 0; i < b.handlers.size(); ++i)
      out += (i ? "," : "") + b.handlers[i].substr(b.handlers[i].find('.') + 1);
    out += "]";
  }
  return out;
}

// ---- scripts ------------------------------------------------------------------------------

namespace {

struct Verb {
  const char* name;
  int minArgs, maxArgs;
};
// The parser accepts these words and argument counts alone, and run relies on that when it indexes
// the arguments. A new verb needs both an entry here and a branch in run; without the branch it
// would pass as doing nothing, as checkpoint does.
constexpr Verb kVerbs[] = {
    {"tap", 1, 2},        {"slot", 1, 1},  {"back", 0, 0},   {"wait", 1, 1},
    {"view", 1, 1},       {"scene", 1, 1}, {"shown", 1, 1},  {"hidden", 1, 1},
    {"picture", 2, 2},    {"holds", 1, 1}, {"advert", 0, 0}, {"walkthrough", 0, 0},
    {"checkpoint", 1, 1},
};

// The whole word must be used up, so "3x" fails, and so does "0". Text that is no number or is too
// large makes stoi throw, which ends in the same message.
int number(const Step& s, std::size_t i) {
  try {
    std::size_t used = 0;
    int n = std::stoi(s.args[i], &used);
    if (used == s.args[i].size() && n > 0) return n;
  } catch (const std::exception&) {
  }
  throw std::runtime_error("line " + std::to_string(s.line) + ": '" + s.args[i] +
                           "' is not a positive whole number");
}

// Waits up to `patience` s for `ok` to hold.
template <class Test>
bool within(Player& p, double patience, Test ok) {
  // Tests the condition before the first wait and again once the patience is used up, so something
  // that becomes true at the very end still counts.
  for (double waited = 0;; waited += kPoll) {
    if (ok()) return true;
    if (waited >= patience) return false;
    p.wait(kPoll);
  }
}

// Finds the button afresh for each tap, because the previous tap may have moved or replaced it.
// Stops at the first failure and, when several taps were asked for, says which one failed.
std::string tapHandler(Player& p, const std::string& handler, int times = 1) {
  for (int i = 0; i < times; ++i) {
    std::string why;
    std::optional<OnScreen> b = p.await(handler, kButtonPatience, &why);
    if (!b) return why + (times > 1 ? " (tap " + std::to_string(i + 1) + ")" : "");
    if (p.tap(*b).empty()) return "the tap on " + b->object + " was not taken";
  }
  return "";
}

std::string advert(Player& p) {
  // With no advert showing this does nothing and still succeeds.
  if (p.advertShowing()) p.console("ad-close");
  return "";
}

std::string page(int n) {
  char name[32];
  // Pads the number to two digits: page 3 is "walkthrough/page_03".
  std::snprintf(name, sizeof name, "walkthrough/page_%02d", n);
  return name;
}

// Goes through the menu, the advert offer if there is one, and the pages, returning the first
// thing that goes wrong. Success leaves both the walkthrough and the menu closed; a failure leaves
// the screen where it stopped, which perform then describes.
std::string readWalkthrough(Player& p) {
  if (auto e = tapHandler(p, "AAAAMenu_open"); !e.empty()) return e;
  if (auto e = tapHandler(p, "Kouryaku_Check"); !e.empty()) return e;
  // Without an advert to show, the walkthrough opens at once; otherwise the game asks first.
  if (p.await("UserChoseToWatchAd", 0, nullptr)) {
    // Counted when the offer appears, whether or not an advert can then be shown, so this may
    // exceed advertsWatched.
    ++p.walkthroughAsked;
    if (auto e = tapHandler(p, "UserChoseToWatchAd"); !e.empty()) return e;
    // Accepting may bring up no advert, so its absence after 2 s leads to the other branch and is
    // not itself a failure.
    if (within(p, 2, [&] { return p.advertShowing(); })) {
      p.console("ad-finish AdmobReward earned");
      ++p.advertsWatched;
      p.wait(kAfterTap);
    } else if (auto e = tapHandler(p, "Kouryaku_Check"); !e.empty()) {
      return e;  // no advert could be shown: the gate is open, the player asks again
    }
  }
  if (!within(p, 3, [&] { return p.console("shown Kouryaku_Go") == "1"; }))
    return "the walkthrough did not open";
  // Every page of the walkthrough's table, in order, by the next-page button alone.
  for (int n = 1; n <= walkthrough::kPages; ++n) {
    std::string shows = unquote(p.console("picture Kouryaku_Go"));
    if (shows != page(n)) return "walkthrough page " + std::to_string(n) + " shows " + shows;
    if (n < walkthrough::kPages)
      if (auto e = tapHandler(p, "KouryakuPage2"); !e.empty()) return e;
  }
  // A single look is enough, because the tap that reached this page has already waited a quarter
  // of a second.
  if (p.await("KouryakuPage2", 0, nullptr)) return "the last page still offers a next page";
  if (auto e = tapHandler(p, "KouryakuPage1"); !e.empty()) return e;
  // One step back from the last page must show the one before it; with 10 pages that would be
  // "walkthrough/page_09".
  if (unquote(p.console("picture Kouryaku_Go")) != page(walkthrough::kPages - 1))
    return "the page did not turn back";
  if (auto e = tapHandler(p, "Kouryaku_Close"); !e.empty()) return e;
  if (p.console("shown Kouryaku_Go") != "0") return "the walkthrough did not close";
  return tapHandler(p, "AAAAMenu_close");
}

// Expects a step that parseScript has checked, since the arguments are used without looking at
// their count. An empty result means the step went as written.
std::string run(Player& p, const Step& s) {
  const std::string& v = s.verb;
  if (v == "tap") return tapHandler(p, s.args[0], s.args.size() > 1 ? number(s, 1) : 1);
  // Slot 2 becomes a tap on the handler "PushItem2sentaku".
  if (v == "slot") return tapHandler(p, "PushItem" + std::to_string(number(s, 0)) + "sentaku");
  if (v == "back") return tapHandler(p, "PushButtonBack");
  if (v == "wait") {
    std::int64_t micros = 0;
    if (!parseSeconds(s.args[0], micros)) return "'" + s.args[0] + "' is not a number of seconds";
    p.wait(static_cast<double>(micros) / 1e6);
    return "";
  }
  if (v == "view") {
    // view, scene and shown poll because a change of screen takes game time; hidden, picture and
    // holds look once, so a script may need a wait before them.
    if (within(p, 3, [&] { return p.view() == s.args[0]; })) return "";
    return "the room shows " + p.view() + ", not " + s.args[0];
  }
  if (v == "scene") {
    if (within(p, 8, [&] { return p.scene() == s.args[0]; })) return "";
    return "the scene is " + p.scene() + ", not " + s.args[0];
  }
  if (v == "shown") {
    if (within(p, 3, [&] { return p.console("shown " + s.args[0]) == "1"; })) return "";
    return s.args[0] + " is not on screen";
  }
  if (v == "hidden")
    return p.console("shown " + s.args[0]) == "0" ? "" : s.args[0] + " is on screen";
  if (v == "picture") {
    std::string shows = unquote(p.console("picture " + s.args[0]));
    return shows == s.args[1] ? "" : s.args[0] + " shows " + shows + ", not " + s.args[1];
  }
  if (v == "holds") {
    // Item 3 is read from the field haveItem3, and the answer is compared as text.
    std::string have = p.console("get ItemManager haveItem" + std::to_string(number(s, 0)));
    return have == "1" ? "" : "the bar does not hold item " + s.args[0];
  }
  if (v == "advert") return advert(p);
  if (v == "walkthrough") return readWalkthrough(p);
  return "";  // checkpoint
}

}  // namespace

// Checks words, counts and numbers for the whole script before any step is played, so a typing
// mistake on the last line shows up at once.
std::vector<Step> parseScript(const std::string& text) {
  std::vector<Step> steps;
  std::istringstream lines(text);
  std::string line;
  // The count rises for blank and comment lines too, so the numbers in messages match the script
  // as written.
  for (int lineNo = 1; std::getline(lines, line); ++lineNo) {
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    Step s;
    s.line = lineNo;
    if (!(words >> s.verb)) continue;
    for (std::string w; words >> w;) s.args.push_back(w);
    const Verb* verb = nullptr;
    for (const Verb& k : kVerbs)
      if (s.verb == k.name) verb = &k;
    if (!verb)
      throw std::runtime_error("line " + std::to_string(lineNo) + ": unknown step '" + s.verb +
                               "'");
    int n = static_cast<int>(s.args.size());
    if (n < verb->minArgs || n > verb->maxArgs)
      throw std::runtime_error("line " + std::to_string(lineNo) + ": '" + s.verb + "' takes " +
                               std::to_string(verb->minArgs) + " to " +
                               std::to_string(verb->maxArgs) + " words");
    // Safe from an empty line, as a verb was read above; leading and trailing blanks go, and the
    // comment was cut earlier.
    s.text = line.substr(line.find_first_not_of(" \t"));
    while (!s.text.empty() && (s.text.back() == ' ' || s.text.back() == '\t')) s.text.pop_back();
    // The result is dropped: the call is made for the exception it throws on a bad number.
    if (s.verb == "tap" && n == 2) number(s, 1);
    if (s.verb == "slot" || s.verb == "holds") number(s, 0);
    std::int64_t micros = 0;
    if (s.verb == "wait" && !parseSeconds(s.args[0], micros))
      throw std::runtime_error("line " + std::to_string(lineNo) + ": '" + s.args[0] +
                               "' is not a number of seconds");
    steps.push_back(std::move(s));
  }
  return steps;
}

// Exceptions from the console or from a tap under an advert become failure text like any other, so
// the caller has one kind of result to check for a step.
std::string perform(Player& player, const Step& step) {
  std::string failed;
  try {
    failed = run(player, step);
  } catch (const std::exception& e) {
    failed = e.what();
  }
  if (failed.empty()) return "";
  return "line " + std::to_string(step.line) + " '" + step.text + "': " + failed + "\n  (" +
         player.describe() + ")";
}

// Runs the same steps a script would, so failures read alike, with line numbers counted within
// this short text. The advert is closed before returning because tap refuses to work under one,
// and settle then gives the screen time to offer its buttons.
std::string enterRoom(Player& player, bool newGame) {
  for (const Step& s : parseScript(std::string(newGame ? "tap PushNewGame" : "tap PushLoadGame") +
                                   "\nscene GameScene\nadvert\nview USIRO"))
    if (std::string e = perform(player, s); !e.empty()) return e;
  player.settle();
  return "";
}

}  // namespace er::test
