#pragma once

#include <string>

namespace er {

class App;
class RasterCache;

// Renders the screen as the player sees it (the game's draw list, then the adverts on
// screen) into a PNG file of 720 x 1280 pixels times `scale`; false with a reason.
bool writeScreenshot(App& app, const std::string& path, std::string& error);
bool writeScreenshotScaled(App& app, const std::string& path, float scale, std::string& error);

// The rasters of one pictures folder, shared by every screenshot of the process.
RasterCache& sharedRasterCache(const std::string& pictureRoot);

}  // namespace er
