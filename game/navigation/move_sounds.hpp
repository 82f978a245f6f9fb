#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace er {

class MoveManager;
struct Clip;

// The room's sound effects, each played once on the room's own sound source over whatever
// plays. The order is that of `kMoveSounds`.
enum class Effect : std::uint8_t {
  None,
  Unlock,
  Open,
  Get,
  Push1,
  Push2,
  LastUnlock,
  Tetugousi,
  Gi,
  Kusa,
  Kan,
  Kisimi,
  Hineri,
  Kami,
  Ki,
  Zabuton,
  Husuma,
  Door,
};

struct MoveSound {
  std::string_view handler;
  const Clip* MoveManager::*clip;
};

// Row e - 1 is the handler and clip of effect e.
extern const std::array<MoveSound, 17> kMoveSounds;

}  // namespace er
