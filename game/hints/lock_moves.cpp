#include "game/hints/lock_moves.hpp"

#include <charconv>
#include <deque>
#include <map>
#include <string_view>

#include "engine/component.hpp"
#include "engine/scene_object.hpp"
#include "game/hints/room_map.hpp"
#include "game/inventory/boards.hpp"
#include "game/inventory/item_manager.hpp"
#include "game/locks/button_pass_manager.hpp"
#include "game/locks/button_pass_table.hpp"
#include "game/locks/dial_table.hpp"
#include "game/locks/flash_table.hpp"
#include "game/locks/lamp_table.hpp"
#include "game/locks/switch_table.hpp"

namespace er::hint {

namespace {

// The handler of the control itself: the binding of the locks or the inventory.
std::string_view controlOf(const SceneObject& o) {
  for (const Button::Binding& b : o.button->onClick) {
    if (!b.target) continue;
    const std::string& owner = b.target->type().name;
    if (owner == "ButtonPassManager" || owner == "ItemManager") return handlerName(b);
  }
  return {};
}

// The number after `prefix` ("APush_Iroiro1_3" after "APush_Iroiro1_" is 3), or 0.
int numberAfter(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return 0;
  name.remove_prefix(prefix.size());
  int n = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
  return ec == std::errc() && end == name.data() + name.size() ? n : 0;
}

// The controls of a numbered family, by their 0-based index; empty if none belongs to it.
std::map<int, const SceneObject*> numbered(const std::vector<const SceneObject*>& controls,
                                           std::string_view prefix, int count) {
  std::map<int, const SceneObject*> out;
  for (const SceneObject* c : controls) {
    const int n = numberAfter(controlOf(*c), prefix);
    if (n >= 1 && n <= count) out.emplace(n - 1, c);
  }
  return out;
}

const SceneObject* at(const std::map<int, const SceneObject*>& m, int i) {
  auto it = m.find(i);
  return it == m.end() ? nullptr : it->second;
}

// The face a wheel shows among the first `positions` of its list, or -1.
int faceOf(const SceneObject& wheel, const std::vector<const Picture*>& faces, int positions) {
  for (int k = 0; k < positions && k < static_cast<int>(faces.size()); ++k)
    if (wheel.image && wheel.image->picture == faces[static_cast<std::size_t>(k)]) return k;
  return -1;
}

// A row of wheels, each turned one face on by its control; the lock checks its answer
// after every turn. Turns the first wheel still wrong; with all of them right (the answer
// set before the place could open), a free wheel's turn checks it at once, else the first
// wheel goes once round.
template <class FaceOf>
const SceneObject* turnWheels(const std::map<int, const SceneObject*>& controls, int wheels,
                              int answerWheels, const std::int8_t* answer, FaceOf face) {
  for (int w = 0; w < answerWheels; ++w) {
    const int f = face(w);
    if (f < 0) return nullptr;  // a wheel showing none of its faces never turns
    if (f != answer[w]) return at(controls, w);
  }
  for (int w = answerWheels; w < wheels; ++w)
    if (const SceneObject* c = at(controls, w)) return c;
  return at(controls, 0);
}

struct Key {
  const SceneObject* control;
  TransitionRule rule;
};

// The first press of a shortest run of presses whose last one brings the counter to `code`.
const SceneObject* towardCode(std::int32_t from, std::int32_t code, const std::vector<Key>& keys) {
  std::map<std::int32_t, const SceneObject*> first{{from, nullptr}};
  std::deque<std::int32_t> queue{from};
  while (!queue.empty()) {
    const std::int32_t v = queue.front();
    queue.pop_front();
    for (const Key& k : keys) {
      const std::int32_t w = k.rule.apply(v);
      const SceneObject* start = v == from ? k.control : first[v];
      if (w == code) return start;
      if (first.emplace(w, start).second) queue.push_back(w);
    }
  }
  return nullptr;
}

Press dials(const std::vector<const SceneObject*>& controls, const ButtonPassManager& m) {
  for (std::size_t l = 0; l < kDialLocks.size(); ++l) {
    const DialLock& d = kDialLocks[l];
    auto wheels = numbered(controls, d.controlPrefix, d.wheels);
    if (wheels.empty()) continue;
    auto face = [&](int w) {
      return faceOf(*m.changeGo[l][static_cast<std::size_t>(w)], m.changeSp[l], d.positions);
    };
    return {turnWheels(wheels, d.wheels, d.answerWheels, d.answer.data(), face)};
  }
  for (std::size_t l = 0; l < kSwitchLocks.size(); ++l) {
    const SwitchLock& s = kSwitchLocks[l];
    auto wheels = numbered(controls, s.controlPrefix, s.wheels);
    if (wheels.empty()) continue;
    const auto& faces = m.iroiroSp[l];
    auto face = [&](int w) {
      return faceOf(*m.iroiroGo[l][static_cast<std::size_t>(w)], faces[static_cast<std::size_t>(w)],
                    s.positions);
    };
    return {turnWheels(wheels, s.wheels, s.wheels, s.answer.data(), face)};
  }
  return {};
}

Press lamps(const std::vector<const SceneObject*>& controls, const ButtonPassManager& m) {
  for (std::size_t l = 0; l < kLampLocks.size(); ++l) {
    const LampLock& lamp = kLampLocks[l];
    auto switches = numbered(controls, lamp.controlPrefix, lamp.lamps);
    if (switches.empty()) continue;
    for (int i = 0; i < lamp.lamps; ++i)
      if (m.tentouIn[l][static_cast<std::size_t>(i)] != lamp.answer[static_cast<std::size_t>(i)])
        return {at(switches, i)};
    return {at(switches, 0)};  // all right before the place could open: once off, once on
  }
  return {};
}

Press sequences(const std::vector<const SceneObject*>& controls, const ButtonPassManager& m,
                std::int32_t code) {
  std::vector<Key> keys;
  bool keyDown = false;
  for (const SceneObject* c : controls) {
    const std::string_view name = controlOf(*c);
    for (const PanelKey& k : kPanelKeys)
      if (k.control == name) {
        keys.push_back({c, k.rule});
        const auto lock = static_cast<std::size_t>(k.lock);
        keyDown = keyDown || m.buttonGo[lock]->image->picture != m.buttonSp[lock][0];
      }
    for (const FlashControl& f : kFlashControls)
      if (f.control == name) keys.push_back({c, f.rule});
  }
  if (keys.empty()) return {};
  // A key still down refuses presses until the panel comes back up.
  if (keyDown) return {nullptr, 0, true};
  return {towardCode(m.buttonNo, code, keys)};
}

Press coins(const std::vector<const SceneObject*>& controls, const ItemManager& items,
            const Opening& want) {
  for (const boards::CoinBoard& b : boards::kCoinBoards) {
    auto positions = numbered(controls, b.prefix, b.positions);
    if (positions.empty()) continue;
    const std::vector<std::int32_t>& lying = items.*b.values;
    for (int p = 0; p < want.count && p < static_cast<int>(lying.size()); ++p) {
      const std::int32_t coin = want.coins[static_cast<std::size_t>(p)];
      const std::int32_t there = lying[static_cast<std::size_t>(p)];
      if (there == coin) continue;
      const SceneObject* control = at(positions, p);
      if (!control || there != 0) return {control};  // a wrong coin is taken back first
      for (std::size_t i = 0; i < b.lays; ++i) {
        const boards::Lay& l = b.lay[i];
        if (l.coin != coin || (l.needsHeld != 0 && !items.held(l.needsHeld))) continue;
        return {control, items.item_Flame_Set == l.slot ? 0 : l.slot};
      }
      return {};
    }
    return {at(positions, 0)};
  }
  return {};
}

}  // namespace

Press nextPress(const Opening& opening, const std::vector<const SceneObject*>& controls,
                const ButtonPassManager& locks, const ItemManager& items) {
  if (opening.board != 0) return coins(controls, items, opening);
  for (Press (*family)(const std::vector<const SceneObject*>&, const ButtonPassManager&) :
       {&dials, &lamps})
    if (Press p = family(controls, locks); p.control) return p;
  return sequences(controls, locks, opening.code);
}

}  // namespace er::hint
