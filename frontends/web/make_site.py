#!/usr/bin/python3
"""Assembles the web site of the game: a plain folder of static files that any web server
can host.

    frontends/web/make_site.py --wasm BUILD_DIR --out SITE_DIR [--sizes FILE]

Copies the page (frontends/web/shell), the WebAssembly core from BUILD_DIR, the settings, scenes,
the player's words, the room's goals and sounds, and the pictures with their text turned into
outlines (tools/outline-text); renders the PNG icons; writes files.json (what the page loads, and the title's pictures to
fetch early) and the service worker with this build's file list and version. Prints the
site's size, plain and compressed.
"""

import argparse
import gzip
import hashlib
import importlib.machinery
import importlib.util
import json
import os
import re
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SHELL = os.path.join(ROOT, "frontends", "web", "shell")
ASSETS = os.path.join(ROOT, "assets")
PNG_ICONS = [  # (source, size, file)
    ("icon.svg", 180, "icon-180.png"),
    ("icon.svg", 192, "icon-192.png"),
    ("icon.svg", 512, "icon-512.png"),
    ("icon-maskable.svg", 512, "icon-maskable-512.png"),
]
FIRST_SCENE = "TitleScene"
GOALS = "room/goals.json"  # the room's goals, which the console's hint reads
SOUND_FORMATS = ["ogg", "mp3"]  # each clip in both; a browser plays the first it decodes


def outliner():
    path = os.path.join(ROOT, "tools", "outline-text")
    loader = importlib.machinery.SourceFileLoader("outline_text", path)
    module_spec = importlib.util.spec_from_loader("outline_text", loader)
    module = importlib.util.module_from_spec(module_spec)
    loader.exec_module(module)
    return module


made = set()  # the site's files that this build writes


def copy_if_newer(src, dst):
    made.add(os.path.abspath(dst))
    if os.path.exists(dst) and os.path.getmtime(dst) >= os.path.getmtime(src):
        return
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    shutil.copy2(src, dst)


def tree_files(src_dir, suffixes):
    for root, _, files in os.walk(src_dir):
        for name in sorted(files):
            if name.endswith(suffixes):
                yield os.path.relpath(os.path.join(root, name), src_dir)


def copy_tree(src_dir, dst_dir, suffixes):
    for rel in tree_files(src_dir, suffixes):
        copy_if_newer(os.path.join(src_dir, rel), os.path.join(dst_dir, rel))


def encode_mp3(src_dir, dst_dir):
    """MP3 copies of the Ogg clips, for browsers that cannot decode Ogg Vorbis (older Safari).
    Variable bit rate of about 100 kb/s: the same size class as the Ogg files."""
    for rel in tree_files(src_dir, (".ogg",)):
        src = os.path.join(src_dir, rel)
        dst = os.path.join(dst_dir, rel[:-len(".ogg")] + ".mp3")
        made.add(os.path.abspath(dst))
        if os.path.exists(dst) and os.path.getmtime(dst) >= os.path.getmtime(src):
            continue
        os.makedirs(os.path.dirname(dst), exist_ok=True)
        decode = subprocess.Popen(["oggdec", "--quiet", "--output", "-", src], stdout=subprocess.PIPE)
        encode = subprocess.run(["lame", "--silent", "-V", "6", "-", dst + ".tmp"], stdin=decode.stdout)
        decode.stdout.close()
        if decode.wait() != 0 or encode.returncode != 0:
            sys.exit("make_site: %s could not be encoded as MP3" % src)
        os.replace(dst + ".tmp", dst)


def site_files(out):
    found = []
    for root, _, files in os.walk(out):
        for name in files:
            path = os.path.relpath(os.path.join(root, name), out).replace(os.sep, "/")
            if path != "sw.js" and not name.endswith(".tmp"):
                found.append(path)
    return sorted(found)


def remove_stale(out):
    """Deletes files of an earlier build that this build does not make (a picture removed
    from the assets must not stay in the site and its cache)."""
    for path in site_files(out):
        if os.path.abspath(os.path.join(out, path)) not in made:
            os.remove(os.path.join(out, path))


