"""The room: the view window, the room canvas with one cell per view, and everything the
artists' layout files place on the views (assets/room/views/<VIEW>.json) and across views
(assets/room/groups.json)."""

import json

import placeholder_art
import view_grid
from view_grid import number

ORDER = 20

LAYOUTS = "assets/room/views"
GROUPS = "assets/room/groups.json"
PICTURES = "assets/pictures"

# While the room's light is off, a view drawn in its light is veiled as it would look then:
# the room in moonlight, the balcony a shade less (the dusk sky still lights it). A layout
# says "lighting": "dark" when its picture is drawn dark already, "outside" on the balcony;
# a node {"darkVeil": true} puts the veil at that place in the drawing order (lit lanterns
# above it), otherwise it lies over everything on the view.
DARK_VEILS = {"room": "overlays/state/dark_room", "outside": "overlays/state/dark_outside"}


def _picture(scene, picture, where):
    """The picture id, or the stand-in when its file does not exist yet."""
    if (scene.repo / PICTURES / (picture + ".svg")).exists():
        return picture
    scene.notes.append(f"picture {picture} ({where}): no file yet, a stand-in is shown")
    scene.files[f"{PICTURES}/{placeholder_art.MISSING_ID}.svg"] = placeholder_art.MISSING_SVG
    return placeholder_art.MISSING_ID


def _node(scene, node, pos, where):
    """A layout node as a scene object at local position `pos`."""
    name = scene.claim(node["name"])
    x, y, w, h = node["rect"] if "rect" in node else (0, 0, 0, 0)
    out = {"name": name}
    if node.get("active") is False:
        out["active"] = False
    out["pos"] = [number(pos[0]), number(pos[1])]
    out["size"] = [number(w), number(h)]
    tappable = "handlers" in node or node.get("catchTaps", False)
    if "picture" in node:
        out["image"] = {"picture": _picture(scene, node["picture"], where + " " + name),
                        "catchTaps": bool(tappable)}
    elif tappable:
        out["image"] = {"alpha": 0}  # an invisible hit area
    if "handlers" in node:
        out["button"] = {"handlers": list(node["handlers"])}
    if "ref" in node:
        scene.ref(node["ref"], name)
    if "shownWhen" in node:
        # Shown by the room state view from the managers' flags; hidden until its first frame.
        out["active"] = False
        scene.values.setdefault("shownWhen", []).append((name, " ".join(node["shownWhen"])))
    children = [_node(scene, c, view_grid.node_position(c["rect"], node["rect"]), where)
                for c in node.get("children", [])]
    if children:
        out["children"] = children
    return out


def _with_dark_veil(view, layout):
    """The layout's nodes with the veil of the dark room in its place."""
    nodes = list(layout.get("nodes", []))
    lighting = layout.get("lighting", "room")
    if lighting not in DARK_VEILS and lighting != "dark":
        raise SystemExit(f"{LAYOUTS}/{view}.json: lighting '{lighting}' is none of room, outside, dark")
    veil = {"name": f"{view}_InTheDark", "rect": [0, 0, view_grid.VIEW_W, view_grid.VIEW_H],
            "picture": DARK_VEILS.get(lighting), "shownWhen": ["Droom_In"]}
    at = [i for i, n in enumerate(nodes) if n.get("darkVeil")]
    if lighting == "dark":
        return [n for n in nodes if not n.get("darkVeil")]
    if at:
        nodes[at[0]] = veil
    else:
        nodes.append(veil)
    return nodes


def _cell(scene, index, view, layout):
    pos = view_grid.cell_position(index)
    cell = {"name": scene.claim("View_" + view), "pos": list(pos), "size": [view_grid.VIEW_W, view_grid.VIEW_H]}
    if layout is not None:
        cell["image"] = {"picture": _picture(scene, layout["picture"], view), "catchTaps": False}
        children = [_node(scene, n, view_grid.node_position(n["rect"]), view)
                    for n in _with_dark_veil(view, layout)]
        if children:
            cell["children"] = children
        for ref, ids in layout.get("lists", {}).items():
            scene.pictures(ref, [_picture(scene, i, view + " lists") for i in ids])
    elif not view_grid.is_placeholder(view):
        # Not laid out yet: its name on a stand-in picture, so the room stays walkable.
        picture = f"{placeholder_art.FOLDER}/{view}"
        scene.files[f"{PICTURES}/{picture}.svg"] = placeholder_art.view_svg(view)
        cell["image"] = {"picture": picture, "catchTaps": False}
        scene.notes.append(f"view {view}: no layout file yet, a stand-in picture is shown")
    return cell


def _group(scene, group, index_of):
    """An object with pieces on several views: each piece lies on its own view's cell."""
    name = scene.claim(group["name"])
    children = []
    for piece in group["children"]:
        if piece.get("view") not in index_of:
            raise SystemExit(f"{GROUPS}: {piece.get('name')}: no view '{piece.get('view')}'")
        cx, cy = view_grid.cell_position(index_of[piece["view"]])
        px, py = view_grid.node_position(piece["rect"])
        children.append(_node(scene, piece, (cx + px, cy + py), piece["view"]))
    out = {"name": name, "children": children}
    if "ref" in group:
        scene.ref(group["ref"], name)
    return out


def contribute(scene):
    views = view_grid.read_views(scene.repo)
    index_of = {v: i for i, v in enumerate(views)}
    canvas = {"name": scene.claim("RoomCanvas"), "pos": list(view_grid.cell_offset(index_of["USIRO"])),
              "children": []}
    cells = {}
    for index, view in enumerate(views):
        if view_grid.is_placeholder(view) and view != view_grid.PLACEHOLDER_CELL:
            continue
        path = scene.repo / LAYOUTS / (view + ".json")
        layout = json.loads(path.read_text(encoding="utf-8")) if path.exists() else None
        if layout is not None and layout.get("view") != view:
            raise SystemExit(f"{path}: says it is the view '{layout.get('view')}'")
        cells[view] = _cell(scene, index, view, layout)
        canvas["children"].append(cells[view])
    groups_path = scene.repo / GROUPS
    if groups_path.exists():
        for group in json.loads(groups_path.read_text(encoding="utf-8")):
            canvas["children"].append(_group(scene, group, index_of))
    window = {"name": scene.claim("ViewWindow"), "pos": list(view_grid.WINDOW_CENTRE),
              "size": [view_grid.VIEW_W, view_grid.VIEW_H], "clipChildren": True,
              "children": [canvas]}
    scene.add("room", window)
    scene.ref("MoveManager.move", "RoomCanvas")
    scene.values["cells"] = cells
    scene.placeholder_cell = cells[view_grid.PLACEHOLDER_CELL]
    scene.values["views"] = views

