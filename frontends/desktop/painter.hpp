#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/draw_list.hpp"
#include "frontends/render/pixel_rect.hpp"

namespace er {

struct Picture;

// Puts the draw list in the window. Pictures come from the rasters that the workers make;
// a painter never rasterises on the frame's thread.
class Painter {
 public:
  virtual ~Painter() = default;

  struct Readiness {
    std::size_t missing = 0;   // visible pictures not ready at any size yet
    std::size_t standIns = 0;  // visible pictures shown at another size for now
    std::size_t covered = 0;   // pictures not ready under an opaque cover (not waited for)
  };
  // Gets the list's pictures ready, asking the workers for what is not.
  virtual Readiness prepare(const DrawList& list, const ScreenPlacement& at,
                            std::uint64_t frame) = 0;
  // Draws the list over black bars and shows it; returns whether a picture was drawn for the
  // first time at its size.
  virtual bool paint(const DrawList& list, const ScreenPlacement& at, std::uint64_t frame) = 0;
  // Whether the picture is ready at this size (nothing to make ahead).
  virtual bool ready(const Picture* picture, int width, int height) = 0;
  // The drawing surface in real pixels.
  virtual void pixelSize(int& width, int& height) const = 0;
  // Everything drawn before is gone (a reset graphics device, a new window surface).
  virtual void forget() = 0;
  virtual std::string name() const = 0;
};

}  // namespace er
