// The player's eyes: what is drawn and what can be tapped, adverts on top.

#include "app/advert_overlay.hpp"
#include "app/app.hpp"
#include "app/install_screen.hpp"
#include "app/save_notice.hpp"
#include "game/screen_facts.hpp"

namespace er {

void App::drawList(DrawList& out) {
  if (!installProblems_.empty()) {
    DrawItem screen;
    screen.picture = assets_.picture(installScreenPictureId(installProblems_));
    screen.rect = {0, 0, kScreenWidth, kScreenHeight};
    out.push_back(screen);
    return;
  }
  const Runtime& rt = *runtime_;
  rt.drawList(out);
  adverts::append(*ads_, rt.now(), assets_, out);
  saveNotice_.follow(store_.status(), rt.now());
  saveNotice_.append(rt.now(), assets_, out);
}

std::vector<ReachableButton> App::reachableButtons() const {
  std::vector<ReachableButton> buttons = runtime_->reachableButtons();
  std::erase_if(buttons, [this](const ReachableButton& b) {
    return adverts::covers(*ads_, {b.rect.x + b.rect.w / 2, b.rect.y + b.rect.h / 2});
  });
  return buttons;
}

bool App::fullScreenAdvert() const {
  return adverts::fullScreenShowing(*ads_);
}

void App::swappablePictures(std::vector<const Picture*>& out) const {
  er::swappablePictures(*runtime_, out);
}

const SceneObject* App::viewCanvas() const {
  return er::viewCanvas(*runtime_);
}

}  // namespace er
