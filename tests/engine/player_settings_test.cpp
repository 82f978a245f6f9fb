// The player's settings: named values in one JSON object, written whole at each change,
// apart from the progress record.

#include <gtest/gtest.h>

#include "engine/player_settings.hpp"

namespace er {
namespace {

// Reads as nothing stored and refuses each write, so a changed value can live only in the
// PlayerSettings object.
class FailingBacking : public SettingsBacking {
 public:
  std::optional<std::string> read() override { return std::nullopt; }
  bool write(const std::string&) override { return false; }
};

TEST(PlayerSettings, ReadWhatIsKeptAndWriteItBackWhole) {
  struct Case {
    const char* what;
    std::optional<std::string> stored;
    bool captions, effects;
  };
  // Captions default to off and sound effects to on. In the wrong-kind row a captions value of 1
  // would turn true if it were converted, so false shows the default stayed.
  const Case cases[] = {
      {"nothing stored yet: the defaults", std::nullopt, false, true},
      {"what the player chose", R"({"captions": true, "soundEffects": false})", true, false},
      {"a broken text counts as nothing", "{\"captions\": tr", false, true},
      {"a value of the wrong kind is not taken", R"({"captions": 1, "soundEffects": "no"})", false,
       true},
      {"not an object", "[true]", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemorySettingsBacking backing;
    if (c.stored) backing.write(*c.stored);
    PlayerSettings s(backing);
    EXPECT_EQ(s.captions(), c.captions);
    EXPECT_EQ(s.soundEffects(), c.effects);
  }

  // A change writes everything, what this build does not know included.
  MemorySettingsBacking backing;
  backing.write(R"({"language": "de", "later": {"kept": [1, 2]}})");
  PlayerSettings s(backing);
  EXPECT_TRUE(s.setFlag(PlayerSettings::kCaptions, true));
  EXPECT_TRUE(s.setNumber("hintsAsked", 3));
  // A second object on the same backing sees only the written text, not what s holds in memory.
  PlayerSettings again(backing);
  EXPECT_TRUE(again.captions());
  EXPECT_EQ(again.text("language"), "de");
  EXPECT_EQ(again.number("hintsAsked"), 3);
  // The stored value is the string "de", so asking for a number gives nullopt rather than 0.
  EXPECT_EQ(again.number("language"), std::nullopt);
  EXPECT_NE(backing.read()->find("\"kept\""), std::string::npos);
}

TEST(PlayerSettings, AFailingBackingKeepsTheValueForThisRun) {
  FailingBacking backing;
  PlayerSettings s(backing);
  // False reports the failed write. The default is true, so reading false next proves the new
  // value was kept despite it.
  EXPECT_FALSE(s.setFlag(PlayerSettings::kSoundEffects, false));
  EXPECT_FALSE(s.soundEffects());
}

}  // namespace
}  // namespace er
