"""The player's services over the room: the menu with the music switch and the switches for
the player's own settings (captions, sound effects), the advert dialog in front of the
walkthrough, and the hidden shortcut's offer (the walkthrough's pages are laid out by
walkthrough.py).

Every panel here is modal: a veil, or the dialog's own card, swallows the taps around its
buttons (a button without handlers, as the room does for the lit switch), so the room under
it cannot be played until the panel is closed. Positions are in screen pixels (720 x 1280,
y down) as the pictures' README gives them."""

ORDER = 32

SCREEN_CENTRE = (360, 640)

# The menu panel grows downwards from where it always began, so that the music switch stays
# where it always was; there is room under it for more rows.
MENU_SIZE = (560, 650)
MENU_TOP_LEFT = (80, 430)
SWITCH = 120
SETTINGS_ROWS = [  # the player's settings switches: object stem, handler, row top in the panel
    ("Captions", "Captions_ONOFF", 262),
    ("Effects", "Effects_ONOFF", 394),
]


def at(x, y):
    """A screen point as a position in scene units (origin at the centre, y up)."""
    return [x - SCREEN_CENTRE[0], SCREEN_CENTRE[1] - y]


def inside(panel_size, x, y, w, h):
    """A rect given inside a panel centred on the screen, as the position of its centre
    relative to the panel."""
    left = SCREEN_CENTRE[0] - panel_size[0] / 2
    top = SCREEN_CENTRE[1] - panel_size[1] / 2
    pos = at(left + x + w / 2, top + y + h / 2)
    return [int(v) if float(v).is_integer() else v for v in pos]


def swallow():
    return {"handlers": []}


def button(name, picture, pos, size, *handlers):
    return {"name": name, "pos": pos, "size": list(size),
            "image": {"picture": picture, "catchTaps": True},
            "button": {"handlers": list(handlers)}}


def veil(name):
    return {"name": name, "size": [720, 1280],
            "image": {"picture": "ui/dim_veil", "catchTaps": True}, "button": swallow()}


def in_menu(x, y, w, h):
    """A rect given inside the menu panel, as the position of its centre on the screen."""
    pos = at(MENU_TOP_LEFT[0] + x + w / 2, MENU_TOP_LEFT[1] + y + h / 2)
    return [int(v) if float(v).is_integer() else v for v in pos]


def settings_switch(scene, stem, handler, top):
    """A switch of the player's settings: an invisible button with its on and off pictures,
    which SettingsSwitches shows as the setting is."""
    s = scene.claim
    lower = stem.lower()
    return {"name": s(f"Menu{stem}Switch"), "pos": in_menu(330, top, SWITCH, SWITCH),
            "size": [SWITCH, SWITCH], "image": {"alpha": 0},
            "button": {"handlers": [f"PlayerSwitches.{handler}"]}, "children": [
                {"name": s(f"{stem}ON_Go"), "size": [SWITCH, SWITCH],
                 "image": {"picture": f"ui/{lower}_on", "catchTaps": False}},
                {"name": s(f"{stem}OFF_Go"), "size": [SWITCH, SWITCH],
                 "image": {"picture": f"ui/{lower}_off", "catchTaps": False}}]}


def menu(scene):
    s = scene.claim
    size = MENU_SIZE
    switch = {"name": s("MenuMusicSwitch"), "pos": in_menu(330, 130, SWITCH, SWITCH),
              "size": [120, 120], "image": {"alpha": 0},
              "button": {"handlers": ["MoveManager.AAAABGM_ONOFF"]}, "children": [
                  # The music is on at every scene start.
                  {"name": s("BGMON_Go"), "size": [120, 120],
                   "image": {"picture": "ui/bgm_on", "catchTaps": False}},
                  {"name": s("BGMOFF_Go"), "active": False, "size": [120, 120],
                   "image": {"picture": "ui/bgm_off", "catchTaps": False}}]}
    switches = [settings_switch(scene, stem, handler, top) for stem, handler, top in SETTINGS_ROWS]
    scene.add("panels", {"name": s("Menu_Go"), "active": False, "children": [
        veil(s("MenuVeil")),
        {"name": s("MenuPanel"), "pos": in_menu(0, 0, *size), "size": list(size),
         "image": {"picture": "ui/menu_panel", "catchTaps": False}},
        switch,
        *switches,
        button(s("MenuWalkthrough"), "ui/button_walkthrough", in_menu(36, 536, 280, 90),
               (280, 90), "MoveManager.Kouryaku_Check"),
        button(s("MenuClose"), "ui/button_close", in_menu(336, 536, 190, 90), (190, 90),
               "MoveManager.AAAAMenu_close")]})
    for field in ("Menu_Go", "BGMON_Go", "BGMOFF_Go"):
        scene.ref(f"MoveManager.{field}", field)
    scene.manager("PlayerSwitches", "SettingsSwitches", sound_source=False)
    for stem, _, _ in SETTINGS_ROWS:
        for state in ("ON", "OFF"):
            scene.ref(f"PlayerSwitches.{stem}{state}_Go", f"{stem}{state}_Go")


def advert_dialog(scene):
    """Over the menu, whose veil already lies below; the card itself swallows the taps on
    the menu's buttons under it. Watch starts the advert, then opens the gate."""
    s = scene.claim
    size = (600, 420)
    scene.add("panels", {
        "name": s("KouryakuCheck_Go"), "active": False, "size": list(size),
        "image": {"picture": "ui/advert_dialog", "catchTaps": True}, "button": swallow(),
        "children": [
            button(s("KouryakuWatch"), "ui/button_watch", inside(size, 60, 290, 220, 100),
                   (220, 100), "AdmobReward.UserChoseToWatchAd", "MoveManager.Kouryaku_Miru"),
            button(s("KouryakuNotNow"), "ui/button_not_now", inside(size, 320, 290, 220, 100),
                   (220, 100), "MoveManager.Kouryaku_Minai")]})
    scene.ref("MoveManager.KouryakuCheck_Go", "KouryakuCheck_Go")


def shortcut_offer(scene):
    s = scene.claim
    size = (600, 420)
    scene.add("panels", {"name": s("Short_Go"), "active": False, "children": [
        veil(s("ShortVeil")),
        {"name": s("ShortPanel"), "size": list(size),
         "image": {"picture": "ui/shortcut_offer", "catchTaps": False}},
        # Yes gives the key and opens the gate, then closes the offer as No does.
        button(s("ShortYes"), "ui/button_yes", inside(size, 70, 290, 200, 100), (200, 100),
               "MoveManager.ShortOk", "MoveManager.ShortModori"),
        button(s("ShortNo"), "ui/button_no", inside(size, 330, 290, 200, 100), (200, 100),
               "MoveManager.ShortModori")]})
    scene.ref("MoveManager.Short_Go", "Short_Go")


def contribute(scene):
    menu(scene)
    advert_dialog(scene)
    shortcut_offer(scene)
