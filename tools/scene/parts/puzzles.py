"""The puzzles' reactions: the lock-open handlers of "MoveManager" with the first place's
delayed step, its reset and its scene reload; the item close-up, the item-use spots with the
can's second step, the coin and set boards and panel A of "ItemManager".

The layouts bind each lock's controls; here every such binding is checked to carry the
lock-open handler of the lock's place behind the lock's own handler, in the same button, so
that the lock-open handler sees the code the lock has just written."""

import re

from scene_model import SceneError

ORDER = 13

# The place each lock-open handler opens, in the order of the room's table.
LOCK_OPEN = {place: f"AButton_Pass_Open{place}" for place in range(1, 14)}
LOCK_OPEN.update({14: "AAAAButton_Pass_Open14", 15: "AAAAButton_Pass_Open15",
                  16: "AAAAButton_Pass_Open16", 17: "AAAAButton_Pass_Open17",
                  18: "AAAAAButton_Pass_Open18", 19: "AAAAButton_Pass_Open19"})

# The controls the room places for each place: (manager, pattern of the control's handler).
# The locks the room does not place (Change5, Iroiro4 to 6, Tentou3 and 4, Tika4, Osikomi1
# and 2) have no control and are left out.
PLACED = {
    1: ("ButtonPassManager", r"APush_Iroiro1_[1-4]"),
    2: ("ButtonPassManager", r"AButtonPass3_[1-4]"),
    3: ("ButtonPassManager", r"AAButtonPass4_[12]"),
    4: ("ButtonPassManager", r"Button1_1|ButtonPass1_2"),
    5: ("ButtonPassManager", r"Push_Change1_[1-4]"),
    6: ("ButtonPassManager", r"APush_Iroiro2_[1-4]"),
    7: ("ButtonPassManager", r"APush_Tentou1_[1-6]"),
    8: ("ButtonPassManager", r"APush_Tika1_[1-4]"),
    9: ("ItemManager", r"APush_Coin_[1-3]"),
    10: ("ButtonPassManager", r"AAPush_Change2_[1-3]"),
    11: ("ButtonPassManager", r"AAPush_Change3_[1-3]"),
    12: ("ButtonPassManager", r"AAPush_Tika2_[1-9]"),
    13: ("ButtonPassManager", r"AButtonPass2_[12]"),
    14: ("ButtonPassManager", r"AAPush_Tentou2_[1-7]"),
    15: ("ButtonPassManager", r"AAPush_Change4_[1-5]"),
    16: ("ButtonPassManager", r"AAPush_Tika3_[1-4]"),
    17: ("ButtonPassManager", r"AAPush_Iroiro3_[1-3]"),
    18: ("ItemManager", r"AAPush_Coin2_[1-4]"),
    19: ("ButtonPassManager", r"AButtonPass5_[1-4]"),
}

CLOSE_UP = ["Push_About_Item", "Push_About_Item_End", "Push_About_Item_Change"]
USE_SPOTS = ["Akakure_ari", "AKan_ari", "ACofi_ari", "ADenki_ari", "Aphotonezi_ari",
             "Aphotocoin_ari", "AKey_ari", "KAN"]
COIN_BOARDS = [("APush_Coin_", 3), ("AAPush_Coin2_", 4), ("Push_Coin3_", 3), ("Push_Coin4_", 3)]
SET_BOARDS = ["ASet_", "ASet2_", "ASet3_", "ASet4_"]


def item_handlers():
    names = CLOSE_UP + USE_SPOTS + ["APazuru_ari"]
    for prefix, positions in COIN_BOARDS:
        names += [f"{prefix}{p}" for p in range(1, positions + 1)]
    for prefix in SET_BOARDS:
        names += [f"{prefix}{p}" for p in range(1, 7)] + [f"{prefix}Miss"]
    return names


def contribute(scene):
    scene.publish("MoveManager", list(LOCK_OPEN.values()) + ["T1OPEN_1", "All", "GAMESCENE"])
    scene.publish("ItemManager", item_handlers())


# ---- the bindings of the locks' controls -----------------------------------------------

def _buttons(scene):
    stack = [n for layer in scene.layers.values() for n in layer]
    while stack:
        node = stack.pop()
        if "handlers" in node.get("button", {}):
            yield node["name"], node["button"]["handlers"]
        stack.extend(node.get("children", []))


def _control_place(binding):
    manager, _, handler = binding.partition(".")
    for place, (owner, pattern) in PLACED.items():
        if manager == owner and re.fullmatch(pattern, handler):
            return place
    return None


def check_lock_bindings(scene):
    """Every control of a placed lock carries its place's lock-open handler behind its own,
    every lock-open handler sits behind a control of its own place, and every place has a
    control."""
    opener_place = {f"MoveManager.{h}": place for place, h in LOCK_OPEN.items()}
    bound = set()
    for name, handlers in _buttons(scene):
        for i, binding in enumerate(handlers):
            place = _control_place(binding)
            if place is not None:
                opener = f"MoveManager.{LOCK_OPEN[place]}"
                if opener not in handlers[i + 1:]:
                    raise SceneError(f"{name}: {binding} needs {opener} bound behind it")
                bound.add(place)
            if binding in opener_place:
                place = opener_place[binding]
                if not any(_control_place(b) == place for b in handlers[:i]):
                    raise SceneError(f"{name}: {binding} is bound before or without a control "
                                     f"of place {place}'s lock")
    unplaced = sorted(set(PLACED) - bound)
    if unplaced:
        raise SceneError(f"no control opens the places {unplaced}")


def finish(scene):
    check_lock_bindings(scene)
