#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.hpp"

namespace er {

class Component;
struct Picture;

struct Image {
  const Picture* picture = nullptr;  // none: the image is drawn as a plain rectangle of its colour
  Color color{};                     // kept exactly as set; drawing clamps alpha to 0 ... 1
  bool catchTaps = true;
};

class Button {
 public:
  struct Binding {
    Component* target = nullptr;
    int handler = -1;
  };
  // Whether a screen point lies on the button; null means the rectangle of its image.
  using HitTest = bool (*)(const Button&, Vec2 screenPoint);

  bool interactable = true;
  HitTest hitTest = nullptr;
  const Picture* disabledPicture = nullptr;  // drawn instead while it refuses taps
  std::vector<Binding> onClick;

  void click() const;  // runs the bound handlers in binding order
};

class SceneObject {
 public:
  explicit SceneObject(std::string objectName) : name(std::move(objectName)) {}
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  std::string name;
  SceneObject* parent = nullptr;
  std::vector<SceneObject*> children;

  bool activeSelf = true;
  Vec3 localPosition{};
  Vec2 localScale{1, 1};
  Vec2 size{};                 // the rectangle, centred on the object's position, in local units
  bool clipsChildren = false;  // children are drawn and hit only inside this rectangle

  std::optional<Image> image;
  std::optional<Button> button;
  std::vector<Component*> components;

  void setActive(bool active) { activeSelf = active; }
  // Active itself and every parent active.
  bool shown() const;

  // The object's rectangle on screen, in reference pixels.
  ScreenRect screenRect() const;
  // The clip rectangle its ancestors impose, or the whole plane.
  ScreenRect clipRect() const;

  template <class T>
  T* component() const {
    for (Component* c : components)
      if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
};

}  // namespace er
