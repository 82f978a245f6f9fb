// Every view shows the state of what it contains. The overlays of the room state view are the
// room's own account of which view shows which place: after the state an overlay names first
// comes (a place opened, a token laid, the light switched off), its view must look different
// inside the overlay's rectangle, drawn as the player sees it; and each further term it waits
// for must matter. The lock-open table and the navigation rows say which locks need something
// first and which buttons the grille shuts; each of those must say so on its view.

#ifdef ER_HAVE_RENDERER

#include <cairo.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>

#include "engine/scene_object.hpp"
#include "frontends/render/compose.hpp"
#include "frontends/render/screenshot.hpp"
#include "game/inventory/item_manager.hpp"
#include "game/navigation/lock_open.hpp"
#include "game/navigation/move_manager.hpp"
#include "game/navigation/navigation_rows.hpp"
#include "game/navigation/view_table.hpp"
#include "game/presentation/room_state_view.hpp"
#include "game/rules/room_flags.hpp"
#include "tests/support/fixture.hpp"

namespace er::test {
namespace {

constexpr std::int64_t kFrame = 16667;
const ScreenRect kViewWindow{10, 140, 700, 600};

// The view whose cell an object lies on, or "" for one outside the room.
std::string viewOf(const SceneObject* o) {
  for (; o; o = o->parent)
    if (o->name.rfind("View_", 0) == 0) return o->name.substr(5);
  return {};
}

class Room {
 public:
  Room() {
    game("call TitleManager PushNewGame");
    game("wait 6");
    room = game.rt().find("MoveManager")->component<MoveManager>();
    items = game.rt().find("ItemManager")->component<ItemManager>();
    view = game.rt().find("RoomStateView")->component<RoomStateView>();
  }

  // Sets what the term reads so that it holds (or fails), remembering what to undo.
  void force(const shown::Term& t, bool hold) {
    const bool want = hold != t.negated;
    switch (t.kind) {
      case shown::Term::Kind::Flag:
        set(t.flag, want ? 1 : 0);
        break;
      case shown::Term::Kind::Guard: {
        // All of the place's needs met, or the first one not.
        for (const rule::Condition& c : unlock::kRows[static_cast<std::size_t>(t.row)].needs) {
          if (c.want == rule::Want::Always) continue;
          set(c.flag, (c.want == rule::Want::Is1) == want ? 1 : 0);
          if (!want) break;
        }
        break;
      }
      case shown::Term::Kind::Inert:
        forceInert(t.row, want);
        break;
      case shown::Term::Kind::Entry: {
        std::int32_t& e = entry(t);
        touchedEntries.push_back(&e);
        e = want ? t.value : (t.value == 0 ? 1 : 0);
        break;
      }
      case shown::Term::Kind::Seen:
        // A view once seen stays seen for the scene: only a fresh game has it unseen.
        if (want) {
          room->wallNo = std::string(view::nameOf(static_cast<view::ViewId>(t.row)));
          game.rt().frame(kFrame);
        }
        break;
      case shown::Term::Kind::CloseUp:
        FAIL() << "the close-up is no state of a view";
    }
  }

  void reset() {
    for (std::int32_t* f : touched) *f = 0;
    for (std::int32_t* e : touchedEntries) *e = 0;
    touched.clear();
    touchedEntries.clear();
  }

  void show(const std::string& name) {
    room->wallNo = name;
    room->Display();
    game.rt().frame(kFrame);
    game.rt().frame(kFrame);
  }

  // The pixels inside a rectangle of the screen, as the player sees them.
  std::vector<std::uint32_t> pixels(const ScreenRect& r) {
    const int w = static_cast<int>(r.w), h = static_cast<int>(r.h);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    DrawList list;
    game.rt().drawList(list);
    composeDrawList(cr, list, sharedRasterCache(game.app.config().assetRoot + "/pictures"),
                    {1.0f, -static_cast<int>(r.x), -static_cast<int>(r.y)});
    cairo_surface_flush(s);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(w * h));
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        out[static_cast<std::size_t>(y * w + x)] =
            reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return out;
  }

  RealGame game;
  MoveManager* room = nullptr;
  ItemManager* items = nullptr;
  RoomStateView* view = nullptr;

