/*
 * Drives an image's alpha from a running time, with the start value and direction supplied by the
 * two subclasses.
 */
#include "game/shell/fades.hpp"

#include "engine/scene_object.hpp"

namespace er {

namespace {
template <class T>
ComponentType fadeType(const char* name) {
  return TypeBuilder<T>(name)
      .template field<&FadeBase::time>("time")
      .template field<&FadeBase::fadetime>("fadetime", kRequired)
      .build();
}
}  // namespace

const ComponentType& FadeIn::staticType() {
  static const ComponentType t = fadeType<FadeIn>("fadein");
  return t;
}

const ComponentType& FadeOut::staticType() {
  static const ComponentType t = fadeType<FadeOut>("fadeout");
  return t;
}

std::string FadeBase::invalidSettings() const {
  // The negated test also rejects NaN; update divides by fadetime, so zero must not get through.
  if (!(fadetime > 0)) return "fadetime must be greater than 0";
  if (!gameObject().image) return "a fade needs an image on its object";
  return {};
}

void FadeBase::start() {
  time = startTime();
  image = gameObject().image ? &*gameObject().image : nullptr;
}

void FadeBase::update(float dt) {
  if (!image) return;
  time += direction() * dt;
  Color c = image->color;
  // With a fadetime of 2, half a second in, FadeIn has time 1.5 and alpha 0.75, FadeOut 0.5 and
  // 0.25.
  c.a = time / fadetime;
  image->color = c;
}

}  // namespace er
