#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace er {

// A picture of the scene content. Images compare pictures by identity: two images show the
// same picture exactly when they hold the same pointer.
struct Picture {
  std::string id;  // path below the pictures folder, without ".svg"
  // A fully transparent picture: an image showing it catches no taps (the resting picture
  // of a fade lets the view below be tapped).
  bool clear = false;
};

// A sound clip of the scene content.
struct Clip {
  std::string id;  // path below the sounds folder, without extension
};

// Interns pictures and clips by id for the life of the app, so identity survives scene loads.
class AssetRegistry {
 public:
  const Picture* picture(std::string_view id) { return &intern(id); }
  const Clip* clip(std::string_view id);
  const Picture* findPicture(std::string_view id) const;
  // Marks a picture as fully transparent (see Picture::clear).
  void markClear(std::string_view id);

 private:
  Picture& intern(std::string_view id);
  std::unordered_map<std::string, std::unique_ptr<Picture>> pictures_;
  std::unordered_map<std::string, std::unique_ptr<Clip>> clips_;
};

}  // namespace er
