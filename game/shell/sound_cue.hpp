#pragma once

#include "engine/component.hpp"

namespace er {

struct Clip;

// A sound of the room's own, played when a button bound to its `Play` runs: a control keeps
// the handlers and sounds of its manager and gains this one behind them. The cue is the
// sound source of its object, so what it plays is heard under the cue's name, never under a
// manager's.
class SoundCue : public Component {
 public:
  static const ComponentType& staticType();
  const ComponentType& type() const override { return staticType(); }

  const Clip* clip = nullptr;

  void Play();
};

}  // namespace er
