"""The locks' manager "ButtonPassManager" and every list bound (its clips and handlers come from
the game's tables). The layouts of the lock views place the locks the room uses (their
wheels, key panels, lamps and flashes, and the face and key pictures in their "lists"); every
lock or list the room does not place gets stand-ins on the placeholder cell, so that no
handler ever touches a missing object. The lamp and push-in states start as their objects
are shown.

The wheel and key pictures are the locks' state, so the room is checked here: every wheel
must start on one of the faces it turns through, and every key panel on "no key down"."""

import game_tables
from scene_model import SceneError

ORDER = 12

MANAGER = "ButtonPassManager"

# The lock families as the game's tables give them: each lock's name ("Change1"), its
# controls' handlers, and the faces its wheels turn through.
DIALS = game_tables.locks("dial")
SWITCHES = game_tables.locks("switch")
LAMPS = game_tables.locks("lamp")
KEY_PANELS = game_tables.locks("keyPanel")
FLASHES = game_tables.locks("flash")
PUSH_INS = game_tables.locks("pushIn")
_FIELDS = game_tables.fields(MANAGER)


def _length(field):
    """How long the game makes the list before the scene gives its own."""
    return _FIELDS[field]["defaultLength"]


# Faces for locks the room does not place: distinct pictures, so that such a lock still turns
# and still has to be set right, although no player ever sees it.
STAND_IN_FACES = [f"locks/otanapass_digit_{k}" for k in range(10)]


def contribute(scene):
    scene.manager(MANAGER, MANAGER)


# ---- what the room does not place ---------------------------------------------------------

def _objects(scene):
    """Every object of the scene by name."""
    found = {}
    stack = [n for layer in scene.layers.values() for n in layer]
    while stack:
        node = stack.pop()
        found[node["name"]] = node
        stack.extend(node.get("children", []))
    return found


def _faces(fields, field, length):
    """The face or key list, stand-in faces when the room gives none."""
    if field not in fields:
        fields[field] = STAND_IN_FACES[:length]
    return fields[field]


def _objects_for(scene, field, count, picture_of=lambda i: None):
    """Stand-ins for the entries 0 … count-1 of an object list (count None: a single object
    field) that no layout fills; `picture_of(i)` is what a stand-in must show."""
    for i in scene.missing(MANAGER, field, count):
        suffix = "" if i is None else f"_{i}"
        name = f"StandIn_{MANAGER}_{field}{suffix}"
        scene.stand_in(name, picture_of(0 if i is None else i))
        scene.ref(f"{MANAGER}.{field}" + ("" if i is None else f"[{i}]"), name)
    scene.resolve_refs()


def _picture(objects, name):
    return objects[name].get("image", {}).get("picture")


def _check_wheels(objects, fields, lock, wheel_field, face_fields, positions):
    for w, face_field in enumerate(face_fields):
        shown = _picture(objects, fields[wheel_field][w])
        if shown not in fields[face_field][:positions]:
            raise SceneError(f"{lock}: wheel {w + 1} ({fields[wheel_field][w]}) starts on "
                             f"'{shown}', which is none of the {positions} faces of {face_field}")


def _wheel_lists(lock):
    """The face lists of a switch lock's wheels, all of them, used or not."""
    return sorted((f for f in _FIELDS if f.startswith(lock + "_") and f.endswith("_Sp")),
                  key=lambda f: int(f[len(lock) + 1:-3]))


def _dials(scene, fields):
    for d in DIALS:
        n = d["lock"]
        faces = _faces(fields, f"{n}_Sp", _length(f"{n}_Sp"))
        _objects_for(scene, f"{n}_Go", len(d["controls"]), lambda i, f=faces: f[0])


def _switches(scene, fields):
    for sw in SWITCHES:
        n = sw["lock"]
        faces = [_faces(fields, lst, _length(lst)) for lst in _wheel_lists(n)]
        _objects_for(scene, f"{n}_Go", len(sw["controls"]), lambda i, f=faces: f[i][0])


def _key_panels(scene, fields):
    for k in KEY_PANELS:
        n = k["lock"]
        pictures = _faces(fields, f"{n}_Sp", len(k["controls"]) + 1)
        _objects_for(scene, f"{n}_Go", None, lambda i, p=pictures: p[0])


def _states(objects, names):
    """1 for each object that starts shown, 0 for each hidden one."""
    return [0 if objects[name].get("active", True) is False else 1 for name in names]


def _shown_and_hidden(scene, fields):
    for family in (LAMPS, FLASHES, PUSH_INS):
        for lock in family:
            _objects_for(scene, f"{lock['lock']}_Go", len(lock["controls"]))
    objects = _objects(scene)
    for family in (LAMPS, PUSH_INS):
        for lock in family:
            n = lock["lock"]
            fields.setdefault(f"{n}_In", _states(objects, fields[f"{n}_Go"]))


def _check(scene, fields):
    objects = _objects(scene)
    for d in DIALS:
        n, wheels = d["lock"], len(d["controls"])
        _check_wheels(objects, fields, n, f"{n}_Go", [f"{n}_Sp"] * wheels, d["positions"])
    for sw in SWITCHES:
        n, wheels = sw["lock"], len(sw["controls"])
        _check_wheels(objects, fields, n, f"{n}_Go", _wheel_lists(n)[:wheels], sw["positions"])
    for k in KEY_PANELS:
        n = k["lock"]
        shown = _picture(objects, fields[f"{n}_Go"])
        if shown != fields[f"{n}_Sp"][0]:
            raise SceneError(f"{n}: the key panel {fields[f'{n}_Go']} starts on "
                             f"'{shown}', not on entry 0 of {n}_Sp: it would take no key")


def finish(scene):
    fields = scene.managers[MANAGER].fields
    _dials(scene, fields)
    _switches(scene, fields)
    _key_panels(scene, fields)
    _shown_and_hidden(scene, fields)
    _check(scene, fields)
