/*
 * Runs the title screen: it decides whether a stored game exists, offers to start or continue, and
 * leads into the game scene. Date2 carries that decision, read from the store at start and set
 * again just before the scene loads. Both ways in meet in startGame, which covers the screen and
 * lets GAMESCENE follow five seconds later; only a new game wipes the store first.
 */
#include "game/shell/title_manager.hpp"

#include "engine/audio.hpp"
#include "engine/browser.hpp"
#include "engine/runtime.hpp"
#include "engine/scene_object.hpp"
#include "engine/settings.hpp"
#include "game/shell/progress_keys.hpp"

namespace er {

const ComponentType& TitleManager::staticType() {
  static const ComponentType t =
      TypeBuilder<TitleManager>("TitleManager")
          .field<&TitleManager::GAME>("GAME", kRequired)
          .field<&TitleManager::push2>("push2", kRequired)
          .field<&TitleManager::Date2>("Date2")
          .field<&TitleManager::Fadewall>("Fadewall", kRequired)
          .field<&TitleManager::NewGameCheck>("NewGameCheck", kRequired)
          .field<&TitleManager::Fadeinwall>("Fadeinwall", kRequired)
          .field<&TitleManager::Button_Go>("Button_Go", kRequired)
          .field<&TitleManager::continuity_Go>("continuity_Go", kRequired)
          .handler<&TitleManager::PushNewGame>("PushNewGame")
          .handler<&TitleManager::NewGameCheck_Yes>("NewGameCheck_Yes")
          .handler<&TitleManager::NewGameCheck_No>("NewGameCheck_No")
          .handler<&TitleManager::PushLoadGame>("PushLoadGame")
          .handler<&TitleManager::GAMESCENE>("GAMESCENE")
          .handler<&TitleManager::FadeinDelete>("FadeinDelete")
          .handler<&TitleManager::AAPush_Puraibasi>("AAPush_Puraibasi")
          .build();
  return t;
}

void TitleManager::start() {
  if (runtime().store().read(dateKey(), 0) == 1) Date2 = 1;
  audioSource = gameObject().component<AudioSource>();
  invoke("FadeinDelete", 2.5f);
  Button_Go->setActive(true);
}

// Continue can be pressed only while Date2 is exactly 1, the same test PushLoadGame makes again
// for itself.
void TitleManager::update(float) {
  continuity_Go->interactable = Date2 == 1;
}

void TitleManager::play(const Clip* clip) {
  if (audioSource) audioSource->play(clip);
}

void TitleManager::startGame() {
  play(GAME);
  invoke("GAMESCENE", 5.0f);
  Fadewall->setActive(true);
}

// The wipe comes first, so the mark that GAMESCENE writes five seconds later survives it.
void TitleManager::wipeAndStart() {
  runtime().store().wipe();
  startGame();
}

void TitleManager::PushNewGame() {
  // Any value but 0 asks before wiping, so a stored game is not lost to a single tap.
  if (Date2 != 0) {
    NewGameCheck->setActive(true);
    play(push2);
    return;
  }
  wipeAndStart();
}

void TitleManager::NewGameCheck_Yes() {
  wipeAndStart();
  NewGameCheck->setActive(false);
}

void TitleManager::NewGameCheck_No() {
  NewGameCheck->setActive(false);
  play(push2);
}

void TitleManager::PushLoadGame() {
  if (Date2 != 1) return;
  startGame();
  NewGameCheck->setActive(false);
}

void TitleManager::GAMESCENE() {
  // Set here and not at the tap, so the interstitial's handlers still see the old Date2 when the
  // same tap reaches them.
  Date2 = 1;
  runtime().store().write(dateKey(), 1);
  runtime().requestSceneLoad("GameScene");
}

void TitleManager::FadeinDelete() {
  Fadeinwall->setActive(false);
}

void TitleManager::AAPush_Puraibasi() {
  runtime().browser().open(runtime().settings().privacyPolicyUrl);
}

}  // namespace er
