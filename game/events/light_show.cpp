#include "game/events/light_show.hpp"

#include "engine/scene_object.hpp"
#include "game/navigation/move_manager.hpp"
#include "game/navigation/move_sounds.hpp"

namespace er {

void MoveManager::lightStep(int step) {
  const light::Step& s = light::kSteps[static_cast<std::size_t>(step)];
  if (s.shows >= 0) LIGHT_Go[static_cast<std::size_t>(s.shows)]->setActive(true);
  if (s.hides >= 0) LIGHT_Go[static_cast<std::size_t>(s.hides)]->setActive(false);
  const int next = (step + 1) % static_cast<int>(light::kSteps.size());
  invoke(light::kSteps[static_cast<std::size_t>(next)].handler, light::kStepSeconds);
}

// No guard: the switch's own picture, shown from now on, swallows further taps.
void MoveManager::AAAAALightOn() {
  LightOn_In = 1;
  LIGHTON_Go->setActive(true);
  NoBack_In = 1;
  invoke("LIGHTON_1", light::kFadeAfter);
  playEffect(static_cast<int>(Effect::Push1));
}

// Switched on from the photo's hidden switch, the fade takes the player out to the balcony.
void MoveManager::LIGHTON_1() {
  AAAFADE_0();
  invoke("LIGHTON_2", light::kBlinkAfter);
}

void MoveManager::LIGHTON_2() {
  lightStep(0);
  NoBack_In = 0;
}

void addLightShowHandlers(TypeBuilder<MoveManager>& t) {
  using M = MoveManager;
  t.handler<&M::AAAAALightOn>("AAAAALightOn")
      .handler<&M::LIGHTON_1>("LIGHTON_1")
      .handler<&M::LIGHTON_2>("LIGHTON_2");
  for (std::size_t step = 0; step < light::kSteps.size(); ++step)
    t.handler<&M::lightStep>(std::string(light::kSteps[step].handler), static_cast<int>(step));
}

}  // namespace er
