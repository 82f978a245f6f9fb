// What the locks need of the scene, and what they find at scene start.

#include <gtest/gtest.h>

#include "tests/support/lock_fixture.hpp"

namespace er::test {
namespace {

// Checks what a scene must supply to the locks and what they hold once it starts. The refusal
// cases go through `refusal`, which builds a scene directly, expects no scene back and joins the
// errors into one string with a newline after each, so a test can search for a message wherever it
// falls. The tests of a running room use LockRoom instead: they compare the partner pointers, then
// press a control and read the resulting sounds or pictures.
std::string refusal(const LockRoomOptions& options) {
  std::vector<std::string> errors;
  std::unique_ptr<Scene> scene = buildScene(lockRoomScene(options), errors);
  EXPECT_EQ(scene, nullptr);
  std::string all;
  for (const std::string& e : errors) all += e + "\n";
  return all;
}

TEST(LockSetup, ASceneThatShortchangesALockIsRefusedNamingTheList) {
  struct Case {
    std::string fields, objects, message;
  };
  // The list cases give fewer entries than the lock needs, several of them by exactly one (four of
  // five, seven of eight), which pins the limit itself. The two Bare cases fail for another
  // reason: the object exists, but has no image.
  const std::vector<Case> cases = {
      {R"("Change3_Sp": ["a", "b", "c", "d"])", "", "Change3_Sp needs at least 5 entries, has 4"},
      {R"("Iroiro3_2_Sp": ["a", "b", "c", "d", "e", "f", "g"])", "",
       "Iroiro3_2_Sp needs at least 8 entries, has 7"},
      {R"("Tika2_Go": ["Tika2_Go_0"])", "", "Tika2_Go needs at least 9 entries, has 1"},
      {R"("Tentou2_In": [0, 0])", "", "Tentou2_In needs at least 7 entries, has 2"},
      {R"("Osikomi1_In": [0, 0, 0, 0, 0])", "", "Osikomi1_In needs at least 6 entries, has 5"},
      {R"("Button4_Sp": ["up", "fish"])", "", "Button4_Sp needs at least 3 entries, has 2"},
      {R"("Iroiro2_Go": ["Bare", "Iroiro2_Go_1", "Iroiro2_Go_2", "Iroiro2_Go_3"])",
       R"({"name": "Bare"})", "Iroiro2_Go[0]: object 'Bare' has no image"},
      {R"("Button5_Go": "Bare")", R"({"name": "Bare"})", "Button5_Go: object 'Bare' has no image"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    LockRoomOptions options;
    options.withRoom = false;
    options.extraFields = c.fields;
    options.extraObjects = c.objects;
    std::string errors = refusal(options);
    EXPECT_NE(errors.find("'ButtonPassManager': ButtonPassManager: "), std::string::npos);
    EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
  }
}

TEST(LockSetup, AnUnboundManagerIsRefusedWithItsFirstGapsAndACount) {
  std::vector<std::string> errors;
  buildScene(R"({"scene": "S", "objects": [{"name": "ButtonPassManager", "components": [
      {"type": "ButtonPassManager",
       "fields": {"push1": "push1", "push2": "push2", "Ki_Oto": "Ki_Oto"}}]}]})",
             errors);
  // Stops the test here if the count is wrong, because errors[0] is read next. The many gaps must
  // arrive as one message, not one each.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Change1_Go[0] names no object; "), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(" more"), std::string::npos) << errors[0];
}

TEST(LockSetup, TheLocksFindTheirPartnersAtSceneStart) {
  LockRoomOptions options;
  options.extraObjects = R"({"name": "ItemManager"})";
  LockRoom room(options);
  // Compares addresses, so the lock must hold this very object and not merely one of the same
  // name.
  EXPECT_EQ(room.locks().conect, &room.world.object("MoveManager"));
  EXPECT_EQ(room.locks().conect2, &room.world.object("ItemManager"));
  EXPECT_EQ(room.locks().conect3, nullptr);
  room.press("Push_Change5_1");
  EXPECT_EQ(room.sounds(), std::vector<std::string>{"ButtonPassManager:push1"});
}

TEST(LockSetup, WithoutTheRoomEveryLockReadsAsClosed) {
  LockRoomOptions options;
  options.withRoom = false;
  LockRoom room(options);
  EXPECT_EQ(room.locks().conect, nullptr);
  room.press("Push_Change5_1");
  room.press("APush_Osikomi1_1");
  // The wheel has turned from face 0 to face 1, so the press was taken although conect is null.
  EXPECT_EQ(room.picture("Change5_Go_0"), "Change5_Sp/1");
  EXPECT_TRUE(room.active("Osikomi1_Go_0"));
}

}  // namespace
}  // namespace er::test
