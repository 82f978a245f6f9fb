"""The locks' manager "ButtonPassManager": its clips, the handlers of every control and reset,
and every list bound. The layouts of the lock views place the locks the room uses (their
wheels, key panels, lamps and flashes, and the face and key pictures in their "lists"); every
lock or list the room does not place gets stand-ins on the placeholder cell, so that no
handler ever touches a missing object. The lamp and push-in states start as their objects
are shown.

The wheel and key pictures are the locks' state, so the room is checked here: every wheel
must start on one of the faces it turns through, and every key panel on "no key down"."""

from scene_model import SceneError

ORDER = 12

MANAGER = "ButtonPassManager"
CLIPS = ("push1", "unlock", "open", "get", "push2", "fire", "Ki_Oto", "Hineri_Oto")

# Dial locks Change<n>: control prefix, wheels, faces turned through, length of the face list.
DIALS = {
    1: ("Push_Change1_", 4, 10, 10),
    2: ("AAPush_Change2_", 3, 6, 6),
    3: ("AAPush_Change3_", 3, 5, 6),
    4: ("AAPush_Change4_", 5, 2, 6),
    5: ("Push_Change5_", 4, 6, 6),
}
# Multi-state switch locks Iroiro<n>: control prefix, wheels, faces turned through, and the
# lengths of the four face lists Iroiro<n>_1_Sp … Iroiro<n>_4_Sp (lock 3 never reads its 4th).
SWITCHES = {
    1: ("APush_Iroiro1_", 4, 4, (6, 6, 6, 6)),
    2: ("APush_Iroiro2_", 4, 4, (6, 6, 6, 6)),
    3: ("AAPush_Iroiro3_", 3, 8, (8, 8, 8, 6)),
    4: ("Push_Iroiro4_", 4, 6, (6, 6, 6, 6)),
    5: ("Push_Iroiro5_", 4, 6, (6, 6, 6, 6)),
    6: ("Push_Iroiro6_", 4, 6, (6, 6, 6, 6)),
}
# Lamp locks Tentou<n>: control prefix, lamps.
LAMPS = {1: ("APush_Tentou1_", 6), 2: ("AAPush_Tentou2_", 7), 3: ("Push_Tentou3_", 6),
         4: ("Push_Tentou4_", 6)}
# Button-pass locks Button<n>: the key controls (key k is entry k of Button<n>_Sp), the reset.
KEY_PANELS = {
    1: (("Button1_1", "ButtonPass1_2"), "Button1_MODORU"),
    2: (("AButtonPass2_1", "AButtonPass2_2"), "Button2_MODORU"),
    3: (tuple(f"AButtonPass3_{k}" for k in range(1, 5)), "ButtonPass3_MODORU"),
    4: (("AAButtonPass4_1", "AAButtonPass4_2"), "Button4_MODORU"),
    5: (tuple(f"AButtonPass5_{k}" for k in range(1, 5)), "ButtonPass5_MODORU"),
}
# Flash-button locks Tika<n>: control prefix, controls (one flash each), reset.
FLASHES = {1: ("APush_Tika1_", 4, "TIKA1_MODORU"), 2: ("AAPush_Tika2_", 9, "TIKA2_MODORU"),
           3: ("AAPush_Tika3_", 4, "TIKA3_MODORU"), 4: ("Push_Tika4_", 6, "TIKA4_MODORU")}
# Push-in locks Osikomi<n>: control prefix, reset; six buttons each.
PUSH_INS = {1: ("APush_Osikomi1_", "Osikomi1_Miss"), 2: ("APush_Osikomi2_", "Osikomi2_Miss")}
PUSH_IN_BUTTONS = 6

# Faces for locks the room does not place: distinct pictures, so that such a lock still turns
# and still has to be set right, although no player ever sees it.
STAND_IN_FACES = [f"locks/otanapass_digit_{k}" for k in range(10)]


