#pragma once

#include <map>
#include <tuple>
#include <vector>

#include "frontends/desktop/painter.hpp"
#include "frontends/render/raster_cache.hpp"

struct SDL_Window;

namespace er {

class RasterWorkers;

// Draws with cairo straight into the window's own pixels, for machines without a graphics
// card (or a virtual display): compositing the rasters on the processor costs less than an
// emulated graphics card would, in time and in memory. The rasters on screen are held here,
// so the cache may drop them without a picture vanishing.
class SurfacePainter : public Painter {
 public:
  SurfacePainter(SDL_Window* window, RasterCache& rasters, RasterWorkers& workers);

  Readiness prepare(const DrawList& list, const ScreenPlacement& at, std::uint64_t frame) override;
  bool paint(const DrawList& list, const ScreenPlacement& at, std::uint64_t frame) override;
  bool ready(const Picture* picture, int width, int height) override;
  void pixelSize(int& width, int& height) const override;
  void forget() override { whole_ = true; }
  std::string name() const override { return "cairo"; }

 private:
  using Key = std::tuple<const Picture*, int, int>;
  struct Held {
    RasterCache::RasterPtr raster;
    std::uint64_t frame = 0;  // last frame it was wanted in
    bool painted = false;
  };
  // The raster for an item: held, else from the cache (then held); null if none yet.
  RasterCache::RasterPtr find(const Picture* picture, const PixelRect& px, std::uint64_t frame);
  // A raster of the same picture at another size, to stand in while the right one is made;
  // it is kept while it stands in.
  RasterCache::RasterPtr standIn(const Picture* picture, std::uint64_t frame);

  // What one item put on screen, to tell which part of the screen a new frame changes.
  struct Painted {
    const Picture* picture;
    Color color;
    PixelRect rect, visible;
    const Raster* raster;
    bool operator==(const Painted& o) const;
  };
  // The part of the window that differs between the last frame and `next`, or empty.
  PixelRect changed(const std::vector<Painted>& next) const;

  SDL_Window* window_;
  RasterCache& rasters_;
  RasterWorkers& workers_;
  std::map<Key, Held> held_;
  // The window keeps its pixels between frames, so only what changed is composed again.
  std::vector<Painted> last_;
  const void* lastPixels_ = nullptr;
  int lastWidth_ = 0, lastHeight_ = 0;
  bool whole_ = true;
  std::vector<std::uint32_t> buffer_;  // for windows whose pixels cairo cannot draw into
};

}  // namespace er