 private:
  std::int32_t& field(rule::Flag f) {
    Component* c = f.source == rule::Flag::Source::Tama || f.source == rule::Flag::Source::Held
                       ? static_cast<Component*>(items)
                       : static_cast<Component*>(room);
    const FieldInfo* info = c->type().field(rule::flagName(f));
    return *static_cast<std::int32_t*>(info->address(*c, info->arg));
  }
  void set(rule::Flag f, std::int32_t v) {
    std::int32_t& x = field(f);
    touched.push_back(&x);
    x = v;
  }
  std::int32_t& entry(const shown::Term& t) {
    const std::string_view list = shown::entryListName(t);
    std::vector<std::int32_t>& v = list == "Coin_In"    ? items->Coin_In
                                   : list == "Coin_In2" ? items->Coin_In2
                                                        : items->PanelA_In;
    return v.at(static_cast<std::size_t>(t.entry));
  }
  // Tries the row's own two flags until the button does nothing (or something) as wanted.
  void forceInert(int row, bool inert) {
    const nav::Row& r = nav::kRows[static_cast<std::size_t>(row)];
    for (int guard = 0; guard < 2; ++guard) {
      for (int test = 0; test < 2; ++test) {
        if (r.guard.want != rule::Want::Always) set(r.guard.flag, guard);
        if (r.test.want != rule::Want::Always) set(r.test.flag, test);
        if (shown::navigationRowInert(row, RoomFlags(room, items)) == inert) return;
      }
    }
    ADD_FAILURE() << nav::kRows[static_cast<std::size_t>(row)].handler << " cannot be made "
                  << (inert ? "inert" : "live");
  }

