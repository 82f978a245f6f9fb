#pragma once

// A slot's spent marker tells the player that the item it shows has done its work. Each
// clause names the held flags it needs (the next stage not held, and for later stages their
// own item held) and the condition that marks the item as spent; a marker shows while any
// clause of its slot holds.

#include <array>
#include <cstdint>

namespace er {

class ItemManager;

namespace spent {

struct Term {
  enum class Source : std::uint8_t {
    None,
    Tama,         // tama<n>_In is 1
    PanelA,       // entry n of PanelA_In is 1
    Door,         // the exit door is unlocked
    Open,         // t<n>open is 1
    Kakure,       // the hiding place in the floor is open
    Cat,          // cat<n>_In is 1
    Board1Holds,  // a position of the first coin board holds coin n
    Board2Holds,  // a position of the second coin board holds coin n
  };
  Source source = Source::None;
  std::uint8_t n = 0;
};

enum class Join : std::uint8_t { Only, And, Or };

struct Clause {
  int slot;
  int held;     // this item must be held (0: none)
  int notHeld;  // and this one must not
  Term first;
  Join join;
  Term second;
};

extern const std::array<Clause, 20> kClauses;

// Whether slot k's marker shows, for k = 1 … 10 (entry k - 1).
std::array<bool, 10> markers(const ItemManager& items);

}  // namespace spent
}  // namespace er
