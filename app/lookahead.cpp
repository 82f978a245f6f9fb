#include "app/lookahead.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "engine/assets.hpp"
#include "engine/scene_object.hpp"

namespace er {

namespace {

constexpr ScreenRect kScreen{0, 0, kScreenWidth, kScreenHeight};
// Hidden objects deeper than this below what is shown are too unlikely to be worth it.
constexpr int kMaxHiddenDepth = 2;

struct Candidate {
  float rank;
  UpcomingPicture upcoming;
};

struct Frame {
  float x, y, sx, sy;
  ScreenRect clip;
  bool clipped;
  int hidden;         // inactive objects on the way down, this one included
  ScreenRect window;  // the innermost clipping window, before it was grown
  bool grown;         // the clip is that window grown by its own size all round
};

float distance(const ScreenRect& r, float cx, float cy) {
  return std::hypot(r.x + r.w / 2 - cx, r.y + r.h / 2 - cy);
}

class Walk {
 public:
  explicit Walk(const DrawList& drawn) {
    for (const DrawItem& d : drawn)
      if (d.picture) drawn_.insert(d.picture);
  }

  void root(const SceneObject& r) { visit(r, {0, 0, 1, 1, {}, false, 0, {}, false}); }

  std::vector<UpcomingPicture> best() {
    std::stable_sort(found_.begin(), found_.end(),
                     [](const Candidate& a, const Candidate& b) { return a.rank < b.rank; });
    std::vector<UpcomingPicture> out;
    std::set<std::pair<const Picture*, std::pair<int, int>>> seen;
    for (const Candidate& c : found_) {
      auto key = std::make_pair(
          c.upcoming.picture,
          std::make_pair(static_cast<int>(c.upcoming.rect.w), static_cast<int>(c.upcoming.rect.h)));
      if (seen.insert(key).second) out.push_back(c.upcoming);
    }
    return out;
  }

 private:
  void consider(const Picture* picture, const ScreenRect& rect, float rank) {
    if (!picture || picture->clear || rect.empty() || drawn_.count(picture)) return;
    found_.push_back({rank, {picture, rect}});
  }

  void visit(const SceneObject& o, const Frame& parent) {
    Frame f{parent.x + parent.sx * o.localPosition.x,
            parent.y + parent.sy * o.localPosition.y,
            parent.sx * o.localScale.x,
            parent.sy * o.localScale.y,
            parent.clip,
            parent.clipped,
            parent.hidden + (o.activeSelf ? 0 : 1),
            parent.window,
            parent.grown};
    if (f.hidden > kMaxHiddenDepth) return;
    float w = o.size.x * f.sx, h = o.size.y * f.sy;
    Vec2 c = sceneToScreen({f.x, f.y});
    ScreenRect rect{c.x - w / 2, c.y - h / 2, w, h};
    if (o.image) rank(o, rect, f);
    if (o.clipsChildren) {
      // What lies one window away on each side may be shown next: look there as well.
      f.window = f.clipped ? f.clip.intersect(rect) : rect;
      f.clip = {f.window.x - f.window.w, f.window.y - f.window.h, 3 * f.window.w, 3 * f.window.h};
      f.clipped = true;
      f.grown = true;
    }
    for (const SceneObject* child : o.children) visit(*child, f);
  }

  void rank(const SceneObject& o, const ScreenRect& rect, const Frame& f) {
    ScreenRect visible = f.clipped ? rect.intersect(f.clip) : rect;
    if (visible.empty()) return;
    const bool outside = f.grown && visible.intersect(f.window).empty();
    if (!outside && visible.intersect(kScreen).empty()) return;
    float cx = kScreenWidth / 2, cy = kScreenHeight / 2;
    float base = static_cast<float>(f.hidden) * 10000.0f;
    if (outside) {
      // Beside the window now: nearest the window's centre first, after all else.
      base = 100000.0f + static_cast<float>(f.hidden) * 10000.0f;
      cx = f.window.x + f.window.w / 2;
      cy = f.window.y + f.window.h / 2;
    }
    float r = base + distance(rect, cx, cy);
    consider(o.image->picture, rect, r);
    // The picture a button shows while it refuses taps.
    if (o.button && o.button->disabledPicture) consider(o.button->disabledPicture, rect, r);
  }

  std::set<const Picture*> drawn_;
  std::vector<Candidate> found_;
};

}  // namespace

std::vector<UpcomingPicture> upcomingPictures(const std::vector<const SceneObject*>& roots,
                                              const DrawList& drawn) {
  Walk walk(drawn);
  for (const SceneObject* r : roots) walk.root(*r);
  return walk.best();
}

}  // namespace er
