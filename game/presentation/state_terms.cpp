/*
 * Turns short text conditions into terms and later tests them against the managers' state.
 * parseTerms() splits a text at spaces and hands each word to parseTerm(), which chooses a parser
 * by prefix, then tries a flag and last a list entry. Several kinds keep an index in row, and the
 * kind decides whether it points to a lock row, a navigation row, a view or an inventory list.
 * allHold() tests terms through holds(), while inputsOf() copies the state they depend on so that
 * a caller can notice changes.
 */
#include "game/presentation/state_terms.hpp"

#include <array>
#include <charconv>

#include "engine/scene_object.hpp"
#include "game/inventory/close_up.hpp"
#include "game/inventory/item_manager.hpp"
#include "game/navigation/lock_open.hpp"
#include "game/navigation/move_manager.hpp"
#include "game/navigation/navigation_rows.hpp"
#include "game/rules/room_flags.hpp"

namespace er::shown {

namespace {

std::optional<int> number(std::string_view digits) {
  int n = 0;
  if (digits.empty()) return std::nullopt;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // The whole text must be a number: "12a" fails because parsing stops before the end. A minus
  // sign is accepted, so callers that need an index check for negatives themselves.
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return n;
}

bool anyNeed(const unlock::Row& r) {
  for (const rule::Condition& c : r.needs)
    if (c.want != rule::Want::Always) return true;
  return false;
}

bool doesNothing(const nav::Outcome& o) {
  return o.view == nav::kStay && o.sound == Effect::None && o.extra == nav::Extra::None;
}

// Whether some state of the room makes the row do nothing.
bool canGoInert(const nav::Row& r) {
  // The fail outcome counts only when the test is a real condition; with Always, that branch is
  // never taken.
  return r.guard.want != rule::Want::Always || doesNothing(r.pass) ||
         (r.test.want != rule::Want::Always && doesNothing(r.fail));
}

// The inventory's boards and panels whose entries a view can show: a coin in a socket, a
// piece in its recess.
using IntList = std::vector<std::int32_t> ItemManager::*;
struct ListField {
  std::string_view name;
  IntList member;
};
// A position in this array serves as Term::row and as the list index inside Inputs, so parsing,
// testing and snapshots must all use the same order.
constexpr std::array<ListField, 3> kLists = {{
    {"Coin_In", &ItemManager::Coin_In},
    {"Coin_In2", &ItemManager::Coin_In2},
    {"PanelA_In", &ItemManager::PanelA_In},
}};

int listIndex(std::string_view name) {
  for (std::size_t i = 0; i < kLists.size(); ++i)
    if (kLists[i].name == name) return static_cast<int>(i);
  return -1;
}

Parsed fail(std::string why) {
  return {std::nullopt, std::move(why)};
}

Parsed guardTerm(std::string_view rest, Term t) {
  std::optional<int> place = number(rest);
  // An unreadable number leaves place empty, which skips the loop and ends in the error below.
  for (std::size_t i = 0; place && i < unlock::kRows.size(); ++i) {
    if (unlock::kRows[i].place != *place) continue;
    // Without a real condition the term would hold in every state, so it is refused as a mistake
    // in the settings.
    if (!anyNeed(unlock::kRows[i]))
      return fail("place " + std::to_string(*place) + " needs nothing before it opens");
    t.kind = Term::Kind::Guard;
    t.row = static_cast<int>(i);
    return {t, {}};
  }
  return fail("no lock opens place '" + std::string(rest) + "'");
}

Parsed inertTerm(std::string_view handler, Term t) {
  for (std::size_t i = 0; i < nav::kRows.size(); ++i) {
    if (nav::kRows[i].handler != handler) continue;
    if (!canGoInert(nav::kRows[i]))
      return fail("the navigation button " + std::string(handler) + " always does something");
    t.kind = Term::Kind::Inert;
    t.row = static_cast<int>(i);
    return {t, {}};
  }
  return fail("no navigation button calls '" + std::string(handler) + "'");
}

Parsed seenTerm(std::string_view name, Term t) {
  const view::ViewId v = view::find(name);
  if (v == view::kNoView || view::isPlaceholder(v))
    return fail("'" + std::string(name) + "' is no view of the room");
  t.kind = Term::Kind::Seen;
  t.row = v;
  return {t, {}};
}

Parsed closeUpTerm(std::string_view rest, Term t) {
  std::optional<int> entry = number(rest);
  if (!entry || *entry < 0) return fail("closeup: needs an entry of about_Item");
  t.kind = Term::Kind::CloseUp;
  t.entry = *entry;
  return {t, {}};
}

// "Coin_In[0]=3": a list of the inventory, an index, a value.
Parsed entryTerm(std::string_view text, Term t) {
  const std::size_t open = text.find('['), close = text.find("]=");
  // For "Coin_In[0]=3", open is 7 and close is 9: the index is the one character at 8 and the
  // value starts at 11. The order check keeps the length close - open - 1 from wrapping round.
  if (open == std::string_view::npos || close == std::string_view::npos || close < open)
    return fail("'" + std::string(text) + "' is no flag, and no LIST[I]=VALUE");
  const std::string_view list = text.substr(0, open);
  t.row = listIndex(list);
  if (t.row < 0)
    return fail("'" + std::string(list) + "' is none of the inventory's boards and panels");
  std::optional<int> index = number(text.substr(open + 1, close - open - 1));
  std::optional<int> value = number(text.substr(close + 2));
  if (!index || *index < 0 || !value)
    return fail("'" + std::string(text) + "' needs LIST[I]=VALUE");
  // The limit matches inputsOf(), which copies four entries of each list; a change further along
  // could go unnoticed.
  if (*index >= 4) return fail("'" + std::string(text) + "': a board has four positions at most");
  t.kind = Term::Kind::Entry;
  t.entry = *index;
  t.value = *value;
  return {t, {}};
}

bool closeUpShows(const ItemManager* items, int entry) {
  if (!items || !items->Item_Panel || !items->About_Item || !items->About_Item->image) return false;
  // The panel's position tells whether the close-up is open; the picture alone may be left from an
  // earlier one.
  if (items->Item_Panel->localPosition != kCloseUpOpenAt) return false;
  const auto i = static_cast<std::size_t>(entry);
  return i < items->about_Item.size() && items->About_Item->image->picture == items->about_Item[i];
}

bool entryHolds(const ItemManager* items, const Term& t) {
  if (!items) return false;
  const std::vector<std::int32_t>& list = items->*kLists[static_cast<std::size_t>(t.row)].member;
  const auto i = static_cast<std::size_t>(t.entry);
  // An index past the end of the list reads as not holding, so the negated term holds there.
  return i < list.size() && list[i] == t.value;
}

}  // namespace

Parsed parseTerm(std::string_view text) {
  Term t;
  // The mark is removed before the prefixes are compared, so "!seen:" followed by a view reaches
  // seenTerm() with negated already set.
  if (text.starts_with('!')) {
    t.negated = true;
    text.remove_prefix(1);
  }
  if (text.starts_with("guard:")) return guardTerm(text.substr(6), t);
  if (text.starts_with("inert:")) return inertTerm(text.substr(6), t);
  if (text.starts_with("closeup:")) return closeUpTerm(text.substr(8), t);
  if (text.starts_with("seen:")) return seenTerm(text.substr(5), t);
  if (std::optional<rule::Flag> flag = rule::parseFlag(text)) {
    t.flag = *flag;
    return {t, {}};
  }
  return entryTerm(text, t);
}

std::optional<Terms> parseTerms(std::string_view text, std::string& error) {
  Terms terms;
  while (!text.empty()) {
    const std::size_t space = text.find(' ');
    const std::string_view word = text.substr(0, space);
    text = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
    // Leading or doubled spaces give empty words, which are skipped.
    if (word.empty()) continue;
    Parsed p = parseTerm(word);
    if (!p.term) {
      error = p.error;
      return std::nullopt;
    }
    terms.push_back(*p.term);
  }
  // A blank text is an error because allHold() is true for an empty list, which would leave an
  // overlay shown all the time.
  if (terms.empty()) {
    error = "no terms";
    return std::nullopt;
  }
  return terms;
}

bool navigationRowInert(int row, const rule::FlagReader& flags) {
  const nav::Row& r = nav::kRows[static_cast<std::size_t>(row)];
  // A failed guard makes the row inert whatever its outcomes are; otherwise only the outcome
  // chosen by the present state counts.
  if (!rule::holds(r.guard, flags)) return true;
  return doesNothing(rule::holds(r.test, flags) ? r.pass : r.fail);
}

bool holds(const Term& t, const StateSources& s) {
  const RoomFlags flags(s.room, s.items);
  bool value = false;
  switch (t.kind) {
    case Term::Kind::Flag:
      // A flag reads as every flag of the room does: "is 1" only for 1, "is 0" only for 0.
      return rule::holds(t.negated ? rule::is0(t.flag) : rule::is1(t.flag), flags);
    case Term::Kind::Guard:
      value = rule::allHold(unlock::kRows[static_cast<std::size_t>(t.row)].needs, flags);
      break;
    case Term::Kind::Inert:
      value = navigationRowInert(t.row, flags);
      break;
    case Term::Kind::CloseUp:
      value = closeUpShows(s.items, t.entry);
      break;
    case Term::Kind::Entry:
      value = entryHolds(s.items, t);
      break;
    case Term::Kind::Seen:
      value = s.seen && s.seen->test(static_cast<std::size_t>(t.row));
      break;
  }
  // Flag terms have returned already. For closeup, entry and seen terms a missing source leaves
  // value false, so their negated forms hold.
  return value != t.negated;
}

// State that a term reads has to be part of this snapshot, since RoomStateView leaves its overlays
// alone while two snapshots compare equal.
Inputs inputsOf(const StateSources& s) {
  Inputs in;
  if (const MoveManager* m = s.room) {
    static_assert(std::tuple_size_v<decltype(m->tOpen)> == 25 &&
                  std::tuple_size_v<decltype(m->catIn)> == 3);
    in.open = m->tOpen;
    in.cats = m->catIn;
    in.kakure = m->kakure_In;
    in.droom = m->Droom_In;
    in.lightOn = m->LightOn_In;
    in.door = m->door;
  }
  if (const ItemManager* items = s.items) {
    in.tama = items->tamaIn;
    in.held = items->haveItem;
    for (std::size_t k = 0; k < kLists.size(); ++k) {
      const std::vector<std::int32_t>& list = items->*kLists[k].member;
      // The size is kept beside the values so that a missing entry differs from one that equals
      // the unfilled slot.
      in.listSizes[k] = list.size();
      for (std::size_t i = 0; i < 4 && i < list.size(); ++i) in.lists[k][i] = list[i];
    }
    in.closeUpOpen = items->Item_Panel && items->Item_Panel->localPosition == kCloseUpOpenAt;
    in.closeUp =
        items->About_Item && items->About_Item->image ? items->About_Item->image->picture : nullptr;
  }
  if (s.seen) in.seen = *s.seen;
  return in;
}

// Meant for Entry terms only: in other kinds row indexes a different table.
std::string_view entryListName(const Term& term) {
  return kLists[static_cast<std::size_t>(term.row)].name;
}

bool allHold(const Terms& terms, const StateSources& sources) {
  for (const Term& t : terms)
    if (!holds(t, sources)) return false;
  return true;
}

}  // namespace er::shown
