// The room's per-frame step: nothing is tracked for change; every frame places the controls
// and the blockers again from the numbers and stores the 30 saved fields.

#include "engine/runtime.hpp"
#include "engine/scene_object.hpp"
#include "game/navigation/move_manager.hpp"
#include "game/services/walkthrough.hpp"

namespace er {

void MoveManager::update(float) {
  // The loading cover stays over the screen until a view has been chosen.
  PMove_Go->localPosition = wallNo.empty() ? Vec3{0, 312, 0} : Vec3{2000, 312, 0};

  saved_.save(runtime().store());

  LeftRightBack->localPosition = {-500, -170, 0};

  if (BGMOFF_In == 1) BGM->setActive(false);
  if (BGMOFF_In == 0) BGM->setActive(true);

  // Only the back control is blocked while a sequence or a fade runs.
  No_Back->setActive(NoBack_In == 1 || *partners_.itemNoBack == 1 || NoBack2_In == 1);

  // The walkthrough's page buttons keep it between its first and its last page.
  const Picture* page = Kouryaku_Go->image->picture;
  KouryakuPageButton1_Go->setActive(page != Kouryaku_Sp[0]);
  KouryakuPageButton2_Go->setActive(page != Kouryaku_Sp[walkthrough::kPages - 1]);

  Photo_Bt->setActive(*partners_.tama6 == 1 && *partners_.tama7 == 1);
  T1OPEN_Go->setActive(tOpen[0] == 1);
}

}  // namespace er
