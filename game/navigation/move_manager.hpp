#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "game/navigation/room_partners.hpp"
#include "game/navigation/view_table.hpp"
#include "game/rules/condition.hpp"
#include "game/shell/saved_fields.hpp"

namespace er {

class AudioSource;
struct Clip;
struct Picture;

// The player's place in the room: the view on screen, the lock-open flags, the moves between
// views, the back control, the transition fades and the room's share of the progress record.
class MoveManager : public Component {
 public:
  static const ComponentType& staticType();
  const ComponentType& type() const override { return staticType(); }

  MoveManager();

  std::int32_t Droom_In = 0;  // the dark room: 1 from its switch until the light is back
  SceneObject* Photo_Bt = nullptr;
  SceneObject* Kakure_Go = nullptr;
  SceneObject* T1OPEN_Go = nullptr;
  std::array<std::int32_t, rule::kPlaces> tOpen{};  // t1open … t25open
  std::int32_t kakure_In = 0;
  std::array<std::int32_t, 3> catIn{};             // cat1_In … cat3_In
  std::array<std::vector<SceneObject*>, 3> catGo;  // Cat1_Go … Cat3_Go
  std::int32_t NoBack_In = 0;
  std::int32_t NoBack2_In = 0;
  std::int32_t Back2_In = 0;
  std::int32_t door = 0;
  AudioSource* audioSource = nullptr;
  std::string wallNo;
  SceneObject* move = nullptr;
  SceneObject* LeftRightBack = nullptr;
  SceneObject* conect2 = nullptr;
  SceneObject* conect3 = nullptr;
  SceneObject* conect4 = nullptr;
  SceneObject* conect5 = nullptr;
  SceneObject* conect6 = nullptr;
  SceneObject* conect7 = nullptr;
  SceneObject* Clear_fadeout = nullptr;
  SceneObject* Clear_fadein = nullptr;
  SceneObject* BGM = nullptr;
  SceneObject* Title_Clear = nullptr;
  SceneObject* OPENURL_Gamen = nullptr;
  SceneObject* Congratulation = nullptr;
  SceneObject* No_Back = nullptr;
  SceneObject* Fade_Go = nullptr;
  SceneObject* Fade2_Go = nullptr;
  SceneObject* PMove_Go = nullptr;
  std::vector<const Picture*> Fade_Sp;
  std::vector<const Picture*> Fade2_Sp;
  const Clip* unlock = nullptr;
  const Clip* open = nullptr;
  const Clip* get = nullptr;
  const Clip* push1 = nullptr;
  const Clip* push2 = nullptr;
  const Clip* lastunlock = nullptr;
  const Clip* tetugousi_Oto = nullptr;
  const Clip* Gi_Oto = nullptr;
  const Clip* Kusa_Oto = nullptr;
  const Clip* Kan_Oto = nullptr;
  const Clip* Kami_Oto = nullptr;
  const Clip* Ki_Oto = nullptr;
  const Clip* Zabuton_Oto = nullptr;
  const Clip* Husuma_Oto = nullptr;
  const Clip* Kisimi_Oto = nullptr;
  const Clip* Hineri_Oto = nullptr;
  const Clip* door_Oto = nullptr;
  std::vector<SceneObject*> LIGHT_Go;
  SceneObject* LIGHTON_Go = nullptr;
  std::int32_t LightOn_In = 0;
  SceneObject* Menu_Go = nullptr;
  SceneObject* KouryakuCheck_Go = nullptr;
  SceneObject* Kouryaku_Go = nullptr;
  SceneObject* BGMON_Go = nullptr;
  SceneObject* BGMOFF_Go = nullptr;
  SceneObject* KouryakuPageButton1_Go = nullptr;
  SceneObject* KouryakuPageButton2_Go = nullptr;
  std::vector<const Picture*> Kouryaku_Sp;
  std::int32_t BGMOFF_In = 0;
  std::int32_t KouryakuPage_In = 0;
  std::array<std::int32_t, 4> shortIn{};  // Short_In1 … Short_In4
  SceneObject* Short_Go = nullptr;

  void start() override;
  void update(float dt) override;
  std::string invalidSettings() const override;

  // Shows the view named by wallNo; an unknown name leaves the canvas where it is.
  void Display();

  // The navigation buttons: one routine reads the row of the tapped button.
  void navigate(int row);
  // The hidden compartment under the floor opens 2 s after the pry bar goes in.
  void YUKA();

  void PushButtonBack();
  void AAABack2();

  // The transition fades: step 0 starts a chain, each step schedules the next.
  void AAAFADE_0() { fadeStep(0); }
  void AAAFADE2_0() { fade2Step(0); }
  void fadeStep(int step);
  void fade2Step(int step);

  // The sound-effect handlers: one routine plays the clip of the handler's row.
  void playEffect(int effect);

  // The lock-open handlers: one routine reads the row of the handler's place.
  void openLock(int row);
  // The first place's flag, 1.5 s after its lock was solved.
  void T1OPEN_1();
  // Clears the 30 saved fields.
  void All();
  void GAMESCENE();

  // The light: its switch, the switching-on steps and the seven steps of the blinking.
  void AAAAALightOn();
  void LIGHTON_1();
  void LIGHTON_2();
  void lightStep(int step);
  // The cats: one routine per step reads the row of the cat.
  void feedCat(int cat);
  void catFirstFade(int cat);
  void catSecondFade(int cat);
  // The front door and the ending's steps; the end screen's two buttons.
  void AApushButton_Door();
  void endingStep(int step);
  void AAPush_Another();
  void AAPush_Review();
  // The menu and the music switch.
  void AAAAMenu_open();
  void AAAAMenu_close();
  void AAAABGM_ONOFF();
  // The walkthrough and its advert gate; `turnPage` turns by -1 or +1.
  void Kouryaku_Check();
  void Kouryaku_Open();
  void Kouryaku_Minai();
  void Kouryaku_Miru();
  void Kouryaku_Close();
  void turnPage(int by);
  // The hidden shortcut: one routine counts the taps of spot 0 … 3.
  void shortTap(int spot);
  void ShortCheck();
  void ShortModori();
  void ShortOk();

  // The 30 saved fields in record order.
  static constexpr int kSavedCount = 30;
  std::int32_t& saved(int i) { return saved_[static_cast<std::size_t>(i)]; }

 private:
  void startHiddenCompartment();
  void showCats();
  bool shortFull(int spot) const;

  SavedFields<kSavedCount> saved_;
  RoomPartners partners_;
};

}  // namespace er
