"""The walkthrough page over the room, its page buttons and its pages (as many as the game's
tables say; the entries after them, up to the list's length, repeat the last page and are
never shown)."""

import game_tables

ORDER = 31

PAGES = game_tables.walkthrough_pages()
LIST_LENGTH = max(PAGES, game_tables.fields("MoveManager")["Kouryaku_Sp"]["defaultLength"])


def contribute(scene):
    s = scene.claim
    # The page spans screen x 40-680, y 100-1000; its buttons lie below it at y 1080.
    scene.add("pages", {"name": s("Kouryaku_Go"), "active": False, "pos": [0, 90],
                        "size": [640, 900],
                        "image": {"picture": "walkthrough/page_01", "catchTaps": True},
                        "children": [
        {"name": s("KouryakuPageButton1_Go"), "pos": [-230, -530], "size": [120, 100],
         "image": {"picture": "walkthrough/button_prev"},
         "button": {"handlers": ["MoveManager.KouryakuPage1"]}},
        {"name": s("KouryakuClose"), "pos": [0, -530], "size": [120, 100],
         "image": {"picture": "walkthrough/button_close"},
         "button": {"handlers": ["MoveManager.Kouryaku_Close"]}},
        {"name": s("KouryakuPageButton2_Go"), "pos": [230, -530], "size": [120, 100],
         "image": {"picture": "walkthrough/button_next"},
         "button": {"handlers": ["MoveManager.KouryakuPage2"]}}]})
    pages = [f"walkthrough/page_{n:02d}" for n in range(1, PAGES + 1)]
    scene.pictures("MoveManager.Kouryaku_Sp", pages + [pages[-1]] * (LIST_LENGTH - PAGES))
    for field in ("Kouryaku_Go", "KouryakuPageButton1_Go", "KouryakuPageButton2_Go"):
        scene.ref(f"MoveManager.{field}", field)
