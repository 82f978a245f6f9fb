#!/usr/bin/env python3
"""Assembles assets/scenes/GameScene.json from the room's layout files and the part modules.

    python3 tools/scene/build_game_scene.py            write the scene (and stand-in pictures)
    python3 tools/scene/build_game_scene.py --check    exit 1 if the committed files differ

Every module in tools/scene/parts/ contributes, in the order of its ORDER number:
contribute(scene) adds managers, objects, refs and picture lists; then the refs are resolved
into the managers' fields; then finish(scene) may fill what is still missing (stand-in
objects on the placeholder cell). See docs/scene-format.md.
"""

import argparse
import collections
import importlib
import pathlib
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches

HERE = pathlib.Path(__file__).resolve().parent
REPO = HERE.parent.parent
sys.path.insert(0, str(HERE))

import json_style  # noqa: E402
import placeholder_art  # noqa: E402
from scene_model import Scene, SceneError  # noqa: E402

SCENE_FILE = "assets/scenes/GameScene.json"


def load_parts():
    parts = []
    for path in sorted((HERE / "parts").glob("*.py")):
        if path.name.startswith("_"):
            continue
        module = importlib.import_module("parts." + path.stem)
        if not hasattr(module, "ORDER") or not hasattr(module, "contribute"):
            raise SystemExit(f"{path}: a part needs ORDER and contribute(scene)")
        parts.append(module)
    return sorted(parts, key=lambda m: (m.ORDER, m.__name__))


def build(repo):
    """The scene's text and the stand-in pictures, as {path below repo: text}."""
    scene = Scene("GameScene", repo)
    parts = load_parts()
    for part in parts:
        part.contribute(scene)
    scene.resolve_refs()
    for part in parts:
        if hasattr(part, "finish"):
            part.finish(scene)
    scene.resolve_refs()
    files = dict(scene.files)
    files[SCENE_FILE] = json_style.dumps(scene.document())
    return files, scene.notes


def stale_placeholders(repo, files):
    folder = repo / "assets" / "pictures" / placeholder_art.FOLDER
    made = {str(pathlib.Path(p)) for p in files}
    return sorted(
        str(p.relative_to(repo)) for p in folder.glob("*.svg") if str(p.relative_to(repo)) not in made
    )


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    ap.add_argument("--check", action="store_true", help="compare with the committed files only")
    ap.add_argument("--quiet", action="store_true", help="do not list what was left out")
    args = ap.parse_args()
    try:
        files, notes = build(REPO)
    except SceneError as e:
        print(f"build_game_scene: {e}", file=sys.stderr)
        return 2
    if notes and not args.quiet:
        print("build_game_scene: left out until their parts exist:", file=sys.stderr)
        for what, count in collections.Counter(notes).items():
            print(f"  {what}" + (f" (x{count})" if count > 1 else ""), file=sys.stderr)
    stale = stale_placeholders(REPO, files)
    if args.check:
        differ = [p for p, text in files.items()
                  if not (REPO / p).exists() or (REPO / p).read_text(encoding="utf-8") != text]
        for p in differ + stale:
            print(f"build_game_scene: {p} is not what the generator makes", file=sys.stderr)
        if differ or stale:
            print("build_game_scene: run python3 tools/scene/build_game_scene.py", file=sys.stderr)
            return 1
        return 0
    for p, text in files.items():
        target = REPO / p
        target.parent.mkdir(parents=True, exist_ok=True)
        if not target.exists() or target.read_text(encoding="utf-8") != text:
            target.write_text(text, encoding="utf-8")
    for p in stale:
        (REPO / p).unlink()
    return 0


if __name__ == "__main__":
    sys.exit(main())
