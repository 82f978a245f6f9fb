"""The scene being assembled: managers, root objects by layer, refs and picture lists.

Part modules (tools/scene/parts/*.py) add to a Scene. Objects are plain dicts in the scene
file's format (see docs/scene-format.md). What ties them to the managers is recorded here and
resolved once every part has contributed:

- scene.manager(NAME, TYPE) declares a manager object. Its type's handlers and fields come
  from the game's own tables (game_tables.py): every handler is published, and every clip
  field gets the clip of the same id. A button binding "Obj.Handler" stays in the scene only
  when Obj is a declared manager that publishes Handler; any other is reported and left out.
  scene.publish(NAME, handlers) publishes handlers of a type the tables do not know yet.
- scene.ref("Comp.Field", OBJECT) / scene.ref("Comp.Field[i]", OBJECT) fills an object field
  or entry i of an object list of the manager Comp; scene.pictures("Comp.Field", [ids]) fills
  a picture list. Refs to a manager nobody declared are reported and left out.
"""

import re

import game_tables

# Root objects are drawn layer by layer, lowest first; within a layer in the order added.
LAYERS = (
    "managers",  # the manager objects: nothing to draw
    "room",      # the view window and the room canvas
    "frame",     # the screen frame around the view window
    "controls",  # item bar, back control, menu and magnifier buttons
    "panels",    # the item close-up, the menu, dialogs
    "pages",     # the walkthrough
    "cover",     # the loading cover
    "ending",    # the ending's overlays and screens
    "fade",      # the transition fades, over everything of the room
    "top",       # anything that must lie above all
)

_REF = re.compile(r"^([A-Za-z_][A-Za-z0-9_]*)\.([A-Za-z_][A-Za-z0-9_]*)(?:\[(\d+)\])?$")


class SceneError(Exception):
    pass


def parse_ref(ref):
    m = _REF.match(ref)
    if not m:
        raise SceneError(f"ref '{ref}' must read Comp.Field or Comp.Field[i]")
    index = int(m.group(3)) if m.group(3) is not None else None
    return m.group(1), m.group(2), index


class Manager:
    """A manager object: its component's fields and the handlers it publishes."""

    def __init__(self, name, type_name, sound_source):
        self.name = name
        self.type_name = type_name
        self.fields = {}
        self.handlers = set()
        self.node = {"name": name, "components": []}
        if sound_source:
            self.node["components"].append({"type": "AudioSource"})
        self.component = {"type": type_name, "fields": self.fields}
        self.node["components"].append(self.component)