def pictures_of(scene_text, picture_ids):
    """Picture ids named anywhere in a scene file, in the order they first appear."""
    seen = []
    for value in re.findall(r'"([^"\\]+)"', scene_text):
        if value in picture_ids and value not in seen:
            seen.append(value)
    return seen


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--wasm", required=True, help="the emscripten build folder (cabin.js, cabin.wasm)")
    parser.add_argument("--out", required=True, help="the site folder to write")
    parser.add_argument("--sizes", help="also write the size figures to this JSON file")
    args = parser.parse_args()
    out = os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)

    # The page, the core, the game's text files and sounds.
    for name in os.listdir(SHELL):
        src = os.path.join(SHELL, name)
        if os.path.isfile(src) and name != "sw.js":
            copy_if_newer(src, os.path.join(out, name))
    copy_tree(os.path.join(SHELL, "icons"), os.path.join(out, "icons"), (".svg",))
    for name in ("cabin.js", "cabin.wasm"):
        src = os.path.join(args.wasm, name)
        if not os.path.exists(src):
            sys.exit("make_site: %s is missing: build the web target first" % src)
        copy_if_newer(src, os.path.join(out, name))
    copy_if_newer(os.path.join(ASSETS, "settings.json"), os.path.join(out, "settings.json"))
    copy_tree(os.path.join(ASSETS, "scenes"), os.path.join(out, "scenes"), (".json",))
    copy_tree(os.path.join(ASSETS, "words"), os.path.join(out, "words"), (".json",))
    copy_if_newer(os.path.join(ASSETS, GOALS), os.path.join(out, GOALS))
    copy_tree(os.path.join(ASSETS, "sounds"), os.path.join(out, "sounds"), (".ogg",))
    encode_mp3(os.path.join(ASSETS, "sounds"), os.path.join(out, "sounds"))

    # Pictures: outlined copies; the sources stay as the artists wrote them.
    pictures = os.path.join(ASSETS, "pictures")
    try:
        outliner().tree(pictures, os.path.join(out, "pictures"))
    except Exception as e:  # the outliner names the file and the text it cannot lay out
        sys.exit("make_site: %s" % e)
    made.update(os.path.abspath(os.path.join(out, "pictures", rel)) for rel in tree_files(pictures, (".svg",)))

    for src, size, name in PNG_ICONS:
        dst = os.path.join(out, "icons", name)
        made.add(os.path.abspath(dst))
        src = os.path.join(SHELL, "icons", src)
        if not os.path.exists(dst) or os.path.getmtime(dst) < os.path.getmtime(src):
            subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), src, "-o", dst], check=True)

    # What the page loads: the text files the core reads, and the sound of each clip id.
    scenes = sorted(f for f in os.listdir(os.path.join(ASSETS, "scenes")) if f.endswith(".json"))
    text = ["settings.json"] + ["scenes/" + f for f in scenes] + [GOALS]
    text += ["words/" + rel.replace(os.sep, "/") for rel in tree_files(os.path.join(ASSETS, "words"), (".json",))]
    sounds = {}
    for f in sorted(os.listdir(os.path.join(ASSETS, "sounds"))):
        if f.endswith(".ogg"):
            sounds[f[:-4]] = "sounds/" + f[:-4]  # + one of SOUND_FORMATS
    # The first screen's pictures, which the page asks for while the core loads.
    picture_ids = set(p[:-len(".svg")] for p in tree_files(pictures, (".svg",)))
    with open(os.path.join(ASSETS, "scenes", FIRST_SCENE + ".json")) as f:
        first = pictures_of(f.read(), picture_ids)
    made.add(os.path.join(out, "files.json"))
    with open(os.path.join(out, "files.json"), "w") as f:
        json.dump({"text": text, "sounds": sounds, "soundFormats": SOUND_FORMATS,
                   "firstPictures": first}, f, indent=1)
    copy_if_newer(os.path.join(SHELL, "index.html"), os.path.join(out, "index.html"))
    remove_stale(out)

    # The service worker: every file of this build, and a version that changes with them.
    files = site_files(out)
    digest = hashlib.sha256()
    for path in files:
        digest.update(path.encode())
        with open(os.path.join(out, path), "rb") as f:
            digest.update(hashlib.sha256(f.read()).digest())
    version = digest.hexdigest()[:16]
    with open(os.path.join(SHELL, "sw.js")) as f:
        worker = f.read()
    worker = worker.replace("__VERSION__", version)
    worker = worker.replace("__FILES__", json.dumps(["./"] + files, indent=1))
    with open(os.path.join(out, "sw.js"), "w") as f:
        f.write(worker)

    report(out, version, args.sizes)


def report(out, version, sizes_file):
    plain = packed = 0
    by_kind = {}
    files = site_files(out) + ["sw.js"]
    for path in files:
        with open(os.path.join(out, path), "rb") as f:
            data = f.read()
        # What a server that compresses text sends; sound and PNG go as they are.
        sent = len(data) if path.endswith((".ogg", ".mp3", ".png")) else len(gzip.compress(data, 9))
        plain += len(data)
        packed += sent
        kind = path.split("/")[0] if "/" in path else path.rsplit(".", 1)[-1]
        if kind == "sounds":
            kind = "sounds " + path.rsplit(".", 1)[-1]
        by_kind[kind] = by_kind.get(kind, 0) + sent
    # A player's browser fetches and caches the clips in one format only (sw.js).
    per_player = packed - min(by_kind.get("sounds " + f, 0) for f in SOUND_FORMATS)
    mb = lambda n: "%.2f MB" % (n / 1e6)
    print("site %s: %d files, %s, %s compressed, %s for one player (%s)" % (
        out, len(files), mb(plain), mb(packed), mb(per_player),
        ", ".join("%s %s" % (k, mb(v)) for k, v in sorted(by_kind.items(), key=lambda kv: -kv[1]))))
    if sizes_file:
        os.makedirs(os.path.dirname(os.path.abspath(sizes_file)), exist_ok=True)
        with open(sizes_file, "w") as f:
            json.dump({"version": version, "files": len(files), "bytes": plain,
                       "compressedBytes": packed, "compressedBytesOnePlayer": per_player,
                       "compressedByKind": by_kind}, f, indent=1)


if __name__ == "__main__":
    main()
