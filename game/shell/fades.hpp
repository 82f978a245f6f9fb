#pragma once

#include "engine/component.hpp"

namespace er {

struct Image;

// Turns the image on its object into a timed fade while the object is shown. The ramp is
// not clamped and never stops; drawing clamps the alpha. Hiding the object pauses it.
class FadeBase : public Component {
 public:
  Image* image = nullptr;
  float time = 0;
  float fadetime = 0;

  void start() override;
  void update(float dt) override;
  std::string invalidSettings() const override;

 protected:
  virtual float startTime() const = 0;
  virtual float direction() const = 0;  // -1 fades out of view (fadein), +1 into view
};

// From opaque to transparent, revealing what lies behind.
class FadeIn : public FadeBase {
 public:
  static const ComponentType& staticType();
  const ComponentType& type() const override { return staticType(); }

 protected:
  float startTime() const override { return fadetime; }
  float direction() const override { return -1; }
};

// From transparent to opaque, covering what lies behind.
class FadeOut : public FadeBase {
 public:
  static const ComponentType& staticType();
  const ComponentType& type() const override { return staticType(); }

 protected:
  float startTime() const override { return 0; }
  float direction() const override { return 1; }
};

}  // namespace er
