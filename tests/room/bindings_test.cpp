// Every handler meant for a button is bound to one in the title or the room, apart from the
// few the room leaves unbound on purpose, each listed here with its reason; and both scene
// files pass the loader's checks.
//
// Meant for a button: every published handler whose name starts with "A" (the game's mark
// for a control), "Push", "Short" or "Kouryaku", and the other controls the room's views
// and screens carry: the chest's two keys, the title's dialog, the advert dialog's watch
// button and the sound-only flavour spots.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/fixture.hpp"

namespace er::test {
namespace {

const std::set<std::string> kOtherControls = {
    "ButtonPassManager.Button1_1",    "ButtonPassManager.ButtonPass1_2",
    "TitleManager.NewGameCheck_Yes",  "TitleManager.NewGameCheck_No",
    "AdmobReward.UserChoseToWatchAd", "MoveManager.kisimi_koukaon",
    "MoveManager.kusa_koukaon",       "ItemManager.enpitu_koukaon",
    "ItemManager.tuti_koukaon",       "ItemManager.yogore_koukaon",
    "ItemManager.fire_koukaon",       "ItemManager.wine_koukaon",
};

struct Unbound {
  std::string handlers;  // "Type.Handler", or "Type.Prefix*" for a family
  const char* reason;
};

std::vector<Unbound> leftUnbound() {
  std::vector<Unbound> out = {
      // Left unbound by the room's design.
      {"MoveManager.AAAASoto", "the balcony is entered through the grille's fade"},
      {"MoveManager.AAABack2", "sets a flag nothing reads"},
      {"MoveManager.All", "resets the room; no control offers it"},
      {"ItemManager.All", "resets the inventory; no control offers it"},
      {"MoveManager.GAMESCENE", "reloads the room; no control offers it"},
      {"MoveManager.AAAFADE2_0", "the second fade is never started"},
      {"AdMobBanner.PushStartButton", "the banner shows by itself"},
      {"MoveManager.get_koukaon", "a sound no spot plays"},
      {"MoveManager.push2_koukaon", "a sound no spot plays"},
      {"MoveManager.gi_koukaon", "a sound no spot plays"},
      {"MoveManager.hineri_koukaon", "a sound no spot plays"},
      {"ItemManager.open_koukaon", "a sound no spot plays"},
      {"ItemManager.push2_koukaon", "a sound no spot plays"},
      {"ItemManager.ki_koukaon", "a sound no spot plays"},
      {"ItemManager.kisimi_koukaon", "the chairs play the room's own creak"},
      // Locks and boards the room does not place: no view carries their controls.
      {"ButtonPassManager.Push_Change5_*", "a dial lock the room does not place"},
      {"ButtonPassManager.Push_Iroiro4_*", "a wheel lock the room does not place"},
      {"ButtonPassManager.Push_Iroiro5_*", "a wheel lock the room does not place"},
      {"ButtonPassManager.Push_Iroiro6_*", "a wheel lock the room does not place"},
      {"ButtonPassManager.Push_Tentou3_*", "a lamp lock the room does not place"},
      {"ButtonPassManager.Push_Tentou4_*", "a lamp lock the room does not place"},
      {"ButtonPassManager.Push_Tika4_*", "a flash lock without an answer"},
      {"ButtonPassManager.APush_Osikomi1_*", "a push-in lock that would open nothing"},
      {"ButtonPassManager.APush_Osikomi2_*", "a push-in lock that would open nothing"},
      {"ItemManager.Push_Coin3_*", "coin board 3 is not placed"},
      {"ItemManager.Push_Coin4_*", "coin board 4 is not placed"},
      {"ItemManager.ASet_*", "set board 1 is not placed"},
      {"ItemManager.ASet2_*", "set board 2 is not placed"},
      {"ItemManager.ASet3_*", "set board 3 is not placed"},
      {"ItemManager.ASet4_*", "set board 4 is not placed"},
      {"AdmobReward2.UserChoseToWatchAd", "the second advert slot is offered for nothing"},
      // Steps the game itself calls.
      {"MoveManager.AAAFADE_0",
       "the transition fade, started by the controls that lead through it"},
      {"MoveManager.Kouryaku_Open", "opened by the walkthrough button and by an advert's closing"},
      {"MoveManager.ShortCheck", "the last hidden spot's tap runs it"},
      {"AdMobBanner.PushdestroyButton", "the front door's opening removes the banner"},
      {"ReviewManager.PushButtonReview_1", "runs 10 s after the rate button's tap"},
  };
  // The pickups the room leaves out lie on the placeholder cell, which no view shows.
  for (int item : {12, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40})
    out.push_back({"ItemManager.APush_Item" + std::to_string(item) + "Get",
                   item == 31 ? "item 31 would take the exit key's slot" : "an item left out"});
  return out;
}

// A final "*" stands for any rest.
bool matches(const std::string& pattern, const std::string& name) {
  if (!pattern.empty() && pattern.back() == '*')
    return name.rfind(pattern.substr(0, pattern.size() - 1), 0) == 0;
  return pattern == name;
}

bool meantForAButton(const std::string& type, const std::string& handler) {
  for (const char* prefix : {"A", "Push", "Short", "Kouryaku"})
    if (handler.rfind(prefix, 0) == 0) return true;
  return kOtherControls.count(type + "." + handler) > 0;
}

struct Published {
  std::map<std::string, const ComponentType*> types;  // by name, every type in either scene
  std::set<std::string> bound;                        // "Type.Handler" bound to a button
};

Published publishedAndBound() {
  Published out;
  RealGame game;
  for (const char* scene : {"TitleScene", "GameScene"}) {
    std::vector<std::string> errors;
    EXPECT_TRUE(game.rt().loadScene(scene, errors)) << scene;
    std::vector<const SceneObject*> todo = game.rt().roots();
    while (!todo.empty()) {
      const SceneObject* o = todo.back();
      todo.pop_back();
      todo.insert(todo.end(), o->children.begin(), o->children.end());
      for (const Component* c : o->components) out.types[c->type().name] = &c->type();
      if (o->button)
        for (const Button::Binding& b : o->button->onClick)
          out.bound.insert(b.target->type().name + "." +
                           b.target->type().handlers[static_cast<std::size_t>(b.handler)].name);
    }
  }
  return out;
}

TEST(Bindings, EveryControlHandlerIsBoundToAButtonUnlessLeftOutOnPurpose) {
  const Published p = publishedAndBound();
  ASSERT_TRUE(p.types.count("MoveManager") && p.types.count("TitleManager"));
  std::vector<std::string> unbound, boundAnyway;
  const std::vector<Unbound> left = leftUnbound();
  std::map<std::string, int> uses;  // how many handlers each entry of the list covers
  for (const auto& [typeName, type] : p.types)
    for (const HandlerInfo& h : type->handlers) {
      const std::string ref = typeName + "." + h.name;
      const Unbound* exempt = nullptr;
      for (const Unbound& u : left)
        if (matches(u.handlers, ref)) exempt = &u;
      if (exempt) {
        ++uses[exempt->handlers];
        if (p.bound.count(ref)) boundAnyway.push_back(ref + " (" + exempt->reason + ")");
      } else if (meantForAButton(typeName, h.name) && !p.bound.count(ref)) {
        unbound.push_back(ref);
      }
    }
  EXPECT_EQ(unbound, std::vector<std::string>{}) << "controls no button calls";
  EXPECT_EQ(boundAnyway, std::vector<std::string>{}) << "left out on purpose, yet bound";
  // Every entry of the list still names something, and the room's other controls exist.
  for (const Unbound& u : left) EXPECT_GT(uses[u.handlers], 0) << u.handlers;
  for (const std::string& ref : kOtherControls) EXPECT_TRUE(p.bound.count(ref)) << ref;
}

TEST(Bindings, BothSceneFilesPassTheLoadersChecks) {
  ProgramRun run =
      runProgram({ER_BINARY, "check-scene", "--assets", assetsDir(),
                  assetsDir() + "/scenes/TitleScene.json", assetsDir() + "/scenes/GameScene.json"});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
}

}  // namespace
}  // namespace er::test
