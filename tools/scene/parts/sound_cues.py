"""The room's own sounds: one object per cue of assets/room/sounds.json, carrying a
"SoundCue" with the cue's clip. A layout binds "<cue>.Play" behind a control's own handlers,
so the control keeps its manager's handlers and sounds and the cue is heard beside them,
under the cue's name. Each cue is a list entry {"name": OBJECT, "clip": CLIP ID, "note": …};
its clip must be a file assets/sounds/<clip>.ogg."""

import json

from scene_model import SceneError

ORDER = 14

CUES = "assets/room/sounds.json"


def cues(repo):
    return json.loads((repo / CUES).read_text(encoding="utf-8"))


def contribute(scene):
    for cue in cues(scene.repo):
        clip = cue["clip"]
        if not (scene.repo / "assets" / "sounds" / f"{clip}.ogg").exists():
            raise SceneError(f"{CUES}: the cue {cue['name']} plays {clip}, which is no file "
                             f"assets/sounds/{clip}.ogg")
        m = scene.manager(cue["name"], "SoundCue", sound_source=False)
        m.fields["clip"] = clip
