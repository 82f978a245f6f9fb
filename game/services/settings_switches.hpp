#pragma once

// The menu's switches for the player's own settings, beside the music switch: captions for
// the sound effects, and the sound effects themselves. They change the player's settings,
// which outlive every game and are no part of the progress record; each switch shows its
// "on" or its "off" picture.

#include "engine/component.hpp"

namespace er {

class SettingsSwitches : public Component {
 public:
  static const ComponentType& staticType();
  const ComponentType& type() const override { return staticType(); }

  SceneObject* CaptionsON_Go = nullptr;
  SceneObject* CaptionsOFF_Go = nullptr;
  SceneObject* EffectsON_Go = nullptr;
  SceneObject* EffectsOFF_Go = nullptr;

  void start() override;

  void Captions_ONOFF();
  void Effects_ONOFF();

 private:
  void show();
};

}  // namespace er
