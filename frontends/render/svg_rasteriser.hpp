#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "frontends/render/raster.hpp"

namespace er {

// Renders SVG text, stretched to fill exactly `width` x `height` pixels. Empty with a reason
// when the text is not a picture librsvg can draw.
std::optional<Raster> rasteriseSvg(std::string_view svg, int width, int height, std::string& error);

}  // namespace er
