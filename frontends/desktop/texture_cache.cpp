/*
 * Keeps SDL textures by picture and requested pixel size and counts their bytes against a budget.
 * upload adds or replaces an entry, and find and nearest stamp what they return with the frame,
 * which trim reads to decide what goes first. upload does not enforce the budget, so bytes_ may
 * exceed it until trim runs.
 */
#include "frontends/desktop/texture_cache.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "frontends/render/raster.hpp"

namespace er {

namespace {
// Rasters are premultiplied: the source's colour already carries its alpha.
SDL_BlendMode premultipliedBlend() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                    SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::size_t budgetBytes, bool premultiplied)
    : renderer_(renderer),
      budget_(budgetBytes),
      blend_(premultiplied ? premultipliedBlend() : SDL_BLENDMODE_BLEND) {}

TextureCache::~TextureCache() {
  // The renderer must still exist here, because destroying it frees its textures as well.
  clear();
}

// The pointer stays good while other entries come and go, until trim or clear removes this one.
TextureCache::Texture* TextureCache::find(const Picture* picture, int width, int height,
                                          std::uint64_t frame) {
  auto it = textures_.find({picture, width, height});
  if (it == textures_.end()) return nullptr;
  it->second.lastUsed = frame;
  return &it->second;
}

TextureCache::Texture* TextureCache::nearest(const Picture* picture, int width, int height,
                                             std::uint64_t frame) {
  Texture* best = nullptr;
  long bestGap = 0;
  for (auto& [key, t] : textures_) {
    if (key.picture != picture) continue;
    // Width and height differences add up: for 100x50, a texture of 90x45 has a gap of 15 and
    // beats 120x60 with 30.
    long gap = std::labs(static_cast<long>(key.width) - width) +
               std::labs(static_cast<long>(key.height) - height);
    if (!best || gap < bestGap) {
      best = &t;
      bestGap = gap;
    }
  }
  if (best) best->lastUsed = frame;
  return best;
}

TextureCache::Texture* TextureCache::upload(const Picture* picture, int width, int height,
                                            const Raster& raster, std::uint64_t frame) {
  Texture t;
  t.width = raster.width;
  t.height = raster.height;
  t.solid = raster.solid;
  t.transparent = raster.transparent();
  t.opaque = raster.opaque;
  t.lastUsed = frame;
  // A transparent raster gets an entry with no texture and 0 bytes, so find still succeeds and the
  // picture is not asked for again.
  if (!t.transparent) {
    t.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                  raster.width, raster.height);
    if (!t.texture) return nullptr;
    SDL_UpdateTexture(t.texture, nullptr, raster.pixels.data(), raster.strideBytes());
    t.bytes = raster.bytes();
  }
  Key key{picture, width, height};
  auto [it, added] = textures_.try_emplace(key, t);
  if (!added) {
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    // The old bytes go before the new are added: replacing 100 bytes by 60 lowers the total by 40.
    bytes_ -= it->second.bytes;
    it->second = t;
  }
  bytes_ += t.bytes;
  return &it->second;
}

// With a budget of 100 and 150 bytes held, dropping 40 from frame 3 leaves 110, and 30 from frame
// 5 leaves 80, where it stops. If the current frame's textures alone exceed the budget, the total
// stays above it.
void TextureCache::trim(std::uint64_t frame) {
  if (bytes_ <= budget_) return;
  std::vector<std::pair<std::uint64_t, Key>> old;
  for (auto& [key, t] : textures_)
    if (t.lastUsed != frame) old.emplace_back(t.lastUsed, key);
  std::sort(old.begin(), old.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [used, key] : old) {
    if (bytes_ <= budget_) break;
    auto it = textures_.find(key);
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    bytes_ -= it->second.bytes;
    textures_.erase(it);
  }
}

void TextureCache::clear() {
  for (auto& [key, t] : textures_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  textures_.clear();
  bytes_ = 0;
}

}  // namespace er
