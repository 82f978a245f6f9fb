"""Sounds for the room's silent moments ("MomentSounds"): the component with its own sound
source and its clips (each named after its field), and the objects it watches: each cat where
it comes to rest, the four lanterns of the light show, the four cards' opened views, the cover
that fades the room out as the front door opens, and the game-clear picture."""

ORDER = 42

# Where each cat comes to rest: the view the transition fade's switch brings its event to.
CAT_PLACES = {1: "JU", 2: "BA", 3: "LAST"}
CARDS = ["OREA", "OREB", "OREC", "ORED"]


def names_below(node):
    for child in node.get("children", []):
        yield child["name"]
        yield from names_below(child)


def contribute(scene):
    scene.manager("MomentSounds", "MomentSounds")  # its clips are named after their fields
    for i, view in enumerate(CARDS):
        scene.ref(f"MomentSounds.Card_Go[{i}]", f"View_{view}")
    scene.ref("MomentSounds.Door_Go", "Clear_fadeout")
    scene.ref("MomentSounds.Ending_Go", "Title_Clear")


def finish(scene):
    """The cats and the lanterns are the room's own objects: found through the fields the room
    fills with them, once every part has contributed."""
    room = scene.managers["MoveManager"].fields
    cells = scene.values["cells"]
    for cat, view in CAT_PLACES.items():
        there = set(names_below(cells[view]))
        resting = [o for o in room.get(f"Cat{cat}_Go", []) if o in there]
        if len(resting) != 1:
            raise SystemExit(f"moment_sounds: cat {cat} needs one picture on {view}, found {resting}")
        scene.ref(f"MomentSounds.Cat_Go[{cat - 1}]", resting[0])
    for i, lantern in enumerate(room.get("LIGHT_Go", [])):
        scene.ref(f"MomentSounds.Lantern_Go[{i}]", lantern)
