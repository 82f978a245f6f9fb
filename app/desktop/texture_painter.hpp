#pragma once

#include <cstddef>
#include <cstdint>

#include "app/render/pixel_rect.hpp"
#include "platform/draw_list.hpp"

struct SDL_Renderer;

namespace er {

class RasterCache;
class RasterWorkers;
class TextureCache;

// Draws the draw list in the window: each picture from its texture at the exact pixel size
// of its rectangle, made from the rasters the workers prepare.
class ScreenPainter {
 public:
  ScreenPainter(SDL_Renderer* renderer, TextureCache& textures, RasterCache& rasters,
                RasterWorkers& workers, bool premultiplied);

  struct Readiness {
    std::size_t missing = 0;    // visible pictures with no texture at any size yet
    std::size_t stand_ins = 0;  // visible pictures shown at another size for now
  };
  // Gets the list's pictures ready: turns finished rasters into textures (for at most a few
  // milliseconds) and asks the workers for the rest.
  Readiness prepare(const DrawList& list, const ScreenPlacement& at, std::uint64_t frame);
  // Draws the list over black bars and presents it; returns whether a picture was drawn for
  // the first time at its size.
  bool paint(const DrawList& list, const ScreenPlacement& at, std::uint64_t frame);

 private:
  // The first item that shows: everything under an opaque cover of the whole screen is hidden.
  std::size_t firstVisible(const DrawList& list, const ScreenPlacement& at, std::uint64_t frame);

  SDL_Renderer* renderer_;
  TextureCache& textures_;
  RasterCache& rasters_;
  RasterWorkers& workers_;
  bool premultiplied_;
};

}  // namespace er
