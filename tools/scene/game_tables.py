"""The game's own tables, as the program prints them (`escape-room types`) into
tools/scene/game-tables.json: every component type's fields and handlers, the view names and
where each lies on the room canvas, the lock families with their controls, the lock-open
rows and the walkthrough's page count. The tools read these facts here instead of keeping
copies of their own; a test keeps the file current with the code."""

import json
import pathlib

PATH = pathlib.Path(__file__).with_name("game-tables.json")
_tables = None


def tables():
    global _tables
    if _tables is None:
        _tables = json.loads(PATH.read_text(encoding="utf-8"))
    return _tables


def component(type_name):
    """The published table of a component type, or None for a type the file does not know."""
    return tables()["components"].get(type_name)


def handlers(type_name):
    c = component(type_name)
    return list(c["handlers"]) if c else []


def fields(type_name):
    """{field name: its entry (kind, required, minLength, defaultLength)}."""
    c = component(type_name)
    return {f["name"]: f for f in c["fields"]} if c else {}


def locks(family):
    """The locks of a family ("dial", "switch", "lamp", "keyPanel", "flash", "pushIn"), each
    with its name ("Change1"), its controls' handlers and what else the family has."""
    return tables()["locks"][family]


def lock_open():
    return tables()["lockOpen"]


def views():
    return tables()["views"]


def walkthrough_pages():
    return tables()["walkthrough"]["pages"]
