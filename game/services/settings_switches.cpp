/*
 * Lets the player turn captions and sound effects on or off and shows each state as one of two
 * pictures. A tap inverts the flag in the runtime's player settings, then show reads both settings
 * back and redraws both switches. No copy of the state is kept here, so the pictures follow the
 * settings, at scene start as well as after a tap.
 */
#include "game/services/settings_switches.hpp"

#include "engine/player_settings.hpp"
#include "engine/runtime.hpp"
#include "engine/scene_object.hpp"

namespace er {

namespace {
// The two objects get opposite states, so with both present exactly one picture is active; a null
// one is skipped.
void showOne(SceneObject* on, SceneObject* off, bool value) {
  if (on) on->setActive(value);
  if (off) off->setActive(!value);
}
}  // namespace

const ComponentType& SettingsSwitches::staticType() {
  using S = SettingsSwitches;
  static const ComponentType t = TypeBuilder<S>("SettingsSwitches")
                                     .field<&S::CaptionsON_Go>("CaptionsON_Go", kRequired)
                                     .field<&S::CaptionsOFF_Go>("CaptionsOFF_Go", kRequired)
                                     .field<&S::EffectsON_Go>("EffectsON_Go", kRequired)
                                     .field<&S::EffectsOFF_Go>("EffectsOFF_Go", kRequired)
                                     .handler<&S::Captions_ONOFF>("Captions_ONOFF")
                                     .handler<&S::Effects_ONOFF>("Effects_ONOFF")
                                     .build();
  return t;
}

void SettingsSwitches::start() {
  show();
}

void SettingsSwitches::show() {
  const PlayerSettings& s = runtime().playerSettings();
  showOne(CaptionsON_Go, CaptionsOFF_Go, s.captions());
  showOne(EffectsON_Go, EffectsOFF_Go, s.soundEffects());
}

void SettingsSwitches::Captions_ONOFF() {
  PlayerSettings& s = runtime().playerSettings();
  s.setFlag(PlayerSettings::kCaptions, !s.captions());
  show();
}

void SettingsSwitches::Effects_ONOFF() {
  PlayerSettings& s = runtime().playerSettings();
  s.setFlag(PlayerSettings::kSoundEffects, !s.soundEffects());
  show();
}

}  // namespace er
