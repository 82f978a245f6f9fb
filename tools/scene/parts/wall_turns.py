"""The turn controls of the four walls and the back control's look ("WallTurns"): a turn-left
and a turn-right plaque on either side of the back control, shown by the component only on
the walls and greyed while the back control is blocked; and the back control's four pictures
(a step back, a quarter turn left or right, a turn round), which the component chooses by
where the back control leads."""

ORDER = 41

# Screen pixels (720 x 1280, y down): level with the back control at (360, 810), clear of the
# item bar below and of the selection frame's rest at (660, 892).
TURNS = {"TurnLeft": (135, 808), "TurnRight": (585, 808)}
SIZE = [140, 90]
BACK_PICTURES = ["ui/back", "ui/back_turn_left", "ui/back_turn_right", "ui/back_turn_round"]


def at(x, y):
    return [x - 360, 640 - y]


def contribute(scene):
    scene.manager("WallTurns", "WallTurns", sound_source=False)
    for handler, (x, y) in TURNS.items():
        side = "left" if handler == "TurnLeft" else "right"
        name = scene.claim(f"{handler}Button")
        scene.add("controls", {
            "name": name, "active": False, "pos": at(x, y), "size": SIZE,
            "image": {"picture": f"ui/turn_{side}"},
            "button": {"handlers": [f"WallTurns.{handler}"],
                       "disabledPicture": f"ui/turn_{side}_off"}})
        scene.ref(f"WallTurns.{handler}_Go", name)
    scene.ref("WallTurns.Back_Go", "BackButton")
    scene.pictures("WallTurns.Back_Sp", BACK_PICTURES)
