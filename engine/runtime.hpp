#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/delayed_calls.hpp"
#include "engine/draw_list.hpp"
#include "engine/scene.hpp"

namespace er {

class AssetRegistry;
class AudioOut;
class AdNetwork;
class Browser;
class DebugLog;
class PlayerSettings;
class ProgressStore;
class SettingsBacking;
struct Settings;
struct Clip;

// Where scene files come from: returns the file's text and its name for messages.
struct SceneFile {
  std::string path;
  std::string text;
};
using SceneSource = std::function<std::optional<SceneFile>(std::string_view sceneName)>;

// Reads "<assets>/scenes/<name>.json".
SceneSource sceneFolder(std::string assetRoot);

struct Services {
  ProgressStore& store;
  AudioOut& audio;
  Browser& browser;
  AdNetwork& ads;
  DebugLog& log;
  AssetRegistry& assets;
  const Settings& settings;
  const ComponentRegistry& registry;
  SceneSource scenes;
  std::string assetRoot;                     // for the loader's file checks; empty skips them
  PlayerSettings* playerSettings = nullptr;  // the player's own settings; none: kept in memory
};

// A button as a tap would reach it now (the console's `buttons`).
struct ReachableButton {
  const SceneObject* object;
  ScreenRect rect;
};

// A button that a tap somewhere on it reaches now, with the point to tap: the centre of its
// visible rectangle, or, where something lies over the centre, the middle of what is left.
struct TappableButton {
  const SceneObject* object;
  ScreenRect rect;
  Vec2 point;
};

// One running app: the loaded scene, the objects kept alive across loads, the clock, the
// delayed calls and the frame.
class Runtime {
 public:
  explicit Runtime(Services services);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // Loads a scene at once (app start); false with the loader's messages on failure.
  bool loadScene(std::string_view name, std::vector<std::string>& errors);
  // Loads a scene at the end of the current frame or command.
  void requestSceneLoad(std::string name) { pendingLoad_ = std::move(name); }
  // Applies a requested load; a scene that fails to load leaves the old one running and
  // reports on standard error.
  void applyPendingLoad();
  bool loadPending() const { return pendingLoad_.has_value(); }
  const std::string& sceneName() const;

  // One frame of `dtMicros`: clock, advert events, per-frame steps, due delayed calls,
  // music, store durability, requested scene load.
  void frame(std::int64_t dtMicros);
  std::int64_t now() const { return now_; }
  std::uint64_t frameCount() const { return frames_; }

  SceneObject* find(std::string_view name) const;
  // The component on `object` that publishes `handler`, with the handler's index.
  std::pair<Component*, int> handlerOn(const SceneObject& object, std::string_view handler) const;
  // The object that carries `button`.
  const SceneObject* buttonObject(const Button& button) const;
  // The first component on `object` that publishes a field `field`.
  Component* componentWithField(const SceneObject& object, std::string_view field) const;

  // A tap at a screen point through the hit test; returns the object whose button took it.
  // A scene load the tap asks for waits for the end of the frame (or of the console's
  // command), so the object returned stays valid until the caller applies it.
  const SceneObject* tap(Vec2 screenPoint);
  // What a tap at the point would reach: the object whose button would take it (or null),
  // and whether a button accepting taps is there.
  const SceneObject* hit(Vec2 screenPoint, bool* accepted) const;
  // A tap on the button of `object`; null, or why not.
  std::optional<std::string> press(SceneObject& object);
  std::vector<ReachableButton> reachableButtons() const;
  std::vector<TappableButton> tappableButtons() const;
  void drawList(DrawList& out) const;
  // The root objects of the loaded scene, then those kept alive across loads, in drawing
  // order, shown or not (a frontend looks ahead at what may be shown next).
  std::vector<const SceneObject*> roots() const;

  // Moves a root object of the loaded scene, with its subtree and components, to the objects
  // that outlive scene loads. Refused (false) for an object that is not a root of the loaded
  // scene, or when an object of the same name is already kept alive: the first one stays.
  bool keepAlive(SceneObject& root);
  void schedule(Component& c, int handler, float seconds);
  std::size_t pendingCalls() const { return calls_.pending(); }

  ProgressStore& store() const { return services_.store; }
  AudioOut& audio() const { return services_.audio; }
  Browser& browser() const { return services_.browser; }
  AdNetwork& ads() const { return services_.ads; }
  DebugLog& log() const { return services_.log; }
  AssetRegistry& assets() const { return services_.assets; }
  const Settings& settings() const { return services_.settings; }
  PlayerSettings& playerSettings() const { return *playerSettings_; }
  // The music that plays now, or null.
  const Clip* music() const { return music_; }

 private:
  void endScene();
  void startShown(Scene& scene);
  // The handlers bound to the button on `object` run, then the components hear of the tap.
  void click(const SceneObject& object);
  void updateMusic();
  template <class F>
  void forEachDrawn(F&& f) const;

  Services services_;
  std::unique_ptr<SettingsBacking> ownSettingsBacking_;
  std::unique_ptr<PlayerSettings> ownSettings_;
  PlayerSettings* playerSettings_ = nullptr;
  std::unique_ptr<Scene> scene_;
  Scene kept_;  // objects kept alive across loads (id 0)
  DelayedCalls calls_;
  std::optional<std::string> pendingLoad_;
  std::int64_t now_ = 0;
  std::uint64_t frames_ = 0;
  int nextSceneId_ = 1;
  const Clip* music_ = nullptr;
};

}  // namespace er
