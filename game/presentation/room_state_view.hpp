#pragma once

#include <bitset>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "game/presentation/state_terms.hpp"

namespace er {

// Shows the state of what the views contain, above the managers' own pictures: each overlay
// (an opened door, a lamp gone dark, the room in the dark) is shown exactly while its terms
// hold, set again every frame from the managers' fields. It never writes a manager's field and
// never touches a manager's objects.
class RoomStateView : public Component {
 public:
  static const ComponentType& staticType();
  const ComponentType& type() const override { return staticType(); }

  std::vector<SceneObject*> overlays;
  // Entry i: the terms overlay i waits for, separated by spaces (see state_terms.hpp).
  std::vector<std::string> shownWhen;

  std::string invalidSettings() const override;
  void start() override;
  void update(float dt) override;

  const std::vector<shown::Terms>& terms() const { return terms_; }

 private:
  void showStates();

  std::vector<shown::Terms> terms_;
  std::bitset<view::kViewCount> seen_;
  std::optional<shown::Inputs> shownFor_;  // what the overlays were last set from
  shown::StateSources sources_;
};

}  // namespace er
