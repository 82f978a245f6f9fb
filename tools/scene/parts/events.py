"""The room's scripted events and its ending: the ending's overlays and screens above everything of the
room, drawn in this order (lowest first): the cream cover that fades the room out, the
game-clear picture, the cream cover that fades it in, the congratulation ribbon and the end
screen with its two buttons.

The fade-out cover swallows every tap from the moment the door opens, so nothing of the room
can be played during the ending; only the end screen's buttons take taps."""

ORDER = 33

SCREEN = (720, 1280)

# The game-clear picture's parent puts its local (500, 0) at the screen's centre; until the
# ending moves it there, it waits well off the right edge.
TITLE_CLEAR_PARENT = [-500, 0]
TITLE_CLEAR_PARKED = [2000, 0]


def at(x, y):
    """A screen point as a position in scene units (origin at the centre, y up)."""
    return [x - SCREEN[0] // 2, SCREEN[1] // 2 - y]


def full_screen(name, picture, alpha, fade, fadetime, swallow=False):
    node = {"name": name, "active": False, "size": list(SCREEN),
            "image": {"picture": picture, "alpha": alpha, "catchTaps": swallow},
            "components": [{"type": fade, "fields": {"fadetime": fadetime}}]}
    if swallow:
        node["button"] = {"handlers": []}
    return node


def ending(scene):
    s = scene.claim
    scene.add("ending", full_screen(s("Clear_fadeout"), "ending/clear_fadeout", 0, "fadeout", 4.0,
                                    swallow=True))
    scene.add("ending", {"name": s("TitleClearPlace"), "pos": TITLE_CLEAR_PARENT, "children": [
        {"name": s("Title_Clear"), "pos": TITLE_CLEAR_PARKED, "size": list(SCREEN),
         "image": {"picture": "ending/title_clear", "catchTaps": False}}]})
    scene.add("ending", full_screen(s("Clear_fadein"), "ending/clear_fadein", 1, "fadein", 3.0))
    scene.add("ending", {"name": s("Congratulation"), "active": False, "pos": at(360, 1145),
                         "size": [700, 230],
                         "image": {"picture": "ending/congratulation", "catchTaps": False}})
    scene.add("ending", {
        "name": s("OPENURL_Gamen"), "active": False, "size": list(SCREEN),
        "image": {"picture": "ending/end_screen", "catchTaps": False}, "children": [
            {"name": s("EndBackToTitle"), "pos": at(360, 875), "size": [440, 110],
             "image": {"picture": "ending/button_back_to_title"},
             "button": {"handlers": ["MoveManager.AAPush_Another"]}},
            {"name": s("EndRate"), "pos": at(360, 1015), "size": [440, 110],
             "image": {"picture": "ending/button_rate"},
             "button": {"handlers": ["MoveManager.AAPush_Review",
                                     "ReviewManager.PushButtonReview_0"]}}]})
    for field in ("Clear_fadeout", "Clear_fadein", "Title_Clear", "Congratulation",
                  "OPENURL_Gamen"):
        scene.ref(f"MoveManager.{field}", field)


def contribute(scene):
    ending(scene)
