#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene.hpp"

namespace er {

class AssetRegistry;
struct Settings;

// Builds a scene from its file. Every problem is reported with file, object and field;
// a scene with problems is not built at all.
class SceneLoader {
 public:
  struct Options {
    const ComponentRegistry* registry = nullptr;
    AssetRegistry* assets = nullptr;
    const Settings* settings = nullptr;
    std::string assetRoot;  // when set, pictures and clips must exist as files below it
    std::size_t maxErrors = 20;
    // When set, also gets the path (below the assets folder) of every picture or clip file
    // that is not there.
    std::vector<std::string>* missingFiles = nullptr;
  };

  // How deep objects may nest (the room needs 5).
  static constexpr int kMaxDepth = 64;

  explicit SceneLoader(Options options) : options_(std::move(options)) {}

  // Parses and checks `text` (the contents of `file`); returns the scene or null with the
  // problems in `errors`. Components are created and bound but not yet awake.
  std::unique_ptr<Scene> build(const std::string& file, const std::string& text,
                               std::vector<std::string>& errors) const;

  // Puts a freshly created component on its object.
  static void attach(Component& component, SceneObject& object);

 private:
  Options options_;
};

}  // namespace er
