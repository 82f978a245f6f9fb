"""The screen around the room: the frame, the back control with its blocker, the item bar
with its slots, spent markers and selection frame, the menu and magnifier buttons, the item
close-up card, the loading cover, the music and the two transition fades.

Positions are given in screen pixels (720 x 1280, y down), as the screen layout states them,
and turned into scene units here."""

ORDER = 30

SLOT_X = (217, 289, 360, 432, 503)
SLOT_Y = (904, 979)
PARKED_FRAME = (660, 892)


def at(x, y):
    """A screen point as a position in scene units (origin at the centre, y up)."""
    return [x - 360, 640 - y]


def picture(pic, catch=True):
    return {"picture": pic, "catchTaps": catch}


def button(*handlers):
    return {"handlers": list(handlers)}


def frame_and_bar(scene):
    s = scene.claim
    scene.add("frame", {"name": s("RoomFrame"), "size": [720, 1280],
                        "image": picture("ui/room_frame", False)})
    # The back control is the only child of the group the room places every frame.
    scene.add("controls", {"name": s("LeftRightBack"), "pos": [-500, -170], "children": [
        {"name": s("BackButton"), "pos": [500, 0], "size": [150, 100],
         "image": picture("ui/back"), "button": button("MoveManager.PushButtonBack")}]})
    # The blocker lies exactly over the back control and swallows its taps while shown.
    scene.add("controls", {"name": s("No_Back"), "active": False, "pos": at(360, 810),
                           "size": [150, 100], "image": picture("ui/no_back")})
    for k in range(1, 11):
        pos = at(SLOT_X[(k - 1) % 5], SLOT_Y[(k - 1) // 5])
        scene.add("controls", {"name": s(f"Item_Icon{k}"), "pos": pos, "size": [70, 70],
                               "image": picture("items/slot_empty"),
                               "button": button(f"ItemManager.PushItem{k}sentaku")})
        scene.ref(f"ItemManager.Item_Icon[{k - 1}]", f"Item_Icon{k}")
    for k in range(1, 11):
        pos = at(SLOT_X[(k - 1) % 5], SLOT_Y[(k - 1) // 5])
        scene.add("controls", {"name": s(f"Item_Kesi{k}"), "active": False, "pos": pos,
                               "size": [70, 70], "image": picture("ui/item_kesi", False)})
        scene.ref(f"ItemManager.Item_Kesi[{k - 1}]", f"Item_Kesi{k}")
    scene.add("controls", {"name": s("Item_Flame"), "pos": at(*PARKED_FRAME), "size": [76, 76],
                           "image": picture("ui/item_flame", False)})
    scene.add("controls", {"name": s("MenuButton"), "pos": at(120, 1090), "size": [140, 90],
                           "image": picture("ui/menu_button"),
                           "button": button("MoveManager.AAAAMenu_open")})
    scene.add("controls", {"name": s("MagnifierButton"), "pos": at(600, 1090), "size": [140, 90],
                           "image": picture("ui/magnifier_button"),
                           "button": button("ItemManager.Push_About_Item")})
    for field in ("LeftRightBack", "No_Back"):
        scene.ref(f"MoveManager.{field}", field)
    scene.ref("ItemManager.Item_Flame", "Item_Flame")


CARD_OPEN_CENTRE = (360, 520)  # screen centre of the open close-up card, 480 x 440
CARD_WINDOW = (120, 260, 640, 740)  # the card and its return control's overhang, screen x0 y0 x1 y1
PANEL_OPEN_AT = (0, 40)  # where the inventory puts the card's object to open it


def close_up(scene):
    """The item close-up card, centred on the screen: open, it spans screen x 120-600,
    y 300-740, clear of the back control and the item bar, with its round return control on
    the card's top-right corner. The inventory closes it by moving its object 500 units left,
    which would leave the card's right end on the screen's left edge; so the card's object
    lies in a fixed window around the open card that draws and hits only what is inside it,
    and closed, nothing of the card shows or takes a tap."""
    s = scene.claim
    x0, y0, x1, y1 = CARD_WINDOW
    window = at((x0 + x1) // 2, (y0 + y1) // 2)
    card = at(*CARD_OPEN_CENTRE)
    card = [card[0] - window[0] - PANEL_OPEN_AT[0], card[1] - window[1] - PANEL_OPEN_AT[1]]
    scene.add("panels", {"name": s("Item_Panel_Window"), "pos": window, "size": [x1 - x0, y1 - y0],
                         "clipChildren": True, "children": [
        {"name": s("Item_Panel"), "pos": [-500, 0], "children": [
            {"name": s("Item_Panel_Card"), "pos": card, "size": [480, 440],
             "image": picture("ui/item_panel"), "children": [
                 {"name": s("About_Item"), "size": [440, 400], "image": picture("items/about_0"),
                  "button": button("ItemManager.Push_About_Item_Change")},
                 {"name": s("About_Item_Modori"), "active": False, "pos": [240, 220],
                  "size": [80, 80], "image": picture("ui/close_round"),
                  "button": button("ItemManager.Push_About_Item_End")}]}]}]})
    for field in ("Item_Panel", "About_Item", "About_Item_Modori"):
        scene.ref(f"ItemManager.{field}", field)


def cover_music_fades(scene):
    s = scene.claim
    # Seen only until the first frame has chosen the view.
    scene.add("cover", {"name": s("PMove_Go"), "pos": [0, 312], "size": [720, 1280],
                        "image": picture("ui/loading_cover")})
    scene.add("managers", {"name": s("BGM"), "components": [
        {"type": "MusicSource", "fields": {"clip": "BGM"}}]})
    for name in ("Fade_Go", "Fade2_Go"):
        scene.add("fade", {"name": s(name), "size": [720, 1280],
                           "image": picture("fade/fade_00")})
        scene.ref(f"MoveManager.{name}", name)
    # The resting picture of the fades lets the room below be tapped.
    scene.clear_pictures.append("fade/fade_00")
    for field in ("PMove_Go", "BGM"):
        scene.ref(f"MoveManager.{field}", field)


def contribute(scene):
    frame_and_bar(scene)
    close_up(scene)
    cover_music_fades(scene)