  std::vector<std::int32_t*> touched;
  std::vector<std::int32_t*> touchedEntries;
};

std::size_t differingPixels(const std::vector<std::uint32_t>& a,
                            const std::vector<std::uint32_t>& b) {
  std::size_t differ = 0;
  for (std::size_t p = 0; p < a.size(); ++p) {
    for (int shift = 0; shift < 32; shift += 8) {
      const int x = static_cast<int>((a[p] >> shift) & 0xFF);
      const int y = static_cast<int>((b[p] >> shift) & 0xFF);
      if (std::abs(x - y) > 24) {
        ++differ;
        break;
      }
    }
  }
  return differ;
}

// Overlay i of the room's state view: shown with its terms, and its view different inside
// its rectangle without its first term.
void checkOverlay(Room& r, std::size_t i) {
  SceneObject* o = r.view->overlays[i];
  const std::string where = viewOf(o);
  const shown::Terms& terms = r.view->terms()[i];
  SCOPED_TRACE(o->name + " on " + where + ": " + r.view->shownWhen[i]);
  const bool seenFirst = terms.front().kind == shown::Term::Kind::Seen;

  for (const shown::Term& t : terms)
    if (&t != &terms.front() || !seenFirst) r.force(t, true);
  r.show(where);
  const ScreenRect rect = o->screenRect().intersect(kViewWindow);
  ASSERT_FALSE(rect.empty()) << "the overlay lies outside its view";
  std::vector<std::uint32_t> with, without;
  if (seenFirst) {
    EXPECT_FALSE(o->activeSelf) << "shown before its view was ever seen";
    without = r.pixels(rect);
    r.force(terms.front(), true);
    r.show(where);
    ASSERT_TRUE(o->shown()) << "its terms hold, yet it is not shown";
    with = r.pixels(rect);
  } else {
    ASSERT_TRUE(o->shown()) << "its terms hold, yet it is not shown";
    with = r.pixels(rect);
    r.force(terms.front(), false);
    r.show(where);
    EXPECT_FALSE(o->activeSelf);
    without = r.pixels(rect);
  }
  EXPECT_GE(differingPixels(with, without), std::max<std::size_t>(4, with.size() / 50))
      << "of " << with.size() << " pixels in its rectangle";

  // Each further term it waits for matters on its own.
  for (std::size_t k = 1; k < terms.size(); ++k) {
    if (terms[k].kind == shown::Term::Kind::Seen) continue;
    r.reset();
    for (const shown::Term& t : terms) r.force(t, true);
    r.force(terms[k], false);
    r.game.rt().frame(kFrame);
    EXPECT_FALSE(o->activeSelf) << "with term " << k << " turned round";
  }
  r.reset();
}

TEST(RoomState, EveryOverlayChangesItsViewWhenItsStateComes) {
  Room r;
  int checked = 0;
  for (std::size_t i = 0; i < r.view->overlays.size(); ++i) {
    if (viewOf(r.view->overlays[i]).empty()) continue;  // the close-up's signs: below
    if (r.view->terms()[i].front().kind == shown::Term::Kind::Seen) {
      Room fresh;  // a view not seen yet
      checkOverlay(fresh, i);
    } else {
      checkOverlay(r, i);
    }
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

TEST(RoomState, EveryLockThatNeedsSomethingFirstShowsItIsSwitchedOff) {
  Room r;
  std::set<int> shownOff;
  for (const shown::Terms& terms : r.view->terms())
    if (terms.front().kind == shown::Term::Kind::Guard && terms.front().negated)
      shownOff.insert(terms.front().row);
  for (std::size_t row = 0; row < unlock::kRows.size(); ++row) {
    bool needs = false;
    for (const rule::Condition& c : unlock::kRows[row].needs)
      needs = needs || c.want != rule::Want::Always;
    if (!needs) continue;
    EXPECT_TRUE(shownOff.count(static_cast<int>(row)))
        << "place " << int{unlock::kRows[row].place} << " needs something first, "
        << "and nothing shows its lock switched off";
  }
}

// The room's flags all 0, and with the grille open.
class Grille : public rule::FlagReader {
 public:
  bool open = false;
  std::int32_t value(rule::Flag f) const override { return open && f == rule::tOpen(9) ? 1 : 0; }
};

TEST(RoomState, EveryButtonTheGrilleShutsSaysSoOnItsView) {
  Room r;
  std::set<std::pair<std::string, int>> said;  // view, navigation row
  for (std::size_t i = 0; i < r.view->overlays.size(); ++i)
    for (const shown::Term& t : r.view->terms()[i])
      if (t.kind == shown::Term::Kind::Inert && !t.negated)
        said.insert({viewOf(r.view->overlays[i]), t.row});

  Grille shut, open;
  open.open = true;
  int buttons = 0;
  for (const SceneObject* root : r.game.rt().roots()) {
    std::vector<const SceneObject*> todo{root};
    while (!todo.empty()) {
      const SceneObject* o = todo.back();
      todo.pop_back();
      for (const SceneObject* c : o->children) todo.push_back(c);
      if (!o->button || viewOf(o).empty()) continue;
      for (const Button::Binding& b : o->button->onClick) {
        const std::string& handler =
            b.target->type().handlers[static_cast<std::size_t>(b.handler)].name;
        for (std::size_t row = 0; row < nav::kRows.size(); ++row) {
          if (nav::kRows[row].handler != handler) continue;
          const int n = static_cast<int>(row);
          if (shown::navigationRowInert(n, shut) || !shown::navigationRowInert(n, open)) continue;
          ++buttons;
          EXPECT_TRUE(said.count({viewOf(o), n}))
              << o->name << " on " << viewOf(o) << " (" << handler
              << ") does nothing once the grille is open, and its view does not say so";
        }
      }
    }
  }
  EXPECT_GT(buttons, 10);
}

TEST(RoomState, TheCloseUpTeachesJoiningAndTurning) {
  Room r;
  auto shown = [&](const char* name) { return r.game(std::string("shown ") + name); };
  r.game.expect({{"set ItemManager haveItem13 1", "ok"},
                 {"wait 0.1", "ok"},
                 {"call ItemManager PushItem3sentaku", "ok"},
                 {"call ItemManager Push_About_Item", "ok"},
                 {"frames 1", "ok"}});
  EXPECT_EQ(shown("CloseUp_JoinSignBow"), "0") << "the bow alone has nothing to join";
  r.game.expect({{"set ItemManager haveItem14 1", "ok"}, {"frames 1", "ok"}});
  EXPECT_EQ(shown("CloseUp_JoinSignBow"), "1");
  r.game.expect({{"call ItemManager Push_About_Item_End", "ok"}, {"frames 1", "ok"}});
  EXPECT_EQ(shown("CloseUp_JoinSignBow"), "0") << "the sign goes with the closed card";
  // Joined in the close-up of the blade: no sign is left on either half.
  r.game.expect({{"call ItemManager PushItem4sentaku", "ok"},
                 {"call ItemManager Push_About_Item", "ok"},
                 {"frames 1", "ok"}});
  EXPECT_EQ(shown("CloseUp_JoinSignBlade"), "1");
  r.game.expect({{"call ItemManager PushItem3sentaku", "ok"},
                 {"call ItemManager Push_About_Item_Change", "ok"},
                 {"get ItemManager tama5_In", "1"},
                 {"frames 1", "ok"}});
  EXPECT_EQ(shown("CloseUp_JoinSignBlade"), "0");
  EXPECT_EQ(shown("CloseUp_JoinSignBow"), "0");
  // The service card's front says it turns; its back does not.
  r.game.expect({{"set ItemManager haveItem15 1", "ok"},
                 {"wait 0.1", "ok"},
                 {"call ItemManager PushItem5sentaku", "ok"},
                 {"call ItemManager Push_About_Item", "ok"},
                 {"frames 1", "ok"}});
  EXPECT_EQ(shown("CloseUp_TurnSign"), "1");
  r.game.expect({{"call ItemManager Push_About_Item_Change", "ok"}, {"frames 1", "ok"}});
  EXPECT_EQ(shown("CloseUp_TurnSign"), "0");
}

}  // namespace
}  // namespace er::test

#endif  // ER_HAVE_RENDERER
