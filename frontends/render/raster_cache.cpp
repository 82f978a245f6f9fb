/*
 * Turns picture ids into rasters of a given pixel size and keeps them within a byte budget. `get`
 * looks in the cache, then among the known failures, then loads and draws the SVG and inserts the
 * result. The list holds the entries in order of use and the map points into it, so list, map and
 * byte total must change together under the mutex. Rasters are handed out as shared pointers, so
 * an evicted one lives on while a caller holds it.
 */
#include "frontends/render/raster_cache.hpp"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/generated_pictures.hpp"
#include "frontends/render/svg_rasteriser.hpp"

namespace er {

PictureSource pictureFolder(std::string root) {
  return [root = std::move(root)](std::string_view id) -> std::optional<std::string> {
    // A generated picture wins over a file of the same id.
    if (std::optional<std::string> svg = generatedPicture(id)) return svg;
    std::ifstream in(root + "/" + std::string(id) + ".svg", std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  };
}

RasterCache::RasterCache(PictureSource source, std::size_t budgetBytes)
    : source_(std::move(source)), budget_(budgetBytes) {}

std::string RasterCache::keyOf(std::string_view id, int width, int height) {
  std::string key(id);
  key += '@';
  key += std::to_string(width);
  key += 'x';
  key += std::to_string(height);
  return key;
}

RasterCache::RasterPtr RasterCache::find(const std::string& id, int width, int height) {
  std::string key = keyOf(id, width, height);
  std::lock_guard lock(mutex_);
  auto it = index_.find(key);
  if (it == index_.end()) return nullptr;
  // Moving the node to the front leaves its iterator valid, so index_ needs no update.
  lru_.splice(lru_.begin(), lru_, it->second);
  return it->second->raster;
}

bool RasterCache::failed(const std::string& id) const {
  std::lock_guard lock(mutex_);
  return failed_.count(id) > 0;
}

RasterCache::RasterPtr RasterCache::get(const std::string& id, int width, int height) {
  if (RasterPtr hit = find(id, width, height)) return hit;
  // Failure is kept per id: one failed size, an empty one included, rules out every size not
  // already cached.
  if (failed(id)) return nullptr;
  // Rasterise outside the lock so that several threads can work at once; two threads asking
  // for the same raster both draw it and the second one's copy is dropped.
  std::string error;
  std::optional<Raster> raster;
  if (std::optional<std::string> svg = source_(id))
    raster = rasteriseSvg(*svg, width, height, error);
  else
    error = "no such picture file";
  if (!raster) {
    std::lock_guard lock(mutex_);
    if (failed_.insert(id).second)
      std::fprintf(stderr, "escape-room: picture '%s' cannot be drawn: %s\n", id.c_str(),
                   error.c_str());
    return nullptr;
  }
  classify(*raster);
  if (straight_) unpremultiply(*raster);
  auto shared = std::make_shared<const Raster>(std::move(*raster));
  std::lock_guard lock(mutex_);
  std::string key = keyOf(id, width, height);
  auto it = index_.find(key);
  // Inserting the key again would leave a second node in the list, with its bytes counted and no
  // index entry of its own.
  if (it != index_.end()) return it->second->raster;
  insertLocked(key, shared);
  return shared;
}

// Needs the mutex held and a key not yet present. The bytes are counted before the raster is moved
// into the list.
void RasterCache::insertLocked(const std::string& key, RasterPtr raster) {
  bytes_ += raster->bytes();
  lru_.push_front({key, std::move(raster)});
  index_[key] = lru_.begin();
  // The newest raster always stays, even when it alone is larger than the budget.
  while (bytes_ > budget_ && lru_.size() > 1) {
    Entry& old = lru_.back();
    bytes_ -= old.raster->bytes();
    index_.erase(old.key);
    lru_.pop_back();
  }
}

void RasterCache::erase(const std::string& id, int width, int height) {
  std::lock_guard lock(mutex_);
  auto it = index_.find(keyOf(id, width, height));
  if (it == index_.end()) return;
  bytes_ -= it->second->raster->bytes();
  lru_.erase(it->second);
  index_.erase(it);
}

std::size_t RasterCache::bytes() const {
  std::lock_guard lock(mutex_);
  return bytes_;
}

std::size_t RasterCache::count() const {
  std::lock_guard lock(mutex_);
  return lru_.size();
}

}  // namespace er
