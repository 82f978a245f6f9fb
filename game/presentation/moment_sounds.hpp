#pragma once

#include <array>
#include <vector>

#include "engine/component.hpp"

namespace er {

class AudioSource;
struct Clip;

// Sounds for the moments the room shows without a sound of its own: a cat arriving at its
// place, a lantern of the light show lighting up, a folded card opened, the front door
// opening and the game-clear picture coming in. Each moment is an object of the scene that
// comes into view: it is shown, and its rectangle lies on the screen inside its clipping
// window (a view cell under the view window, an ending screen moved into place). One routine
// watches them all, every frame, and plays the moment's clip on this component's own sound
// source; the managers' sounds stay as they are.
//
// A cat and a lantern sound when they appear while their view is on screen, not when the
// player comes back to a view that already shows them; a card, the door and the ending
// sound whenever they come into view. The first frame only looks: a game continued with its
// cats home is quiet.
class MomentSounds : public Component {
 public:
  static const ComponentType& staticType();
  const ComponentType& type() const override { return staticType(); }

  std::vector<SceneObject*> Cat_Go;      // each cat where it comes to rest: Tora, Panda, Mochi
  std::vector<SceneObject*> Lantern_Go;  // the four lanterns as they light, left to right
  std::vector<SceneObject*> Card_Go;     // the four cards' opened views
  SceneObject* Door_Go = nullptr;        // what covers the room as the front door opens
  SceneObject* Ending_Go = nullptr;      // the game-clear picture
  // The clips, each in the field of its own name.
  const Clip* cat_tora = nullptr;
  const Clip* cat_panda = nullptr;
  const Clip* cat_mochi = nullptr;
  std::array<const Clip*, 4> lantern{};  // lantern_1 … lantern_4, left to right
  const Clip* card_open = nullptr;
  const Clip* front_door_open = nullptr;
  const Clip* ending_sting = nullptr;
  AudioSource* audioSource = nullptr;

  void start() override;
  void update(float dt) override;

 private:
  enum class When : std::uint8_t { Appears, ComesIntoView };
  struct Watch {
    SceneObject* object;
    const Clip* clip;
    When when;
    bool wasShown = false;
    bool wasInView = false;
  };

  std::vector<Watch> watches_;
  bool looked_ = false;
};

}  // namespace er
