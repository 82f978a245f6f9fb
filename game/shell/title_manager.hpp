#pragma once

#include <cstdint>

#include "engine/component.hpp"
#include "engine/progress_store.hpp"

namespace er {

class AudioSource;
class Button;
struct Clip;

// The title screen: New game (with its confirmation and wipe), Continue, the privacy page.
class TitleManager : public Component {
 public:
  static const ComponentType& staticType();
  const ComponentType& type() const override { return staticType(); }

  AudioSource* audioSource = nullptr;
  const Clip* GAME = nullptr;
  const Clip* push2 = nullptr;
  std::int32_t Date2 = 0;
  SceneObject* Fadewall = nullptr;
  SceneObject* NewGameCheck = nullptr;
  SceneObject* Fadeinwall = nullptr;
  SceneObject* Button_Go = nullptr;
  Button* continuity_Go = nullptr;

  void start() override;
  void update(float dt) override;

  void PushNewGame();
  void NewGameCheck_Yes();
  void NewGameCheck_No();
  void PushLoadGame();
  void GAMESCENE();
  void FadeinDelete();
  void AAPush_Puraibasi();

 private:
  void wipeAndStart();
  void startGame();
  void play(const Clip* clip);
};

}  // namespace er
