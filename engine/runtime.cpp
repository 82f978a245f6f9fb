/*
 * Runs scenes frame by frame: loads them, starts and updates components, runs delayed calls, picks
 * the music, lists what to draw and turns taps into button clicks. Components live either in
 * scene_, replaced on each load, or in kept_, which keepAlive fills and which lasts as long as the
 * runtime. Drawing and hit testing share one walk, forEachDrawn, so a tap meets objects in the
 * order they are drawn. A load asked for during a frame waits in pendingLoad_ until the frame's
 * end.
 */
#include "engine/runtime.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/ads.hpp"
#include "engine/assets.hpp"
#include "engine/audio.hpp"
#include "engine/player_settings.hpp"
#include "engine/progress_store.hpp"
#include "engine/scene_loader.hpp"

namespace er {

SceneSource sceneFolder(std::string assetRoot) {
  return [root = std::move(assetRoot)](std::string_view name) -> std::optional<SceneFile> {
    std::string path = root + "/scenes/" + std::string(name) + ".json";
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return SceneFile{path, text.str()};
  };
}

// ---- components ------------------------------------------------------------------------

void Component::invokeHandler(int handlerIndex) {
  const HandlerInfo& h = type().handlers[static_cast<std::size_t>(handlerIndex)];
  h.invoke(*this, h.arg);
}

bool Component::invokeHandler(std::string_view handlerName) {
  int index = type().handlerIndex(handlerName);
  if (index < 0) return false;
  invokeHandler(index);
  return true;
}

// The name is resolved now, so a wrong one is reported at once and nothing is scheduled; a right
// one waits as an index.
void Component::invoke(std::string_view handlerName, float seconds) {
  int index = type().handlerIndex(handlerName);
  if (index < 0) {
    std::fprintf(stderr, "escape-room: %s has no handler '%.*s' to call later\n",
                 type().name.c_str(), static_cast<int>(handlerName.size()), handlerName.data());
    return;
  }
  runtime_->schedule(*this, index, seconds);
}

SceneObject* Component::find(std::string_view objectName) const {
  return runtime_->find(objectName);
}

// ---- runtime ---------------------------------------------------------------------------

namespace {
std::int64_t realMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

Runtime::Runtime(Services services) : services_(std::move(services)) {
  // keepAlive gives its components owner 0 to match, so their delayed calls are not dropped with a
  // scene's.
  kept_.id = 0;
  playerSettings_ = services_.playerSettings;
  if (!playerSettings_) {
    // Without settings from outside, changes last only as long as this runtime. The backing is
    // made first because PlayerSettings keeps a reference to it.
    ownSettingsBacking_ = std::make_unique<MemorySettingsBacking>();
    ownSettings_ = std::make_unique<PlayerSettings>(*ownSettingsBacking_);
    playerSettings_ = ownSettings_.get();
  }
}

Runtime::~Runtime() {
  endScene();
  // Kept-alive components go last, after their scene's partners.
  for (auto& c : kept_.components) c.reset();
}

const std::string& Runtime::sceneName() const {
  static const std::string none;
  return scene_ ? scene_->name : none;
}

void Runtime::endScene() {
  if (!scene_) return;
  // Delayed calls refer to the scene's components, so they go before the components do.
  calls_.dropOwner(scene_->id);
  scene_.reset();
}

bool Runtime::loadScene(std::string_view name, std::vector<std::string>& errors) {
  std::optional<SceneFile> file = services_.scenes(name);
  if (!file) {
    errors.push_back("no scene named '" + std::string(name) + "'");
    return false;
  }
  SceneLoader loader(
      {&services_.registry, &services_.assets, &services_.settings, services_.assetRoot, 20});
  // The new scene is built whole before the old one ends, so a failed build leaves the current
  // scene running.
  std::unique_ptr<Scene> next = loader.build(file->path, file->text, errors);
  if (!next) return false;
  endScene();
  next->id = nextSceneId_++;
  scene_ = std::move(next);
  for (auto& c : scene_->components) {
    // Set before any awake step, since find and invoke go through runtime_.
    c->runtime_ = this;
    c->owner_ = scene_->id;
  }
  // Components are created (awake) before any scene-start step runs. An awake step may move
  // its object out of the scene (keepAlive), so walk a copy of the list.
  std::vector<Component*> created;
  for (auto& c : scene_->components) created.push_back(c.get());
  for (Component* c : created) c->awake();
  startShown(*scene_);
  return true;
}

// Starts each shown component once; one on a hidden object is started by frame when it is first
// found shown. The flag is set before the call, so a start step that leads back here does not run
// twice.
void Runtime::startShown(Scene& scene) {
  for (std::size_t i = 0; i < scene.components.size(); ++i) {
    Component& c = *scene.components[i];
    if (!c.started_ && c.gameObject().shown()) {
      c.started_ = true;
      c.start();
    }
  }
}

void Runtime::applyPendingLoad() {
  if (!pendingLoad_) return;
  // Taken out and cleared first, so that a request made while the scene loads is not wiped.
  std::string name = std::move(*pendingLoad_);
  pendingLoad_.reset();
  std::vector<std::string> errors;
  if (!loadScene(name, errors)) {
    std::fprintf(stderr, "escape-room: could not load scene '%s':\n", name.c_str());
    for (const std::string& e : errors) std::fprintf(stderr, "  %s\n", e.c_str());
  }
}

// Time moves first, so the whole frame sees the new clock. Updates run before due calls, and the
// save check comes after both, so it sees this frame's changes. The scene load comes last, when no
// loop here is still walking the components it destroys.
void Runtime::frame(std::int64_t dtMicros) {
  now_ += dtMicros;
  ++frames_;
  calls_.setNow(now_);
  services_.ads.deliver(now_);
  float dt = static_cast<float>(static_cast<double>(dtMicros) / 1e6);
  auto step = [dt](Scene& scene) {
    // Index loop: nothing creates components during a frame, but stay safe if it did.
    for (std::size_t i = 0; i < scene.components.size(); ++i) {
      Component& c = *scene.components[i];
      if (!c.gameObject().shown()) continue;
      if (!c.started_) {
        c.started_ = true;
        c.start();
      }
      c.update(dt);
    }
  };
  if (scene_) step(*scene_);
  step(kept_);
  calls_.runDue(now_);
  updateMusic();
  services_.store.flushIfDue(now_, realMicros());
  applyPendingLoad();
}

// The first shown music source with a clip wins, the scene's before the kept ones; one without a
// clip leaves the choice open. setMusic is called only when the clip differs from the last one,
// and gets null when none is left.
void Runtime::updateMusic() {
  const Clip* playing = nullptr;
  auto look = [&](const Scene& scene) {
    for (const auto& c : scene.components)
      if (auto* m = dynamic_cast<const MusicSource*>(c.get());
          m && !playing && m->gameObject().shown())
        playing = m->clip;
  };
  if (scene_) look(*scene_);
  look(kept_);
  if (playing != music_) {
    music_ = playing;
    services_.audio.setMusic(music_);
  }
}

SceneObject* Runtime::find(std::string_view name) const {
  // A scene's object hides a kept one of the same name.
  if (scene_)
    if (SceneObject* o = scene_->find(name)) return o;
  return kept_.find(name);
}

std::pair<Component*, int> Runtime::handlerOn(const SceneObject& object,
                                              std::string_view handler) const {
  for (Component* c : object.components) {
    int index = c->type().handlerIndex(handler);
    if (index >= 0) return {c, index};
  }
  return {nullptr, -1};
}

const SceneObject* Runtime::buttonObject(const Button& button) const {
  for (const Scene* scene : {static_cast<const Scene*>(scene_.get()), &kept_})
    if (scene)
      for (const auto& o : scene->objects)
        if (o->button && &*o->button == &button) return o.get();
  return nullptr;
}

Component* Runtime::componentWithField(const SceneObject& object, std::string_view field) const {
  for (Component* c : object.components)
    if (c->type().field(field)) return c;
  return nullptr;
}

void Runtime::schedule(Component& c, int handler, float seconds) {
  // Rounding matters: 0.7f lies slightly below 0.7 and would be cut to 699999 microseconds, but
  // rounds to 700000.
  auto micros = static_cast<std::int64_t>(std::llround(static_cast<double>(seconds) * 1e6));
  calls_.schedule(c, handler, c.owner_, micros);
}

// Moves a root object with everything below it from the scene to kept_. The checks all come before
// the first change, so a refusal leaves both sides as they were.
bool Runtime::keepAlive(SceneObject& root) {
  if (!scene_ || root.parent) return false;  // only a scene's root object can outlive its scene
  auto rootIt = std::find(scene_->roots.begin(), scene_->roots.end(), &root);
  if (rootIt == scene_->roots.end()) return false;
  std::vector<SceneObject*> subtree{&root};
  for (std::size_t i = 0; i < subtree.size(); ++i)
    for (SceneObject* c : subtree[i]->children) subtree.push_back(c);
  for (SceneObject* o : subtree)
    if (kept_.find(o->name)) return false;
  scene_->roots.erase(rootIt);
  kept_.roots.push_back(&root);
  for (SceneObject* o : subtree) {
    auto own = std::find_if(scene_->objects.begin(), scene_->objects.end(),
                            [o](const auto& p) { return p.get() == o; });
    // Only ownership moves: the object keeps its address, so plain pointers to it stay good. The
    // emptied slot is then erased.
    kept_.objects.push_back(std::move(*own));
    scene_->objects.erase(own);
    scene_->byName.erase(o->name);
    kept_.byName[o->name] = o;
    for (Component* c : o->components) {
      auto comp = std::find_if(scene_->components.begin(), scene_->components.end(),
                               [c](const auto& p) { return p.get() == c; });
      c->owner_ = 0;
      // Pending calls change owner too, or endScene would drop them with the old scene.
      calls_.reassign(*c, 0);
      kept_.components.push_back(std::move(*comp));
      scene_->components.erase(comp);
    }
  }
  return true;
}

// ---- drawing and hit testing ------------------------------------------------------------

namespace {
struct Frame {
  float x, y, sx, sy;
  ScreenRect clip;
  bool clipped;
};
}  // namespace

// Visits every shown object in drawing order (bottom first) with its screen rectangle and
// the clip its ancestors impose.
template <class F>
void Runtime::forEachDrawn(F&& f) const {
  // Each step combines the parent's position and scale with the object's own: under a parent at x
  // 100 with scale 2, a child at 10 lands at 120, and with its own scale 0.5 and size 40 it is 40
  // wide. A hidden object ends the walk for everything below it.
  auto visit = [&](auto& self, const SceneObject& o, const Frame& parent) -> void {
    if (!o.activeSelf) return;
    Frame w{parent.x + parent.sx * o.localPosition.x,
            parent.y + parent.sy * o.localPosition.y,
            parent.sx * o.localScale.x,
            parent.sy * o.localScale.y,
            parent.clip,
            parent.clipped};
    float width = o.size.x * w.sx, height = o.size.y * w.sy;
    Vec2 centre = sceneToScreen({w.x, w.y});
    ScreenRect rect{centre.x - width / 2, centre.y - height / 2, width, height};
    // Called before the clip narrows, so an object that clips its children is not cut by its own
    // rectangle.
    f(o, rect, w.clip, w.clipped);
    if (o.clipsChildren) {
      w.clip = w.clipped ? w.clip.intersect(rect) : rect;
      w.clipped = true;
    }
    for (const SceneObject* c : o.children) self(self, *c, w);
  };
  Frame top{0, 0, 1, 1, {}, false};
  if (scene_)
    for (const SceneObject* r : scene_->roots) visit(visit, *r, top);
  // Kept objects come last and so lie on top of the scene.
  for (const SceneObject* r : kept_.roots) visit(visit, *r, top);
}

std::vector<const SceneObject*> Runtime::roots() const {
  std::vector<const SceneObject*> out;
  if (scene_) out.assign(scene_->roots.begin(), scene_->roots.end());
  out.insert(out.end(), kept_.roots.begin(), kept_.roots.end());
  return out;
}

void Runtime::drawList(DrawList& out) const {
  out.clear();
  forEachDrawn(
      [&](const SceneObject& o, const ScreenRect& rect, const ScreenRect& clip, bool clipped) {
        if (!o.image) return;
        Color c = o.image->color;
        c.a = std::clamp(c.a, 0.0f, 1.0f);
        if (c.a <= 0 || rect.empty()) return;
        // An image wholly outside its clip is left out; one partly inside is listed with its full
        // rectangle and the clip beside it.
        if (clipped && rect.intersect(clip).empty()) return;
        const Picture* picture = o.image->picture;
        if (o.button && !o.button->interactable && o.button->disabledPicture)
          picture = o.button->disabledPicture;
        out.push_back({picture, c, rect, clip, clipped, &o});
      });
}

namespace {
// A button of the object or an ancestor whose own hit test lets taps through.
bool letsTapsThrough(const SceneObject& o, Vec2 p) {
  // Buttons all the way up the chain are asked, not just the nearest, and one refusal is enough.
  for (const SceneObject* a = &o; a; a = a->parent)
    if (a->button && a->button->hitTest && !a->button->hitTest(*a->button, p)) return true;
  return false;
}

const SceneObject* buttonOwner(const SceneObject& o) {
  // The nearest button counts, the object's own first, so a label placed on a button acts as the
  // button.
  for (const SceneObject* a = &o; a; a = a->parent)
    if (a->button) return a;
  return nullptr;
}
}  // namespace

// Returns the button a tap at p meets, or null for empty space or a picture without a button. A
// button that refuses taps is still returned, with accepted false, so it shields what lies below
// it.
const SceneObject* Runtime::hit(Vec2 p, bool* accepted) const {
  const SceneObject* top = nullptr;
  forEachDrawn(
      [&](const SceneObject& o, const ScreenRect& rect, const ScreenRect& clip, bool clipped) {
        if (!o.image || !o.image->catchTaps || !rect.contains(p)) return;
        if (o.image->picture && o.image->picture->clear) return;
        if (clipped && !clip.contains(p)) return;
        if (letsTapsThrough(o, p)) return;
        top = &o;  // later drawn lies on top
      });
  if (accepted) *accepted = false;
  if (!top) return nullptr;
  const SceneObject* owner = buttonOwner(*top);
  if (!owner) return nullptr;  // swallowed by a picture that is no button
  if (accepted) *accepted = owner->button->interactable;
  return owner;
}

// The object must have a button. Its click runs first; then each started and shown component, in
// the scene and among the kept ones, is told of the tap.
void Runtime::click(const SceneObject& object) {
  object.button->click();
  // A handler may have asked for a scene load, which waits for the end of the frame, so the
  // components of both scenes are still the ones the tap was meant for.
  for (Scene* scene : {scene_.get(), &kept_}) {
    if (!scene) continue;
    for (std::size_t i = 0; i < scene->components.size(); ++i) {
      Component& c = *scene->components[i];
      if (c.started_ && c.gameObject().shown()) c.tapped(object);
    }
  }
}

const SceneObject* Runtime::tap(Vec2 p) {
  bool accepted = false;
  const SceneObject* owner = hit(p, &accepted);
  if (!owner || !accepted) return nullptr;
  click(*owner);
  return owner;
}

// Presses a button by object instead of by position, and returns the reason when it cannot. It
// does not look at what covers the button, so it can press one that a tap would miss.
std::optional<std::string> Runtime::press(SceneObject& object) {
  if (!object.button) return "object '" + object.name + "' has no button";
  if (!object.shown()) return "object '" + object.name + "' is not shown";
  if (!object.button->interactable) return "the button on '" + object.name + "' refuses taps";
  if (object.button->hitTest) {
    ScreenRect r = object.screenRect();
    if (!object.button->hitTest(*object.button, {r.x + r.w / 2, r.y + r.h / 2}))
      return "the button on '" + object.name + "' lets every tap through";
  }
  click(object);
  return std::nullopt;
}

// Tries each button at the centre of its visible part alone, through hit, which walks the objects
// again for each one; tappableButtons also finds buttons covered in the middle.
std::vector<ReachableButton> Runtime::reachableButtons() const {
  std::vector<ReachableButton> out;
  forEachDrawn(
      [&](const SceneObject& o, const ScreenRect& rect, const ScreenRect& clip, bool clipped) {
        if (!o.button || !o.image) return;
        ScreenRect visible = clipped ? rect.intersect(clip) : rect;
        if (visible.empty()) return;
        Vec2 centre{visible.x + visible.w / 2, visible.y + visible.h / 2};
        bool accepted = false;
        if (hit(centre, &accepted) == &o && accepted) out.push_back({&o, visible});
      });
  return out;
}

namespace {
// How finely a button whose centre is covered is searched for a free spot: a finger's tip.
constexpr float kSearchStep = 8.0f;

// An image that takes part in the hit test, as drawn now (bottom first).
struct TapLayer {
  const SceneObject* object;
  ScreenRect visible;  // its rectangle inside the clips of its ancestors
  const SceneObject* owner;
  std::size_t order;  // its place in drawing order
};

struct DrawnButton {
  const SceneObject* object;
  ScreenRect visible;
  std::size_t order;
};

// Whether a layer takes every tap on `r` away from what lies below it.
bool coversWhole(const TapLayer& l, const ScreenRect& r) {
  for (const SceneObject* a = l.object; a; a = a->parent)
    if (a->button && a->button->hitTest) return false;  // it may let taps through
  return l.visible.x <= r.x && l.visible.y <= r.y && l.visible.x + l.visible.w >= r.x + r.w &&
         l.visible.y + l.visible.h >= r.y + r.h;
}

// Needs at least one point. The average may fall on a covered spot, so the nearest given point is
// returned: for x 4, 12 and 36 on one row the average is about 17.3, and 12 is chosen.
Vec2 nearestToMiddle(const std::vector<Vec2>& points) {
  Vec2 middle{};
  for (Vec2 p : points) {
    middle.x += p.x;
    middle.y += p.y;
  }
  middle.x /= static_cast<float>(points.size());
  middle.y /= static_cast<float>(points.size());
  auto distance = [&](Vec2 p) {
    return (p.x - middle.x) * (p.x - middle.x) + (p.y - middle.y) * (p.y - middle.y);
  };
  return *std::min_element(points.begin(), points.end(),
                           [&](Vec2 a, Vec2 b) { return distance(a) < distance(b); });
}
}  // namespace

std::vector<TappableButton> Runtime::tappableButtons() const {
  // One walk of the scene: what catches taps, and the buttons with an image.
  std::vector<TapLayer> layers;
  std::vector<DrawnButton> buttons;
  std::size_t order = 0;
  forEachDrawn(
      [&](const SceneObject& o, const ScreenRect& rect, const ScreenRect& clip, bool clipped) {
        ++order;
        if (!o.image) return;
        ScreenRect visible = clipped ? rect.intersect(clip) : rect;
        if (visible.empty()) return;
        if (o.button) buttons.push_back({&o, visible, order});
        if (!o.image->catchTaps) return;
        if (o.image->picture && o.image->picture->clear) return;
        layers.push_back({&o, visible, buttonOwner(o), order});
      });
  // The button a tap at p reaches, as hit() finds it, on the flattened layers.
  auto reached = [&](Vec2 p) -> const SceneObject* {
    // Walked from the top down; the first layer that catches the tap decides, even when it has no
    // button or its button refuses.
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
      if (!it->visible.contains(p) || letsTapsThrough(*it->object, p)) continue;
      return it->owner && it->owner->button->interactable ? it->owner : nullptr;
    }
    return nullptr;
  };
  std::vector<TappableButton> out;
  for (const DrawnButton& b : buttons) {
    const ScreenRect& r = b.visible;
    Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    if (reached(centre) == b.object) {
      out.push_back({b.object, r, centre});
      continue;
    }
    // Covered whole by one image above it (a veil, a panel): nothing to search.
    if (std::any_of(layers.begin(), layers.end(), [&](const TapLayer& l) {
          return l.order > b.order && l.owner != b.object && coversWhole(l, r);
        }))
      continue;
    // The spots a tap reaches, on a grid; the one nearest their middle is tapped.
    std::vector<Vec2> free;
    // Points start half a step in: a button at x 100 and 20 wide is tried at 104 and 112. One that
    // measures 4 or less in either direction gets no points and is left out.
    for (float y = r.y + kSearchStep / 2; y < r.y + r.h; y += kSearchStep)
      for (float x = r.x + kSearchStep / 2; x < r.x + r.w; x += kSearchStep)
        if (reached({x, y}) == b.object) free.push_back({x, y});
    if (!free.empty()) out.push_back({b.object, r, nearestToMiddle(free)});
  }
  return out;
}

}  // namespace er
