"""The puzzles' bindings. The layouts bind each lock's controls; here every such binding is
checked to carry the
lock-open handler of the lock's place behind the lock's own handler, in the same button, so
that the lock-open handler sees the code the lock has just written."""

import re

import game_tables
from scene_model import SceneError

ORDER = 13

# The place each lock-open handler opens, from the game's table.
LOCK_OPEN = {row["place"]: row["handler"] for row in game_tables.lock_open()}

# The lock the room places for each place: a lock of the game's tables (its controls are
# the lock's), or a coin board of the inventory (its controls are the board's handlers). The
# locks the room does not place (Change5, Iroiro4 to 6, Tentou3 and 4, Tika4, Osikomi1 and 2)
# have no control and are left out.
PLACED = {1: "Iroiro1", 2: "Button3", 3: "Button4", 4: "Button1", 5: "Change1", 6: "Iroiro2",
          7: "Tentou1", 8: "Tika1", 9: "ItemManager.APush_Coin_", 10: "Change2",
          11: "Change3", 12: "Tika2", 13: "Button2", 14: "Tentou2", 15: "Change4", 16: "Tika3",
          17: "Iroiro3", 18: "ItemManager.AAPush_Coin2_", 19: "Button5"}


def _controls_of(placed):
    """The bindings ("Manager.Handler") of the controls that open a place."""
    if placed.startswith("ItemManager."):
        prefix = placed.partition(".")[2]
        return {f"ItemManager.{h}" for h in game_tables.handlers("ItemManager")
                if re.fullmatch(re.escape(prefix) + r"\d+", h)}
    for family in game_tables.tables()["locks"].values():
        for lock in family:
            if lock["lock"] == placed:
                return {f"ButtonPassManager.{h}" for h in lock["controls"]}
    raise SceneError(f"no lock or board {placed} in the game's tables")


CONTROL_PLACE = {control: place for place, placed in PLACED.items()
                 for control in _controls_of(placed)}


def contribute(scene):
    """The puzzles add nothing of their own: their handlers are the managers'."""


# ---- the bindings of the locks' controls -----------------------------------------------

def _buttons(scene):
    stack = [n for layer in scene.layers.values() for n in layer]
    while stack:
        node = stack.pop()
        if "handlers" in node.get("button", {}):
            yield node["name"], node["button"]["handlers"]
        stack.extend(node.get("children", []))


def _control_place(binding):
    return CONTROL_PLACE.get(binding)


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
