// The console's commands that read and write what the game holds: the components' fields by
// their documented names, and the scene objects' state.

#include <cmath>
#include <limits>

#include "engine/json_text.hpp"
#include "engine/scene_object.hpp"
#include "frontends/console/command_words.hpp"
#include "frontends/console/console.hpp"

namespace er {

using namespace console;

namespace {

// A field named on the command line: `FIELD` or `FIELD[I]`, found on a component of the
// object.
struct FieldRef {
  std::string base;
  int element = -1;
  const FieldInfo* info = nullptr;
  // Points into the component itself, so writing through it changes the game at once. It is good
  // only while that component lives, which is why a FieldRef is used within one command and not
  // kept.
  void* address = nullptr;
};

// Splits off an index if there is one, then looks the bare name up on the object's components. The
// index is only parsed here; whether the field is a list, and long enough, is left to the caller
// and `entry`.
FieldRef findField(Runtime& rt, SceneObject& o, const std::string& field) {
  FieldRef ref;
  ref.base = field;
  if (auto lb = field.find('['); lb != std::string::npos) {
    if (field.back() != ']') fail("FIELD[I] needs a closing ]");
    ref.base = field.substr(0, lb);
    // For `bag[12]` the bracket is at 3 and the size is 7, so the two characters from 4 on, "12",
    // are parsed. The check for the closing bracket above also guarantees size >= lb + 2, so the
    // length cannot wrap below zero.
    ref.element =
        static_cast<int>(parseInt(field.substr(lb + 1, field.size() - lb - 2), "I", 0, 1'000'000));
  }
  Component* c = rt.componentWithField(o, ref.base);
  if (!c) fail("no component on '" + o.name + "' has a field '" + ref.base + "'");
  // Not tested for null: the component was picked because it has a field of this name.
  ref.info = c->type().field(ref.base);
  ref.address = ref.info->address(*c, ref.info->arg);
  return ref;
}

// No picture answers a bare null, which cannot be confused with a picture whose id is the quoted
// text "null".
std::string pictureId(const Picture* p) {
  return p ? jsonString(p->id) : std::string("null");
}

// The cast is unchecked: T must be the exact type that `info->kind` stands for, so callers look at
// the kind before they pick T.
template <class T>
T& as(const FieldRef& ref) {
  return *static_cast<T*>(ref.address);
}

// Entry I of a list field, checked against the list's length.
template <class T>
T& entry(const FieldRef& ref) {
  auto& list = as<std::vector<T>>(ref);
  // The last valid index is one below the size: entry 3 of a list of three fails and reports "has
  // 3 entries".
  if (static_cast<std::size_t>(ref.element) >= list.size())
    fail(ref.base + " has " + std::to_string(list.size()) + " entries");
  return list[static_cast<std::size_t>(ref.element)];
}

}  // namespace

std::string Console::get(std::string& rest) {
  SceneObject& o = object(need(rest, "OBJECT"));
  FieldRef f = findField(rt(), o, need(rest, "FIELD"));
  noMore(rest);
  // With an index one entry is answered, and a field that is not a list is refused. Without one,
  // the switch below answers the field whole, lists as JSON arrays.
  if (f.element >= 0) {
    switch (f.info->kind) {
      case FieldKind::IntList:
        return std::to_string(entry<std::int32_t>(f));
      case FieldKind::ObjectList:
        return objectName(entry<SceneObject*>(f));
      case FieldKind::PictureList:
        return pictureId(entry<const Picture*>(f));
      case FieldKind::TextList:
        return jsonString(entry<std::string>(f));
      default:
        fail(f.base + " is not a list");
    }
  }
  switch (f.info->kind) {
    case FieldKind::Int:
      return std::to_string(as<std::int32_t>(f));
    case FieldKind::Float:
      return shortestFloat(as<float>(f));
    case FieldKind::Text:
      return jsonString(as<std::string>(f));
    case FieldKind::TextList:
      return jsonList(as<std::vector<std::string>>(f),
                      [](const std::string& v) { return jsonString(v); });
    case FieldKind::IntList:
      return jsonList(as<std::vector<std::int32_t>>(f),
                      [](std::int32_t v) { return std::to_string(v); });
    case FieldKind::Object:
      return objectName(as<SceneObject*>(f));
    case FieldKind::ObjectList:
      return jsonList(as<std::vector<SceneObject*>>(f), objectName);
    case FieldKind::Picture:
      return pictureId(as<const Picture*>(f));
    case FieldKind::PictureList:
      return jsonList(as<std::vector<const Picture*>>(f), pictureId);
    case FieldKind::Clip: {
      const Clip* clip = as<const Clip*>(f);
      return clip ? jsonString(clip->id) : "null";
    }
    // The field points at a Button, which is answered by the name of the scene object the runtime
    // finds for it.
    case FieldKind::Button: {
      const Button* b = as<Button*>(f);
      return objectName(b ? rt().buttonObject(*b) : nullptr);
    }
  }
  return "null";
}

std::string Console::set(std::string& rest) {
  SceneObject& o = object(need(rest, "OBJECT"));
  FieldRef f = findField(rt(), o, need(rest, "FIELD"));
  // The value is the rest of the line, so a JSON string may contain spaces.
  std::string value = trim(rest);
  if (value.empty()) fail("missing VALUE");
  // The `false` turns parse exceptions off: malformed text comes back as a discarded value, which
  // the next line turns into a command error.
  auto j = nlohmann::json::parse(value, nullptr, false);
  if (j.is_discarded()) fail("VALUE must be an integer or a JSON string, not '" + value + "'");
  if (f.element >= 0) {
    // Narrower than `get`: of the four list kinds that can be read by index, only integer lists
    // can be written.
    if (f.info->kind != FieldKind::IntList) fail(f.base + " is not an integer list");
    // Both the value and the index are checked before anything is assigned, so a failure on either
    // leaves the list untouched.
    entry<std::int32_t>(f) = int32Value(j);
    return "ok";
  }
  switch (f.info->kind) {
    case FieldKind::Int:
      as<std::int32_t>(f) = int32Value(j);
      return "ok";
    case FieldKind::Text:
      if (!j.is_string()) fail("VALUE must be a JSON string like \"USIRO\"");
      as<std::string>(f) = j.get<std::string>();
      return "ok";
    case FieldKind::Float:
      // The type is tested first because `get<double>` throws on a string. The size is compared as
      // a double, since converting a number beyond float's range would be undefined: 1e38 passes,
      // 1e39 is refused.
      if (!j.is_number() || std::fabs(j.get<double>()) > std::numeric_limits<float>::max())
        fail("VALUE must be a number a float can hold");
      as<float>(f) = j.get<float>();
      return "ok";
    default:
      fail(f.base + " is a " + std::string(fieldKindName(f.info->kind)) +
           "; only integer and text fields can be set");
  }
}

std::string Console::active(std::string& rest) {
  SceneObject& o = object(need(rest, "OBJECT"));
  noMore(rest);
  return o.activeSelf ? "1" : "0";
}

std::string Console::shown(std::string& rest) {
  SceneObject& o = object(need(rest, "OBJECT"));
  noMore(rest);
  return o.shown() ? "1" : "0";
}

std::string Console::pos(std::string& rest) {
  SceneObject& o = object(need(rest, "OBJECT"));
  noMore(rest);
  return shortestFloat(o.localPosition.x) + " " + shortestFloat(o.localPosition.y) + " " +
         shortestFloat(o.localPosition.z);
}

namespace {
// Shared by `picture` and `alpha`, so that an object without an image is a command error and not a
// null dereference.
Image& imageOf(SceneObject& o) {
  if (!o.image) fail("object '" + o.name + "' has no image");
  return *o.image;
}
}  // namespace

std::string Console::picture(std::string& rest) {
  SceneObject& o = object(need(rest, "OBJECT"));
  noMore(rest);
  // An image that has no picture answers null; only a missing image is an error.
  return pictureId(imageOf(o).picture);
}

std::string Console::alpha(std::string& rest) {
  SceneObject& o = object(need(rest, "OBJECT"));
  noMore(rest);
  return shortestFloat(imageOf(o).color.a);
}

}  // namespace er
