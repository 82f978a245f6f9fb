#pragma once

// What must hold after every frame of the game, whatever the player tapped: the view on
// screen is a view of the room, every flag is 0 or 1, the progress record holds what the
// fields were when the frame saved them, and no sequence keeps the back control blocked long
// after its last step. Fields are read through the components' published tables by their
// documented names, so the check does not lean on the code it checks.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/progress_store.hpp"

namespace er {

class Runtime;

class RoomInvariants {
 public:
  // How long the back control may stay blocked after a sequence's last step.
  static constexpr std::int64_t kBlockerGrace = 5'000'000;

  explicit RoomInvariants(ProgressStore& store);

  // Right before a frame, after the taps that precede it: the room's saved fields as that
  // frame's save will find them (nothing between the frame's start and the save touches them).
  void beforeFrame(const Runtime& rt);
  // Right after the frame: the first broken rule, or nothing.
  std::optional<std::string> afterFrame(const Runtime& rt);
  // After frames that someone else played unwatched: how long the back control has been
  // blocked is counted afresh from the next frame.
  void resume() { wasBlocked_ = false; }

  // The room's 108 keys in record order with the field each one keeps:
  // {object, field, element of an integer list or -1}.
  struct SavedField {
    std::string key;
    std::string object;
    std::string field;
    int element = -1;
  };
  static const std::vector<SavedField>& savedFields();

  // The longest time the back control was seen blocked since a sequence last started or
  // ended, over the whole run (for the report).
  std::int64_t longestBlock() const { return longestBlock_; }

 private:
  std::optional<std::string> checkRoom(const Runtime& rt);
  std::optional<std::string> checkStore();
  std::optional<std::string> checkBlocker(const Runtime& rt, bool blocked);

  ProgressStore& store_;
  std::vector<ProgressStore::Key> keys_;
  std::vector<std::int32_t> expected_;
  bool haveExpected_ = false;

  bool wasBlocked_ = false;
  std::size_t lastPending_ = 0;
  std::int64_t lastStep_ = 0;
  std::int64_t longestBlock_ = 0;
};

}  // namespace er
