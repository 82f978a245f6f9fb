"""The pressed look and the dead click of the room's controls ("PressFeedback"): a window over
the view window, exactly as large, holding the pressed look (a warm veil and four gold edges,
plain rectangles the component sizes to the tapped control), hidden until a tap; and the
component with its own sound source and its dead click."""

import view_grid

ORDER = 40

VEIL = {"color": "#F3E6CF", "alpha": 0.35, "catchTaps": False}
EDGE = {"color": "#E0B23C", "alpha": 1, "catchTaps": False}
EDGES = ("Top", "Right", "Bottom", "Left")


def contribute(scene):
    s = scene.claim
    scene.manager("PressFeedback", "PressFeedback")  # its clip dead_click, named after its field
    look = {"name": s("Press_Go"), "active": False, "children": [
        {"name": s("PressFill"), "image": dict(VEIL)}]
        + [{"name": s(f"PressEdge{e}"), "image": dict(EDGE)} for e in EDGES]}
    # Above the room and its overlays, below the frame, the panels and the fades; cut to the
    # view window like the room itself.
    scene.add("room", {"name": s("PressWindow"), "pos": list(view_grid.WINDOW_CENTRE),
                       "size": [view_grid.VIEW_W, view_grid.VIEW_H], "clipChildren": True,
                       "children": [look]})
    scene.ref("PressFeedback.Press_Go", "Press_Go")
    scene.ref("PressFeedback.PressFill_Go", "PressFill")
    for i, e in enumerate(EDGES):
        scene.ref(f"PressFeedback.PressEdge_Go[{i}]", f"PressEdge{e}")
