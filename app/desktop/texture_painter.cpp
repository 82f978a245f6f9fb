/*
 * Draws a list of items through an SDL renderer, with a texture for each picture and pixel size.
 * prepare turns finished rasters into textures within a time budget, asks the workers for what is
 * lacking and counts what the visible part has to do without. paint makes no textures itself, so
 * it should follow prepare for the same list and frame; it starts at the topmost item that hides
 * everything below it.
 */
#include "app/desktop/screen_painter.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>

#include "app/desktop/letterbox.hpp"
#include "app/desktop/raster_workers.hpp"
#include "app/desktop/texture_cache.hpp"
#include "app/render/raster_cache.hpp"
#include "platform/assets.hpp"

namespace er {

namespace {

// Turning rasters into textures is a copy; more than this in one frame is left for the next.
constexpr auto kUploadBudget = std::chrono::milliseconds(8);

// Shared edges count as covered, so a rectangle covers itself.
bool covers(const ScreenRect& r, const ScreenRect& what) {
  return r.x <= what.x && r.y <= what.y && r.x + r.w >= what.x + what.w &&
         r.y + r.h >= what.y + what.h;
}

// Rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128. The clamp comes first because a float
// outside Uint8's range must not be cast.
Uint8 byte(float v) {
  return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

ScreenPainter::ScreenPainter(SDL_Renderer* renderer, TextureCache& textures, RasterCache& rasters,
                             RasterWorkers& workers, bool premultiplied)
    : renderer_(renderer),
      textures_(textures),
      rasters_(rasters),
      workers_(workers),
      premultiplied_(premultiplied) {}

std::size_t ScreenPainter::firstVisible(const DrawList& list, const ScreenPlacement& at,
                                        std::uint64_t frame) {
  const ScreenRect screen{0, 0, kScreenWidth, kScreenHeight};
  // Goes from the top item down and stops at the first full cover: for a room, an opaque black
  // fill and a dialog it returns 1. The test comes before the decrement, so the unsigned index
  // never wraps and an empty list gives 0.
  for (std::size_t i = list.size(); i-- > 0;) {
    const DrawItem& d = list[i];
    if (d.color.a < 1 || !covers(d.rect, screen)) continue;
    if (d.clipped && !covers(d.clip, screen)) continue;
    if (!d.picture) return i;
    // A picture covers only once it is known to be one opaque colour (a dark fade step).
    PixelRect px = picturePixels(d.rect, at);
    if (const TextureCache::Texture* t = textures_.find(d.picture, px.w, px.h, frame);
        t && t->opaque)
      return i;
  }
  return 0;
}

ScreenPainter::Readiness ScreenPainter::prepare(const DrawList& list, const ScreenPlacement& at,
                                                std::uint64_t frame) {
  Readiness r;
  const std::size_t first = firstVisible(list, at, frame);
  const auto start = std::chrono::steady_clock::now();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const DrawItem& d = list[i];
    if (!d.picture || d.picture->clear) continue;
    PixelRect px = picturePixels(d.rect, at);
    if (px.empty() || textures_.find(d.picture, px.w, px.h, frame)) continue;
    const bool visible = i >= first;
    // The time is checked before an upload, not during it, so the last one may run over. An item
    // that is too late or fails to upload goes on to the checks below.
    if (std::chrono::steady_clock::now() - start < kUploadBudget) {
      if (RasterCache::RasterPtr raster = rasters_.find(d.picture->id, px.w, px.h)) {
        if (textures_.upload(d.picture, px.w, px.h, *raster, frame)) {
          // The texture now holds the pixels, so the cache can give up its copy.
          rasters_.erase(d.picture->id, px.w, px.h);
          continue;
        }
      }
    }
    if (rasters_.failed(d.picture->id)) continue;  // drawn as nothing
    workers_.need({d.picture->id, px.w, px.h});
    if (!visible) continue;
    if (textures_.nearest(d.picture, px.w, px.h, frame))
      ++r.stand_ins;
    else
      ++r.missing;
  }
  return r;
}

bool ScreenPainter::paint(const DrawList& list, const ScreenPlacement& at, std::uint64_t frame) {
  bool firstTime = false;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const PixelRect area = screenArea(at);
  const SDL_Rect screen{area.x, area.y, area.w, area.h};
  for (std::size_t i = firstVisible(list, at, frame); i < list.size(); ++i) {
    const DrawItem& d = list[i];
    if (d.picture && d.picture->clear) continue;
    PixelRect px = picturePixels(d.rect, at);
    if (px.empty()) continue;
    SDL_Rect clip = screen;
    if (d.clipped) {
      PixelRect c = clipPixels(d.clip, at);
      SDL_Rect cut{c.x, c.y, c.w, c.h};
      // An item whose clip lies wholly outside the screen area is skipped.
      if (!SDL_IntersectRect(&screen, &cut, &clip)) continue;
    }
    SDL_RenderSetClipRect(renderer_, &clip);
    const SDL_Rect dest{px.x, px.y, px.w, px.h};
    const Color& c = d.color;
    if (!d.picture) {
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
      SDL_RenderFillRect(renderer_, &dest);
      continue;
    }
    TextureCache::Texture* t = textures_.find(d.picture, px.w, px.h, frame);
    if (t && t->lastPainted == 0) firstTime = true;
    if (!t) t = textures_.nearest(d.picture, px.w, px.h, frame);
    if (!t || t->transparent) continue;
    t->lastPainted = frame;
    // Premultiplied pictures carry their alpha in their colour, so the tint does too.
    float k = premultiplied_ ? c.a : 1.0f;
    // SDL keeps these factors on the texture, so they are set again before each copy; otherwise
    // the tint of an earlier item with the same picture would carry over.
    SDL_SetTextureColorMod(t->texture, byte(c.r * k), byte(c.g * k), byte(c.b * k));
    SDL_SetTextureAlphaMod(t->texture, byte(c.a));
    SDL_RenderCopy(renderer_, t->texture, nullptr, &dest);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderPresent(renderer_);
  return firstTime;
}

}  // namespace er
