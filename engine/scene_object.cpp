/*
 * Works out where an object is on screen, what clips it and whether it is active, by walking the
 * parent pointers on every call with nothing cached, so a parent chain must end in null.
 */
#include "engine/scene_object.hpp"

#include "engine/component.hpp"

namespace er {

void Button::click() const {
  // Copy first: a handler may rebind nothing today, but a scene change must not pull the
  // bindings from under the loop.
  for (const Binding& b : onClick) b.target->invokeHandler(b.handler);
}

bool SceneObject::shown() const {
  for (const SceneObject* o = this; o; o = o->parent)
    if (!o->activeSelf) return false;
  return true;
}

namespace {
struct WorldTransform {
  float x = 0, y = 0, sx = 1, sy = 1;
};

// Works from the root down: a parent at x 10 with scale 2 puts a child with local x 3 at 10 + 2 *
// 3 = 16.
WorldTransform worldOf(const SceneObject& o) {
  if (!o.parent) return {o.localPosition.x, o.localPosition.y, o.localScale.x, o.localScale.y};
  WorldTransform p = worldOf(*o.parent);
  return {p.x + p.sx * o.localPosition.x, p.y + p.sy * o.localPosition.y, p.sx * o.localScale.x,
          p.sy * o.localScale.y};
}
}  // namespace

ScreenRect SceneObject::screenRect() const {
  WorldTransform w = worldOf(*this);
  float width = size.x * w.sx, height = size.y * w.sy;
  Vec2 centre = sceneToScreen({w.x, w.y});
  return {centre.x - width / 2, centre.y - height / 2, width, height};
}

ScreenRect SceneObject::clipRect() const {
  ScreenRect clip{-1e9f, -1e9f, 2e9f, 2e9f};
  // Starts at the parent, so an object's own clipsChildren does not cut the object itself.
  for (const SceneObject* o = parent; o; o = o->parent)
    if (o->clipsChildren) clip = clip.intersect(o->screenRect());
  return clip;
}

}  // namespace er
