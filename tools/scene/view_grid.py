"""The room's grid of views, read from the game's own view table (through the game's
tables, tools/scene/game_tables.py) so that the scene and the code can never disagree about
where a view lies, and the geometry of the view window."""

import game_tables

# The view window on screen: x 10-710, y 140-740 in reference pixels, i.e. centred on scene
# (0, 200) with y up.
WINDOW_CENTRE = (0, 200)
VIEW_W, VIEW_H = 700, 600

# The cell where the room puts what it does not place: no button ever leads there.
PLACEHOLDER_CELL = "8_2"


def read_views(repo=None):
    """All names in id order (column by column, rows 1-9 within a column)."""
    return list(game_tables.views()["names"])


def is_placeholder(name):
    return name[0].isdigit()


def cell_offset(index):
    """The room canvas's position that shows the view with this id."""
    x, y = game_tables.views()["canvasOffsets"][index]
    return (number(x), number(y))


def cell_position(index):
    """Where the cell's picture lies on the canvas, so that showing its view brings it under
    the window."""
    x, y = cell_offset(index)
    return (-x, -y)


def rect_centre(rect):
    x, y, w, h = rect
    return (x + w / 2, y + h / 2)


def node_position(rect, parent_rect=None):
    """A layout rect [x, y, w, h] in view pixels (y down) as a local position: relative to the
    view cell's centre, or to the parent node's centre."""
    cx, cy = rect_centre(rect)
    if parent_rect is None:
        return (cx - VIEW_W / 2, VIEW_H / 2 - cy)
    px, py = rect_centre(parent_rect)
    return (cx - px, py - cy)


def number(v):
    """Whole numbers as ints, so the file reads 350 rather than 350.0."""
    return int(v) if float(v).is_integer() else v
