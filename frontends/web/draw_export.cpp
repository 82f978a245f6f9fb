/*
 * Flattens the app's draw list into floats and keeps one table of picture indices, shared by the
 * drawn items and the pictures to decode ahead. packNearby also reads the draw list that the last
 * pack left in list_, so pack has to run first for the guess to match the screen.
 */
#include "frontends/web/draw_export.hpp"

#include <algorithm>

#include "app/app.hpp"
#include "app/lookahead.hpp"
#include "engine/assets.hpp"
#include "engine/scene_object.hpp"

namespace er {

// A new picture's index is its position in pictures_, taken before the push; nothing is removed
// from the table, so an index keeps its meaning.
int DrawExport::indexOf(const Picture* picture) {
  auto [it, added] = index_.try_emplace(picture, static_cast<int>(pictures_.size()));
  if (added) pictures_.push_back(picture);
  return it->second;
}

const char* DrawExport::pictureId(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= pictures_.size()) return "";
  return pictures_[static_cast<std::size_t>(index)]->id.c_str();
}

int DrawExport::pack(App& app) {
  app.drawList(list_);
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

int DrawExport::packNearby(const App& app) {
  const SceneObject* canvas = app.viewCanvas();
  float x = canvas ? canvas->localPosition.x : 0, y = canvas ? canvas->localPosition.y : 0;
  // This returns before nearby_ is cleared, so the earlier list stays readable after a -1.
  if (canvas == lastCanvas_ && x == lastX_ && y == lastY_) return -1;
  lastCanvas_ = canvas;
  lastX_ = x;
  lastY_ = y;
  nearby_.clear();
  if (!canvas) return 0;

  // What the next taps may show (the views around this one, hidden overlays on screen), as
  // the desktop guesses it, then every picture the managers may swap in.
  std::vector<const Picture*> pictures;
  for (const UpcomingPicture& u : upcomingPictures(app.runtime().roots(), list_))
    pictures.push_back(u.picture);
  app.swappablePictures(pictures);
  for (const Picture* picture : pictures) {
    if (picture->clear) continue;
    int index = indexOf(picture);
    // The first occurrence keeps its place, which preserves the order of preference when a picture
    // comes up twice.
    if (std::find(nearby_.begin(), nearby_.end(), index) == nearby_.end()) nearby_.push_back(index);
  }
  return static_cast<int>(nearby_.size());
}

}  // namespace er
