/*
 * Sets up the room's navigation component and shows its current view. The type description
 * publishes fields and handlers by name, many of the handlers being one method bound to a row or
 * step number. The constructor ties the room's flags to numbered save slots; start() fills them
 * from the store, finds the partner objects and then draws the view, the cats and the light from
 * the restored values. Display turns the view name in wallNo into a canvas position, so code that
 * moves the player sets wallNo first and calls Display afterwards.
 */
#include "game/navigation/move_manager.hpp"

#include "engine/audio.hpp"
#include "engine/runtime.hpp"
#include "engine/scene_object.hpp"
#include "game/events/cat_events.hpp"
#include "game/events/ending.hpp"
#include "game/events/exit_door.hpp"
#include "game/events/light_show.hpp"
#include "game/navigation/lock_open.hpp"
#include "game/navigation/move_sounds.hpp"
#include "game/navigation/navigation_rows.hpp"
#include "game/navigation/transition_fade.hpp"
#include "game/services/menu.hpp"
#include "game/services/shortcut.hpp"
#include "game/services/walkthrough.hpp"

namespace er {

namespace {

// The strings are the names the fields and handlers are reached by, so renaming a member must not
// change its string. family covers numbered fields: "t" and "open" stand for t1open, t2open and so
// on.
ComponentType buildType() {
  using M = MoveManager;
  TypeBuilder<M> t("MoveManager");
  t.field<&M::Droom_In>("Droom_In")
      .field<&M::Photo_Bt>("Photo_Bt", kRequired)
      .field<&M::Kakure_Go>("Kakure_Go", kRequired)
      .field<&M::T1OPEN_Go>("T1OPEN_Go", kRequired)
      .family<&M::tOpen>("t", "open")
      .field<&M::kakure_In>("kakure_In")
      .family<&M::catIn>("cat", "_In")
      .family<&M::catGo>("Cat", "_Go", 1, requiredList(4))
      .field<&M::NoBack_In>("NoBack_In")
      .field<&M::NoBack2_In>("NoBack2_In")
      .field<&M::Back2_In>("Back2_In")
      .field<&M::door>("door")
      .field<&M::wallNo>("wallNo")
      .field<&M::move>("move", kRequired)
      .field<&M::LeftRightBack>("LeftRightBack", kRequired)
      .field<&M::conect2>("conect2")
      .field<&M::conect3>("conect3")
      .field<&M::conect4>("conect4")
      .field<&M::conect5>("conect5")
      .field<&M::conect6>("conect6")
      .field<&M::conect7>("conect7")
      .field<&M::Clear_fadeout>("Clear_fadeout", kRequired)
      .field<&M::Clear_fadein>("Clear_fadein", kRequired)
      .field<&M::BGM>("BGM", kRequired)
      .field<&M::Title_Clear>("Title_Clear", kRequired)
      .field<&M::OPENURL_Gamen>("OPENURL_Gamen", kRequired)
      .field<&M::Congratulation>("Congratulation", kRequired)
      .field<&M::No_Back>("No_Back", kRequired)
      .field<&M::Fade_Go>("Fade_Go", kRequired)
      .field<&M::Fade2_Go>("Fade2_Go", kRequired)
      .field<&M::PMove_Go>("PMove_Go", kRequired)
      .field<&M::Fade_Sp>("Fade_Sp", requiredList(14))
      .field<&M::Fade2_Sp>("Fade2_Sp", requiredList(14))
      .field<&M::unlock>("unlock", kRequired)
      .field<&M::open>("open", kRequired)
      .field<&M::get>("get", kRequired)
      .field<&M::push1>("push1", kRequired)
      .field<&M::push2>("push2", kRequired)
      .field<&M::lastunlock>("lastunlock", kRequired)
      .field<&M::tetugousi_Oto>("tetugousi_Oto", kRequired)
      .field<&M::Gi_Oto>("Gi_Oto", kRequired)
      .field<&M::Kusa_Oto>("Kusa_Oto", kRequired)
      .field<&M::Kan_Oto>("Kan_Oto", kRequired)
      .field<&M::Kami_Oto>("Kami_Oto", kRequired)
      .field<&M::Ki_Oto>("Ki_Oto", kRequired)
      .field<&M::Zabuton_Oto>("Zabuton_Oto", kRequired)
      .field<&M::Husuma_Oto>("Husuma_Oto", kRequired)
      .field<&M::Kisimi_Oto>("Kisimi_Oto", kRequired)
      .field<&M::Hineri_Oto>("Hineri_Oto", kRequired)
      .field<&M::door_Oto>("door_Oto", kRequired)
      .field<&M::LIGHT_Go>("LIGHT_Go", requiredList(4))
      .field<&M::LIGHTON_Go>("LIGHTON_Go", kRequired)
      .field<&M::LightOn_In>("LightOn_In")
      .field<&M::Menu_Go>("Menu_Go", kRequired)
      .field<&M::KouryakuCheck_Go>("KouryakuCheck_Go", kRequired)
      .field<&M::Kouryaku_Go>("Kouryaku_Go", kRequired)
      .field<&M::BGMON_Go>("BGMON_Go", kRequired)
      .field<&M::BGMOFF_Go>("BGMOFF_Go", kRequired)
      .field<&M::KouryakuPageButton1_Go>("KouryakuPageButton1_Go", kRequired)
      .field<&M::KouryakuPageButton2_Go>("KouryakuPageButton2_Go", kRequired)
      .field<&M::Kouryaku_Sp>("Kouryaku_Sp", requiredList(walkthrough::kPages))
      .field<&M::BGMOFF_In>("BGMOFF_In")
      .field<&M::KouryakuPage_In>("KouryakuPage_In")
      .family<&M::shortIn>("Short_In", "")
      .field<&M::Short_Go>("Short_Go", kRequired);

  // openLock schedules this handler by the string "Display", so the name must stay in step with
  // that call.
  t.handler<&M::Display>("Display");
  // One method serves every row: the row's index is bound as the argument, so the handler name and
  // the number come from the same table entry.
  for (std::size_t i = 0; i < nav::kRows.size(); ++i)
    t.handler<&M::navigate>(std::string(nav::kRows[i].handler), static_cast<int>(i));
  t.handler<&M::YUKA>("YUKA")
      .handler<&M::PushButtonBack>("PushButtonBack")
      .handler<&M::AAABack2>("AAABack2");
  // The bound is inclusive: kLastStep has a handler too. Each step number is published twice, once
  // for each of the two fades.
  for (int step = 0; step <= fade::kLastStep; ++step) {
    t.handler<&M::fadeStep>(fade::stepName(0, step), step);
    t.handler<&M::fade2Step>(fade::stepName(1, step), step);
  }
  // Effect numbers start at 1, so the sound at index 0 is bound to effect 1. The order of
  // kMoveSounds therefore has to match the Effect values passed to playEffect.
  for (std::size_t i = 0; i < kMoveSounds.size(); ++i)
    t.handler<&M::playEffect>(std::string(kMoveSounds[i].handler), static_cast<int>(i + 1));
  // These add the handlers that other sources define for this class; they must all run before
  // build() makes the finished type.
  addLockOpenHandlers(t);
  addLightShowHandlers(t);
  addCatEventHandlers(t);
  addExitDoorHandlers(t);
  addEndingHandlers(t);
  addMenuHandlers(t);
  addWalkthroughHandlers(t);
  addShortcutHandlers(t);
  return t.build();
}

// The order matters: start() pairs each name with a conect field by position, so "ItemManager"
// goes to conect2 and "ButtonPassManager" to conect3.
constexpr std::array<const char*, 6> kPartnerNames = {"ItemManager", "ButtonPassManager",
                                                      "AdmobReward", "ReviewManager",
                                                      "AdMobBanner", "AdmobReward2"};

}  // namespace

// Built on the first call and kept, so later calls return the same object.
const ComponentType& MoveManager::staticType() {
  static const ComponentType t = buildType();
  return t;
}

// The fade lists start with 14 entries and LIGHT_Go with 4, the same lengths that buildType
// requires of them.
MoveManager::MoveManager() : Fade_Sp(14), Fade2_Sp(14), LIGHT_Go(4), Kouryaku_Sp(40) {
  for (auto& cat : catGo) cat.resize(5);
  // Slot numbers fix the save layout: the lock-open flags from 0, kakure_In at 25, the cats from
  // 26 and LightOn_In at 29, which makes the 30 fields that All() clears. Moving a field to
  // another slot would change which saved value it gets.
  for (std::size_t i = 0; i < tOpen.size(); ++i) saved_.bind(i, &tOpen[i]);
  saved_.bind(25, &kakure_In);
  for (std::size_t i = 0; i < catIn.size(); ++i) saved_.bind(26 + i, &catIn[i]);
  saved_.bind(29, &LightOn_In);
}

std::string MoveManager::invalidSettings() const {
  // Reports only the first object without an image. A null object is passed over here, since all
  // three fields are already declared kRequired.
  for (auto [object, name] : {std::pair{Fade_Go, "Fade_Go"}, std::pair{Fade2_Go, "Fade2_Go"},
                              std::pair{Kouryaku_Go, "Kouryaku_Go"}})
    if (object && !object->image)
      return std::string(name) + ": object '" + object->name + "' must carry an image";
  return {};
}

// A cat's objects are shown only while its flag is exactly 1; any other value hides them. The
// first four entries of each list must name objects, as they are used without a null test.
void MoveManager::showCats() {
  for (std::size_t c = 0; c < catGo.size(); ++c)
    for (std::size_t i = 0; i < 4; ++i) catGo[c][i]->setActive(catIn[c] == 1);
}

void MoveManager::start() {
  // Comes first because showCats and the light test below read the restored flags.
  saved_.restore(runtime().store(), kMoveKeysBegin);
  audioSource = gameObject().component<AudioSource>();
  std::array<SceneObject**, 6> partners = {&conect2, &conect3, &conect4,
                                           &conect5, &conect6, &conect7};
  // Overwrites whatever the conect fields held with the objects found by name.
  for (std::size_t i = 0; i < partners.size(); ++i) *partners[i] = find(kPartnerNames[i]);
  // Has to follow the lookup, as it is given the conect2 and conect3 just found. PushButtonBack
  // and openLock later write through partners_.buttonNo.
  partners_.resolve(*this, conect2, conect3);
  // Every game starts or continues facing the back wall.
  wallNo = "USIRO";
  Display();
  showCats();
  // Flags are restored but their effects on the scene are not, so a light already won has to be
  // switched on again here.
  if (LightOn_In == 1) {
    invokeHandler("LIGHT_1");  // the light show, when the room has one
    LIGHTON_Go->setActive(true);
  }
}

// Moves the canvas and changes nothing else. A wallNo that names no view leaves the canvas where
// it is.
void MoveManager::Display() {
  view::ViewId v = view::find(wallNo);
  if (v != view::kNoView) move->localPosition = view::offsetOf(v);
}

}  // namespace er
