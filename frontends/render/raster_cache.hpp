#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "frontends/render/raster.hpp"

namespace er {

// The SVG text of a picture by id, or none.
using PictureSource = std::function<std::optional<std::string>(std::string_view id)>;

// Reads "<root>/<id>.svg", and serves the pictures the frontends draw themselves (see
// generatedPicture).
PictureSource pictureFolder(std::string root);

// Rasterised pictures keyed by picture id and pixel size. Memory is bounded: past the budget
// the least recently used rasters go. A picture that cannot be drawn is reported once on
// standard error and then drawn as nothing. Safe to use from several threads.
class RasterCache {
 public:
  using RasterPtr = std::shared_ptr<const Raster>;

  RasterCache(PictureSource source, std::size_t budgetBytes);

  // The raster, rasterised now if it is not cached; null if the picture cannot be drawn.
  RasterPtr get(const std::string& id, int width, int height);
  // The raster if it is cached, without rasterising.
  RasterPtr find(const std::string& id, int width, int height);
  // Whether the picture is known to be undrawable.
  bool failed(const std::string& id) const;
  // Drops one raster (a frontend that has copied it elsewhere).
  void erase(const std::string& id, int width, int height);

  std::size_t bytes() const;
  std::size_t budget() const { return budget_; }
  std::size_t count() const;

  // Whether rasters are kept with straight alpha rather than premultiplied.
  void setStraightAlpha(bool straight) { straight_ = straight; }

 private:
  struct Entry {
    std::string key;
    RasterPtr raster;
  };
  static std::string keyOf(std::string_view id, int width, int height);
  void insertLocked(const std::string& key, RasterPtr raster);

  PictureSource source_;
  std::size_t budget_;
  bool straight_ = false;
  mutable std::mutex mutex_;
  std::list<Entry> lru_;  // most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
  std::unordered_set<std::string> failed_;
  std::size_t bytes_ = 0;
};

}  // namespace er
