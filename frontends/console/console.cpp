/*
 * Runs one console command per line and answers in text, driving the game through app_ and rt().
 * execute trims the line, looks its first word up in kCommands and calls that member with what is
 * left of the line. The command reads its arguments off `rest`, acts and returns its answer; a
 * CommandError thrown on the way becomes the answer instead. Unless the command quits, a pending
 * load is applied before execute returns, so it does not wait for the next line.
 */
#include "frontends/console/console.hpp"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/json_text.hpp"
#include "engine/scene_object.hpp"
#include "frontends/console/command_words.hpp"

namespace er {

using namespace console;

// Every command by its name, in the order the console's documentation lists them.
const Console::Entry Console::kCommands[] = {
    {"scene", &Console::scene},
    {"wait", &Console::wait},
    {"frames", &Console::frames},
    {"call", &Console::call},
    {"press", &Console::press},
    {"tap", &Console::tap},
    {"buttons", &Console::buttons},
    {"key", &Console::key},
    {"describe", &Console::describe},
    {"focus", &Console::focus},
    {"captions", &Console::captions},
    {"get", &Console::get},
    {"set", &Console::set},
    {"active", &Console::active},
    {"shown", &Console::shown},
    {"pos", &Console::pos},
    {"picture", &Console::picture},
    {"alpha", &Console::alpha},
    {"store", &Console::store},
    {"store-keys", &Console::storeKeys},
    {"store-set", &Console::storeSet},
    {"store-status", &Console::storeStatus},
    {"progress-code", &Console::progressCode},
    {"load-progress", &Console::loadProgress},
    {"sounds", &Console::sounds},
    {"music", &Console::music},
    {"log", &Console::log},
    {"urls", &Console::urls},
    {"ads", &Console::ads},
    {"ad-network", &Console::adNetwork},
    {"ad-finish", &Console::adFinish},
    {"ad-close", &Console::adClose},
    {"background", &Console::background},
    {"foreground", &Console::foreground},
    {"relaunch", &Console::relaunch},
    {"crash", &Console::crash},
    {"shot", &Console::shot},
    {"quit", &Console::quit},
    {"hint", &Console::hint},
};

// Cuts the time into steps of frame_ and a shorter last one: with frame_ at 20,000, a wait of
// 50,000 runs as 20,000, 20,000 and 10,000. frame_ must be above 0, or the loop would not end.
// Zero micros runs no frame.
void Console::advance(std::int64_t micros) {
  while (micros > 0) {
    std::int64_t step = std::min(frame_, micros);
    app_.frame(step);
    micros -= step;
  }
}

Console::Result Console::execute(const std::string& raw) {
  Result r;
  std::string line = trim(raw);
  // Blank lines and # comments return before `answered` is set, so a script may hold both.
  if (line.empty() || line[0] == '#') return r;
  r.answered = true;
  std::string rest = line;
  std::string name = word(rest);
  // Commands return only their answer text, so the wish to quit travels in this member. Clearing
  // it here keeps an earlier line from making this one quit.
  quit_ = false;
  try {
    const Entry* end = std::end(kCommands);
    const Entry* e =
        std::find_if(std::begin(kCommands), end, [&](const Entry& c) { return name == c.name; });
    if (e == end) fail("unknown command '" + name + "'");
    r.answer = (this->*e->run)(rest);
  } catch (const CommandError& e) {
    r.answer = "error: " + oneLine(e.message);
    r.error = true;
  }
  r.quit = quit_;
  // Reached after a failed command too, as the catch above only fills in the result.
  if (!r.quit) rt().applyPendingLoad();
  return r;
}

// The reference needs no null check by the caller, since fail throws for an unknown name.
SceneObject& Console::object(const std::string& name) {
  SceneObject* o = rt().find(name);
  if (!o) fail("no object named '" + name + "'");
  return *o;
}

std::string Console::scene(std::string& rest) {
  noMore(rest);
  return jsonString(rt().sceneName());
}

std::string Console::wait(std::string& rest) {
  std::string s = need(rest, "SECONDS");
  // Surplus words are checked before the number, so "wait x y" complains about y and not about x.
  noMore(rest);
  std::int64_t micros = 0;
  if (!parseSeconds(s, micros))
    fail("SECONDS must be a plain decimal like 5 or 0.26, not '" + s + "'");
  if (micros > kLongestWait)
    fail("SECONDS must be at most " + std::to_string(kLongestWait / 1'000'000) +
         " (a day of game time), not " + s);
  advance(micros);
  return "ok";
}

std::string Console::frames(std::string& rest) {
  std::int64_t n = parseInt(need(rest, "N"), "N", 0, 100'000'000);
  noMore(rest);
  // Each step is a full frame_, whereas wait may end on a shorter one. An N of 0 answers ok
  // without running a frame.
  for (std::int64_t i = 0; i < n; ++i) app_.frame(frame_);
  return "ok";
}

std::string Console::call(std::string& rest) {
  SceneObject& o = object(need(rest, "OBJECT"));
  std::string handler = need(rest, "HANDLER");
  noMore(rest);
  // handlerOn gives a component and the index of the handler on it; the call then goes straight to
  // that component, with no tap or button binding in between.
  auto [c, index] = rt().handlerOn(o, handler);
  if (!c) fail("no component on '" + o.name + "' has a handler '" + handler + "'");
  c->invokeHandler(index);
  return "ok";
}

std::string Console::press(std::string& rest) {
  SceneObject& o = object(need(rest, "OBJECT"));
  noMore(rest);
  // press hands back a reason when it refuses, which becomes the error message, and nothing when
  // it went through.
  if (auto why = rt().press(o)) fail(*why);
  return "ok";
}

std::string Console::tap(std::string& rest) {
  // X must be taken before Y in a statement of its own, since each need removes a word from
  // `rest`.
  float x = parseFloat(need(rest, "X"), "X");
  float y = parseFloat(need(rest, "Y"), "Y");
  noMore(rest);
  return objectName(app_.tap({x, y}).button);
}

std::string Console::key(std::string& rest) {
  const std::string name = need(rest, "KEY");
  noMore(rest);
  std::optional<Key> k = parseKey(name);
  if (!k)
    fail("unknown key " + jsonString(name) +
         " (Tab, Shift+Tab, Left, Right, Up, Down, Enter, Space, Escape, Backspace, 0 … 9)");
  InputResult r = app_.key(*k);
  // Enter and Space tap the focused button, and answer as a tap does.
  if (*k == Key::Enter || *k == Key::Space) return objectName(r.button);
  return "ok";
}

std::string Console::buttons(std::string& rest) {
  noMore(rest);
  std::string out = "[";
  bool first = true;
  for (const ReachableButton& b : app_.reachableButtons()) {
    if (!first) out += ',';
    first = false;
    out += "{\"object\":" + jsonString(b.object->name) + ",\"rect\":[" + shortestFloat(b.rect.x) +
           "," + shortestFloat(b.rect.y) + "," + shortestFloat(b.rect.w) + "," +
           shortestFloat(b.rect.h) + "],\"handlers\":[";
    // Lists the handlers in binding order, the order click runs them in, as "Object.Handler". Each
    // binding must have its target set and a handler index valid for the target's type, as neither
    // is checked here.
    for (std::size_t i = 0; i < b.object->button->onClick.size(); ++i) {
      const Button::Binding& h = b.object->button->onClick[i];
      if (i) out += ',';
      out += jsonString(h.target->gameObject().name + "." +
                        h.target->type().handlers[static_cast<std::size_t>(h.handler)].name);
    }
    out += "]}";
  }
  return out + "]";
}

namespace {
std::string rectJson(const ScreenRect& r) {
  return "[" + shortestFloat(r.x) + "," + shortestFloat(r.y) + "," + shortestFloat(r.w) + "," +
         shortestFloat(r.h) + "]";
}

std::string buttonJson(const ScreenDescription::Button& b) {
  return "{\"object\":" + jsonString(b.object) + ",\"name\":" + jsonString(b.name) +
         ",\"rect\":" + rectJson(b.rect) + "}";
}
}  // namespace

std::string Console::describe(std::string& rest) {
  noMore(rest);
  // One description is kept for the whole answer, so that the view, the text and the buttons
  // belong to the same moment.
  const ScreenDescription d = app_.describe();
  std::string out = "{\"view\":" + jsonString(d.view) +
                    ",\"description\":" + jsonString(d.description) + ",\"buttons\":[";
  for (std::size_t i = 0; i < d.buttons.size(); ++i)
    out += (i ? "," : "") + buttonJson(d.buttons[i]);
  return out + "]}";
}

std::string Console::focus(std::string& rest) {
  noMore(rest);
  std::optional<ScreenDescription::Button> b = app_.focused();
  // A bare null means that nothing is focused. A focused button is given without its rectangle,
  // unlike in describe.
  if (!b) return "null";
  return "{\"object\":" + jsonString(b->object) + ",\"name\":" + jsonString(b->name) + "}";
}

std::string Console::captions(std::string& rest) {
  noMore(rest);
  std::string out = "[";
  // The loop has no index to test, so this flag decides on the comma; with no captions the answer
  // is [].
  bool first = true;
  for (const std::string& c : app_.takeCaptions()) {
    out += (first ? "" : ",") + jsonString(c);
    first = false;
  }
  return out + "]";
}

}  // namespace er
