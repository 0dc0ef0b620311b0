#!/usr/bin/env python3
"""Checks the generated content against the rules the game relies on.

    python3 tools/content/check.py [CONTENT_DIR]

Run by the generator after every build; exits non-zero listing every problem (file and field).
"""

import json
import os
import re
import sys

TOPICS = ["Princess", "Wedding", "Casual", "Beach", "Evening", "Music", "Festival"]
WEAR = ["Hair", "Dress", "Necklace", "Earring", "Bag", "Bracelet", "Hat", "Accessory", "Effect", "Shoes", "Pants",
        "Clothes", "Flower", "Glove", "Belt", "Glasses", "Scarf", "Shawl", "Shirt", "Socks", "Cloak"]
MAKE = ["Lipstick", "EyeShadow", "Blush", "Eyebrow", "Eyelash", "Lens", "Eyeliner"]
DECORE = ["None", "Below", "Drawer", "MakeupTable", "Cabin", "Sofa", "Carpet", "Clock", "Window", "Cat", "Table",
          "Playground", "Shelf", "BG", "Carbinet", "Carpet_B", "Dog", "Freeze", "Net", "Shefl", "Tree", "Bar"]
SVG_HEAD = re.compile(r'^<svg xmlns="http://www.w3.org/2000/svg" width="(\d+)px" height="(\d+)px" viewBox="0 0 (\d+) (\d+)">')
FORBIDDEN = ("<filter", "<mask", "<clipPath", "<pattern", "<text", "<style", "class=", "<use", "stroke-dasharray")


