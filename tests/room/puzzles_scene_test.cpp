// The real room scene with one of the puzzles' entries taken out: the loader refuses it
// before anything runs, so no handler can reach a missing object or picture.

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "tests/support/fixture.hpp"

namespace er::test {
namespace {

using nlohmann::json;

json& fieldsOf(json& scene, const std::string& manager) {
  for (json& o : scene["objects"])
    if (o["name"] == manager)
      for (json& c : o["components"])
        if (c["type"] == manager) return c["fields"];
  throw std::runtime_error("no manager " + manager);
}

TEST(PuzzleScene, TheLoaderRefusesTheRoomWithoutAnyOfThePuzzlesEntries) {
  json room = json::parse(readAll(assetsDir() + "/scenes/GameScene.json"));
  // The adverts' units come from the build's settings, which this check does without; the
  // slots stay, since the advert dialog's buttons call them.
  for (json& o : room["objects"]) {
    if (!o.contains("components")) continue;
    for (json& c : o["components"]) {
      if (!c.contains("fields")) continue;
      for (auto& [field, value] : c["fields"].items())
        if (value.is_object() && value.contains("setting")) value = "test-unit";
    }
  }
  struct Cut {
    std::string what;
    std::function<void(json&)> cut;
  };
  const Cut cuts[] = {
      {"the close-up picture", [](json& s) { fieldsOf(s, "ItemManager").erase("About_Item"); }},
      {"the close-up's return",
       [](json& s) { fieldsOf(s, "ItemManager").erase("About_Item_Modori"); }},
      {"the close-up card", [](json& s) { fieldsOf(s, "ItemManager").erase("Item_Panel"); }},
      {"the assembled key's close-up",
       [](json& s) { fieldsOf(s, "ItemManager")["about_Item"].erase(59); }},
      {"the levered lid", [](json& s) { fieldsOf(s, "ItemManager").erase("Tama2Ex_Go"); }},
      {"a socket of the unplaced third board",
       [](json& s) { fieldsOf(s, "ItemManager")["Coin_Go3"].erase(2); }},
      {"a wheel of an unplaced lock",
       [](json& s) { fieldsOf(s, "ButtonPassManager")["Change5_Go"].erase(3); }},
  };
  std::vector<std::string> errors;
  ASSERT_NE(buildScene(room.dump(), errors, "GameScene.json"), nullptr) << errors.front();
  for (const Cut& c : cuts) {
    SCOPED_TRACE(c.what);
    json broken = room;
    c.cut(broken);
    errors.clear();
    EXPECT_EQ(buildScene(broken.dump(), errors, "GameScene.json"), nullptr);
    EXPECT_FALSE(errors.empty());
  }
}

}  // namespace
}  // namespace er::test
