#pragma once

// What a picture laid over a view waits for before it shows: a list of terms that must all
// hold. Each term reads the managers' own state, and where the room's rule tables already say
// when something holds (a lock's further conditions, a navigation button that goes quiet),
// the term names the table's row instead of repeating its flags, so the rule stays in one
// place.
//
//   t5open, !t9open, cat2_In, haveItem14, Droom_In   a flag of the room or the inventory
//   guard:12     every further condition of opening place 12 holds (the lock-open table)
//   inert:AADoor the navigation button of that handler does nothing now (the navigation rows)
//   closeup:15   the item close-up is open on entry 15 of the inventory's about_Item
//   seen:NEZIOPEN the view has been on screen since the scene started (what the player opened
//                by hand, with no flag of its own: the latch panel stays open in the picture)
//   Coin_In[0]=3 entry 0 of the inventory's board Coin_In holds 3 (Coin_In, Coin_In2,
//                PanelA_In)
//
// A "!" in front of any term turns it round.

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/navigation/view_table.hpp"
#include "game/rules/condition.hpp"

namespace er {

class ItemManager;
class MoveManager;

namespace shown {

struct Term {
  enum class Kind : std::uint8_t { Flag, Guard, Inert, CloseUp, Entry, Seen };
  Kind kind = Kind::Flag;
  bool negated = false;
  rule::Flag flag{};  // Flag
  int row = 0;  // Guard: row of the lock-open table; Inert: of the navigation rows; Entry: the list
  int entry = 0;         // CloseUp: entry of about_Item; Entry: index into the list
  std::int32_t value{};  // Entry: the value the entry must hold

  bool operator==(const Term&) const = default;
};

using Terms = std::vector<Term>;

// One term, or why it is none.
struct Parsed {
  std::optional<Term> term;
  std::string error;
};
Parsed parseTerm(std::string_view text);

// Terms separated by spaces; at least one. Fills `error` and returns nullopt on a bad one.
std::optional<Terms> parseTerms(std::string_view text, std::string& error);

// What the terms read: the two managers as they are now (either may be missing: what it
// holds then reads as 0, and a close-up or list entry of a missing inventory does not hold).
struct StateSources {
  const MoveManager* room = nullptr;
  const ItemManager* items = nullptr;
  const std::bitset<view::kViewCount>* seen = nullptr;  // the views on screen so far
};

// Everything a term reads, copied from the sources: while it stays the same from one frame
// to the next, no term can change.
struct Inputs {
  std::array<std::int32_t, 25> open{};  // t1open … t25open
  std::array<std::int32_t, 3> cats{};
  std::int32_t kakure = 0, droom = 0, lightOn = 0, door = 0;
  std::array<std::int32_t, 30> tama{};
  std::array<std::int32_t, 40> held{};
  std::array<std::array<std::int32_t, 4>, 3> lists{};  // the boards' and panel's first entries
  std::array<std::size_t, 3> listSizes{};
  bool closeUpOpen = false;
  const void* closeUp = nullptr;  // the picture the close-up shows
  std::bitset<view::kViewCount> seen;

  bool operator==(const Inputs&) const = default;
};
Inputs inputsOf(const StateSources& sources);

bool holds(const Term& term, const StateSources& sources);
// The documented name of the inventory list an Entry term reads.
std::string_view entryListName(const Term& term);
bool allHold(const Terms& terms, const StateSources& sources);

// Whether the navigation row does nothing when tapped with these flags: its guard stops it,
// or the outcome its test picks keeps the view, plays nothing and starts nothing.
bool navigationRowInert(int row, const rule::FlagReader& flags);

}  // namespace shown
}  // namespace er
