/*
 * Turns one line of text into an action on the app and one line of answer. execute trims the line,
 * splits off the command word and hands the rest to dispatch, whose matching branch takes its
 * arguments off the front one after another before it reads or changes anything. A bad argument or
 * a refused action is thrown as a CommandError and becomes an "error: " answer in execute. Unless
 * the command was quit, execute then applies a pending load before it returns, so the next line
 * meets the new state.
 */
#include "app/console/console.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/json_text.hpp"
#include "platform/scene_object.hpp"

namespace er {

namespace {

// execute catches this type alone, so an exception of another kind, from the JSON library for
// example, would pass through it. Code below therefore checks a value's type before converting it.
struct CommandError {
  std::string message;
};

// Being noreturn, it can end a branch or lambda that has to return a value.
[[noreturn]] void fail(std::string message) {
  throw CommandError{std::move(message)};
}

// Splits off the first whitespace-separated word of `rest`.
std::string word(std::string& rest) {
  // The blanks after the word stay in `rest` and are skipped by the next call: "get Door count"
  // gives "get" and leaves " Door count".
  std::size_t b = rest.find_first_not_of(" \t");
  if (b == std::string::npos) {
    rest.clear();
    return {};
  }
  std::size_t e = rest.find_first_of(" \t", b);
  std::string w = rest.substr(b, e == std::string::npos ? std::string::npos : e - b);
  rest = e == std::string::npos ? std::string() : rest.substr(e);
  return w;
}

// Strips "\r" as well, which word does not treat as a separator, so a line ending in CR LF leaves
// no stray character on its last argument.
std::string trim(const std::string& s) {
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

// Branches call this before they act, so a line with a word too many is refused with nothing
// changed.
void noMore(const std::string& rest) {
  if (!trim(rest).empty()) fail("unexpected '" + trim(rest) + "'");
}

float parseFloat(const std::string& s, const char* what) {
  float v = 0;
  auto res = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars stops at the first character it cannot use, so the end pointer is checked too:
  // "12px" would otherwise read as 12. It also accepts "inf" and "nan", which isfinite refuses.
  if (res.ec != std::errc() || res.ptr != s.data() + s.size() || !std::isfinite(v))
    fail(std::string(what) + " must be a number, not '" + s + "'");
  return v;
}

// Both bounds are allowed values. Callers that narrow the result pass bounds that fit the smaller
// type, which keeps their casts lossless.
std::int64_t parseInt(const std::string& s, const char* what, std::int64_t lo, std::int64_t hi) {
  std::int64_t v = 0;
  auto res = std::from_chars(s.data(), s.data() + s.size(), v);
  if (res.ec != std::errc() || res.ptr != s.data() + s.size() || v < lo || v > hi)
    fail(std::string(what) + " must be a whole number from " + std::to_string(lo) + " to " +
         std::to_string(hi) + ", not '" + s + "'");
  return v;
}

// A VALUE that must be a 32-bit integer (a huge unsigned one must not wrap round).
std::int32_t int32Value(const nlohmann::json& j) {
  // The JSON library keeps a non-negative whole number as unsigned and a negative one as signed,
  // so each has its own check. Read as signed straight away, 18446744073709551615 would become -1
  // and pass. 2.0 counts as a float and is refused.
  bool fits = false;
  if (j.is_number_unsigned()) {
    fits = j.get<std::uint64_t>() <= INT32_MAX;
  } else if (j.is_number_integer()) {
    std::int64_t n = j.get<std::int64_t>();
    fits = n >= INT32_MIN && n <= INT32_MAX;
  }
  if (!fits) fail("VALUE must be a 32-bit integer");
  return j.get<std::int32_t>();
}

// An error message quotes what was typed; control characters in it are written as escapes
// so that the answer stays one line for any reader.
std::string oneLine(const std::string& message) {
  std::string out;
  // Unsigned, so that bytes from 0x80 up (UTF-8 text) pass unchanged instead of comparing as
  // negative. A tab becomes the four characters \x09.
  for (unsigned char c : message) {
    if (c >= 0x20 && c != 0x7f) {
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
  return o ? jsonString(o->name) : "null";
}

// `each` must return finished JSON text, quotes included, since it goes in as it is. Entries 1 and
// 2 give [1,2]; an empty list gives [].
template <class T, class F>
std::string jsonList(const std::vector<T>& list, F&& each) {
  std::string out = "[";
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i) out += ',';
    out += each(list[i]);
  }
  return out + "]";
}

std::string stringList(const std::vector<std::string>& list) {
  return jsonList(list, [](const std::string& s) { return jsonString(s); });
}

}  // namespace

// Digits on both sides of the point are counted together, so "5." and ".5" are accepted and "." is
// not. `micros` is written on success alone.
bool parseSeconds(const std::string& text, std::int64_t& micros) {
  if (text.empty()) return false;
  std::int64_t whole = 0, frac = 0;
  std::size_t i = 0;
  int digits = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i, ++digits) {
    // Tested before the next digit goes in, so `whole` can reach 10'000'000'009 at most; times a
    // million that is about 1e16, well inside 64 bits.
    if (whole > 1'000'000'000) return false;
    whole = whole * 10 + (text[i] - '0');
  }
  int fracDigits = 0;
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
      // Digits past the sixth are dropped, not rounded: "0.1234569" gives 123456 microseconds.
      if (fracDigits < 6) frac = frac * 10 + (text[i] - '0');
      ++fracDigits;
      ++digits;
    }
  }
  if (i != text.size() || digits == 0) return false;
  // Scales the fraction to six digits: "0.26" has frac 26 from two digits, so four rounds make it
  // 260000.
  for (int d = std::min(fracDigits, 6); d < 6; ++d) frac *= 10;
  micros = whole * 1'000'000 + frac;
  return true;
}

