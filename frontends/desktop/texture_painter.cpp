/*
 * Draws a draw list through an SDL renderer, using textures made from the workers' rasters.
 * prepare uploads finished rasters within a time budget, asks the workers for the others and
 * counts what is lacking. paint then draws from the textures alone, scaling the nearest size where
 * the exact one is absent, presents the frame and trims the texture cache. Both should get the
 * same frame number, as its stamps protect textures from the trim.
 */
#include "frontends/desktop/texture_painter.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>

#include "engine/assets.hpp"
#include "frontends/desktop/letterbox.hpp"
#include "frontends/desktop/raster_workers.hpp"
#include "frontends/desktop/texture_cache.hpp"
#include "frontends/render/compose.hpp"
#include "frontends/render/raster_cache.hpp"

namespace er {

namespace {

// Turning rasters into textures is a copy; more than this in one frame is left for the next.
constexpr auto kUploadBudget = std::chrono::milliseconds(8);

// Clamps, then rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128, and 1.7 gives 255.
Uint8 byte(float v) {
  return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

TexturePainter::TexturePainter(SDL_Renderer* renderer, std::size_t textureBudget,
                               RasterCache& rasters, RasterWorkers& workers, bool premultiplied)
    : renderer_(renderer),
      textures_(renderer, textureBudget, premultiplied),
      rasters_(rasters),
      workers_(workers),
      premultiplied_(premultiplied) {}

std::size_t TexturePainter::firstVisible(const DrawList& list, const ScreenPlacement& at,
                                         std::uint64_t frame) {
  return firstVisibleItem(list, at, OpaqueTest([&](const DrawItem& d, const PixelRect& px) {
                            // This lookup also stamps the texture with the frame, so trim spares
                            // it even if nothing draws it.
                            const TextureCache::Texture* t =
                                textures_.find(d.picture, px.w, px.h, frame);
                            return t && t->opaque;
                          }));
}

Painter::Readiness TexturePainter::prepare(const DrawList& list, const ScreenPlacement& at,
                                           std::uint64_t frame) {
  Readiness r;
  const std::size_t first = firstVisible(list, at, frame);
  const auto start = std::chrono::steady_clock::now();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const DrawItem& d = list[i];
    if (!d.picture || d.picture->clear || !onScreen(d)) continue;
    PixelRect px = picturePixels(d.rect, at);
    if (px.empty() || textures_.find(d.picture, px.w, px.h, frame)) continue;
    const bool visible = i >= first;
    // The clock is read before each upload, so the last one may run past the budget. After that a
    // finished raster stays in the cache, and its item is counted below like one still being made.
    if (std::chrono::steady_clock::now() - start < kUploadBudget) {
      if (RasterCache::RasterPtr raster = rasters_.find(d.picture->id, px.w, px.h)) {
        if (textures_.upload(d.picture, px.w, px.h, *raster, frame)) {
          // The texture now holds the pixels, so the raster would only take memory twice. After a
          // failed upload it is kept.
          rasters_.erase(d.picture->id, px.w, px.h);
          continue;
        }
      }
    }
    if (rasters_.failed(d.picture->id)) continue;  // drawn as nothing
    workers_.need({d.picture->id, px.w, px.h});
    if (!visible) {  // hidden for now; wanted when the cover goes
      ++r.covered;
      continue;
    }
    if (textures_.nearest(d.picture, px.w, px.h, frame))
      ++r.standIns;
    else
      ++r.missing;
  }
  return r;
}

bool TexturePainter::paint(const DrawList& list, const ScreenPlacement& at, std::uint64_t frame) {
  bool firstTime = false;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // SDL does not promise the old contents after a present, so each frame is cleared and drawn in
  // full.
  SDL_RenderClear(renderer_);
  const PixelRect area = screenArea(at);
  const SDL_Rect screen{area.x, area.y, area.w, area.h};
  for (std::size_t i = firstVisible(list, at, frame); i < list.size(); ++i) {
    const DrawItem& d = list[i];
    if ((d.picture && d.picture->clear) || !onScreen(d)) continue;
    PixelRect px = picturePixels(d.rect, at);
    if (px.empty()) continue;
    SDL_Rect clip = screen;
    if (d.clipped) {
      PixelRect c = clipPixels(d.clip, at);
      SDL_Rect cut{c.x, c.y, c.w, c.h};
      // No overlap between the clip and the screen area means nothing of the item can show.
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
    SDL_SetTextureColorMod(t->texture, byte(c.r * k), byte(c.g * k), byte(c.b * k));
    SDL_SetTextureAlphaMod(t->texture, byte(c.a));
    // An opaque picture drawn whole is a plain copy, which costs far less than blending.
    SDL_SetTextureBlendMode(t->texture, t->opaque && c.a >= 1
                                            ? SDL_BLENDMODE_NONE
                                            : static_cast<SDL_BlendMode>(textures_.blendMode()));
    SDL_RenderCopy(renderer_, t->texture, nullptr, &dest);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderPresent(renderer_);
  // Runs after drawing, when the textures in use carry this frame's stamp and are spared.
  textures_.trim(frame);
  return firstTime;
}

bool TexturePainter::ready(const Picture* picture, int width, int height) {
  return textures_.has(picture, width, height);
}

void TexturePainter::pixelSize(int& width, int& height) const {
  // A failed query gives 0 x 0, never a half-set size.
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) width = height = 0;
}

std::string TexturePainter::name() const {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "unknown";
  return info.name;
}

}  // namespace er
