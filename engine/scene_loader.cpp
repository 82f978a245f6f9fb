/*
 * Turns the JSON text of a scene into a Scene, or into a list of messages saying why it cannot.
 * SceneLoader::build parses the text and hands it to a one-shot Build, which works in three
 * passes: first the object tree, then the components with their fields, last the buttons with
 * their handlers. Each pass needs what the one before it made, because fields name objects and
 * handlers name components anywhere in the file. Mistakes are collected in one shared list instead
 * of stopping at the first, and a pass starts only while that list is empty, so a half-built scene
 * is never returned.
 */
#include "engine/scene_loader.hpp"

#include <cmath>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "engine/assets.hpp"
#include "engine/settings.hpp"

namespace er {

namespace {

using nlohmann::json;

// Whether a JSON number is an integer that fits the game's 32-bit fields.
bool isInt32(const json& v) {
  // The parser stores non-negative integers as unsigned, so these are compared without going
  // through a signed type: 2147483647 passes, 2147483648 does not.
  if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= INT32_MAX;
  // A number written with a fraction or an exponent, such as 3.0, is stored as a float and is
  // refused here even when its value is whole.
  if (!v.is_number_integer()) return false;
  std::int64_t n = v.get<std::int64_t>();
  return n >= INT32_MIN && n <= INT32_MAX;
}

// Whether a JSON value is a number a float can hold (1e39 is not: it would turn into
// infinity).
bool isFloat(const json& v) {
  // Integers pass as well, so 5 will do for a float field. The comparison is made in double,
  // before anything is narrowed.
  return v.is_number() && std::fabs(v.get<double>()) <= std::numeric_limits<float>::max();
}

// An object of the first pass with the JSON it came from, kept for the later passes. The node
// points into the parsed document, which has to stay alive and unchanged until run() returns.
struct Pending {
  SceneObject* object;
  const json* node;
};

// State of a single load. It holds references to the options, the file name and the error list, so
// it must not outlive them, and it serves for one run() only, since that gives the scene away.
class Build {
 public:
  Build(const SceneLoader::Options& options, const std::string& file,
        std::vector<std::string>& errors)
      : o_(options), file_(file), errors_(errors) {}

  // Returns the finished scene, or null with at least one reason in the error list. The list has
  // to be empty on entry: the checks between the passes look at the whole list, so an older
  // message in it would fail a good scene.
  std::unique_ptr<Scene> run(const json& doc) {
    scene_ = std::make_unique<Scene>();
    if (!doc.is_object()) return fail("the file is not a JSON object"), nullptr;
    auto name = doc.find("scene");
    if (name == doc.end() || !name->is_string())
      return fail("\"scene\" must name the scene"), nullptr;
    scene_->name = name->get<std::string>();
    if (auto clear = doc.find("clearPictures"); clear != doc.end()) {
      if (!clear->is_array())
        return fail("\"clearPictures\" must be an array of picture ids"), nullptr;
      for (const json& id : *clear) {
        if (!id.is_string())
          return fail("\"clearPictures\" must be an array of picture ids"), nullptr;
        // The mark goes to the asset registry, not to the scene, and is made before makeObject
        // asks the registry for any picture.
        o_.assets->markClear(id.get<std::string>());
      }
    }
    auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array())
      return fail("\"objects\" must be an array of objects"), nullptr;
    for (const json& node : *objects) {
      // Only objects that were really made become roots. The order of the file is kept, and it is
      // the drawing order.
      if (SceneObject* o = makeObject(node, nullptr, "objects", 1)) scene_->roots.push_back(o);
      if (full()) break;
    }
    // With an object missing, each reference to it would add a misleading "no object named"
    // message, so the passes that resolve names do not start.
    if (!errors_.empty()) return nullptr;
    // pending_ lists a parent before its children, in file order, so components are created in
    // that order too.
    for (const Pending& p : pending_) makeComponents(*p.object, *p.node);
    if (!errors_.empty()) return nullptr;
    // Handlers are looked up among the components of their target, which may stand later in the
    // file, so this waits until every component is attached.
    for (const Pending& p : pending_) bindButton(*p.object, *p.node);
    if (!errors_.empty()) return nullptr;
    return std::move(scene_);
  }

