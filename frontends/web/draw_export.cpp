#include "frontends/web/draw_export.hpp"

#include <algorithm>

#include "app/advert_overlay.hpp"
#include "app/lookahead.hpp"

#include "engine/assets.hpp"
#include "engine/component.hpp"
#include "engine/runtime.hpp"
#include "engine/scene_object.hpp"

namespace er {

int DrawExport::indexOf(const Picture* picture) {
  auto [it, added] = index_.try_emplace(picture, static_cast<int>(pictures_.size()));
  if (added) pictures_.push_back(picture);
  return it->second;
}

const char* DrawExport::pictureId(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= pictures_.size()) return "";
  return pictures_[static_cast<std::size_t>(index)]->id.c_str();
}

int DrawExport::pack(const Runtime& rt, const AdNetwork& ads, AssetRegistry& assets) {
  rt.drawList(list_);
  adverts::append(ads, rt.now(), assets, list_);
  items_.clear();
  items_.reserve(list_.size() * kStride);
  for (const DrawItem& d : list_) {
    float picture = d.picture ? static_cast<float>(indexOf(d.picture)) : -1.0f;
    const float item[kStride] = {picture,  d.color.r, d.color.g, d.color.b, d.color.a,
                                 d.rect.x, d.rect.y,  d.rect.w,  d.rect.h,  d.clipped ? 1.0f : 0.0f,
                                 d.clip.x, d.clip.y,  d.clip.w,  d.clip.h};
    items_.insert(items_.end(), item, item + kStride);
  }
  return static_cast<int>(list_.size());
}

namespace {

// The room canvas: the object that MoveManager moves to show a view.
const SceneObject* roomCanvas(const Runtime& rt) {
  SceneObject* manager = rt.find("MoveManager");
  if (!manager) return nullptr;
  Component* c = rt.componentWithField(*manager, "move");
  if (!c) return nullptr;
  const FieldInfo* f = c->type().field("move");
  if (!f || f->kind != FieldKind::Object) return nullptr;
  return *static_cast<SceneObject**>(f->address(*c, f->arg));
}

// The pictures that the room's managers swap into images (fades, lock faces, item icons,
// walkthrough pages), in field order.
void managerPictures(const Runtime& rt, std::vector<const Picture*>& out) {
  for (const char* name : {"MoveManager", "ItemManager", "ButtonPassManager"}) {
    const SceneObject* o = rt.find(name);
    if (!o) continue;
    for (Component* c : o->components)
      for (const FieldInfo& f : c->type().fields) {
        void* at = f.address(*c, f.arg);
        if (f.kind == FieldKind::Picture) {
          if (const Picture* p = *static_cast<const Picture**>(at)) out.push_back(p);
        } else if (f.kind == FieldKind::PictureList) {
          for (const Picture* p : *static_cast<std::vector<const Picture*>*>(at))
            if (p) out.push_back(p);
        }
      }
  }
}

}  // namespace

int DrawExport::packNearby(const Runtime& rt) {
  const SceneObject* canvas = roomCanvas(rt);
  float x = canvas ? canvas->localPosition.x : 0, y = canvas ? canvas->localPosition.y : 0;
  if (canvas == lastCanvas_ && x == lastX_ && y == lastY_) return -1;
  lastCanvas_ = canvas;
  lastX_ = x;
  lastY_ = y;
  nearby_.clear();
  if (!canvas) return 0;

  // What the next taps may show (the views around this one, hidden overlays on screen), as
  // the desktop guesses it, then every picture the managers may swap in.
  std::vector<const Picture*> pictures;
  for (const UpcomingPicture& u : upcomingPictures(rt.roots(), list_))
    pictures.push_back(u.picture);
  managerPictures(rt, pictures);
  for (const Picture* picture : pictures) {
    if (picture->clear) continue;
    int index = indexOf(picture);
    if (std::find(nearby_.begin(), nearby_.end(), index) == nearby_.end()) nearby_.push_back(index);
  }
  return static_cast<int>(nearby_.size());
}

}  // namespace er
