#include "game/events/ending.hpp"

#include "engine/browser.hpp"
#include "engine/runtime.hpp"
#include "engine/scene_object.hpp"
#include "engine/settings.hpp"
#include "game/navigation/move_manager.hpp"

namespace er {

namespace ending {

const std::array<Step, 3> kSteps = {{
    {"CLEAR_Display", &MoveManager::Clear_fadein, 4.0f},
    {"congratulation", &MoveManager::Congratulation, 2.0f},
    // Despite its name, the last step opens no page: it shows the end screen.
    {"OPENURL", &MoveManager::OPENURL_Gamen, 0.0f},
}};

// The game-clear picture waits off-screen; its parent puts this place at the screen's centre.
inline constexpr Vec3 kTitleClearPlace{500, 0, 0};

}  // namespace ending

void MoveManager::endingStep(int step) {
  const std::size_t s = static_cast<std::size_t>(step);
  if (s == 0) Title_Clear->localPosition = ending::kTitleClearPlace;
  (this->*ending::kSteps[s].shows)->setActive(true);
  if (s + 1 < ending::kSteps.size())
    invoke(ending::kSteps[s + 1].handler, ending::kSteps[s].nextAfter);
}

// The record stays as it is: the title offers to continue.
void MoveManager::AAPush_Another() {
  runtime().requestSceneLoad("TitleScene");
}

void MoveManager::AAPush_Review() {
  runtime().browser().open(runtime().settings().storePageUrl);
}

void addEndingHandlers(TypeBuilder<MoveManager>& t) {
  using M = MoveManager;
  for (std::size_t s = 0; s < ending::kSteps.size(); ++s)
    t.handler<&M::endingStep>(std::string(ending::kSteps[s].handler), static_cast<int>(s));
  t.handler<&M::AAPush_Another>("AAPush_Another").handler<&M::AAPush_Review>("AAPush_Review");
}

}  // namespace er
