#pragma once

// The locks' test room: a ButtonPassManager with every list bound, and a stand-in for the
// room that publishes only the lock-open flags t1open … t25open under their real names.
//
// The scene is written from the component's published table, so every lock is complete:
//   object lists     objects "<field>_<i>" (Change1_Go_0, Tika2_Go_8, …)
//   single objects   "<field>" (Button3_Go)
//   picture lists    pictures "<field>/<i>" (Change1_Sp/0, Iroiro3_2_Sp/7, Button3_Sp/4)
//   clips            the field's name (push1, Ki_Oto)
// Wheels start on face 0 of their own list and key panels on entry 0; lamps, flashes and
// pushed-in pictures start hidden.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/locks/button_pass_manager.hpp"
#include "tests/support/fixture.hpp"

namespace er::test {

class OpenFlags : public Component {
 public:
  static const ComponentType& staticType();
  const ComponentType& type() const override { return staticType(); }
  std::array<std::int32_t, rule::kPlaces> tOpen{};
};

struct LockRoomOptions {
  bool withRoom = true;      // the "MoveManager" object with the flags
  std::string extraFields;   // JSON members that replace or add component fields ("\"x\": 1")
  std::string extraObjects;  // JSON objects added to the scene's roots
};

// The scene text, for tests that change it before loading.
std::string lockRoomScene(const LockRoomOptions& options = {});

class LockRoom {
 public:
  explicit LockRoom(const LockRoomOptions& options = {});

  ButtonPassManager& locks() { return *locks_; }
  std::int32_t code() const { return locks_->buttonNo; }
  // Sets the room's flag t<n>open.
  void setOpen(int n, std::int32_t value = 1);

  // Runs the published handler (a control's tap); fails the test for an unknown name.
  void press(const std::string& handler);
  // Presses each control `times` times in turn: {handler, times}.
  void pressAll(const std::vector<std::pair<std::string, int>>& presses);
  // The picture id an object shows.
  std::string picture(const std::string& object);
  void showPicture(const std::string& object, const std::string& pictureId);
  bool active(const std::string& object) { return world.object(object).activeSelf; }
  // Clips played since the last call, as "ButtonPassManager:<clip>".
  std::vector<std::string> sounds() { return world.audio.takePlayed(); }
  void wait(double seconds);

  World world;

 private:
  ButtonPassManager* locks_ = nullptr;
  OpenFlags* room_ = nullptr;
};

}  // namespace er::test
