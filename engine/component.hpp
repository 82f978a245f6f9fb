#pragma once

#include <string>
#include <string_view>

#include "engine/reflection.hpp"

namespace er {

class Runtime;
class SceneObject;

// A component sits on a scene object. Managers derive from it, keep public fields and
// handlers, and publish them through `type()`.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  virtual const ComponentType& type() const = 0;

  // Right after the component is created, before any scene-start step of its scene.
  virtual void awake() {}
  // Once, at scene start (or the first frame its object is shown, if it was hidden then).
  virtual void start() {}
  // Every frame while its object is shown; `dt` is the frame's elapsed time in seconds.
  virtual void update(float dt) { (void)dt; }
  // After a player's tap on `button` (an object with a button) has run the handlers bound
  // to it: the game's answer to the tap is done, and a component that reacts to taps in
  // general (a pressed look, a sound) sees its outcome. Only shown, started components hear.
  virtual void tapped(const SceneObject& button) { (void)button; }
  // What is wrong with the values the scene gave this component, or empty (the loader
  // refuses a scene whose components are not content).
  virtual std::string invalidSettings() const { return {}; }

  SceneObject& gameObject() const { return *object_; }
  Runtime& runtime() const { return *runtime_; }

  void invokeHandler(int handlerIndex);
  bool invokeHandler(std::string_view handlerName);
  // Runs the named handler of this component after `seconds` of game time.
  void invoke(std::string_view handlerName, float seconds);

  // Scene objects by name (the loaded scene, then the objects kept alive across loads).
  SceneObject* find(std::string_view objectName) const;
  template <class T>
  T* findComponent(std::string_view objectName) const;

 private:
  friend class Runtime;
  friend class SceneLoader;
  SceneObject* object_ = nullptr;
  Runtime* runtime_ = nullptr;
  bool started_ = false;
  int owner_ = 0;  // the scene the component belongs to (0: kept alive across loads)
};

}  // namespace er
