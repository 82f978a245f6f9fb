/*
 * Enters the component types that scene files may use, from the engine's audio sources to the
 * managers and presentation parts, into the registry it is given. It keeps no state of its own;
 * each type describes its own fields and handlers through staticType(). The published tables walk
 * the same registry and create one fresh instance of each type in it, so a type added here also
 * shows up in that output.
 */
#include "game/register.hpp"

#include "engine/audio.hpp"
#include "engine/scene.hpp"
#include "game/events/review_manager.hpp"
#include "game/inventory/item_manager.hpp"
#include "game/locks/button_pass_manager.hpp"
#include "game/navigation/move_manager.hpp"
#include "game/presentation/moment_sounds.hpp"
#include "game/presentation/press_feedback.hpp"
#include "game/presentation/room_state_view.hpp"
#include "game/presentation/wall_turns.hpp"
#include "game/services/ads/admob_banner.hpp"
#include "game/services/ads/admob_interstitial.hpp"
#include "game/services/ads/admob_reward.hpp"
#include "game/services/settings_switches.hpp"
#include "game/shell/fades.hpp"
#include "game/shell/ignore_touch.hpp"
#include "game/shell/sound_cue.hpp"
#include "game/shell/title_manager.hpp"

namespace er {

void registerGameComponents(ComponentRegistry& registry) {
  registry.add(AudioSource::staticType());
  registry.add(MusicSource::staticType());
  registry.add(TitleManager::staticType());
  registry.add(FadeIn::staticType());
  registry.add(FadeOut::staticType());
  registry.add(AdMobBanner::staticType());
  registry.add(AdMobinterstitial::staticType());
  registry.add(AdmobReward::staticType());
  registry.add(AdmobReward2::staticType());
  registry.add(ReviewManager::staticType());
  registry.add(ButtonPassManager::staticType());
  registry.add(MoveManager::staticType());
  registry.add(ItemManager::staticType());
  registry.add(PressFeedback::staticType());
  registry.add(MomentSounds::staticType());
  registry.add(WallTurns::staticType());
  registry.add(RoomStateView::staticType());
  registry.add(SoundCue::staticType());
  registry.add(SettingsSwitches::staticType());
  // A button kind is a name paired with a hit-test function, not a component type, so it goes in
  // by its own call and brings no fields or handlers.
  registry.addButtonKind("IgnoreTouch", &ignoreTouchHitTest);
}

}  // namespace er
