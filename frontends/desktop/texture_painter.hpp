#pragma once

#include "frontends/desktop/painter.hpp"
#include "frontends/desktop/texture_cache.hpp"

struct SDL_Renderer;

namespace er {

class RasterCache;
class RasterWorkers;

// Draws through an SDL renderer (the graphics card): each picture is a texture at the exact
// pixel size of its rectangle, made from the workers' rasters.
class TexturePainter : public Painter {
 public:
  TexturePainter(SDL_Renderer* renderer, std::size_t textureBudget, RasterCache& rasters,
                 RasterWorkers& workers, bool premultiplied);

  Readiness prepare(const DrawList& list, const ScreenPlacement& at, std::uint64_t frame) override;
  bool paint(const DrawList& list, const ScreenPlacement& at, std::uint64_t frame) override;
  bool ready(const Picture* picture, int width, int height) override;
  void pixelSize(int& width, int& height) const override;
  void forget() override { textures_.clear(); }
  std::string name() const override;

 private:
  std::size_t firstVisible(const DrawList& list, const ScreenPlacement& at, std::uint64_t frame);

  SDL_Renderer* renderer_;
  TextureCache textures_;
  RasterCache& rasters_;
  RasterWorkers& workers_;
  bool premultiplied_;
};

}  // namespace er
