#include "game/hints/advice.hpp"

#include <algorithm>
#include <string>

#include "engine/ads.hpp"
#include "engine/component.hpp"
#include "engine/runtime.hpp"
#include "engine/scene_object.hpp"
#include "game/hints/goal_choice.hpp"
#include "game/hints/goals.hpp"
#include "game/hints/lock_moves.hpp"
#include "game/hints/room_map.hpp"
#include "game/hints/route.hpp"
#include "game/inventory/item_manager.hpp"
#include "game/inventory/panels.hpp"
#include "game/inventory/slot_stages.hpp"
#include "game/locks/button_pass_manager.hpp"
#include "game/navigation/lock_open.hpp"
#include "game/navigation/move_manager.hpp"
#include "game/rules/record_flags.hpp"
#include "game/rules/room_flags.hpp"
#include "game/shell/title_manager.hpp"

namespace er::hint {

namespace {

// Every game starts or continues facing the back wall.
constexpr view::ViewId kStartView = view::id("USIRO");

// The dialogs that cover the room, by the handler of the control that closes each: the
// walkthrough, its advert question, the menu, the secret shortcut's offer.
constexpr std::array<std::string_view, 4> kDismiss = {"Kouryaku_Close", "Kouryaku_Minai",
                                                      "AAAAMenu_close", "ShortModori"};

// On the title: keep a started game (No to wiping it), continue it, or start one.
constexpr std::array<std::string_view, 3> kTitleChoices = {"NewGameCheck_No", "PushLoadGame",
                                                           "PushNewGame"};

template <class T>
T* componentOn(const Runtime& rt, std::string_view object) {
  SceneObject* o = rt.find(object);
  return o ? o->component<T>() : nullptr;
}

bool advertCovers(const Runtime& rt) {
  const auto& ads = rt.ads().adverts();
  return std::any_of(ads.begin(), ads.end(), [](const AdNetwork::Advert& a) {
    return a.kind != AdKind::Banner && a.state == AdState::Showing;
  });
}

class Screen {
 public:
  explicit Screen(const Runtime& rt) {
    for (const ReachableButton& b : rt.reachableButtons()) buttons_.push_back(b.object);
  }
  const std::vector<const SceneObject*>& buttons() const { return buttons_; }
  bool empty() const { return buttons_.empty(); }
  // The first button a tap reaches now that is bound to `handler`, or null.
  const SceneObject* with(std::string_view handler) const {
    for (const SceneObject* b : buttons_)
      if (bindsHandler(*b, handler)) return b;
    return nullptr;
  }
  std::vector<const SceneObject*> allWith(std::string_view handler) const {
    std::vector<const SceneObject*> out;
    for (const SceneObject* b : buttons_)
      if (bindsHandler(*b, handler)) out.push_back(b);
    return out;
  }
  const SceneObject* slot(int k) const { return with("PushItem" + std::to_string(k) + "sentaku"); }

