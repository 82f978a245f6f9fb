/*
 * Decides where the back control leads and carries the step out. The groups, written by target for
 * easy reading, are turned at compile time into a table indexed by view id, and a static_assert
 * refuses to build if a view is left out or named twice. At run time stepFrom looks up the current
 * view name, and PushButtonBack either changes wallNo at once or starts the fade with its sound,
 * then redraws.
 */
#include "game/navigation/back_table.hpp"

#include <array>

#include "game/navigation/move_manager.hpp"
#include "game/navigation/move_sounds.hpp"

namespace er {

namespace back {
namespace {

// Grouped by the view the back control shows: target, then every view that leads there.
struct Group {
  std::string_view target;
  std::string_view from;  // names separated by spaces
};

// clang-format off
constexpr auto kGroups = std::to_array<Group>({
    {"USIRO", "MAE TUKUE1 TUKUE2 TUKUE3 OREPASS NE PAZURU PAZURU2 DOOR2 ESA NEZI NEZIOPEN"},
    {"MAE", "USIRO MIGI HIDARI OTANA"},
    {"MIGI", "ISU1 ISU2 ISU3 ISU4 KAN CAPPASSOPEN CAPPASS BERANDATOBIRA"},
    {"TUKUE1", "DRINK1 DRINK2"},
    {"TUKUE2", "DRINK3 DRINK4"},
    {"TUKUE3", "DRINK5 DRINK6"},
    {"HIDARI", "ORE DOOR KAKUREOPEN KAKURE TPASS TPASSOPEN BA BA2"},
    {"ORE", "ORE1 ORE2 ORE3 ORE4"},
    {"ORE1", "OREA"},
    {"ORE2", "OREB"},
    {"ORE3", "OREC"},
    {"ORE4", "ORED"},
    {"DOOR", "DOORPASS"},
    {"KOBEYA", "TE NIDAN"},
    {"NIDAN", "SARAPASS SARAPASSOPEN NIKUPASSOPEN NIKUPASS NEKOCAP"},
    {"KAN", "KAN2"},
    {"OTANA", "OTANAPASS3 OTANAPASS2 OTANAOPEN OTANAOPEN2 OTANAPASS"},
    {"CAP", "CAP1 CAP2 CAP3 CAP4 CAP5"},
    {"SARA", "SARA1 SARA2 SARA3 SARA4"},
    {"OTANAOPEN", "DRINKPASS DRINKPASSOPEN SARA CAP"},
    {"DRINKPASS", "DRINKPASSUP"},
    {"CAPPASS", "CAPPASSUP"},
    {"BERANDATOBIRA", "PANEL"},
    {"SOTO", "ONTANA OFFTANA PHOTO SDESK SANTYO BENTI"},
    {"SDESK", "LASTOPEN LAST HATI COFI"},
    {"HATI", "PHOTOPASS PHOTOPASSOPEN"},
    {"PHOTOPASS", "PHOTOPASSUP"},
    {"DROOM3", "DROOM4 DROOM1 DROOM2"},
    {"DROOM4", "DROOM3"},
    {"OFFTANA", "COFIPASS COFIPASSOPEN"},
    {"COFIPASS", "COFIPASSUP"},
    {"PHOTO", "PHOTO3 PHOTO2"},
    {"BENTI", "DENKIPASSOPEN DENKIPASS BENTID"},
    {"DENKIPASS", "DENKIPASSUP"},
    {"OTANAOPEN2", "NEKOKANPASS NEKOKANPASSOPEN DEKOPASS2 DEKOPASS DEKOPASSOPEN"},
    {"BA2", "OBPASSOPEN OBPASS KAGO"},
    {"KAGO", "NEKOKAN"},
    {"NEKOKANPASS", "NEKOKANPASSUP"},
    {"ESA", "ESA1 ESA2 ESA3"},
    {"DOOR2", "JU"},
    {"ONTANA", "BOOKPASS BOOKPASSOPEN"},
    {"LAST", "LASTUP"},
    {"JU", "LIGHTPASSOPEN YUKA YUKAOPEN"},
    {"YUKAOPEN", "LIGHTPASSUP"},
});
// clang-format on

constexpr std::array<Step, view::kViewCount> buildTable() {
  // Entries start as Kind::Stay with no target, so a view that no group names keeps its place.
  std::array<Step, view::kViewCount> t{};
  for (const Group& g : kGroups) {
    std::string_view rest = g.from;
    while (!rest.empty()) {
      std::size_t space = rest.find(' ');
      // For the last name find gives npos, and substr(0, npos) takes all that is left; the next
      // line then empties rest, which ends the loop.
      std::string_view name = rest.substr(0, space);
      rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
      // A view named in two groups would silently keep the later target; the entry count in
      // tableIsComplete catches that.
      t[view::detail::lookup(name)] = {Kind::Target, view::detail::lookup(g.target)};
    }
  }
  // Written after the groups, so these two win over any group entry. They carry no target because
  // PushButtonBack does not read one for a fade.
  t[view::id("KOBEYA")] = {Kind::DoorFade, view::kNoView};
  t[view::id("SOTO")] = {Kind::GrilleFade, view::kNoView};
  return t;
}

inline constexpr std::array<Step, view::kViewCount> kTable = buildTable();

// Every named view has exactly one entry (no view is named twice in the groups), every
// placeholder none, and every name in the groups is a view.
constexpr bool tableIsComplete() {
  int entries = 0;
  for (const Group& g : kGroups) {
    if (view::detail::lookup(g.target) == view::kNoView) return false;
    std::string_view rest = g.from;
    while (!rest.empty()) {
      std::size_t space = rest.find(' ');
      if (view::detail::lookup(rest.substr(0, space)) == view::kNoView) return false;
      // Counts names as written, not table cells, so a repeated name counts twice.
      ++entries;
      rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    }
  }
  for (int v = 0; v < view::kViewCount; ++v) {
    // Fails in both directions: a named view without an entry, or a placeholder with one.
    bool hasEntry = kTable[static_cast<std::size_t>(v)].kind != Kind::Stay;
    if (hasEntry == view::isPlaceholder(static_cast<view::ViewId>(v))) return false;
  }
  // The two rooms behind doors have their fades instead of a group entry.
  int views = 0;
  for (int v = 0; v < view::kViewCount; ++v)
    views += view::isPlaceholder(static_cast<view::ViewId>(v)) ? 0 : 1;
  // The 2 stands for KOBEYA and SOTO, which are set outside the groups. As each named view is
  // already known to have an entry, a repeated name makes the left side too large.
  return entries + 2 == views;
}
// Adding a view means adding it to a group as well, or the build stops here.
static_assert(tableIsComplete(), "each named view needs exactly one back entry");

}  // namespace

// A name that is not a view gives the default Step, so the caller stays where it is. The empty
// name is handled before the lookup.
Step stepFrom(std::string_view current) {
  if (current.empty()) return {Kind::Target, view::id("MAE")};
  view::ViewId v = view::find(current);
  return v == view::kNoView ? Step{} : kTable[v];
}

}  // namespace back

void MoveManager::PushButtonBack() {
  // Leaving discards whatever code a lock has left pending.
  *partners_.buttonNo = 0;
  // Taken from wallNo before the switch below can change it.
  back::Step s = back::stepFrom(wallNo);
  switch (s.kind) {
    case back::Kind::Target:
      wallNo = view::nameOf(s.target);
      break;
    case back::Kind::DoorFade:
      // wallNo is not set in this branch, as the step has no target; the same holds for the
      // grille.
      AAAFADE_0();
      playEffect(static_cast<int>(Effect::Door));
      break;
    case back::Kind::GrilleFade:
      AAAFADE_0();
      playEffect(static_cast<int>(Effect::Tetugousi));
      break;
    case back::Kind::Stay:
      break;
  }
  // Runs for every kind, so Stay also puts the canvas back at the current view's offset.
  Display();
}

// Only raises the flag; the view and any pending lock code stay as they are.
void MoveManager::AAABack2() {
  Back2_In = 1;
}

}  // namespace er