def handlers():
    names = []
    for prefix, wheels, _, _ in DIALS.values():
        names += [f"{prefix}{w}" for w in range(1, wheels + 1)]
    for prefix, wheels, _, _ in SWITCHES.values():
        names += [f"{prefix}{w}" for w in range(1, wheels + 1)]
    for prefix, lamps in LAMPS.values():
        names += [f"{prefix}{i}" for i in range(1, lamps + 1)]
    for keys, reset in KEY_PANELS.values():
        names += list(keys) + [reset]
    for prefix, controls, reset in FLASHES.values():
        names += [f"{prefix}{i}" for i in range(1, controls + 1)] + [reset]
    for prefix, reset in PUSH_INS.values():
        names += [f"{prefix}{i}" for i in range(1, PUSH_IN_BUTTONS + 1)] + [reset]
    return names


def contribute(scene):
    m = scene.manager(MANAGER, MANAGER)
    for clip in CLIPS:
        m.fields[clip] = clip
    scene.publish(MANAGER, handlers())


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


def _dials(scene, fields):
    for n, (_, wheels, positions, length) in DIALS.items():
        faces = _faces(fields, f"Change{n}_Sp", length)
        _objects_for(scene, f"Change{n}_Go", wheels, lambda i, f=faces: f[0])


def _switches(scene, fields):
    for n, (_, wheels, positions, lengths) in SWITCHES.items():
        faces = [_faces(fields, f"Iroiro{n}_{w}_Sp", lengths[w - 1]) for w in range(1, 5)]
        _objects_for(scene, f"Iroiro{n}_Go", wheels, lambda i, f=faces: f[i][0])


def _key_panels(scene, fields):
    for n, (keys, _) in KEY_PANELS.items():
        pictures = _faces(fields, f"Button{n}_Sp", len(keys) + 1)
        _objects_for(scene, f"Button{n}_Go", None, lambda i, p=pictures: p[0])


def _states(objects, names):
    """1 for each object that starts shown, 0 for each hidden one."""
    return [0 if objects[name].get("active", True) is False else 1 for name in names]


def _shown_and_hidden(scene, fields):
    for n, (_, lamps) in LAMPS.items():
        _objects_for(scene, f"Tentou{n}_Go", lamps)
    for n, (_, controls, _) in FLASHES.items():
        _objects_for(scene, f"Tika{n}_Go", controls)
    for n in PUSH_INS:
        _objects_for(scene, f"Osikomi{n}_Go", PUSH_IN_BUTTONS)
    objects = _objects(scene)
    for n in LAMPS:
        fields.setdefault(f"Tentou{n}_In", _states(objects, fields[f"Tentou{n}_Go"]))
    for n in PUSH_INS:
        fields.setdefault(f"Osikomi{n}_In", _states(objects, fields[f"Osikomi{n}_Go"]))


def _check(scene, fields):
    objects = _objects(scene)
    for n, (_, wheels, positions, _) in DIALS.items():
        _check_wheels(objects, fields, f"Change{n}", f"Change{n}_Go", [f"Change{n}_Sp"] * wheels,
                      positions)
    for n, (_, wheels, positions, _) in SWITCHES.items():
        _check_wheels(objects, fields, f"Iroiro{n}", f"Iroiro{n}_Go",
                      [f"Iroiro{n}_{w}_Sp" for w in range(1, wheels + 1)], positions)
    for n in KEY_PANELS:
        shown = _picture(objects, fields[f"Button{n}_Go"])
        if shown != fields[f"Button{n}_Sp"][0]:
            raise SceneError(f"Button{n}: the key panel {fields[f'Button{n}_Go']} starts on "
                             f"'{shown}', not on entry 0 of Button{n}_Sp: it would take no key")


def finish(scene):
    fields = scene.managers[MANAGER].fields
    _dials(scene, fields)
    _switches(scene, fields)
    _key_panels(scene, fields)
    _shown_and_hidden(scene, fields)
    _check(scene, fields)