class Checker:
    def __init__(self, root):
        self.root = root
        self.problems = []
        self.sprites = set()

    def err(self, where, msg):
        self.problems.append(f"{where}: {msg}")

    def load(self, rel):
        p = os.path.join(self.root, rel + ".json")
        try:
            with open(p, encoding="utf-8") as f:
                return json.load(f)
        except OSError as e:
            self.err(rel, f"cannot read ({e.strerror})")
        except json.JSONDecodeError as e:
            self.err(rel, f"malformed JSON at line {e.lineno} column {e.colno}")
        return None

    def sprite(self, where, rel, allow_empty=False):
        if rel == "" and allow_empty:
            return
        if not isinstance(rel, str) or not rel:
            self.err(where, "expected a sprite path")
            return
        self.sprites.add(rel)
        if not os.path.exists(os.path.join(self.root, rel + ".svg")):
            self.err(where, f"sprite {rel} has no file")

    def pos(self, where, p, frame=((-3, -7), (3, 7))):
        if not (isinstance(p, list) and len(p) == 2 and all(isinstance(v, (int, float)) for v in p)):
            self.err(where, "expected [x, y]")
            return
        (x0, y0), (x1, y1) = frame
        if not (x0 <= p[0] <= x1 and y0 <= p[1] <= y1):
            self.err(where, f"position {p} outside the frame")

    def catalogue(self, rel, topic):
        cat = self.load(rel)
        if cat is None:
            return {}
        if cat.get("typeTopic") != topic:
            self.err(rel + "/typeTopic", f"expected {topic}")
        out = {}
        for i, d in enumerate(cat.get("ItemWearDatas", [])):
            t = d.get("typeItem")
            if t not in WEAR:
                self.err(f"{rel}/ItemWearDatas/{i}/typeItem", f"unknown category {t}")
            ids = {}
            for j, it in enumerate(d.get("items", [])):
                w = f"{rel}/ItemWearDatas/{i}/items/{j}"
                for k, typ in (("sprite", str), ("ID", int), ("price", int), ("numberAds", int), ("point", int),
                               ("isBelowEaring", bool), ("isBelowShoes", bool)):
                    if not isinstance(it.get(k), typ):
                        self.err(w + "/" + k, f"expected {typ.__name__}")
                self.sprite(w + "/sprite", it.get("sprite"))
                self.pos(w + "/position", it.get("position"))
                if not (it.get("price") == 0 or 40 <= it.get("price", 0) <= 400):
                    self.err(w + "/price", "expected 0 or 40..400")
                if not 0 <= it.get("numberAds", 0) <= 3:
                    self.err(w + "/numberAds", "expected 0..3")
                if it.get("ID") in ids:
                    self.err(w + "/ID", "duplicate ID in its category")
                ids[it.get("ID")] = it
            out[t] = ids
        return out

    def run(self):
        tpl = self.load("Data/DollTemplate")
        if tpl:
            self.sprite("Data/DollTemplate/body", tpl.get("body"))
            self.sprite("Data/DollTemplate/closedEyes", tpl.get("closedEyes"))
            for k in ("base_hair", "base_shirt", "base_pants", "base_lip", "base_eyeBrown", "base_eyeShadow",
                      "base_blush", "base_eyeLiner", "base_lens"):
                self.sprite(f"Data/DollTemplate/base/{k}", tpl.get("base", {}).get(k))
                self.pos(f"Data/DollTemplate/basePositions/{k}", tpl.get("basePositions", {}).get(k))
            for k in ("earCenter", "bodyPosition", "closedEyesPosition"):
                self.pos("Data/DollTemplate/" + k, tpl.get(k))
            for s in tpl.get("slotOrder", []):
                if s not in WEAR:
                    self.err("Data/DollTemplate/slotOrder", f"unknown category {s}")
        hair = self.catalogue("Catalogues/HairAll", "None").get("Hair", {})
        self.catalogue("Catalogues/Wardrobe", "None")
        cats = {t: self.catalogue(f"Catalogues/Wear_{t}", t) for t in TOPICS}
        for ti, t in enumerate(TOPICS):
            for step in (1, 2, 3, 4):
                rel = f"Wear/Wear_{ti}_{step}"
                off = self.load(rel)
                if not off:
                    continue
                if off.get("typeTopic") != t or off.get("itemData") != f"Catalogues/Wear_{t}":
                    self.err(rel, "typeTopic and itemData must name the topic's own catalogue")
                kinds = [w.get("typeItem") for w in off.get("wears", [])]
                has_dress = "Dress" in kinds
                has_set = "Clothes" in kinds and "Pants" in kinds
                if has_dress == has_set or "Shirt" in kinds or (("Clothes" in kinds) != ("Pants" in kinds)):
                    self.err(rel + "/wears", "expected Dress or Clothes with Pants (not both) and no Shirt")
                if not 8 <= len(kinds) <= 11:
                    self.err(rel + "/wears", "expected 8 to 11 categories")
                for i, w in enumerate(off.get("wears", [])):
                    ids = [int(x) for x in w.get("ID", "").split(",") if x.strip()]
                    need = 4 if step == 1 else 7 if step == 4 else 4
                    if len(ids) < need:
                        self.err(f"{rel}/wears/{i}/ID", f"expected at least {need} items")
                    pool = hair if w["typeItem"] == "Hair" else cats[t].get(w["typeItem"], {})
                    for x in ids:
                        if x not in pool:
                            self.err(f"{rel}/wears/{i}/ID", f"ID {x} not in its catalogue")
                    if not any(pool.get(x, {}).get("price", 1) == 0 for x in ids):
                        self.err(f"{rel}/wears/{i}/ID", "no free item offered")
        make = self.load("Catalogues/Make") or {"items": []}
        mk = {}
        for i, g in enumerate(make["items"]):
            mk[g["typeItem"]] = {it["ID"]: it for it in g["itemMakes"]}
            for j, it in enumerate(g["itemMakes"]):
                self.sprite(f"Catalogues/Make/items/{i}/itemMakes/{j}/sprite", it["sprite"])
                self.pos(f"Catalogues/Make/items/{i}/itemMakes/{j}/position", it["position"])
        for c in ("Lipstick", "EyeShadow", "Blush", "Eyeliner"):
            if len(mk.get(c, {})) < 4:
                self.err("Catalogues/Make", f"{c}: expected at least 4 items")
        offers = [f"Make/Make_Level{n}" for n in range(1, 11)] + ["Make/MakeFestival"]
        for rel in offers:
            off = self.load(rel)
            if not off:
                continue
            locked_seen = False
            for i, m in enumerate(off.get("makes", [])):
                if m["isShowLock"]:
                    locked_seen = True
                elif locked_seen:
                    self.err(f"{rel}/makes/{i}", "an open category after a locked one")
                for tok in m["ID"].split(","):
                    if not tok.strip().lstrip("-").isdigit():
                        self.err(f"{rel}/makes/{i}/ID", f"token {tok!r} is not an integer")
                    elif int(tok) not in mk.get(m["typeItem"], {}):
                        self.err(f"{rel}/makes/{i}/ID", f"ID {tok} not in Catalogues/Make")
        prev = None
        for n in range(1, 11):
            rel = f"Levels/Level{n}"
            lv = self.load(rel)
            if not lv:
                continue
            for t in TOPICS:
                pts = lv.get("points", {}).get(t)
                if not pts or not all(isinstance(v, int) for v in pts):
                    self.err(f"{rel}/points/{t}", "expected a non-empty list of ints")
                elif prev and min(pts) < min(prev[t]):
                    self.err(f"{rel}/points/{t}", "targets fall below the previous level's")
            prev = lv.get("points")
            if lv.get("makeExample") and self.load(lv["makeExample"]) is None:
                self.err(rel + "/makeExample", "names a missing asset")
        topics = self.load("Data/Topics")
        for i, it in enumerate((topics or {}).get("itemTopics", [])):
            self.sprite(f"Data/Topics/itemTopics/{i}/sprite", it["sprite"])
            if len(it.get("dataBGs", [])) < 2:
                self.err(f"Data/Topics/itemTopics/{i}/dataBGs", "expected at least two backgrounds")
            for j, b in enumerate(it.get("dataBGs", [])):
                self.sprite(f"Data/Topics/itemTopics/{i}/dataBGs/{j}/bg", b["bg"])
        tc = self.load("Data/TypeChoose")
        if tc:
            for i, e in enumerate(tc["typeChoiceWear"]):
                self.sprite(f"Data/TypeChoose/typeChoiceWear/{i}/thumb", e["thumb"])
            for i, e in enumerate(tc["typeChoiceMake"]):
                self.sprite(f"Data/TypeChoose/typeChoiceMake/{i}/thumb", e["thumb"])
        tools = self.load("Data/Tools")
        if tools:
            lip = tools["tools"].get("Lipstick", [])
            for n in mk.get("Lipstick", {}):
                if not (1 <= n <= len(lip)) or lip[n - 1]["ID"] != n:
                    self.err("Data/Tools/tools/Lipstick", f"no tool at position {n - 1} for lipstick {n}")
            for c in ("EyeShadow", "Blush", "Eyeliner"):
                if not tools["tools"].get(c):
                    self.err("Data/Tools/tools/" + c, "expected at least one tool")
            for c, lst in tools["tools"].items():
                for i, e in enumerate(lst):
                    self.sprite(f"Data/Tools/tools/{c}/{i}/sprite", e["sprite"])
        av = self.load("Data/Avatars")
        for i, a in enumerate((av or {}).get("avatars", [])):
            self.sprite(f"Data/Avatars/avatars/{i}", a)
        for n in (1, 2):
            rel = f"Data/Decore_Room{n}"
            d = self.load(rel)
            if not d:
                continue
            if len(d["valuePairs"]) < 9:
                self.err(rel, "expected at least 9 slots")
            for k, v in d["valuePairs"].items():
                if k not in DECORE:
                    self.err(f"{rel}/valuePairs/{k}", "unknown slot")
                self.sprite(f"{rel}/valuePairs/{k}/sprite", v["sprite"])
                self.sprite(f"{rel}/valuePairs/{k}/spriteBare", v["spriteBare"])
                self.pos(f"{rel}/valuePairs/{k}/position", v["position"], ((-5.4, -9.6), (5.4, 9.6)))
                if not 3 <= v["price"] <= 15:
                    self.err(f"{rel}/valuePairs/{k}/price", "expected 3..15 Light")
                for j, b in enumerate(v.get("blanketSprites", [])):
                    self.sprite(f"{rel}/valuePairs/{k}/blanketSprites/{j}", b)
        for rel in ("Data/Gifts", "Data/Gifts_Room2"):
            g = self.load(rel)
            for i, lst in enumerate((g or {}).get("listGifts", [])):
                for j, gi in enumerate(lst["gifts"]):
                    if gi["item"] not in ("Coin", "Light", "Heart") or not isinstance(gi["amount"], int):
                        self.err(f"{rel}/listGifts/{i}/gifts/{j}", "expected item Coin/Light/Heart and an int amount")
        gd = self.load("Data/GiftDatabase")
        for k, v in (gd or {}).get("giftList", {}).items():
            self.sprite(f"Data/GiftDatabase/giftList/{k}/giftSprite", v["giftSprite"])
        self.svgs()
        return self.problems

    def svgs(self):
        for dirpath, _, files in os.walk(os.path.join(self.root, "Sprites")):
            for f in files:
                p = os.path.join(dirpath, f)
                rel = os.path.relpath(p, self.root)
                with open(p, encoding="utf-8") as fh:
                    text = fh.read()
                m = SVG_HEAD.match(text)
                if not m or m.group(1) != m.group(3) or m.group(2) != m.group(4):
                    self.err(rel, "expected explicit px width/height matching a 0-origin viewBox")
                for bad in FORBIDDEN:
                    if bad in text:
                        self.err(rel, f"uses {bad.strip('<=')}, which our renderer does not draw")


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
    problems = Checker(root).run()
    for p in problems:
        print(p)
    print(f"{len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
