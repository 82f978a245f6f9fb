/*
 * Runs the two transition fades as chains of timed steps. Each step shows one picture and
 * schedules the next by handler index; at the covered step the first chain may replace wallNo
 * through the switch table, and either chain then redraws the view. NoBack2_In spans the chain
 * from step 0 to step 26, which keeps the back control blocked meanwhile.
 */
#include "game/navigation/transition_fade.hpp"

#include "engine/runtime.hpp"
#include "engine/scene_object.hpp"
#include "game/navigation/move_manager.hpp"
#include "game/rules/room_flags.hpp"

namespace er {

namespace fade {
namespace {

consteval view::ViewId operator""_v(const char* name, std::size_t length) {
  return view::id(std::string_view(name, length));
}

constexpr rule::Condition kAlways{};
constexpr rule::Condition kLit = rule::is0(rule::kDroom);
constexpr rule::Condition kDark = rule::is1(rule::kDroom);
// Rows with this target leave wallNo alone and only bring out a cat: one fade leads from ESA3 to
// JU, and a later one started on JU shows cat 1.
constexpr view::ViewId kStay = view::kNoView;

// Tested in order; the first row that matches applies.
constexpr auto kSwitch = std::to_array<SwitchRow>({
    {"KOBEYA"_v, kAlways, "DOOR"_v, 0},
    {"DOOR"_v, kAlways, "KOBEYA"_v, 0},
    {"SOTO"_v, kLit, "BERANDATOBIRA"_v, 0},
    {"SOTO"_v, kDark, "DROOM4"_v, 0},
    {"BERANDATOBIRA"_v, kAlways, "SOTO"_v, 0},
    {"DROOM4"_v, kAlways, "SOTO"_v, 0},
    {"ESA3"_v, kAlways, "JU"_v, 0},
    {"ESA1"_v, kAlways, "BA"_v, 0},
    {"ESA2"_v, kAlways, "LAST"_v, 0},
    {"JU"_v, kAlways, kStay, 1},
    {"BA"_v, kAlways, kStay, 2},
    {"LAST"_v, kAlways, kStay, 3},
    {"PHOTOPASSOPEN"_v, kAlways, "SOTO"_v, 0},
});

struct Chain {
  SceneObject* MoveManager::*image;
  std::vector<const Picture*> MoveManager::*pictures;
  const char* start;  // the name of step 0
  const char* step;   // the names of steps 1 … 26, before the number
  bool hasSwitch;
};

constexpr std::array<Chain, 2> kChains = {{
    {&MoveManager::Fade_Go, &MoveManager::Fade_Sp, "AAAFADE_0", "FADE_", true},
    {&MoveManager::Fade2_Go, &MoveManager::Fade2_Sp, "AAAFADE2_0", "FADE2_", false},
}};

}  // namespace

std::string stepName(int chain, int step) {
  const Chain& c = kChains[static_cast<std::size_t>(chain)];
  return step == 0 ? std::string(c.start) : c.step + std::to_string(step);
}

const SwitchRow* switchRow(view::ViewId current, const rule::FlagReader& flags) {
  for (const SwitchRow& r : kSwitch) {
    if (r.current != current) continue;
    // A failed condition moves on to the next row: SOTO in the dark skips the lit row and finds
    // DROOM4.
    if (rule::holds(r.when, flags)) return &r;
  }
  return nullptr;
}

}  // namespace fade

// Runs one step of a chain; the handlers of the next steps are found once by name.
struct FadeChainRunner {
  static void run(MoveManager& m, int chain, int step) {
    const fade::Chain& c = fade::kChains[static_cast<std::size_t>(chain)];
    if (step == 0) m.NoBack2_In = 1;
    SceneObject* image = m.*c.image;
    // The list needs 14 pictures, since entries rise to 13 and fall again: step 20 shows entry 26
    // - 20 = 6.
    image->image->picture = (m.*c.pictures)[static_cast<std::size_t>(fade::entryOf(step))];
    // Step 26 schedules nothing, which ends the chain after 26 waits of 0.02 s, 0.52 s in all.
    if (step < fade::kLastStep) m.runtime().schedule(m, next(m, chain, step), fade::kStepSeconds);
    if (step == fade::kCoveredStep) {
      if (c.hasSwitch) applySwitch(m);
      // The second chain redraws too, showing whatever view wallNo names at that moment.
      m.Display();
    }
    if (step == fade::kLastStep) m.NoBack2_In = 0;
  }

  static int next(const MoveManager& m, int chain, int step) {
    // Filled on the first call and shared by both chains. Column 0 stays unused, as no step is
    // followed by step 0.
    static const std::array<std::array<int, fade::kLastStep + 1>, 2> indices = [&m] {
      std::array<std::array<int, fade::kLastStep + 1>, 2> out{};
      for (int c = 0; c < 2; ++c)
        for (int s = 1; s <= fade::kLastStep; ++s)
          out[static_cast<std::size_t>(c)][static_cast<std::size_t>(s)] =
              m.type().handlerIndex(fade::stepName(c, s));
      return out;
    }();
    return indices[static_cast<std::size_t>(chain)][static_cast<std::size_t>(step + 1)];
  }

  static void applySwitch(MoveManager& m) {
    // The switch rows test only kDroom, so no inventory is passed.
    const fade::SwitchRow* r = fade::switchRow(view::find(m.wallNo), RoomFlags(&m, nullptr));
    if (!r) return;
    if (r->to != view::kNoView) m.wallNo = view::nameOf(r->to);
    // Cat numbers start at 1 but catGo at 0. Entry 0 of the cat's list is left untouched, and the
    // list needs at least four entries.
    if (r->cat > 0)
      for (std::size_t i = 1; i <= 3; ++i)
        m.catGo[static_cast<std::size_t>(r->cat - 1)][i]->setActive(true);
  }
};

void MoveManager::fadeStep(int step) {
  FadeChainRunner::run(*this, 0, step);
}

void MoveManager::fade2Step(int step) {
  FadeChainRunner::run(*this, 1, step);
}

}  // namespace er
