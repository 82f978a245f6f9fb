"""The inventory's manager "ItemManager": the slot and close-up pictures, and stand-ins for what the room does not place (the pickups of items
that are never found, the unused coin and set boards, panel B, empty use-spot lists)."""

ORDER = 11

import re

import game_tables

# The inventory's numbered families, as the game publishes them.
_FIELDS = game_tables.fields("ItemManager")
SLOTS = sum(1 for f in _FIELDS if re.fullmatch(r"item\d+", f))
ITEMS = sum(1 for f in _FIELDS if re.fullmatch(r"haveItem\d+", f))

BLANK = "items/blank"
FOUND = set(range(1, 12)) | set(range(13, 22))  # items that lie somewhere in the room


def slot_pictures(k):
    """item1 … item10: 0 empty, 1 to 4 the stages k, k+10, k+20, k+30, 5 never shown, 6 the
    assembled key in slot 3."""
    def stage(item):
        return f"items/slot_{item}" if item in FOUND else BLANK
    six = "items/slot_key_assembled" if k == 3 else BLANK
    return ["items/slot_empty", stage(k), stage(k + 10), stage(k + 20), stage(k + 30), BLANK, six]


def about_pictures():
    pictures = ["items/about_0"]
    pictures += [f"items/about_{n}" if n in FOUND else BLANK for n in range(1, 22)]
    pictures += [BLANK] * (58 - len(pictures))
    return pictures + ["items/about_58", "items/about_59"]


def contribute(scene):
    scene.manager("ItemManager", "ItemManager")
    for k in range(1, SLOTS + 1):
        scene.pictures(f"ItemManager.item{k}", slot_pictures(k))
    scene.pictures("ItemManager.about_Item", about_pictures())


# Boards the room has no place for: (object list, positions, picture lists, coin values).
UNUSED_COIN_BOARDS = [("Coin_Go3", 3, "Coin3_Sp", 4), ("Coin_Go4", 3, "Coin4_Sp", 4)]


def finish(scene):
    fill = scene.fill_missing
    for n in range(1, ITEMS + 1):
        fill("ItemManager", f"Item{n}_Ari")
    for extra in ("Item1_Ari2", "Item1_Ari3", "Item18_Ari2", "Tama2Ex_Go", "PanelAOpen_Go",
                  "PanelBOpen_Go"):
        fill("ItemManager", extra)
    for field in ("PanelA_Go", "PanelAHiki_Go", "PanelB_Go", "PanelBHiki_Go"):
        fill("ItemManager", field, 3)
    for field in ("Set_Go", "Set_Go2", "Set_Go3", "Set_Go4"):
        fill("ItemManager", field, 6)
    fields = scene.managers["ItemManager"].fields
    for objects, positions, pictures, values in UNUSED_COIN_BOARDS:
        fill("ItemManager", objects, positions, picture=BLANK)
        for p in range(1, positions + 1):
            fields.setdefault(f"{pictures}{p}", [BLANK] * values)
    for n in range(1, 31):
        fields.setdefault(f"Tama{n}_Go", [])
