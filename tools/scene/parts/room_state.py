"""The room state view: the component that shows the state of what every view contains (an
opened door, a lamp gone dark, the room in the dark) through overlays above the managers' own
pictures, each shown exactly while its terms hold.

The overlays on the views are the layout nodes with a "shownWhen" list (collected by the room
part, with the veils of the dark room); the signs on the item close-up that teach what the
magnifier can do are made here, above the close-up card and below the menu. The terms are
those of game/presentation/state_terms.hpp."""

ORDER = 31  # after the screen (the close-up card), before the menu and dialogs

# The close-up picture fills screen x 30-470, y 320-720 while the card stands open; each sign
# sits in its bottom-right corner, on the cushion beside the item.
SIGNS = [
    # The key bow with the blade held (or the blade with the bow): join them here.
    ("CloseUp_JoinSignBow", "overlays/state/closeup_join_sign", (340, 592, 120, 120),
     ["closeup:13", "haveItem14", "!tama5_In"]),
    ("CloseUp_JoinSignBlade", "overlays/state/closeup_join_sign", (340, 592, 120, 120),
     ["closeup:14", "haveItem13", "!tama5_In"]),
    # The service card's front: it has a back.
    ("CloseUp_TurnSign", "overlays/state/closeup_turn_sign", (340, 592, 120, 120),
     ["closeup:15"]),
]


def at(x, y, w, h):
    """The centre of a screen rect (pixels, y down) in scene units (origin at the centre, y up)."""
    return [x + w / 2 - 360, 640 - (y + h / 2)]


def contribute(scene):
    view = scene.manager("RoomStateView", "RoomStateView", sound_source=False)
    entries = list(scene.values.get("shownWhen", []))
    for name, pic, rect, terms in SIGNS:
        x, y, w, h = rect
        scene.add("panels", {"name": scene.claim(name), "active": False, "pos": at(x, y, w, h),
                             "size": [w, h], "image": {"picture": pic, "catchTaps": False}})
        entries.append((name, " ".join(terms)))
    for i, (name, _) in enumerate(entries):
        scene.ref(f"RoomStateView.overlays[{i}]", name)
    view.fields["shownWhen"] = [terms for _, terms in entries]
