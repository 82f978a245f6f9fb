// What drawing the room costs on a 1080 x 1920 phone screen: the back wall's own picture
// rasterised at the size it covers there, and the whole screen as the player sees it there
// composed with every picture rasterised afresh (nothing cached yet) or from the cache (every
// later frame).

#ifdef ER_HAVE_RENDERER

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <memory>
#include <optional>
#include <string>

#include "bench/room_app.hpp"
#include "engine/assets.hpp"
#include "engine/draw_list.hpp"
#include "frontends/render/compose.hpp"
#include "frontends/render/raster_cache.hpp"
#include "frontends/render/svg_rasteriser.hpp"

namespace er::bench {
namespace {

constexpr ScreenPlacement kPhone{1.5f, 0, 0};  // 720 x 1280 reference pixels at 1080 x 1920
constexpr int kPhoneWidth = 1080, kPhoneHeight = 1920;
constexpr std::size_t kCacheBytes = 256u << 20;

std::string pictureRoot() {
  return ER_SOURCE_DIR "/assets/pictures";
}

// The back wall on screen, as the draw list has it.
DrawList backWall(RoomApp& room) {
  room.show("USIRO");
  room.rt().frame(kFrameMicros);
  DrawList list;
  room.rt().drawList(list);
  return list;
}

// The largest picture on the room canvas: the view's own (the frame and the item bar around
// it are not on the canvas).
const DrawItem* viewPicture(const DrawList& list, const SceneObject& canvas) {
  auto onCanvas = [&](const SceneObject* o) {
    for (; o; o = o->parent)
      if (o == &canvas) return true;
    return false;
  };
  const DrawItem* best = nullptr;
  for (const DrawItem& item : list)
    if (item.picture && onCanvas(item.object) &&
        (!best || item.rect.w * item.rect.h > best->rect.w * best->rect.h))
      best = &item;
  return best;
}

void RasteriseViewPicture(benchmark::State& state) {
  RoomApp room;
  DrawList list = backWall(room);
  const DrawItem* view = viewPicture(list, *room.move->move);
  std::optional<std::string> svg =
      view ? pictureFolder(pictureRoot())(view->picture->id) : std::nullopt;
  if (!svg) {
    state.SkipWithError("no picture for the back wall");
    return;
  }
  const PixelRect px = picturePixels(view->rect, kPhone);
  state.SetLabel(view->picture->id + " at " + std::to_string(px.w) + "x" + std::to_string(px.h));
  for (auto _ : state) {
    std::string error;
    std::optional<Raster> raster = rasteriseSvg(*svg, px.w, px.h, error);
    if (!raster) {
      state.SkipWithError(error.c_str());
      break;
    }
    benchmark::DoNotOptimize(raster->pixels.data());
  }
}
BENCHMARK(RasteriseViewPicture)->Unit(benchmark::kMillisecond);

struct Surface {
  Surface()
      : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kPhoneWidth, kPhoneHeight),
                &cairo_surface_destroy),
        cr(cairo_create(surface.get()), &cairo_destroy) {}
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface;
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr;
};

// The whole screen at the back wall. Arg 0: every picture read and rasterised again (a view
// shown for the first time); arg 1: every raster from a warm cache (any later frame).
void ComposeView(benchmark::State& state) {
  RoomApp room;
  DrawList list = backWall(room);
  Surface screen;
  const bool warm = state.range(0) == 1;
  auto cache = std::make_unique<RasterCache>(pictureFolder(pictureRoot()), kCacheBytes);
  if (warm) composeDrawList(screen.cr.get(), list, *cache, kPhone);
  for (auto _ : state) {
    if (!warm) cache = std::make_unique<RasterCache>(pictureFolder(pictureRoot()), kCacheBytes);
    cairo_set_source_rgb(screen.cr.get(), 0, 0, 0);
    cairo_paint(screen.cr.get());
    composeDrawList(screen.cr.get(), list, *cache, kPhone);
    cairo_surface_flush(screen.surface.get());
  }
  state.SetLabel(std::to_string(list.size()) + " items drawn");
}
BENCHMARK(ComposeView)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace er::bench

#endif