 private:
  // Once the list is full, further messages are dropped and the object loops stop early. The load
  // still fails, as the messages already stored decide that.
  bool full() const { return errors_.size() >= o_.maxErrors; }
  void fail(const std::string& what) {
    if (!full()) errors_.push_back(file_ + ": " + what);
  }
  void failAt(const SceneObject& obj, const std::string& what) {
    fail("object '" + obj.name + "': " + what);
  }

  // Reads an array of minCount to maxCount numbers into out, which must have room for maxCount.
  // Places the array does not reach keep the caller's defaults. On false, out may be partly
  // written: [5, "x"] leaves 5 in the first place.
  static bool readNumbers(const json& v, std::size_t minCount, std::size_t maxCount, float* out) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (!isFloat(v[i])) return false;
      out[i] = v[i].get<float>();
    }
    return true;
  }

  // Accepts "#rrggbb" or three to four numbers. Only a fourth number changes the alpha; the other
  // forms keep what c already has. On false, c is untouched.
  static bool readColor(const json& v, Color& c) {
    if (v.is_string()) {
      std::string s = v.get<std::string>();
      if (s.size() != 7 || s[0] != '#') return false;
      unsigned rgb = 0;
      for (std::size_t i = 1; i < 7; ++i) {
        char ch = s[i];
        int d = ch >= '0' && ch <= '9'   ? ch - '0'
                : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                         : -1;
        if (d < 0) return false;
        // Each digit shifts the earlier ones up by four bits. "#ff8000" gives 0xff8000, which
        // splits below into 255, 128 and 0, that is 1.0, about 0.502 and 0.0.
        rgb = rgb * 16 + static_cast<unsigned>(d);
      }
      c.r = static_cast<float>((rgb >> 16) & 0xff) / 255.0f;
      c.g = static_cast<float>((rgb >> 8) & 0xff) / 255.0f;
      c.b = static_cast<float>(rgb & 0xff) / 255.0f;
      return true;
    }
    float n[4] = {1, 1, 1, c.a};
    if (!readNumbers(v, 3, 4, n)) return false;
    c = {n[0], n[1], n[2], v.size() == 4 ? n[3] : c.a};
    return true;
  }

  // What keeps the file `relative` below the assets folder from being there, or "" when it
  // is (or when files are not checked). A name the system refuses (a part over 255 bytes)
  // or a folder it may not search is said as such, never thrown.
  std::string fileProblem(const std::string& relative) const {
    if (o_.assetRoot.empty()) return {};
    std::error_code ec;
    if (std::filesystem::is_regular_file(o_.assetRoot + "/" + relative, ec)) return {};
    // The path is also handed over on its own, so that a caller who passes a list gets the paths
    // without taking the messages apart.
    if (o_.missingFiles) o_.missingFiles->push_back(relative);
    // Both excluded codes simply mean that nothing is there; not_a_directory arises when a part of
    // the path before the last is a file. A folder at the path itself sets no error and also ends
    // in "has no file".
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
      return "cannot be looked up as " + relative + " (" + ec.message() + ")";
    return "has no file " + relative;
  }

  // Null in the file means no picture and is no error here; places that need one check for it
  // themselves. A missing file is reported, yet the registry is still asked, so the caller can go
  // on and find further mistakes.
  const Picture* picture(const SceneObject& obj, const json& v, const std::string& where) {
    if (v.is_null()) return nullptr;
    if (!v.is_string() || v.get<std::string>().empty()) {
      failAt(obj, where + ": a picture is named by a text");
      return nullptr;
    }
    std::string id = v.get<std::string>();
    if (std::string why = fileProblem("pictures/" + id + ".svg"); !why.empty())
      failAt(obj, where + ": picture '" + id + "' " + why);
    return o_.assets->picture(id);
  }

  // Makes one object and, by recursion, its subtree. Null means that the object was not made and
  // its children were not looked at. A wrong entry on an object that was made is only reported,
  // and the object is returned all the same. Roots have depth 1, and an object at exactly
  // kMaxDepth is still accepted.
  SceneObject* makeObject(const json& node, SceneObject* parent, const std::string& where,
                          int depth) {
    if (depth > SceneLoader::kMaxDepth) {
      // The scene graph is walked by recursion everywhere (drawing, hit test, bindings): a
      // deeper tree would run out of stack long before it could mean anything.
      fail(where + ": objects are nested more than " + std::to_string(SceneLoader::kMaxDepth) +
           " deep");
      return nullptr;
    }
    if (!node.is_object()) {
      fail(where + ": every object must be a JSON object");
      return nullptr;
    }
    auto nameIt = node.find("name");
    if (nameIt == node.end() || !nameIt->is_string() || nameIt->get<std::string>().empty()) {
      fail(where + ": an object without a \"name\"");
      return nullptr;
    }
    std::string name = nameIt->get<std::string>();
    // Names are unique in the whole scene, not just among siblings, because fields and handlers
    // find objects by name alone.
    if (scene_->byName.count(name)) {
      fail("object '" + name + "': the name is used twice");
      return nullptr;
    }
    // A new entry has to be added here as well as read below, or scenes that use it are refused.
    // "note" is accepted and not read.
    static const std::unordered_set<std::string> known = {
        "name",  "active", "pos",        "scale",    "size", "clipChildren",
        "image", "button", "components", "children", "note"};
    auto obj = std::make_unique<SceneObject>(name);
    // The plain pointer stays good when the vector grows, since only the unique_ptr moves and not
    // the object. Parents, pending_, byName and component fields all rely on this.
    SceneObject* o = obj.get();
    scene_->objects.push_back(std::move(obj));
    scene_->byName.emplace(name, o);
    o->parent = parent;
    for (auto& [key, value] : node.items()) {
      if (!known.count(key)) failAt(*o, "unknown entry \"" + key + "\"");
      (void)value;
    }
    if (auto it = node.find("active"); it != node.end()) {
      if (!it->is_boolean())
        failAt(*o, "\"active\" must be true or false");
      else
        o->activeSelf = it->get<bool>();
    }
    if (auto it = node.find("pos"); it != node.end()) {
      // The third number is optional: [10, 20] gives a z of 0. After a failed read the values are
      // stored anyway, which does no harm because the scene is then discarded.
      float n[3] = {0, 0, 0};
      if (!readNumbers(*it, 2, 3, n)) failAt(*o, "\"pos\" must be [x, y] or [x, y, z]");
      o->localPosition = {n[0], n[1], n[2]};
    }
    if (auto it = node.find("scale"); it != node.end()) {
      float n[2] = {1, 1};
      if (!readNumbers(*it, 2, 2, n)) failAt(*o, "\"scale\" must be [sx, sy]");
      o->localScale = {n[0], n[1]};
    }
    if (auto it = node.find("size"); it != node.end()) {
      float n[2] = {0, 0};
      if (!readNumbers(*it, 2, 2, n) || n[0] < 0 || n[1] < 0)
        failAt(*o, "\"size\" must be [width, height], not negative");
      o->size = {n[0], n[1]};
    }
    if (auto it = node.find("clipChildren"); it != node.end()) {
      if (!it->is_boolean())
        failAt(*o, "\"clipChildren\" must be true or false");
      else
        o->clipsChildren = it->get<bool>();
    }
    if (auto it = node.find("image"); it != node.end()) readImage(*o, *it);
    // The button is created empty in this pass so that component fields can already point at it in
    // the next one. bindButton fills it in place.
    if (auto it = node.find("button"); it != node.end()) {
      if (!it->is_object())
        failAt(*o, "\"button\" must be an object");
      else
        o->button.emplace();  // bound once every component exists
    }
    // Queued before the children are visited, which is what puts parents ahead of their children
    // in the later passes.
    pending_.push_back({o, &node});
    if (auto it = node.find("children"); it != node.end()) {
      if (!it->is_array()) {
        failAt(*o, "\"children\" must be an array");
      } else {
        for (const json& child : *it) {
          if (SceneObject* c = makeObject(child, o, "children of '" + name + "'", depth + 1))
            o->children.push_back(c);
          if (full()) break;
        }
      }
    }
    return o;
  }

  // Fills a local image and stores it at the end. The entries come sorted by key, not as written,
  // so "alpha" is read before "color": with an alpha of 0.5, the color [1, 0, 0] keeps 0.5, while
  // [1, 0, 0, 0.2] replaces it with 0.2.
  void readImage(SceneObject& o, const json& v) {
    if (!v.is_object()) return failAt(o, "\"image\" must be an object");
    Image img;
    for (auto& [key, value] : v.items()) {
      if (key == "picture")
        img.picture = picture(o, value, "image");
      else if (key == "color") {
        if (!readColor(value, img.color))
          failAt(o, "image color must be \"#rrggbb\" or [r, g, b(, a)]");
      } else if (key == "alpha") {
        if (!isFloat(value))
          failAt(o, "image alpha must be a number");
        else
          img.color.a = value.get<float>();
      } else if (key == "catchTaps") {
        if (!value.is_boolean())
          failAt(o, "image catchTaps must be true or false");
        else
          img.catchTaps = value.get<bool>();
      } else {
        failAt(o, "image: unknown entry \"" + key + "\"");
      }
    }
    o.image = img;
  }

  // Runs once the whole object tree exists. A component without a usable type is reported and
  // skipped, and the rest are still checked, so one load can show several mistakes.
  void makeComponents(SceneObject& o, const json& node) {
    auto it = node.find("components");
    if (it == node.end()) return;
    if (!it->is_array()) return failAt(o, "\"components\" must be an array");
    for (const json& c : *it) {
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
        failAt(o, "every component needs a \"type\"");
        continue;
      }
      std::string typeName = c["type"].get<std::string>();
      const ComponentType* type = o_.registry->find(typeName);
      if (!type) {
        failAt(o, "unknown component type '" + typeName + "'");
        continue;
      }
      std::unique_ptr<Component> comp = type->create();
      Component* raw = comp.get();
      SceneLoader::attach(*raw, o);
      // The object gets a plain pointer and the scene takes ownership on the next line. The order
      // in the file is kept, and bindHandler depends on it when several components have the same
      // handler.
      o.components.push_back(raw);
      scene_->components.push_back(std::move(comp));
      // The names of the fields that the scene wrote, whether or not their values were good, so
      // that a badly written field is not also reported as left out.
      std::unordered_set<std::string> bound;
      if (auto f = c.find("fields"); f != c.end()) {
        if (!f->is_object()) {
          failAt(o, typeName + ": \"fields\" must be an object");
        } else {
          // Fields arrive sorted by name, not in file order, so binding one must not depend on
          // another. Checks across several fields belong in invalidSettings, which runs after the
          // last of them.
          for (auto& [fieldName, value] : f->items()) {
            bindField(o, *raw, *type, fieldName, value);
            bound.insert(fieldName);
          }
        }
      }
      for (auto& [key, value] : c.items()) {
        if (key != "type" && key != "fields")
          failAt(o, typeName + ": unknown entry \"" + key + "\"");
        (void)value;
      }
      // Both checks need the final values, so they come after all fields are bound. They also run
      // for a component without "fields", whose required fields would otherwise go unnoticed.
      checkRequired(o, *raw, *type, bound);
      if (std::string why = raw->invalidSettings(); !why.empty()) failAt(o, typeName + ": " + why);
    }
  }

  // Finds any object of the scene by name, even one that stands later in the file. Null is
  // returned only after a message has been recorded, so the load fails.
  SceneObject* objectRef(const SceneObject& o, const json& v, const std::string& where) {
    if (!v.is_string()) {
      failAt(o, where + ": an object is named by a text");
      return nullptr;
    }
    SceneObject* target = scene_->find(v.get<std::string>());
    if (!target) failAt(o, where + ": no object named '" + v.get<std::string>() + "'");
    return target;
  }

  // Checks a JSON value against the kind its field declares and writes it straight into the
  // component. A field the scene leaves out never comes here and keeps the value that create()
  // gave it.
  void bindField(SceneObject& o, Component& c, const ComponentType& type, const std::string& name,
                 const json& v) {
    const FieldInfo* f = type.field(name);
    std::string where = type.name + "." + name;
    if (!f) return failAt(o, type.name + ": no field '" + name + "'");
    // The address has no type. Each case below casts it to the type that belongs to its kind, so a
    // field declared with the wrong kind would have its memory overwritten as something else.
    void* addr = f->address(c, f->arg);
    auto wrongKind = [&] {
      failAt(o, where + ": expected " + std::string(fieldKindName(f->kind)));
    };
    switch (f->kind) {
      case FieldKind::Int:
        if (!isInt32(v)) return wrongKind();
        *static_cast<std::int32_t*>(addr) = v.get<std::int32_t>();
        break;
      case FieldKind::Float:
        if (!isFloat(v)) return wrongKind();
        *static_cast<float*>(addr) = v.get<float>();
        break;
      case FieldKind::Text:
        if (v.is_string()) {
          *static_cast<std::string*>(addr) = v.get<std::string>();
        } else if (v.is_object() && v.contains("setting") && v["setting"].is_string()) {
          // The text of the setting is copied into the field now, so the field does not follow the
          // setting afterwards. Without settings, any name counts as unknown.
          const std::string* s =
              o_.settings ? o_.settings->text(v["setting"].get<std::string>()) : nullptr;
          if (!s)
            return failAt(o, where + ": no setting '" + v["setting"].get<std::string>() + "'");
          *static_cast<std::string*>(addr) = *s;
        } else {
          return failAt(o, where + ": expected a text or {\"setting\": NAME}");
        }
        break;
      case FieldKind::TextList: {
        if (!v.is_array()) return wrongKind();
        auto& list = *static_cast<std::vector<std::string>*>(addr);
        // The list of the scene replaces entries the component may have started with; without this
        // they would stay in front. The other list kinds do the same.
        list.clear();
        for (const json& e : v) {
          if (!e.is_string()) return wrongKind();
          list.push_back(e.get<std::string>());
        }
        break;
      }
      case FieldKind::IntList: {
        if (!v.is_array()) return wrongKind();
        auto& list = *static_cast<std::vector<std::int32_t>*>(addr);
        list.clear();
        for (const json& e : v) {
          if (!isInt32(e)) return wrongKind();
          list.push_back(e.get<std::int32_t>());
        }
        break;
      }
      // Null is allowed at this point and clears the field. Whether the field may stay empty is
      // decided by checkRequired.
      case FieldKind::Object:
        *static_cast<SceneObject**>(addr) = v.is_null() ? nullptr : objectRef(o, v, where);
        break;
      case FieldKind::ObjectList: {
        if (!v.is_array()) return wrongKind();
        auto& list = *static_cast<std::vector<SceneObject*>*>(addr);
        list.clear();
        // A null entry is an error here, unlike for a single object, because objectRef accepts
        // only texts. The empty place is still added, so the length that checkRequired compares is
        // the length written in the file.
        for (std::size_t i = 0; i < v.size(); ++i)
          list.push_back(objectRef(o, v[i], where + "[" + std::to_string(i) + "]"));
        break;
      }
      case FieldKind::Picture:
        *static_cast<const Picture**>(addr) = picture(o, v, where);
        break;
      case FieldKind::PictureList: {
        if (!v.is_array()) return wrongKind();
        auto& list = *static_cast<std::vector<const Picture*>*>(addr);
        list.clear();
        for (std::size_t i = 0; i < v.size(); ++i) {
          // Tested here because picture() takes null as "no picture" without a message.
          if (v[i].is_null()) {
            failAt(o,
                   where + "[" + std::to_string(i) + "]: a picture list holds pictures, not null");
            list.push_back(nullptr);
          } else {
            list.push_back(picture(o, v[i], where + "[" + std::to_string(i) + "]"));
          }
        }
        break;
      }
      case FieldKind::Clip: {
        // Null is refused even when the field is optional; a scene without a clip leaves the field
        // out. That is why checkRequired needs no case for clips.
        if (!v.is_string() || v.get<std::string>().empty()) return wrongKind();
        std::string id = v.get<std::string>();
        if (std::string why = fileProblem("sounds/" + id + ".ogg"); !why.empty())
          failAt(o, where + ": clip '" + id + "' " + why);
        *static_cast<const Clip**>(addr) = o_.assets->clip(id);
        break;
      }
      case FieldKind::Button: {
        SceneObject* target = v.is_null() ? nullptr : objectRef(o, v, where);
        // The object must already have its button, which the first pass saw to. The address taken
        // below points into that object and stays valid because bindButton changes the button
        // without replacing it.
        if (target && !target->button)
          failAt(o, where + ": object '" + target->name + "' has no button");
        *static_cast<Button**>(addr) = target && target->button ? &*target->button : nullptr;
        break;
      }
    }
  }

  // Required fields must be written in the scene, and references must not be null. Lists must also
  // reach minLength: with a minimum of 3, two entries give "needs at least 3 entries, has 2". The
  // minimum of a field that is not required is not looked at.
  void checkRequired(SceneObject& o, Component& c, const ComponentType& type,
                     const std::unordered_set<std::string>& bound) {
    for (const FieldInfo& f : type.fields) {
      if (!f.required) continue;
      std::string where = type.name + "." + f.name;
      if (!bound.count(f.name)) {
        failAt(o, where + ": the scene must supply this " + std::string(fieldKindName(f.kind)));
        continue;
      }
      void* addr = f.address(c, f.arg);
      auto checkList = [&](const auto& list) {
        if (static_cast<int>(list.size()) < f.minLength)
          failAt(o, where + ": needs at least " + std::to_string(f.minLength) + " entries, has " +
                        std::to_string(list.size()));
      };
      switch (f.kind) {
        case FieldKind::ObjectList:
          checkList(*static_cast<std::vector<SceneObject*>*>(addr));
          break;
        case FieldKind::PictureList:
          checkList(*static_cast<std::vector<const Picture*>*>(addr));
          break;
        case FieldKind::IntList:
          checkList(*static_cast<std::vector<std::int32_t>*>(addr));
          break;
        case FieldKind::TextList:
          checkList(*static_cast<std::vector<std::string>*>(addr));
          break;
        case FieldKind::Object:
          if (!*static_cast<SceneObject**>(addr)) failAt(o, where + ": must name an object");
          break;
        case FieldKind::Picture:
          if (!*static_cast<const Picture**>(addr)) failAt(o, where + ": must name a picture");
          break;
        case FieldKind::Button:
          if (!*static_cast<Button**>(addr))
            failAt(o, where + ": must name an object with a button");
          break;
        // For the remaining kinds it is enough that the scene wrote the field; bindField has
        // already checked the value.
        default:
          break;
      }
    }
  }

  // Fills in the button that makeObject created. The test for an object below is the same one made
  // there, and it guarantees that the button exists when it is dereferenced.
  void bindButton(SceneObject& o, const json& node) {
    auto it = node.find("button");
    if (it == node.end() || !it->is_object()) return;
    Button& b = *o.button;
    if (!o.image) failAt(o, "a button needs an image to be tapped (an invisible one will do)");
    for (auto& [key, value] : it->items()) {
      if (key == "interactable") {
        if (!value.is_boolean())
          failAt(o, "button interactable must be true or false");
        else
          b.interactable = value.get<bool>();
      } else if (key == "kind") {
        if (!value.is_string()) {
          // The plain "Button" is not in the registry and leaves hitTest as it was. Other kinds
          // must have been registered with addButtonKind before the scene is loaded.
          failAt(o, "button kind must be a text");
        } else if (value.get<std::string>() != "Button") {
          Button::HitTest hit = o_.registry->buttonKind(value.get<std::string>());
          if (!hit) failAt(o, "unknown button kind '" + value.get<std::string>() + "'");
          b.hitTest = hit;
        }
      } else if (key == "disabledPicture") {
        b.disabledPicture = picture(o, value, "button disabledPicture");
      } else if (key == "handlers") {
        if (!value.is_array()) {
          failAt(o, "button handlers must be an array of \"Object.Handler\"");
          continue;
        }
        // The handlers are stored in file order, and one listed twice is stored twice.
        for (const json& h : value) bindHandler(o, b, h);
      } else {
        failAt(o, "button: unknown entry \"" + key + "\"");
      }
    }
  }

  // Resolves "Object.Handler" to a component and the index of its handler, so a tap needs no
  // lookup by name.
  void bindHandler(SceneObject& o, Button& b, const json& h) {
    if (!h.is_string()) return failAt(o, "button handlers are texts \"Object.Handler\"");
    std::string ref = h.get<std::string>();
    auto dot = ref.find('.');
    if (dot == std::string::npos)
      return failAt(o, "handler '" + ref + "' must read Object.Handler");
    // The split is at the first dot: "Menu.a.b" means the handler "a.b" on the object "Menu". An
    // object that handlers refer to therefore cannot have a dot in its name.
    std::string objectName = ref.substr(0, dot), handlerName = ref.substr(dot + 1);
    SceneObject* target = scene_->find(objectName);
    if (!target) return failAt(o, "handler '" + ref + "': no object named '" + objectName + "'");
    // The first component in file order that has the handler gets it, and the others are not
    // bound. A negative index means that this component has no such handler.
    for (Component* c : target->components) {
      int index = c->type().handlerIndex(handlerName);
      if (index >= 0) {
        b.onClick.push_back({c, index});
        return;
      }
    }
    failAt(o, "handler '" + ref + "': no component on '" + objectName + "' has a handler '" +
                  handlerName + "'");
  }

  const SceneLoader::Options& o_;
  const std::string& file_;
  std::vector<std::string>& errors_;
  std::unique_ptr<Scene> scene_;
  std::vector<Pending> pending_;
};

}  // namespace

// Stores a plain pointer without ownership, so the object must outlive the component. Within a
// Scene this holds, because components is declared after objects and is therefore destroyed first.
void SceneLoader::attach(Component& component, SceneObject& object) {
  component.object_ = &object;
}

std::unique_ptr<Scene> SceneLoader::build(const std::string& file, const std::string& text,
                                          std::vector<std::string>& errors) const {
  // With exceptions off, bad input gives a discarded value instead of throwing, but without saying
  // where the mistake is.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    // Parse again with exceptions on, to learn where it broke.
    try {
      json ignored = json::parse(text);
      (void)ignored;
    } catch (const json::exception& e) {  // a syntax error, or a number out of range
      errors.push_back(file + ": not valid JSON: " + e.what());
      return nullptr;
    }
    errors.push_back(file + ": not valid JSON");
    return nullptr;
  }
  // The document lives until run() has returned, as the pending nodes need. The scene copies the
  // texts it keeps and does not point into the document afterwards.
  return Build(options_, file, errors).run(doc);
}

}  // namespace er