class Scene:
    def __init__(self, name, repo):
        self.name = name
        self.repo = repo  # the repository's root folder (pathlib.Path)
        self.layers = {layer: [] for layer in LAYERS}
        self.managers = {}
        self.clear_pictures = []
        self._refs = []      # (ref, object name)
        self._pictures = []  # (ref, [picture ids])
        self._names = set()
        self.notes = []      # what was left out, for the report
        self.values = {}     # shared between parts: anything a later part needs to find
        self.files = {}      # further files the parts make: {path below repo: text}
        self.placeholder_cell = None  # the cell no button leads to (set by the room part)

    # ---- objects -----------------------------------------------------------------------

    def add(self, layer, node):
        """Adds a root object to a layer; returns it."""
        if layer not in self.layers:
            raise SceneError(f"no layer '{layer}' (layers: {', '.join(LAYERS)})")
        self.layers[layer].append(node)
        return node

    def claim(self, name):
        """Reserves an object name; object names are unique in the whole scene."""
        if name in self._names:
            raise SceneError(f"object name '{name}' is used twice")
        self._names.add(name)
        return name

    def stand_in(self, name, picture=None, size=(80, 80)):
        """An object on the placeholder cell, which no button leads to: it fills a field or
        list entry that the room does not place, so that no handler ever touches a missing
        object. Give it a picture when a manager sets or compares its image's picture."""
        if self.placeholder_cell is None:
            raise SceneError("stand_in: the room part has not made the placeholder cell")
        node = {"name": self.claim(name), "active": False, "size": list(size)}
        if picture:
            node["image"] = {"picture": picture, "catchTaps": False}
        self.placeholder_cell.setdefault("children", []).append(node)
        return node

    def fill_missing(self, manager_name, field, count=None, picture=None):
        """Stand-ins for every entry of a field that nothing fills (see missing())."""
        for i in self.missing(manager_name, field, count):
            suffix = "" if i is None else f"_{i}"
            name = f"StandIn_{manager_name}_{field}{suffix}"
            self.stand_in(name, picture)
            self.ref(f"{manager_name}.{field}" + ("" if i is None else f"[{i}]"), name)
        self.resolve_refs()

    def manager(self, name, type_name, sound_source=True):
        if name in self.managers:
            raise SceneError(f"manager '{name}' is declared twice")
        m = Manager(self.claim(name), type_name, sound_source)
        self.managers[name] = m
        self.add("managers", m.node)
        m.handlers.update(game_tables.handlers(type_name))
        # The room's clips are named after the fields that hold them.
        for field, entry in game_tables.fields(type_name).items():
            if entry["kind"] == "clip":
                m.fields[field] = field
        return m

    def publish(self, manager_name, handlers):
        if manager_name not in self.managers:
            raise SceneError(f"publish: no manager '{manager_name}' declared")
        m = self.managers[manager_name]
        known = game_tables.component(m.type_name)
        if known is not None:
            unknown = sorted(set(handlers) - set(known["handlers"]))
            if unknown:
                raise SceneError(f"publish: {m.type_name} has no handlers {unknown}")
        m.handlers.update(handlers)

    # ---- refs and picture lists -------------------------------------------------------

    def ref(self, ref, object_name):
        parse_ref(ref)
        self._refs.append((ref, object_name))

    def pictures(self, ref, ids):
        comp, field, index = parse_ref(ref)
        if index is not None:
            raise SceneError(f"picture list '{ref}' takes no index")
        self._pictures.append((ref, list(ids)))

    def _manager_of(self, ref, what):
        comp, field, index = parse_ref(ref)
        m = self.managers.get(comp)
        if m is None:
            self.notes.append(f"{what}: no manager '{comp}' in the scene yet")
        return m, field, index

    def resolve_refs(self):
        """Fills the managers' fields from the refs and picture lists recorded so far."""
        refs, self._refs = self._refs, []
        for ref, obj in refs:
            m, field, index = self._manager_of(ref, f"ref {ref} ({obj})")
            if m is None:
                continue
            if index is None:
                if field in m.fields and m.fields[field] != obj:
                    raise SceneError(f"{ref} is filled twice: '{m.fields[field]}' and '{obj}'")
                m.fields[field] = obj
                continue
            entries = m.fields.setdefault(field, [])
            if not isinstance(entries, list):
                raise SceneError(f"{ref}: {m.name}.{field} is not a list")
            entries.extend([None] * (index + 1 - len(entries)))
            if entries[index] is not None and entries[index] != obj:
                raise SceneError(f"{ref} is filled twice: '{entries[index]}' and '{obj}'")
            entries[index] = obj
        lists, self._pictures = self._pictures, []
        for ref, ids in lists:
            m, field, _ = self._manager_of(ref, f"pictures {ref}")
            if m is None:
                continue
            if field in m.fields and m.fields[field] != ids:
                raise SceneError(f"picture list {ref} is given twice, differently")
            m.fields[field] = ids

    def missing(self, manager_name, field, count=None):
        """The entries 0 … count-1 of a list field that nothing fills (all of them when the
        field is unset), or, for count None, [None] when the single field is unset."""
        fields = self.managers[manager_name].fields
        if count is None:
            return [] if field in fields else [None]
        entries = fields.get(field, [])
        return [i for i in range(count) if i >= len(entries) or entries[i] is None]

    # ---- bindings ---------------------------------------------------------------------

    def _filter_bindings(self, node):
        button = node.get("button")
        if button is not None and "handlers" in button:
            kept = []
            for h in button["handlers"]:
                obj, _, handler = h.partition(".")
                m = self.managers.get(obj)
                if m is not None and handler in m.handlers:
                    kept.append(h)
                else:
                    self.notes.append(f"binding {h}: not published yet")
            button["handlers"] = kept
        for child in node.get("children", []):
            self._filter_bindings(child)

    # ---- output -----------------------------------------------------------------------

    def document(self):
        roots = [n for layer in LAYERS for n in self.layers[layer]]
        for n in roots:
            self._filter_bindings(n)
        for m in self.managers.values():
            for field, value in m.fields.items():
                if isinstance(value, list) and any(v is None for v in value):
                    holes = [i for i, v in enumerate(value) if v is None]
                    raise SceneError(f"{m.name}.{field}: entries {holes} are filled by nothing")
        doc = {"scene": self.name}
        if self.clear_pictures:
            doc["clearPictures"] = sorted(set(self.clear_pictures))
        doc["objects"] = roots
        return doc