// With a frame of 16667, 40000 microseconds run as 16667, 16667 and 6666. Zero or less runs no
// frame. frame_ must be positive, or `micros` would never be used up.
void Console::advance(std::int64_t micros) {
  while (micros > 0) {
    std::int64_t step = std::min(frame_, micros);
    rt().frame(step);
    micros -= step;
  }
}

Console::Result Console::execute(const std::string& raw) {
  Result r;
  std::string line = trim(raw);
  if (line.empty() || line[0] == '#') return r;
  r.answered = true;
  std::string rest = line;
  std::string command = word(rest);
  try {
    r.answer = dispatch(command, rest, r.quit);
  } catch (const CommandError& e) {
    r.answer = "error: " + oneLine(e.message);
    r.error = true;
  }
  // Done after a failed command too, but not after a blank line or comment, which returned above.
  if (!r.quit) rt().applyPendingLoad();
  return r;
}

std::string Console::dispatch(const std::string& cmd, const std::string& args, bool& quit) {
  std::string rest = args;
  // A missing object ends in fail, so branches can use the returned reference without a null
  // check.
  auto object = [&](const std::string& name) -> SceneObject& {
    SceneObject* o = rt().find(name);
    if (!o) fail("no object named '" + name + "'");
    return *o;
  };
  auto image = [&](SceneObject& o) -> Image& {
    if (!o.image) fail("object '" + o.name + "' has no image");
    return *o.image;
  };
  auto restart = [&](bool crashed) {
    std::vector<std::string> errors;
    bool ok = crashed ? app_.crash(errors) : app_.relaunch(errors);
    if (!ok) fail("the app could not start again: " + (errors.empty() ? "" : errors.front()));
  };

  if (cmd == "scene") {
    noMore(rest);
    return jsonString(rt().sceneName());
  }
  if (cmd == "wait") {
    std::string s = need(rest, "SECONDS");
    noMore(rest);
    std::int64_t micros = 0;
    if (!parseSeconds(s, micros))
      fail("SECONDS must be a plain decimal like 5 or 0.26, not '" + s + "'");
    advance(micros);
    return "ok";
  }
  if (cmd == "frames") {
    std::int64_t n = parseInt(need(rest, "N"), "N", 0, 100'000'000);
    noMore(rest);
    // These are whole frames, unlike those of `wait`, whose last one may be cut short.
    for (std::int64_t i = 0; i < n; ++i) rt().frame(frame_);
    return "ok";
  }
  if (cmd == "call") {
    SceneObject& o = object(need(rest, "OBJECT"));
    std::string handler = need(rest, "HANDLER");
    noMore(rest);
    auto [c, index] = rt().handlerOn(o, handler);
    if (!c) fail("no component on '" + o.name + "' has a handler '" + handler + "'");
    c->invokeHandler(index);
    return "ok";
  }
  if (cmd == "press") {
    SceneObject& o = object(need(rest, "OBJECT"));
    noMore(rest);
    if (auto why = rt().press(o)) fail(*why);
    return "ok";
  }
  if (cmd == "tap") {
    float x = parseFloat(need(rest, "X"), "X");
    float y = parseFloat(need(rest, "Y"), "Y");
    noMore(rest);
    // The name is taken before the tap: a tap that leaves the scene takes its objects along.
    bool accepted = false;
    const SceneObject* owner = rt().hit({x, y}, &accepted);
    std::string name = objectName(accepted ? owner : nullptr);
    return rt().tap({x, y}) ? name : "null";
  }
  if (cmd == "buttons") {
    noMore(rest);
    std::string out = "[";
    bool first = true;
    for (const ReachableButton& b : rt().reachableButtons()) {
      if (!first) out += ',';
      first = false;
      // One entry looks like {"object":"Door","rect":[10,20,30,40],"handlers":["Room.Open"]}: the
      // rect is x, y, width, height, and a handler is named after the object its target component
      // sits on.
      out += "{\"object\":" + jsonString(b.object->name) + ",\"rect\":[" + shortestFloat(b.rect.x) +
             "," + shortestFloat(b.rect.y) + "," + shortestFloat(b.rect.w) + "," +
             shortestFloat(b.rect.h) + "],\"handlers\":[";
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
  if (cmd == "get" || cmd == "set") {
    SceneObject& o = object(need(rest, "OBJECT"));
    std::string field = need(rest, "FIELD");
    int element = -1;
    std::string base = field;
    // Splits "items[2]" into the base "items" and element 2: the bracket is at index 5 of 8
    // characters, so 8 - 5 - 2 = 1 character lies between the brackets. Without brackets `element`
    // stays -1, meaning the whole field.
    if (auto lb = field.find('['); lb != std::string::npos) {
      if (field.back() != ']') fail("FIELD[I] needs a closing ]");
      base = field.substr(0, lb);
      element = static_cast<int>(
          parseInt(field.substr(lb + 1, field.size() - lb - 2), "I", 0, 1'000'000));
    }
    Component* c = rt().componentWithField(o, base);
    if (!c) fail("no component on '" + o.name + "' has a field '" + base + "'");
    const FieldInfo& f = *c->type().field(base);
    // The address is untyped and f.kind says what lies there. Each cast below must name the exact
    // type that belongs to its kind, because nothing checks it.
    void* addr = f.address(*c, f.arg);
    if (cmd == "get") {
      noMore(rest);
      auto pictureId = [](const Picture* p) { return p ? jsonString(p->id) : std::string("null"); };
      if (element >= 0) {
        auto at = [&](const auto& list) {
          if (static_cast<std::size_t>(element) >= list.size())
            fail(base + " has " + std::to_string(list.size()) + " entries");
          return list[static_cast<std::size_t>(element)];
        };
        switch (f.kind) {
          case FieldKind::IntList:
            return std::to_string(at(*static_cast<std::vector<std::int32_t>*>(addr)));
          case FieldKind::ObjectList:
            return objectName(at(*static_cast<std::vector<SceneObject*>*>(addr)));
          case FieldKind::PictureList:
            return pictureId(at(*static_cast<std::vector<const Picture*>*>(addr)));
          default:
            fail(base + " is not a list");
        }
      }
      switch (f.kind) {
        case FieldKind::Int:
          return std::to_string(*static_cast<std::int32_t*>(addr));
        case FieldKind::Float:
          return shortestFloat(*static_cast<float*>(addr));
        case FieldKind::Text:
          return jsonString(*static_cast<std::string*>(addr));
        case FieldKind::IntList:
          return jsonList(*static_cast<std::vector<std::int32_t>*>(addr),
                          [](std::int32_t v) { return std::to_string(v); });
        case FieldKind::Object:
          return objectName(*static_cast<SceneObject**>(addr));
        case FieldKind::ObjectList:
          return jsonList(*static_cast<std::vector<SceneObject*>*>(addr), objectName);
        case FieldKind::Picture:
          return pictureId(*static_cast<const Picture**>(addr));
        case FieldKind::PictureList:
          return jsonList(*static_cast<std::vector<const Picture*>*>(addr), pictureId);
        case FieldKind::Clip: {
          const Clip* clip = *static_cast<const Clip**>(addr);
          return clip ? jsonString(clip->id) : "null";
        }
        case FieldKind::Button: {
          const Button* b = *static_cast<Button**>(addr);
          return objectName(b ? rt().buttonObject(*b) : nullptr);
        }
      }
      return "null";
    }
    // The value is the whole rest of the line rather than one word, so a JSON string may contain
    // spaces.
    std::string value = trim(rest);
    if (value.empty()) fail("missing VALUE");
    // The last argument turns exceptions off: bad JSON comes back as a discarded value and can be
    // answered as an ordinary error.
    auto j = nlohmann::json::parse(value, nullptr, false);
    if (j.is_discarded()) fail("VALUE must be an integer or a JSON string, not '" + value + "'");
    if (element >= 0) {
      if (f.kind != FieldKind::IntList) fail(base + " is not an integer list");
      auto& list = *static_cast<std::vector<std::int32_t>*>(addr);
      if (static_cast<std::size_t>(element) >= list.size())
        fail(base + " has " + std::to_string(list.size()) + " entries");
      list[static_cast<std::size_t>(element)] = int32Value(j);
      return "ok";
    }
    if (f.kind == FieldKind::Int) {
      *static_cast<std::int32_t*>(addr) = int32Value(j);
      return "ok";
    }
    if (f.kind == FieldKind::Text) {
      if (!j.is_string()) fail("VALUE must be a JSON string like \"USIRO\"");
      *static_cast<std::string*>(addr) = j.get<std::string>();
      return "ok";
    }
    if (f.kind == FieldKind::Float) {
      // Compared as a double first, because converting a value beyond float's range, such as 1e39,
      // is undefined.
      if (!j.is_number() || std::fabs(j.get<double>()) > std::numeric_limits<float>::max())
        fail("VALUE must be a number a float can hold");
      *static_cast<float*>(addr) = j.get<float>();
      return "ok";
    }
    fail(base + " is a " + std::string(fieldKindName(f.kind)) +
         "; only integer and text fields can be set");
  }
  if (cmd == "active" || cmd == "shown") {
    SceneObject& o = object(need(rest, "OBJECT"));
    noMore(rest);
    return (cmd == "active" ? o.activeSelf : o.shown()) ? "1" : "0";
  }
  if (cmd == "pos") {
    SceneObject& o = object(need(rest, "OBJECT"));
    noMore(rest);
    return shortestFloat(o.localPosition.x) + " " + shortestFloat(o.localPosition.y) + " " +
           shortestFloat(o.localPosition.z);
  }
  if (cmd == "picture") {
    SceneObject& o = object(need(rest, "OBJECT"));
    noMore(rest);
    const Picture* p = image(o).picture;
    return p ? jsonString(p->id) : "null";
  }
  if (cmd == "alpha") {
    SceneObject& o = object(need(rest, "OBJECT"));
    noMore(rest);
    return shortestFloat(image(o).color.a);
  }
  if (cmd == "store") {
    std::string key = need(rest, "KEY");
    noMore(rest);
    auto v = app_.store().get(key);
    // "absent" cannot be mistaken for a number, so a key that holds 0 reads differently from one
    // that is not there.
    return v ? std::to_string(*v) : "absent";
  }
  if (cmd == "store-keys") {
    noMore(rest);
    return stringList(app_.store().keys());
  }
  if (cmd == "store-set") {
    std::string key = need(rest, "KEY");
    // The game's keys are plain names: every durable store keeps them as they are, and
    // `store-keys` can quote them as JSON.
    for (unsigned char c : key)
      if (c < 0x21 || c > 0x7e) fail("KEY must be printable ASCII, not '" + key + "'");
    auto v = parseInt(need(rest, "VALUE"), "VALUE", INT32_MIN, INT32_MAX);
    noMore(rest);
    app_.store().write(key, static_cast<std::int32_t>(v));
    return "ok";
  }
  if (cmd == "sounds") {
    noMore(rest);
    return stringList(app_.sounds().takePlayed());
  }
  if (cmd == "music") {
    noMore(rest);
    return rt().music() ? "1" : "0";
  }
  if (cmd == "log") {
    noMore(rest);
    return stringList(app_.log().take());
  }
  if (cmd == "urls") {
    noMore(rest);
    return stringList(app_.urls().take());
  }
  if (cmd == "ads") {
    noMore(rest);
    return app_.ads().stateJson();
  }
  if (cmd == "ad-network") {
    std::string mode = need(rest, "MODE");
    noMore(rest);
    if (mode == "fill")
      app_.ads().setFill(AdFill::Fill);
    else if (mode == "nofill")
      app_.ads().setFill(AdFill::NoFill);
    else if (mode == "noshow")
      app_.ads().setFill(AdFill::NoShow);
    else
      fail("MODE must be fill, nofill or noshow");
    return "ok";
  }
  if (cmd == "ad-finish") {
    SceneObject& o = object(need(rest, "OBJECT"));
    std::string how = need(rest, "earned|skipped");
    noMore(rest);
    if (how != "earned" && how != "skipped") fail("say earned or skipped");
    // The advert is looked up by the object's name. A null handle and a finishRewarded that
    // returns false give the same error.
    AdNetwork::Handle h = app_.ads().showingRewardedOf(o.name);
    if (!h || !app_.ads().finishRewarded(h, how == "earned"))
      fail("'" + o.name + "' shows no rewarded advert");
    return "ok";
  }
  if (cmd == "ad-close") {
    noMore(rest);
    if (!app_.ads().closeInterstitial()) fail("no interstitial advert is showing");
    return "ok";
  }
  if (cmd == "background") {
    noMore(rest);
    app_.background();
    return "ok";
  }
  if (cmd == "foreground") {
    noMore(rest);
    return "ok";
  }
  if (cmd == "relaunch") {
    noMore(rest);
    restart(false);
    return "ok";
  }
  if (cmd == "crash") {
    noMore(rest);
    restart(true);
    return "ok";
  }
  if (cmd == "shot") {
    // The path is the whole rest of the line, so it may contain spaces.
    std::string path = trim(rest);
    if (path.empty()) fail("missing PATH");
    // Calling an empty std::function throws std::bad_function_call, which execute would not catch.
    if (!shot_) fail("this build has no renderer");
    std::string why;
    if (!shot_(app_, path, why)) fail(why);
    return "ok";
  }
  if (cmd == "quit") {
    noMore(rest);
    // This is the `quit` of execute's result; the answer stays empty although `answered` is true.
    quit = true;
    return {};
  }
  fail("unknown command '" + cmd + "'");
}

}  // namespace er
