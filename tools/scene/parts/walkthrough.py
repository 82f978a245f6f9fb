"""The walkthrough page over the room, its page buttons and its pages (as many as the game's
tables say; the entries after them, up to the list's length, repeat the last page and are
never shown). Every page's picture must exist, with a footer "n / pages" that counts the
pages as the game's tables do."""

import re

import game_tables
from scene_model import SceneError

ORDER = 31

# Each page's footer says its number and the book's pages: "3 / 20".
FOOTER = re.compile(r">\s*(\d+) / (\d+)\s*</text>")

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
    for n, page in enumerate(pages, 1):
        _check_footer(scene, n, page)
    scene.pictures("MoveManager.Kouryaku_Sp", pages + [pages[-1]] * (LIST_LENGTH - PAGES))
    for field in ("Kouryaku_Go", "KouryakuPageButton1_Go", "KouryakuPageButton2_Go"):
        scene.ref(f"MoveManager.{field}", field)


def _check_footer(scene, n, page):
    """A page must exist and its footer must count the book's pages as the game's tables do."""
    path = scene.repo / "assets" / "pictures" / f"{page}.svg"
    if not path.exists():
        raise SceneError(f"the walkthrough has {PAGES} pages, but {page}.svg does not exist")
    footers = FOOTER.findall(path.read_text(encoding="utf-8"))
    if footers != [(str(n), str(PAGES))]:
        shown = ", ".join(f"{a} / {b}" for a, b in footers) or "none"
        raise SceneError(f"{page}.svg: its footer says {shown}, the page is {n} / {PAGES}")
