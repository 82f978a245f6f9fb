"""The puzzles' bindings. The layouts bind each lock's controls, and behind them the lock-open
handler of the place the lock opens; which lock opens which place is read from those
bindings (the room design, tools/check-room-design.json, pins each button's handlers). Here
the bindings are checked to make a whole: every control of a lock that opens a place carries
that place's lock-open handler behind the lock's own handler, in the same button, so that the
lock-open handler sees the code the lock has just written; a lock-open handler sits only
behind a lock's control; each place is opened by one lock, and every place of the game's
lock-open table by some control."""

import re

import game_tables
from scene_model import SceneError

ORDER = 13

# The place each lock-open handler opens, from the game's table.
OPENER_PLACE = {f"MoveManager.{row['handler']}": row["place"] for row in game_tables.lock_open()}
PLACE_OPENER = {place: opener for opener, place in OPENER_PLACE.items()}

# The inventory's coin boards are locks too: their controls put a coin into a position.
COIN_CONTROL = re.compile(r"A*Push_Coin(\d*)_\d+")


def _control_locks():
    """{"Manager.Handler": lock} for every control of the game's locks and coin boards."""
    out = {}
    for family in game_tables.tables()["locks"].values():
        for lock in family:
            for h in lock["controls"]:
                out[f"ButtonPassManager.{h}"] = lock["lock"]
    for h in game_tables.handlers("ItemManager"):
        m = COIN_CONTROL.fullmatch(h)
        if m:
            out[f"ItemManager.{h}"] = f"Coin{m.group(1) or 1}"
    return out


CONTROL_LOCK = _control_locks()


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


def placed_locks(scene):
    """{place: lock} as the bindings say: the lock whose control a place's lock-open handler
    sits behind."""
    lock_at = {}
    for name, handlers in sorted(_buttons(scene)):
        for i, binding in enumerate(handlers):
            place = OPENER_PLACE.get(binding)
            if place is None:
                continue
            before = [CONTROL_LOCK[b] for b in handlers[:i] if b in CONTROL_LOCK]
            if not before:
                raise SceneError(f"{name}: {binding} is bound before or without a lock's control")
            lock = before[-1]
            if lock_at.setdefault(place, lock) != lock:
                raise SceneError(f"{name}: place {place} is opened by {lock_at[place]} and by {lock}")
    return lock_at


def check_lock_bindings(scene):
    lock_at = placed_locks(scene)
    place_of = {}
    for place, lock in sorted(lock_at.items()):
        if lock in place_of:
            raise SceneError(f"{lock} opens place {place_of[lock]} and place {place}")
        place_of[lock] = place
    for name, handlers in _buttons(scene):
        for i, binding in enumerate(handlers):
            lock = CONTROL_LOCK.get(binding)
            if lock in place_of:
                opener = PLACE_OPENER[place_of[lock]]
                if opener not in handlers[i + 1:]:
                    raise SceneError(f"{name}: {binding} needs {opener} bound behind it")
    unplaced = sorted(set(PLACE_OPENER) - set(lock_at))
    if unplaced:
        raise SceneError(f"no control opens the places {unplaced}")


def finish(scene):
    check_lock_bindings(scene)
