"""The room's manager "MoveManager": its clips (named after their fields) and fade pictures;
its handlers come from the game's own tables."""

ORDER = 10

FADE_PICTURES = [f"fade/fade_{k:02d}" for k in range(14)]


def contribute(scene):
    scene.manager("MoveManager", "MoveManager")
    scene.pictures("MoveManager.Fade_Sp", FADE_PICTURES)
    scene.pictures("MoveManager.Fade2_Sp", FADE_PICTURES)