 private:
  std::vector<const SceneObject*> buttons_;
};

// The controls beside the views that move the player (the back control, the walls' turn
// controls), shown or not: outside the room canvas.
void besideTheViews(const SceneObject& o, const SceneObject& canvas, const rule::FlagReader& flags,
                    std::vector<const SceneObject*>& out) {
  if (&o == &canvas) return;
  if (o.button && moveOf(o, flags)) out.push_back(&o);
  for (const SceneObject* c : o.children) besideTheViews(*c, canvas, flags, out);
}

const unlock::Row* openingOf(std::string_view handler) {
  for (const unlock::Row& r : unlock::kRows)
    if (r.handler == handler) return &r;
  return nullptr;
}

bool panelFull(const ItemManager& items) {
  return std::all_of(panels::kRecesses.begin(), panels::kRecesses.end(),
                     [&](const panels::Recess& r) { return items.PanelA_In[r.position] != 0; });
}

// A step is over once its own conditions hold; without any, once its work is done.
bool over(const Step& s, const rule::FlagReader& flags, const ItemManager& items) {
  if (!s.until.empty()) return allHold(s.until, flags);
  switch (s.kind) {
    case StepKind::Take:
      return items.held(s.item);
    case StepKind::Panel:
      return panelFull(items);
    case StepKind::Lock: {
      const unlock::Row* r = openingOf(s.handler);
      return r && flags.value(rule::tOpen(r->place)) == 1;
    }
    default:
      return false;
  }
}

const Step& currentStep(const Goal& g, const rule::FlagReader& flags, const ItemManager& items) {
  for (std::size_t i = 0; i + 1 < g.steps.size(); ++i)
    if (!over(g.steps[i], flags, items)) return g.steps[i];
  return g.steps.back();
}

Advice title(const Runtime& rt, const GoalTable& goals, const Screen& screen) {
  Advice a;
  a.goal = &currentGoal(goals, RecordFlags(rt.store()), kStartView);
  const TitleManager* t = componentOn<TitleManager>(rt, "TitleManager");
  if (t && t->Fadewall && t->Fadewall->shown()) {
    a.wait = true;  // the game is starting
    return a;
  }
  for (std::string_view h : kTitleChoices)
    if ((a.next = screen.with(h))) return a;
  a.wait = true;  // the title is still fading in
  return a;
}

// The key bow and the blade: show the first slot's item in the magnifier, select the second
// slot, tap the picture.
const SceneObject* combine(const Step& s, const Screen& screen, const ItemManager& items) {
  if (const SceneObject* close = screen.with("Push_About_Item_End")) {
    const std::size_t shown = static_cast<std::size_t>(slots::shownItem(items, s.slot));
    const bool showsFirst = items.About_Item && items.About_Item->image && shown != 0 &&
                            shown < items.about_Item.size() &&
                            items.About_Item->image->picture == items.about_Item[shown];
    if (!showsFirst) return close;
    if (items.item_Flame_Set != s.withSlot) return screen.slot(s.withSlot);
    return screen.with("Push_About_Item_Change");
  }
  if (items.item_Flame_Set != s.slot) return screen.slot(s.slot);
  return screen.with("Push_About_Item");
}

// On a view where the step's control lies: the slot it takes, then the control.
Advice work(const Step& s, const Screen& screen, const ItemManager& items,
            const ButtonPassManager& locks) {
  Advice a;
  std::vector<const SceneObject*> controls = screen.allWith(s.handler);
  if (controls.empty()) {
    a.wait = true;  // it lies here, under something that goes away (see walk)
    return a;
  }
  auto withSlot = [&](int slot, const SceneObject* control) {
    return slot != 0 && items.item_Flame_Set != slot ? screen.slot(slot) : control;
  };
  switch (s.kind) {
    case StepKind::Use:
      a.next = withSlot(s.slot, controls.front());
      break;
    case StepKind::Panel:
      for (const panels::Recess& r : panels::kRecesses)
        if (items.PanelA_In[r.position] == 0) {
          a.next = withSlot(r.slot, controls.front());
          break;
        }
      break;
    case StepKind::Lock: {
      const unlock::Row* opening = openingOf(s.handler);
      if (!opening) break;
      Opening o{opening->code, opening->coins.board, opening->coins.count, opening->coins.values};
      Press p = nextPress(o, controls, locks, items);
      a.wait = p.wait;
      a.next = p.slot != 0 ? screen.slot(p.slot) : p.control;
      break;
    }
    default:
      a.next = controls.front();
      break;
  }
  return a;
}

// Something runs that the player must let finish: the ending, a sequence or a fade, or the
// view about to change (a lock's opening shows its place 0.18 s later).
bool busy(const MoveManager& m, const ItemManager& items, const Screen& screen) {
  const view::ViewId here = view::find(m.wallNo);
  const bool ending = m.Clear_fadeout && m.Clear_fadeout->shown();
  const bool sequence = m.NoBack_In != 0 || m.NoBack2_In != 0 || items.NoBack_In != 0;
  const bool viewPending =
      here == view::kNoView || !(m.move->localPosition == view::offsetOf(here));
  return ending || sequence || viewPending || screen.empty();
}

// The first tap of the way to a view where the step's control lies. Something that catches
// taps may lie over the view for a moment (the loading cover before the room's first frame):
// then the way is there but no tap reaches it yet, and the player waits.
Advice walk(const Runtime& rt, const MoveManager& m, const RoomMap& map,
            const std::vector<view::ViewId>& targets, const Screen& screen,
            const rule::FlagReader& flags) {
  Advice a;
  RouteStart start;
  start.place = {view::find(m.wallNo), m.Droom_In == 1};
  start.reachable = screen.buttons();
  for (const SceneObject* root : rt.roots()) besideTheViews(*root, *m.move, flags, start.beside);
  a.next = firstTap(map, start, targets, flags);
  if (!a.next) {
    start.reachable = map.on(start.place.view);
    start.reachable.insert(start.reachable.end(), start.beside.begin(), start.beside.end());
    a.wait = firstTap(map, start, targets, flags) != nullptr;
  }
  return a;
}

Advice room(const Runtime& rt, const GoalTable& goals, const Screen& screen,
            const Goal* chosen = nullptr) {
  Advice a;
  const MoveManager* m = componentOn<MoveManager>(rt, "MoveManager");
  const ItemManager* items = componentOn<ItemManager>(rt, "ItemManager");
  const ButtonPassManager* locks = componentOn<ButtonPassManager>(rt, "ButtonPassManager");
  if (!m || !items || !locks || !m->move) {
    a.goal = &currentGoal(goals, RecordFlags(rt.store()), kStartView);
    return a;
  }
  if (m->OPENURL_Gamen && m->OPENURL_Gamen->shown()) return a;  // escaped: no goal is left
  const RoomFlags flags(m, items);
  const view::ViewId here = view::find(m->wallNo);
  a.goal = chosen ? chosen : &currentGoal(goals, flags, here);
  if (busy(*m, *items, screen)) {
    a.wait = true;
    return a;
  }
  for (std::string_view h : kDismiss)
    if ((a.next = screen.with(h))) return a;

  const Step& step = currentStep(*a.goal, flags, *items);
  if (step.kind == StepKind::Combine) {
    a.next = combine(step, screen, *items);
    return a;
  }
  // The close-up covers part of the view: it goes away first.
  if ((a.next = screen.with("Push_About_Item_End"))) return a;

  // A control that lies nowhere yet comes with the next frame (the sun piece shows the frame
  // after the tin's lid comes off).
  const RoomMap map(*m->move);
  const std::vector<view::ViewId> targets = map.viewsWith(step.handler);
  Advice next;
  if (targets.empty())
    next.wait = true;
  else if (std::find(targets.begin(), targets.end(), here) == targets.end())
    next = walk(rt, *m, map, targets, screen, flags);
  else
    next = work(step, screen, *items, *locks);
  next.goal = a.goal;
  return next;
}

}  // namespace

Advice advise(const Runtime& rt, const GoalTable& goals) {
  const Screen screen(rt);
  Advice a;
  if (advertCovers(rt)) {
    if (rt.sceneName() == "GameScene")
      a = room(rt, goals, screen);
    else
      a.goal = &currentGoal(goals, RecordFlags(rt.store()), kStartView);
    if (a.goal) {
      a.next = nullptr;
      a.wait = true;  // the advert must be closed first
    }
    return a;
  }
  if (rt.sceneName() == "TitleScene") return title(rt, goals, screen);
  if (rt.sceneName() == "GameScene") return room(rt, goals, screen);
  a.goal = &currentGoal(goals, RecordFlags(rt.store()), kStartView);
  return a;
}

Advice adviseFor(const Runtime& rt, const GoalTable& goals, const Goal& goal) {
  if (rt.sceneName() != "GameScene" || advertCovers(rt)) return advise(rt, goals);
  return room(rt, goals, Screen(rt), &goal);
}

}  // namespace er::hint
