#pragma once

#include "engine/component.hpp"

namespace er {

// The end screen's review button: with the exit door unlocked, a tap asks for the review
// step 10 s later, which offers the game's store page once more.
class ReviewManager : public Component {
 public:
  static const ComponentType& staticType();
  const ComponentType& type() const override { return staticType(); }

  SceneObject* conect = nullptr;

  void start() override;

  void PushButtonReview_0();
  void PushButtonReview_1();

 private:
  bool doorUnlocked() const;

  bool offered_ = false;
};

}  // namespace er
