/*
 * Keeps one Picture and one Clip object per id, and cuts screen rectangles against each other. The
 * objects are held by unique_ptr, so their addresses stay the same when the maps grow.
 */
#include "engine/assets.hpp"

#include "engine/geometry.hpp"

#include <algorithm>

namespace er {

ScreenRect ScreenRect::intersect(const ScreenRect& o) const {
  float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
  // Rectangles that do not overlap get size 0 instead of a negative one: x from 0 to 10 against 20
  // to 25 gives -10, raised to 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Picture& AssetRegistry::intern(std::string_view id) {
  auto it = pictures_.find(std::string(id));
  if (it != pictures_.end()) return *it->second;
  auto p = std::make_unique<Picture>(Picture{std::string(id)});
  Picture& raw = *p;
  pictures_.emplace(std::string(id), std::move(p));
  return raw;
}

void AssetRegistry::markClear(std::string_view id) {
  intern(id).clear = true;
}

const Picture* AssetRegistry::findPicture(std::string_view id) const {
  auto it = pictures_.find(std::string(id));
  return it == pictures_.end() ? nullptr : it->second.get();
}

const Clip* AssetRegistry::clip(std::string_view id) {
  auto it = clips_.find(std::string(id));
  if (it != clips_.end()) return it->second.get();
  auto c = std::make_unique<Clip>(Clip{std::string(id)});
  const Clip* raw = c.get();
  clips_.emplace(std::string(id), std::move(c));
  return raw;
}

}  // namespace er
