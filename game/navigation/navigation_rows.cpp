/*
 * Turns a tap on a navigation button into a change of view. Small constexpr helpers build the rows
 * of one table, and navigate() reads a single row: guard first, then the test that picks an
 * outcome, then the view name, the extra, the sound and the redraw. The view on screen is held as
 * text in wallNo, which Display() reads. Two outcomes finish later: the transition fade picks its
 * view halfway through, and the floor sequence ends in YUKA() after 2 s.
 */
#include "game/navigation/navigation_rows.hpp"

#include <array>

#include "engine/scene_object.hpp"
#include "game/navigation/move_manager.hpp"
#include "game/rules/room_flags.hpp"

namespace er {

namespace nav {
namespace {

// Runs at compile time, so a misspelt view name stops the build instead of leaving a dead button.
// "MIGI"_v becomes 18: column 3, row 1, (3 - 1) * 9 + 0.
consteval view::ViewId operator""_v(const char* name, std::size_t length) {
  return view::id(std::string_view(name, length));
}

// Always the same view.
constexpr Row go(std::string_view h, view::ViewId v, Effect sound = Effect::None) {
  // The empty test counts as holding, so the last outcome is only a filler.
  return {h, {}, {}, {v, sound}, {}};
}
// The view while the flag is 0; otherwise the view stays.
constexpr Row while0(std::string_view h, Flag f, view::ViewId v) {
  // With the flag set the tap is silent and wallNo is kept, but navigate() still redraws. This is
  // weaker than blocked(), which returns before the redraw.
  return {h, {}, rule::is0(f), {v}, {kStay}};
}
// The open view (with its sound) while the place's flag is 1, else the closed view.
constexpr Row openOr(std::string_view h, Flag f, view::ViewId open, Effect sound,
                     view::ViewId closed) {
  // Only the open view carries a sound; the closed one falls back to Effect::None.
  return {h, {}, rule::is1(f), {open, sound}, {closed}};
}
// The view (with its sound) only while the flag is 1; otherwise the view stays.
constexpr Row onlyIf(std::string_view h, Flag f, view::ViewId v, Effect sound) {
  return {h, {}, rule::is1(f), {v, sound}, {kStay}};
}
// Once the place's flag is 1, through the transition fade with its sound; before, the
// closed view.
constexpr Row fadeOr(std::string_view h, Flag f, Effect sound, view::ViewId closed) {
  // The pass outcome must keep the view, because the fade's switch looks up the new one from
  // wallNo at step 13. With wallNo at DOOR, it becomes KOBEYA then; a view written here would make
  // the switch start from the wrong row.
  return {h, {}, rule::is1(f), {kStay, sound, Extra::StartFade}, {closed}};
}
// The button does nothing at all while the flag is not 0.
constexpr Row blocked(Flag f, Row r) {
  // Replaces the guard of the copied row and leaves its test alone, so a button can depend on two
  // flags: AAATPass needs tOpen(9) at 0 before tOpen(4) chooses between open and closed.
  r.guard = rule::is0(f);
  return r;
}

constexpr Effect kNone = Effect::None;

}  // namespace

namespace {

// A row's position is the number navigate() receives, so inserting or moving a row renumbers those
// after it. The three Esa rows test cats 2, 3 and 1 in that order; this matches the fade switch,
// where ESA1 leads to BA and cat 2, ESA2 to LAST and cat 3, and ESA3 to JU and cat 1.
constexpr auto kTable = std::to_array<Row>({
    go("AAMigi", "MIGI"_v),
    go("AAHidari", "HIDARI"_v),
    go("AAIsu1", "ISU1"_v),
    go("AAIsu2", "ISU2"_v),
    go("AAIsu3", "ISU3"_v),
    go("AAIsu4", "ISU4"_v),
    while0("AATukue1", tOpen(9), "TUKUE1"_v),
    while0("AATukue2", tOpen(9), "TUKUE2"_v),
    while0("AATukue3", tOpen(9), "TUKUE3"_v),
    go("AADrink1", "DRINK1"_v),
    go("AADrink2", "DRINK2"_v),
    go("AADrink3", "DRINK3"_v),
    go("AADrink4", "DRINK4"_v),
    go("AADrink5", "DRINK5"_v),
    go("AADrink6", "DRINK6"_v),
    while0("AAOre", tOpen(9), "ORE"_v),
    go("AAOre1", "ORE1"_v),
    go("AAOre2", "ORE2"_v),
    go("AAOre3", "ORE3"_v),
    go("AAOre4", "ORE4"_v),
    go("AAOrea", "OREA"_v),
    go("AAOreb", "OREB"_v),
    go("AAOrec", "OREC"_v),
    go("AAOred", "ORED"_v),
    while0("AAOrepass", tOpen(1), "OREPASS"_v),
    while0("AADoor", tOpen(9), "DOOR"_v),
    fadeOr("AADoorPass", tOpen(2), Effect::Door, "DOORPASS"_v),
    while0("AANe", tOpen(9), "NE"_v),
    go("AATe", "TE"_v),
    go("AANidan", "NIDAN"_v),
    go("AANekoCap", "NEKOCAP"_v),
    openOr("AAANikuPass", tOpen(3), "NIKUPASSOPEN"_v, Effect::Husuma, "NIKUPASS"_v),
    while0("AAAKakure", tOpen(9), "KAKURE"_v),
    go("AAAKakureopen", "KAKUREOPEN"_v),
    while0("AAAKan1", tOpen(9), "KAN"_v),
    go("AAAKan2", "KAN2"_v),
    blocked(tOpen(9), openOr("AAATPass", tOpen(4), "TPASSOPEN"_v, Effect::Husuma, "TPASS"_v)),
    while0("AAAPazuru", tOpen(9), "PAZURU"_v),
    go("AAAPazuru2", "PAZURU2"_v, Effect::Ki),
    go("AAAOtana", "OTANA"_v),
    openOr("AAAOtanapass", tOpen(5), "OTANAOPEN"_v, Effect::Open, "OTANAPASS"_v),
    while0("AAASara", tOpen(9), "SARA"_v),
    go("AAASara1", "SARA1"_v),
    go("AAASara2", "SARA2"_v),
    go("AAASara3", "SARA3"_v),
    go("AAASara4", "SARA4"_v),
    while0("AAACap", tOpen(9), "CAP"_v),
    go("AAACap1", "CAP1"_v),
    go("AAACap2", "CAP2"_v),
    go("AAACap3", "CAP3"_v),
    go("AAACap4", "CAP4"_v),
    go("AAACap5", "CAP5"_v),
    openOr("AAASaraPass", tOpen(6), "SARAPASSOPEN"_v, Effect::Husuma, "SARAPASS"_v),
    blocked(tOpen(9), openOr("AAADrinkPass", tOpen(7), "DRINKPASSOPEN"_v, kNone, "DRINKPASS"_v)),
    go("AAADrinkPassup", "DRINKPASSUP"_v),
    blocked(tOpen(9), openOr("AAACapPass", tOpen(8), "CAPPASSOPEN"_v, kNone, "CAPPASS"_v)),
    go("AAACapPassup", "CAPPASSUP"_v),
    go("AAABerandatobira", "BERANDATOBIRA"_v),
    fadeOr("AAAPanel", tOpen(9), Effect::Tetugousi, "PANEL"_v),
    go("AAAASoto", "SOTO"_v),
    go("AAAASantyo", "SANTYO"_v),
    go("AAAADesk", "SDESK"_v),
    go("AAAACofi", "COFI"_v),
    go("AAAAHati", "HATI"_v),
    go("AAAAPhoto", "PHOTO"_v),
    openOr("AAAAPhotopass", tOpen(10), "PHOTOPASSOPEN"_v, kNone, "PHOTOPASS"_v),
    go("AAAAPhotopassup", "PHOTOPASSUP"_v),
    go("AAAANezi", "NEZI"_v),
    // The light comes back with the latch's push; opening the latch in the light creaks.
    {"AAAANeziopen",
     {},
     rule::is1(kDroom),
     {"NEZIOPEN"_v, Effect::Push1, Extra::DarkRoomOff},
     {"NEZIOPEN"_v, Effect::Ki}},
    // The switch turns the room dark once; in the dark it only shows the switch again.
    {"AAAADroom1",
     {},
     rule::is0(kDroom),
     {"DROOM1"_v, Effect::Push1, Extra::DarkRoomOn},
     {"DROOM1"_v}},
    go("AAAADroom2", "DROOM2"_v),
    {"AAAAOnofftana", {}, rule::is1(kDroom), {"OFFTANA"_v}, {"ONTANA"_v}},
    openOr("AAAACofipass", tOpen(11), "COFIPASSOPEN"_v, kNone, "COFIPASS"_v),
    go("AAAACofipassup", "COFIPASSUP"_v),
    go("AAAAPhoto2", "PHOTO2"_v, Effect::Ki),
    go("AAAAPhoto3", "PHOTO3"_v),
    go("AAAABenti", "BENTI"_v),
    go("AAAABentiD", "BENTID"_v),
    openOr("AAAADenkipass", tOpen(12), "DENKIPASSOPEN"_v, kNone, "DENKIPASS"_v),
    go("AAAADenkipassup", "DENKIPASSUP"_v),
    openOr("AAAAOtanapass2", tOpen(13), "OTANAOPEN2"_v, Effect::Open, "OTANAPASS2"_v),
    onlyIf("AAAAOtanapass3", tama(8), "OTANAPASS3"_v, Effect::Push1),
    openOr("AAAADekopass", tOpen(14), "DEKOPASSOPEN"_v, kNone, "DEKOPASS"_v),
    go("AAAADekopass2", "DEKOPASS2"_v, Effect::Ki),
    go("AAAABa", "BA"_v),
    go("AAAABa2", "BA2"_v),
    go("AAAAKago", "KAGO"_v),
    go("AAAAANekokan", "NEKOKAN"_v),
    openOr("AAAAANekokanpass", tOpen(15), "NEKOKANPASSOPEN"_v, kNone, "NEKOKANPASS"_v),
    go("AAAAANekokanpassup", "NEKOKANPASSUP"_v),
    openOr("AAAAAObpass", tOpen(16), "OBPASSOPEN"_v, kNone, "OBPASS"_v),
    go("AAAAAEsa", "ESA"_v),
    while0("AAAAAEsa1", cat(2), "ESA1"_v),
    while0("AAAAAEsa2", cat(3), "ESA2"_v),
    while0("AAAAAEsa3", cat(1), "ESA3"_v),
    go("AAAAADoor", "DOOR2"_v),
    go("AAAAAJu", "JU"_v),
    openOr("AAAAALast", tOpen(17), "LASTOPEN"_v, Effect::Kami, "LAST"_v),
    openOr("AAAAABookpass", tOpen(18), "BOOKPASSOPEN"_v, Effect::Kami, "BOOKPASS"_v),
    go("AAAAALastup", "LASTUP"_v),
    go("AAAAAYuka", "YUKA"_v, Effect::Zabuton),
    // Open, the board lifts at once; closed, the pry bar (slot 10) starts the floor sequence.
    {"AAAAAYukaopen",
     {},
     rule::is1(kKakure),
     {"YUKAOPEN"_v, Effect::Ki},
     {kStay, kNone, Extra::HiddenCompartment}},
    openOr("AAAAALightpass", tOpen(19), "LIGHTPASSOPEN"_v, kNone, "LIGHTPASSUP"_v),
});

}  // namespace

// The span copies nothing; it stays valid because kTable has static storage.
const std::span<const Row> kRows = kTable;

}  // namespace nav

void MoveManager::navigate(int row) {
  // The index is not checked: row must lie within kRows.
  const nav::Row& r = nav::kRows[static_cast<std::size_t>(row)];
  const RoomFlags flags(this, partners_.items);
  if (!rule::holds(r.guard, flags)) return;
  // The outcome is chosen once, before any extra changes a flag. AAAADroom1 tests for a lit room
  // and then sets Droom_In to 1, which no longer affects the choice.
  const nav::Outcome& o = rule::holds(r.test, flags) ? r.pass : r.fail;
  // kStay is 255, beyond the 180 names, so it must not reach nameOf().
  if (o.view != nav::kStay) wallNo = view::nameOf(o.view);
  switch (o.extra) {
    case nav::Extra::None:
      break;
    case nav::Extra::StartFade:
      AAAFADE_0();
      break;
    case nav::Extra::DarkRoomOn:
      Droom_In = 1;
      break;
    case nav::Extra::DarkRoomOff:
      Droom_In = 0;
      break;
    case nav::Extra::HiddenCompartment:
      // With any other slot selected the tap has no effect beyond the redraw. Without an inventory
      // in the scene the slot reads 0, so the sequence does not start.
      if (*partners_.selectedSlot == 10) startHiddenCompartment();
      break;
  }
  playEffect(static_cast<int>(o.sound));
  Display();
}

void MoveManager::startHiddenCompartment() {
  // update() keeps the back control blocked while this is 1; YUKA() must clear it again, or the
  // player could not go back.
  NoBack_In = 1;
  Kakure_Go->setActive(true);
  // Set at the start of the 2 s wait rather than at its end, so the board already counts as open
  // while the sequence runs.
  kakure_In = 1;
  // YUKA is reached by its name as text, so renaming the handler means changing this string too.
  invoke("YUKA", 2.0f);
}

void MoveManager::YUKA() {
  // Shows the open floor whatever view wallNo names by now, since the wait blocks only the back
  // control.
  wallNo = view::nameOf(view::id("YUKAOPEN"));
  playEffect(static_cast<int>(Effect::Ki));
  Display();
  NoBack_In = 0;
  Kakure_Go->setActive(false);
}

}  // namespace er
