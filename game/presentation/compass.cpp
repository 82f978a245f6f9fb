#include "game/presentation/compass.hpp"

#include <array>

namespace er::compass {

namespace {

struct Facing {
  view::ViewId view;
  int degrees;
  bool wall;
};

// Seen from above with the front wall north: facing MAE, HIDARI is on the left and MIGI on
// the right. The dark room's two views look into the south-west corner (the latch panel)
// and the north-east corner (the balcony door).
constexpr std::array<Facing, 6> kFacings = {{
    {view::id("MAE"), 0, true},
    {view::id("MIGI"), 90, true},
    {view::id("USIRO"), 180, true},
    {view::id("HIDARI"), 270, true},
    {view::id("DROOM4"), 45, false},
    {view::id("DROOM3"), 225, false},
}};

const Facing* find(view::ViewId v) {
  for (const Facing& f : kFacings)
    if (f.view == v) return &f;
  return nullptr;
}

}  // namespace

std::optional<int> facing(view::ViewId v) {
  if (const Facing* f = find(v)) return f->degrees;
  return std::nullopt;
}

view::ViewId wallAfterTurn(view::ViewId wall, int side) {
  const Facing* from = find(wall);
  if (!from || !from->wall) return view::kNoView;
  const int to = ((from->degrees + 90 * side) % 360 + 360) % 360;
  for (const Facing& f : kFacings)
    if (f.wall && f.degrees == to) return f.view;
  return view::kNoView;
}

Turn turnBetween(view::ViewId from, view::ViewId to) {
  const Facing* a = find(from);
  const Facing* b = find(to);
  if (!a || !b) return Turn::None;
  switch (((b->degrees - a->degrees) % 360 + 360) % 360) {
    case 90:
      return Turn::Right;
    case 270:
      return Turn::Left;
    case 180:
      return Turn::Round;
    default:
      return Turn::None;
  }
}

}  // namespace er::compass
