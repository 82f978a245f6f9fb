#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/draw_list.hpp"

namespace er {

class App;
struct Picture;

// Hands the draw list, with the sample adverts on top, to the page's script as one flat array
// of floats, kStride per item:
// picture index (-1 for a plain rectangle), red, green, blue, alpha, x, y, width, height,
// clipped (0 or 1), clip x, clip y, clip width, clip height; screen reference pixels.
// Pictures travel as small indices; the script asks for an index's id once.
class DrawExport {
 public:
  static constexpr int kStride = 14;

  // Packs the app's draw list (the adverts on screen on top); returns the number of items.
  int pack(App& app);
  const float* data() const { return items_.data(); }

  // Packs the pictures to decode ahead: those of the room around the view window (the cells
  // next to the one on screen, nearest first), then those the room's managers swap into
  // images. Returns their number, or -1 while the room canvas has not moved since the last
  // call.
  int packNearby(const App& app);
  const int* nearby() const { return nearby_.data(); }

  // The picture id of an index handed out by `pack` or `packNearby`.
  const char* pictureId(int index) const;

 private:
  int indexOf(const Picture* picture);

  DrawList list_;
  std::vector<float> items_;
  std::vector<int> nearby_;
  std::unordered_map<const Picture*, int> index_;
  std::vector<const Picture*> pictures_;
  const void* lastCanvas_ = nullptr;
  float lastX_ = 0, lastY_ = 0;
};

}  // namespace er
