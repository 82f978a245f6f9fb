#pragma once

#include <array>
#include <string_view>

#include "game/locks/transition_rule.hpp"

namespace er {

// A button-pass lock: one image (Button<n>_Go) showing which key is down, from its picture
// list (Button<n>_Sp: entry 0 all keys up, entry k key k down). It has no guard: it keeps
// working after its place is open.
struct KeyPanel {
  std::string_view reset;  // brings the keys back up 0.2 s after a press
  int keys;
};

inline constexpr auto kKeyPanels = std::to_array<KeyPanel>({
    {"Button1_MODORU", 2},
    {"Button2_MODORU", 2},
    {"ButtonPass3_MODORU", 4},
    {"Button4_MODORU", 2},
    {"ButtonPass5_MODORU", 4},
});

struct PanelKey {
  std::string_view control;
  int lock;
  int key;  // 1 … keys
  TransitionRule rule;
};

inline constexpr auto kPanelKeys = std::to_array<PanelKey>({
    {"Button1_1", 0, 1, transitions({{1, 2}, {2, 3}, {4, 5}}, 0)},
    {"ButtonPass1_2", 0, 2, transitions({{3, 4}, {5, 6}}, 1)},
    {"AButtonPass2_1", 1, 1, transitions({{1, 2}, {3, 4}, {4, 5}}, 0)},
    {"AButtonPass2_2", 1, 2, transitions({{2, 3}}, 1)},
    {"AButtonPass3_1", 2, 1, transitions({{2, 3}, {4, 5}}, 0)},
    {"AButtonPass3_2", 2, 2, transitions({{1, 2}, {5, 6}}, 0)},
    {"AButtonPass3_3", 2, 3, transitions({{3, 4}}, 0)},
    {"AButtonPass3_4", 2, 4, transitions({}, 1)},
    {"AAButtonPass4_1", 3, 1, transitions({{1, 2}, {3, 4}, {4, 5}}, 1)},
    {"AAButtonPass4_2", 3, 2, transitions({{2, 3}}, 0)},
    {"AButtonPass5_1", 4, 1, transitions({{4, 5}}, 1)},
    {"AButtonPass5_2", 4, 2, transitions({{1, 2}}, 0)},
    {"AButtonPass5_3", 4, 3, transitions({{2, 3}, {5, 6}}, 0)},
    {"AButtonPass5_4", 4, 4, transitions({{3, 4}}, 0)},
});

}  // namespace er
