#include "game/services/walkthrough.hpp"

#include "engine/scene_object.hpp"
#include "game/navigation/move_manager.hpp"
#include "game/navigation/move_sounds.hpp"
#include "game/services/ads/admob_reward.hpp"

namespace er {

namespace {

// The slot whose flags open the gate; the second slot's are never consulted. Without it the
// gate stays shut and the dialog asks.
AdmobReward* gateSlot(const MoveManager& m) {
  return m.conect4 ? m.conect4->component<AdmobReward>() : nullptr;
}

}  // namespace

void MoveManager::Kouryaku_Check() {
  const AdmobReward* slot = gateSlot(*this);
  if (slot && (slot->Kouryaku_In == 1 || slot->LoadMiss == 1))
    Kouryaku_Open();
  else
    KouryakuCheck_Go->setActive(true);
  playEffect(static_cast<int>(Effect::Kami));
}

void MoveManager::Kouryaku_Open() {
  Kouryaku_Go->setActive(true);
  playEffect(static_cast<int>(Effect::Kami));
}

void MoveManager::Kouryaku_Minai() {
  KouryakuCheck_Go->setActive(false);
  playEffect(static_cast<int>(Effect::Kami));
}

// Choosing to watch opens the gate by itself, whether or not an advert can be shown; the
// advert, when there is one, is started by the slot bound beside this handler.
void MoveManager::Kouryaku_Miru() {
  NoBack_In = 0;
  KouryakuCheck_Go->setActive(false);
  if (AdmobReward* slot = gateSlot(*this)) slot->Kouryaku_In = 1;
}

void MoveManager::Kouryaku_Close() {
  Kouryaku_Go->setActive(false);
  playEffect(static_cast<int>(Effect::Kami));
}

// The page buttons hide themselves on the first and the last page, but a turn past either
// end (two taps within one frame, or a call by name) is refused here too: the book has no
// page there.
void MoveManager::turnPage(int by) {
  const std::int32_t page = KouryakuPage_In + by;
  if (page < 0 || page >= walkthrough::kPages) return;
  KouryakuPage_In = page;
  Kouryaku_Go->image->picture = Kouryaku_Sp[static_cast<std::size_t>(page)];
  playEffect(static_cast<int>(Effect::Kami));
}

void addWalkthroughHandlers(TypeBuilder<MoveManager>& t) {
  using M = MoveManager;
  t.handler<&M::Kouryaku_Check>("Kouryaku_Check")
      .handler<&M::Kouryaku_Open>("Kouryaku_Open")
      .handler<&M::Kouryaku_Minai>("Kouryaku_Minai")
      .handler<&M::Kouryaku_Miru>("Kouryaku_Miru")
      .handler<&M::Kouryaku_Close>("Kouryaku_Close")
      .handler<&M::turnPage>("KouryakuPage1", -1)
      .handler<&M::turnPage>("KouryakuPage2", 1);
}

}  // namespace er
