"""Writing the content folder: JSON records and SVG sprites, byte-for-byte stable."""

import json
import os
import shutil

from . import doll

# Folders and files this generator owns; everything else under content/ (audio, UI layouts,
# localization tables) belongs to other tools and is never touched.
OWNED_DIRS = ["Levels", "Wear", "Catalogues", "Make", "Data", "Sprites"]
OWNED_FILES = ["localization_keys_content.json"]


class Writer:
    def __init__(self, root):
        self.root = root
        self.count = 0

    def clean(self):
        for d in OWNED_DIRS:
            p = os.path.join(self.root, d)
            if os.path.isdir(p):
                shutil.rmtree(p)
        for f in OWNED_FILES:
            p = os.path.join(self.root, f)
            if os.path.exists(p):
                os.remove(p)

    def _path(self, rel, ext):
        p = os.path.join(self.root, rel + ext)
        os.makedirs(os.path.dirname(p), exist_ok=True)
        return p

    def json(self, rel, obj):
        """Data asset "X/Y" -> content/X/Y.json."""
        with open(self._path(rel, ".json"), "w", encoding="utf-8", newline="\n") as f:
            f.write(json.dumps(obj, indent=2, ensure_ascii=False))
            f.write("\n")
        self.count += 1

    def text(self, rel, text):
        with open(os.path.join(self.root, rel), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
        self.count += 1

    def svg_full(self, rel, s, w, h):
        with open(self._path(rel, ".svg"), "w", encoding="utf-8", newline="\n") as f:
            f.write(s.render_full(w, h))
        self.count += 1
        return rel

    def svg_cropped(self, rel, s, margin=2, clamp=(0, 0, doll.W, doll.H)):
        """Write a sprite cropped to what it draws; returns (path, centre in canvas px)."""
        box = s.crop_box(margin, clamp)
        with open(self._path(rel, ".svg"), "w", encoding="utf-8", newline="\n") as f:
            f.write(s.render_box(box))
        self.count += 1
        cx = (box[0] + box[2]) / 2.0
        cy = (box[1] + box[3]) / 2.0
        return rel, (cx, cy), box

    def doll_sprite(self, rel, s):
        """A sprite drawn on the doll canvas: returns (path, [x, y] world position of its centre)."""
        path, (cx, cy), _ = self.svg_cropped(rel, s)
        return path, doll.to_world(cx, cy)

    def svg_box(self, rel, s, box):
        with open(self._path(rel, ".svg"), "w", encoding="utf-8", newline="\n") as f:
            f.write(s.render_box(box))
        self.count += 1
        return rel
