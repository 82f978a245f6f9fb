#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace er {

// A picture rasterised at one pixel size: premultiplied ARGB, one 32-bit word per pixel in
// native byte order (alpha in the top byte), rows packed with no padding. A picture of one
// flat colour (a fade step, a veil) is kept as a single pixel that stands for all of it.
struct Raster {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  bool solid = false;   // one pixel, to be stretched over the picture's whole rectangle
  bool opaque = false;  // no pixel lets anything under it show through

  bool transparent() const { return solid && (pixels[0] >> 24) == 0; }

  std::size_t bytes() const { return pixels.size() * sizeof(std::uint32_t); }
  int strideBytes() const { return width * static_cast<int>(sizeof(std::uint32_t)); }
};

// Turns premultiplied pixels into straight alpha, for blenders that expect it.
void unpremultiply(Raster& raster);
// Notes whether the raster is opaque, and shrinks one whose pixels are all the same to one
// solid pixel.
void classify(Raster& raster);

}  // namespace er
