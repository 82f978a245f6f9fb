#include "game/register.hpp"

#include "game/shell/fades.hpp"
#include "game/shell/ignore_touch.hpp"
#include "game/shell/title_manager.hpp"
#include "platform/audio.hpp"
#include "platform/scene.hpp"

namespace er {

void registerGameComponents(ComponentRegistry& registry) {
  registry.add(AudioSource::staticType());
  registry.add(MusicSource::staticType());
  registry.add(TitleManager::staticType());
  registry.add(FadeIn::staticType());
  registry.add(FadeOut::staticType());
  registry.addButtonKind("IgnoreTouch", &ignoreTouchHitTest);
}

}  // namespace er
