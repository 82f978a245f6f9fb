#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace er {

struct Picture;
struct Raster;

// The pictures on the graphics side, one texture per picture and pixel size. Past the budget
// the least recently drawn textures go, never one drawn in the current frame.
class TextureCache {
 public:
  TextureCache(SDL_Renderer* renderer, std::size_t budgetBytes, bool premultiplied);
  // The blend mode of pictures with transparency.
  int blendMode() const { return blend_; }
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    bool solid = false;        // one pixel stretched over the whole rectangle
    bool transparent = false;  // draws nothing
    bool opaque = false;       // no transparency: hides what lies under it
    std::size_t bytes = 0;
    std::uint64_t lastUsed = 0;
    std::uint64_t lastPainted = 0;  // 0 until it is first on screen
  };

  // The texture of the picture at this pixel size, marked as used in `frame`; or null.
  Texture* find(const Picture* picture, int width, int height, std::uint64_t frame);
  bool has(const Picture* picture, int width, int height) const {
    return textures_.count({picture, width, height}) > 0;
  }
  // The texture of the picture at the size nearest to this one, to stand in (scaled) while the
  // exact size is being made; or null.
  Texture* nearest(const Picture* picture, int width, int height, std::uint64_t frame);
  // Makes the texture from a raster; null if the renderer refuses.
  Texture* upload(const Picture* picture, int width, int height, const Raster& raster,
                  std::uint64_t frame);
  // Drops textures past the budget, least recently drawn first, sparing those of `frame`.
  void trim(std::uint64_t frame);
  // Forgets every texture (the renderer lost them).
  void clear();

  std::size_t bytes() const { return bytes_; }
  std::size_t count() const { return textures_.size(); }

 private:
  struct Key {
    const Picture* picture;
    int width, height;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return std::hash<const void*>()(k.picture) ^ (static_cast<std::size_t>(k.width) << 20) ^
             static_cast<std::size_t>(k.height);
    }
  };

  SDL_Renderer* renderer_;
  std::size_t budget_;
  int blend_;
  std::unordered_map<Key, Texture, KeyHash> textures_;
  std::size_t bytes_ = 0;
};

}  // namespace er
