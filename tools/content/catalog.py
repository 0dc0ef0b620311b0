"""What the game offers: topics, their categories, every item's look, points and price.

Items of a category are ranked 0 (plain) to N-1 (fanciest); ID = rank + 1, so IDs ascend with
quality. Points and prices come from the rank (see `points_for` and `PRICE_BY_RANK`), and the art
look gets more ornament as the rank rises. Everything is seeded from stable strings, so the
output never changes between runs.
"""

import random
import zlib

from . import hair as hair_mod
from .svg import lighten

TOPICS = ["Princess", "Wedding", "Casual", "Beach", "Evening", "Music", "Festival"]
TOPIC_VALUE = {t: i for i, t in enumerate(TOPICS)}

# Tile order of each topic's wear offer. The main garment comes first: the bot spends its whole
# target on a Dress, so putting it first keeps the bot from overshooting on earlier picks.
TOPIC_CATEGORIES = {
    "Princess": ["Dress", "Hair", "Hat", "Shoes", "Necklace", "Earring", "Glove", "Bracelet", "Cloak", "Accessory"],
    "Wedding": ["Dress", "Hair", "Hat", "Shoes", "Necklace", "Earring", "Glove", "Shawl", "Bracelet", "Flower"],
    "Casual": ["Clothes", "Pants", "Hair", "Shoes", "Socks", "Hat", "Bag", "Glasses", "Scarf", "Belt"],
    "Beach": ["Clothes", "Pants", "Hair", "Shoes", "Hat", "Glasses", "Bag", "Necklace", "Bracelet", "Flower"],
    "Evening": ["Dress", "Hair", "Shoes", "Necklace", "Earring", "Bag", "Glove", "Shawl", "Bracelet", "Hat"],
    "Music": ["Clothes", "Pants", "Hair", "Shoes", "Accessory", "Hat", "Glasses", "Earring", "Necklace", "Belt", "Glove"],
    "Festival": ["Dress", "Hair", "Flower", "Shoes", "Necklace", "Earring", "Bracelet", "Bag", "Glasses", "Effect",
                 "Accessory"],
}

PALETTES = {
    "Princess": ["#f7a8c8", "#c9a7f0", "#9fd0ff", "#ffc8a8", "#ffe08a", "#a8e6cf", "#ff8fb8", "#e3b8ff"],
    "Wedding": ["#fffaf4", "#fff0f3", "#f7ead8", "#eef4ff", "#fde7ef", "#f4f0ff", "#ffffff", "#f2e6d0"],
    "Casual": ["#5b7fc7", "#ffd36e", "#7bd3a8", "#ff9a8a", "#ffffff", "#b5b9c8", "#e8435a", "#a58cff"],
    "Beach": ["#3ccfcf", "#ff8a7a", "#ffe14d", "#ffffff", "#7ee0ff", "#b8f06a", "#ff9ec4", "#ffb86b"],
    "Evening": ["#5a2a8a", "#23305a", "#2a1a2e", "#8a1f3d", "#1f6b5a", "#c0c6d8", "#b8912f", "#3f1f6b"],
    "Music": ["#2a2a3a", "#ff3c8e", "#e8435a", "#8a3cff", "#e6ff4d", "#c0c6d8", "#3a3a5a", "#00d0c8"],
    "Festival": ["#ff7a3c", "#ff4fa8", "#ffd23c", "#1fc8b0", "#9b5cff", "#ff6f6f", "#3cb8ff", "#7ed957"],
}

ACCENTS = {
    "Princess": ["#ff6f9a", "#8ad8ff", "#b98cff", "#ffd34e", "#7fe3c0"],
    "Wedding": ["#bfe8ff", "#ffc2d6", "#fff3c4", "#e0e6f4", "#ffffff"],
    "Casual": ["#ffffff", "#ff6f9a", "#ffd34e", "#5b7fc7", "#7bd3a8"],
    "Beach": ["#ff6f9a", "#ffe14d", "#3ccfcf", "#ffffff", "#ff9a3c"],
    "Evening": ["#c9b6ff", "#9be7ff", "#ff9ec4", "#f2c14e", "#d9dde8"],
    "Music": ["#ff3c8e", "#e6ff4d", "#00d0c8", "#d9dde8", "#8a3cff"],
    "Festival": ["#ffffff", "#ffd23c", "#ff4fa8", "#1fc8b0", "#9b5cff"],
}

GOLD = "#f2c14e"
SILVER = "#d9dde8"
N_ITEMS = 11

# Price in coins by rank. Free items sit at even ranks up to 6; each step's offer (WEAR_WINDOWS)
# holds two of them near the bottom of what it offers, so the priced items are the better half of
# every offer and the bot, drawing from the whole offer, can match a player who only takes free
# items.
PRICE_BY_RANK = [0, 40, 0, 60, 0, 100, 0, 160, 220, 300, 400]

CATEGORY_WEIGHT = {
    "Dress": 2.2, "Clothes": 1.3, "Pants": 1.1, "Hair": 1.2, "Shoes": 0.9, "Hat": 0.8, "Cloak": 0.8,
}


def points_for(category, rank, n=N_ITEMS):
    w = CATEGORY_WEIGHT.get(category, 0.7)
    r = rank * 10.0 / (n - 1)
    return int(round(w * (12 + 3.2 * r)))


def price_for(rank, n=N_ITEMS, salt=""):
    base = PRICE_BY_RANK[rank]
    if base == 0:
        return 0
    jitter = (zlib.crc32(salt.encode()) % 3) * 10 - 10
    return max(40, min(400, base + jitter))


def rng_for(*parts):
    return random.Random(zlib.crc32("/".join(str(p) for p in parts).encode()))


def _pal(topic, rng, k=None):
    pal = PALETTES[topic]
    return pal[k % len(pal)] if k is not None else rng.choice(pal)


def _acc(topic, rng):
    return rng.choice(ACCENTS[topic])


# ---------------------------------------------------------------- designers: (topic, rank, rng) -> look

def dress_look(topic, r, rng):
    f = r / 10.0
    col = _pal(topic, rng, r)
    acc = _acc(topic, rng)
    sp = {"color": col}
    pats = ["stars", "hearts", "dots", "sparkle", "flowers"]
    if topic == "Princess":
        sp.update(skirt="ballgown" if r % 3 != 1 else "aline", hem_y=1250 if r % 3 != 1 else 1100,
                  neck=["sweetheart", "offshoulder", "square", "round"][r % 4],
                  sleeve=["puff", "none", "puff", "cap"][r % 4], flare=0.9 + 0.3 * f)
    elif topic == "Wedding":
        sp.update(skirt=["ballgown", "mermaid", "aline", "ballgown"][r % 4], hem_y=1260,
                  neck=["offshoulder", "sweetheart", "vneck", "square", "high"][r % 5],
                  sleeve=["none", "none", "long", "cap", "none"][r % 5], flare=1.0 + 0.3 * f,
                  trim="#ffffff" if r >= 2 else None, overlay=lighten(acc, 0.3) if r >= 6 else None)
        pats = ["flowers", "dots", "sparkle", "hearts", "flowers"]
    elif topic == "Evening":
        sp.update(skirt=["mermaid", "straight", "aline", "mermaid"][r % 4], hem_y=[1250, 1230, 1250, 1250][r % 4],
                  neck=["vneck", "halter", "strapless", "offshoulder", "sweetheart"][r % 5], sleeve="none",
                  flare=1.0 + 0.4 * f, isBelowShoes=(r % 4 == 1))
        pats = ["sparkle", "diamonds", "stars", "sparkle"]
    else:  # Festival
        sp.update(skirt=["aline", "bubble", "aline", "aline"][r % 4], hem_y=[900, 880, 960, 1020][r % 4],
                  neck=["halter", "square", "round", "sweetheart", "vneck"][r % 5],
                  sleeve=["none", "puff", "short", "none", "cap"][r % 5], flare=1.1 + 0.3 * f)
        pats = ["flowers", "dots", "stars", "hearts", "stripes", "dstripes"]
    if r >= 1 or topic == "Wedding":
        sp["pattern"] = pats[(r + len(topic)) % len(pats)] if (r % 5 != 0 or topic == "Evening") else None
        sp["pcolor"] = lighten(col, 0.65) if topic != "Evening" else lighten(acc, 0.3)
    if r >= 3:
        sp["sash"] = acc if topic != "Wedding" else lighten(acc, 0.1)
    if r >= 5 and topic != "Evening":
        sp["trim"] = "#ffffff"
    if r >= 7 and topic in ("Princess", "Festival"):
        sp["tiers"] = [sp["hem_y"] - (sp["hem_y"] - 645) * 0.4]
    if r >= 8:
        sp["gems"] = [(300, 520, 9)] if sp["neck"] not in ("vneck", "halter") else [(300, 600, 8)]
        sp["gem_color"] = acc
    if topic == "Evening" and r >= 6:
        sp["gems"] = [(300, 650, 10), (270, 646, 6), (330, 646, 6)]
        sp["gem_color"] = lighten(acc, 0.2)
        sp["sash"] = None
    return sp


def top_look(topic, r, rng):
    col = _pal(topic, rng, r)
    acc = _acc(topic, rng)
    if topic == "Casual":
        kinds = ["tee", "tee", "collar", "sweater", "hoodie", "tee", "jacket", "collar", "hoodie", "sweater", "jacket"]
        k = kinds[r]
        sp = {"color": col, "kind": k, "hem_y": 690 if k != "hoodie" else 700,
              "sleeve": {"tee": "short", "collar": "short", "sweater": "long", "hoodie": "long", "jacket": "long"}[k],
              "neck": "round" if k != "collar" else "high"}
        if k == "tee":
            sp["print"] = ["heart", "star", "cherry"][r % 3]
            sp["pcolor"] = acc if acc != col else "#ff6f9a"
        if k == "jacket":
            sp["inner"] = "#ffffff"
            sp["print"] = "heart"
            sp["pcolor"] = "#ff6f9a"
        if k in ("sweater", "collar") and r >= 3:
            sp["pattern"] = "stripes" if k == "sweater" else "dots"
            sp["pcolor"] = lighten(col, 0.55) if col != "#ffffff" else "#9fd0ff"
        if r >= 6:
            sp["cuff"] = lighten(acc, 0.2)
        return sp
    if topic == "Beach":
        kinds = ["crop", "tank", "crop", "tank", "crop", "tank", "crop", "tank", "crop", "tank", "crop"]
        k = kinds[r]
        sp = {"color": col, "kind": "crop" if k == "crop" else "tee", "hem_y": 610 if k == "crop" else 680,
              "neck": ["square", "halter", "sweetheart", "round"][r % 4], "sleeve": "none",
              "pattern": ["stripes", "dots", "flowers", "stars", None, "hearts"][r % 6],
              "pcolor": lighten(_acc(topic, rng), 0.1), "knot": k == "crop" and r % 2 == 0}
        if sp["neck"] == "halter":
            sp["sleeve"] = "none"
        if r >= 6:
            sp["trim"] = "#ffffff"
        return sp
    # Music
    kinds = ["tee", "crop", "tee", "hoodie", "jacket", "crop", "jacket", "tee", "jacket", "crop", "jacket"]
    k = kinds[r]
    sp = {"color": col, "kind": k, "hem_y": {"tee": 690, "crop": 612, "hoodie": 700, "jacket": 690}[k],
          "sleeve": {"tee": "short", "crop": "none", "hoodie": "long", "jacket": "long"}[k], "neck": "round"}
    if k in ("tee", "crop"):
        sp["print"] = ["bolt", "star", "note"][r % 3]
        sp["pcolor"] = acc
    if k == "jacket":
        sp["inner"] = ["#ffffff", "#2a2a3a", "#ff3c8e"][r % 3]
        sp["print"] = ["star", "bolt", "note"][r % 3]
        sp["pcolor"] = acc
        if r >= 8:
            sp["pattern"] = "stars"
            sp["pcolor"] = acc
            sp["sleeve_pattern"] = False
    if k == "crop" and r >= 5:
        sp["pattern"] = "stripes"
        sp["pcolor"] = acc
    return sp


def bottom_look(topic, r, rng):
    col = _pal(topic, rng, r + 3)
    acc = _acc(topic, rng)
    if topic == "Casual":
        kinds = ["jeans", "shorts", "skirt", "jeans", "pleated", "cargo", "shorts", "bubble", "pleated", "jeans", "skirt"]
        k = kinds[r]
        sp = {"color": col if k not in ("jeans", "shorts") else ["#5b7fc7", "#7a9ad8", "#3f5fa8"][r % 3], "kind": k}
        if k == "shorts":
            sp["hem_y"] = 870
        if k in ("skirt", "pleated", "bubble"):
            sp["hem_y"] = 900 if k != "bubble" else 860
        if k == "jeans" and r >= 3:
            sp["rips"] = True
        if k in ("pleated", "skirt") and r >= 4:
            sp["pattern"] = ["stripes", "dots", "vstripes"][r % 3]
            sp["pcolor"] = lighten(col, 0.6)
        if r >= 7:
            sp["trim"] = "#ffffff" if k in ("skirt", "bubble") else None
        return sp
    if topic == "Beach":
        kinds = ["shorts", "skirt", "shorts", "bubble", "skirt", "shorts", "tutu", "skirt", "shorts", "bubble", "skirt"]
        k = kinds[r]
        sp = {"color": col, "kind": k, "hem_y": {"shorts": 850, "skirt": 870, "bubble": 840, "tutu": 860}[k]}
        if r % 3 == 1:
            sp["pattern"] = ["dots", "stripes", "flowers"][r % 3]
            sp["pcolor"] = "#ffffff"
        if r >= 5 and k in ("skirt", "bubble"):
            sp["trim"] = "#ffffff"
        if k == "shorts" and r >= 4:
            sp["waist_bow"] = acc
        return sp
    kinds = ["jeans", "pleated", "shorts", "skirt", "jeans", "tutu", "pleated", "jeans", "skirt", "tutu", "pleated"]
    k = kinds[r]
    sp = {"color": col if k != "jeans" else ["#2a2a3a", "#3a3a5a", "#5b7fc7"][r % 3], "kind": k}
    if k in ("pleated", "skirt"):
        sp["hem_y"] = 880
        sp["pattern"] = ["stripes", "dstripes", None][r % 3]
        sp["pcolor"] = acc
    if k == "shorts":
        sp["hem_y"] = 860
    if k == "tutu":
        sp["hem_y"] = 860
    if k == "jeans":
        sp["rips"] = r >= 4
    return sp


def shoes_look(topic, r, rng):
    col = _pal(topic, rng, r + 1)
    acc = _acc(topic, rng)
    kinds = {
        "Princess": ["flats", "maryjane", "ballet", "heels", "maryjane", "heels", "ballet", "heels", "heels", "heels", "heels"],
        "Wedding": ["flats", "ballet", "heels", "maryjane", "heels", "ballet", "heels", "heels", "heels", "heels", "heels"],
        "Casual": ["sneakers", "flats", "sneakers", "maryjane", "boots", "sneakers", "boots", "kneeboots", "sneakers", "boots", "kneeboots"],
        "Beach": ["sandals", "flats", "sandals", "sneakers", "sandals", "sandals", "flats", "sandals", "sandals", "sneakers", "sandals"],
        "Evening": ["flats", "heels", "heels", "heels", "heels", "heels", "heels", "heels", "heels", "heels", "heels"],
        "Music": ["sneakers", "boots", "kneeboots", "sneakers", "boots", "kneeboots", "boots", "kneeboots", "sneakers", "kneeboots", "boots"],
        "Festival": ["sandals", "sneakers", "boots", "maryjane", "sandals", "boots", "sneakers", "kneeboots", "boots", "sandals", "kneeboots"],
    }[topic]
    k = kinds[r]
    sp = {"color": col, "kind": k, "accent": acc}
    if topic == "Wedding":
        sp["color"] = ["#ffffff", "#f7ead8", SILVER, "#fff0f3"][r % 4]
    if k == "heels" and r >= 3:
        sp["strap"] = r % 2 == 0
    if r >= 4 and k in ("heels", "flats", "maryjane", "ballet"):
        sp[["bow", "gem", "star"][r % 3]] = acc
    if k in ("boots", "kneeboots"):
        sp["laces"] = topic == "Music" or r % 2 == 0
        if r >= 5:
            sp["cuff"] = lighten(acc, 0.2)
    if k == "sandals" and r >= 2:
        sp["flower"] = acc
    if r >= 6 and k in ("sneakers", "boots", "kneeboots"):
        sp["pattern"] = ["stars", "hearts", "dots"][r % 3]
        sp["pcolor"] = lighten(acc, 0.3)
    return sp


def socks_look(topic, r, rng):
    col = ["#ffffff", "#ffe3ee", "#e8f4ff", "#fff6d8", "#2a2a3a", "#ffd6e6", "#dff7ea", "#f0e6ff", "#ffffff", "#ffeef4", "#e8f4ff"][r]
    acc = _acc(topic, rng) if topic != "Casual" else ["#ff8fb8", "#5b7fc7", "#ffd36e", "#7bd3a8"][r % 4]
    sp = {"color": col, "top_y": [1180, 1150, 1120, 1060, 1000, 1150, 1000, 960, 1060, 1000, 920][r]}
    if r >= 1:
        sp["pattern"] = [None, "stripes", "dots", "hearts", "stripes", "stars", "hearts", "stripes", "dots", "stars", "hearts"][r]
        sp["pcolor"] = acc
    if r in (3, 6, 9, 10):
        sp["frill"] = "#ffffff"
    if r >= 7:
        sp["bow"] = acc
    return sp


def hat_look(topic, r, rng):
    col = _pal(topic, rng, r + 2)
    acc = _acc(topic, rng)
    f = {
        "Princess": ["headband", "tiara", "tiara", "headband", "tiara", "tiara", "crown", "tiara", "crown", "crown", "crown"],
        "Wedding": ["headband", "veil", "tiara", "veil", "veilt", "veil", "veilt", "veilt", "veilt", "veilt", "veilt"],
        "Casual": ["cap", "headband", "beanie", "cap", "beret", "headband", "beanie", "cap", "beret", "headband", "beanie"],
        "Beach": ["cap", "sunhat", "bandana", "sunhat", "cap", "sunhat", "sunhat", "bandana", "sunhat", "sunhat", "sunhat"],
        "Evening": ["headband", "fascinator", "tiara", "fascinator", "fascinator", "tiara", "fascinator", "crown", "fascinator", "tiara", "fascinator"],
        "Music": ["cap", "bandana", "beanie", "fedora", "tophat", "cap", "headband", "fedora", "tophat", "headband", "tophat"],
    }[topic][r]
    sp = {"color": col, "accent": acc}
    if f in ("tiara", "crown"):
        sp["color"] = GOLD if r % 2 == 0 else SILVER
        sp["kind"] = f
    elif f == "veilt":
        sp.update(kind="tiara", color=SILVER if r % 2 else GOLD, veil=["#ffffff", "#fff0f3", "#f7ead8"][r % 3])
    elif f == "veil":
        sp.update(kind="veil", veil=["#ffffff", "#fff0f3", "#eef4ff"][r % 3], accent=["#ffffff", "#ffc2d6", "#bfe8ff"][r % 3])
    elif f == "headband":
        sp["kind"] = "headband"
        if topic == "Music":
            sp["ears"] = "cat"
        elif topic == "Casual" and r == 9:
            sp["ears"] = "bunny"
    elif f == "sunhat":
        sp.update(kind="sunhat", color=["#f5e2b8", "#ffffff", "#ffd6e6", "#e8f4ff", "#fff3c4"][r % 5])
        if r >= 3:
            sp["flower"] = acc
        if r >= 6:
            sp["bow"] = True
    elif f == "cap":
        sp.update(kind="cap")
        if r >= 3:
            sp["logo"] = ["stars", "hearts", "notes"][r % 3]
    else:
        sp["kind"] = f
        if f == "beret" and r >= 4:
            sp["pin"] = acc
    return sp


def necklace_look(topic, r, rng):
    acc = _acc(topic, rng)
    metal = GOLD if r % 2 == 0 else SILVER
    kinds = {
        "Princess": ["chain", "chain", "pearls", "chain", "choker", "pearls", "chain", "collar", "pearls", "collar", "collar"],
        "Wedding": ["chain", "pearls", "chain", "pearls", "choker", "pearls", "collar", "pearls", "collar", "pearls", "collar"],
        "Beach": ["beads", "chain", "lei", "beads", "chain", "lei", "beads", "lei", "chain", "lei", "lei"],
        "Evening": ["chain", "choker", "chain", "pearls", "collar", "chain", "collar", "pearls", "collar", "collar", "collar"],
        "Music": ["choker", "chain", "choker", "chain", "choker", "beads", "chain", "choker", "collar", "choker", "collar"],
        "Festival": ["beads", "chain", "lei", "beads", "chain", "lei", "beads", "chain", "lei", "beads", "lei"],
    }[topic]
    k = kinds[r]
    pend = {
        "Princess": ["heart", "star", "gem", "drop"], "Wedding": ["drop", "heart", "gem", "drop"],
        "Beach": ["shell", "star", "shell", "flower"], "Evening": ["drop", "gem", "drop", "gem"],
        "Music": ["star", "note", "heart", "star"], "Festival": ["flower", "moon", "star", "heart"],
    }[topic][r % 4]
    sp = {"kind": k, "color": metal, "accent": acc, "pendant": pend, "psize": 0.9 + r * 0.05, "dip": 40 + r * 2}
    if k == "pearls":
        sp["color"] = "#fff6f0"
        if r < 5:
            sp["pendant"] = None
    if k == "choker":
        sp["color"] = {"Music": "#2a2a3a", "Evening": "#2a1a2e"}.get(topic, acc)
    if k == "lei":
        sp["color"] = _pal(topic, rng, r)
    if k == "beads":
        sp["colors"] = [_pal(topic, rng, r + i) for i in range(4)]
    return sp


def earring_look(topic, r, rng):
    acc = _acc(topic, rng)
    metal = GOLD if r % 2 == 0 else SILVER
    kinds = {
        "Princess": ["stud", "stud", "drop", "pearl", "stud", "drop", "pearl", "drop", "chandelier", "drop", "chandelier"],
        "Wedding": ["pearl", "stud", "pearl", "drop", "pearl", "stud", "drop", "chandelier", "pearl", "chandelier", "chandelier"],
        "Evening": ["stud", "hoop", "drop", "stud", "chandelier", "hoop", "drop", "chandelier", "drop", "chandelier", "chandelier"],
        "Music": ["stud", "hoop", "stud", "feather", "hoop", "tassel", "hoop", "feather", "hoop", "tassel", "hoop"],
        "Festival": ["stud", "hoop", "tassel", "feather", "stud", "tassel", "hoop", "feather", "tassel", "feather", "chandelier"],
    }[topic]
    k = kinds[r]
    sp = {"kind": k, "color": metal, "accent": acc}
    if k == "stud":
        sp["shape"] = ["gem", "heart", "star", "flower"][r % 4]
    if k == "drop":
        sp["shape"] = ["drop", "heart", "star", "gem"][r % 4]
        sp["len"] = 20 + r * 2
    if k == "pearl" and r >= 4:
        sp["len"] = 10 + r
    if k == "hoop":
        sp["r"] = 12 + r
        if r >= 4:
            sp["charm"] = ["star", "heart", "note"][r % 3] if topic == "Music" else ["heart", "star", "flower"][r % 3]
    return sp


def glove_look(topic, r, rng):
    acc = _acc(topic, rng)
    if topic == "Music":
        col = ["#2a2a3a", "#ff3c8e", "#3a3a5a", "#8a3cff", "#2a2a3a", "#e8435a", "#00d0c8", "#2a2a3a", "#ff3c8e", "#c0c6d8", "#2a2a3a"][r]
        sp = {"color": col, "top_y": [790, 780, 760, 740, 720, 780, 700, 690, 660, 700, 640][r], "fingerless": True}
        if r >= 4:
            sp["pattern"] = ["stars", "dots", "hearts"][r % 3]
            sp["pcolor"] = acc
        return sp
    if topic == "Wedding":
        col = ["#ffffff", "#fff8f2", "#ffffff", "#f7ead8", "#ffffff", "#fff0f3", "#ffffff", "#ffffff", "#fff8f2", "#ffffff", "#ffffff"][r]
    elif topic == "Evening":
        col = _pal(topic, rng, r)
    else:
        col = ["#ffffff", "#ffe3ee", "#ffffff", "#f0e6ff", "#e8f4ff", "#ffffff", "#ffe3ee", "#ffffff", "#f0e6ff", "#ffffff", "#ffffff"][r]
    sp = {"color": col, "top_y": [790, 770, 740, 700, 690, 680, 660, 650, 640, 630, 620][r]}
    if topic == "Evening":
        sp["top_y"] = [720, 700, 680, 660, 650, 640, 630, 620, 615, 610, 605][r]
    if r >= 2:
        sp["cuff"] = "#ffffff" if col != "#ffffff" else lighten(acc, 0.5)
    if r in (3, 6, 9) and topic != "Evening":
        sp["sheer"] = True
        sp["pattern"] = "dots"
        sp["pcolor"] = "#ffffff"
    if r >= 5:
        sp["bow"] = acc
    if r >= 8:
        sp["gem"] = acc
    return sp


def bracelet_look(topic, r, rng):
    acc = _acc(topic, rng)
    metal = GOLD if r % 2 == 0 else SILVER
    kinds = {
        "Princess": ["bangle", "beads", "bangle", "charm", "beads", "cuff", "charm", "bangle", "cuff", "charm", "cuff"],
        "Wedding": ["bangle", "beads", "bangle", "charm", "beads", "cuff", "beads", "bangle", "cuff", "charm", "cuff"],
        "Beach": ["beads", "scrunchie", "beads", "flower", "beads", "charm", "flower", "beads", "scrunchie", "flower", "charm"],
        "Evening": ["bangle", "cuff", "bangle", "charm", "cuff", "bangle", "cuff", "charm", "cuff", "cuff", "cuff"],
        "Festival": ["beads", "flower", "scrunchie", "beads", "flower", "charm", "beads", "flower", "charm", "beads", "flower"],
    }[topic]
    k = kinds[r]
    sp = {"kind": k, "color": metal, "accent": acc}
    if k == "beads":
        sp["colors"] = ["#fff6f0", acc] if topic in ("Wedding", "Princess") else [_pal(topic, rng, r + i) for i in range(3)]
    if k == "scrunchie":
        sp["color"] = _pal(topic, rng, r)
    if k == "charm":
        sp["charm"] = ["heart", "star", "shell", "flower"][r % 4] if topic == "Beach" else ["heart", "star", "moon", "gem"][r % 4]
    return sp


def bag_look(topic, r, rng):
    col = _pal(topic, rng, r + 5)
    acc = _acc(topic, rng)
    kinds = {
        "Casual": ["shoulder", "handbag", "backpack", "shoulder", "heart", "handbag", "backpack", "shoulder", "heart", "handbag", "shoulder"],
        "Beach": ["tote", "basket", "tote", "heart", "basket", "tote", "basket", "tote", "heart", "basket", "tote"],
        "Evening": ["clutch", "clutch", "handbag", "clutch", "handbag", "clutch", "clutch", "handbag", "clutch", "clutch", "clutch"],
        "Festival": ["basket", "heart", "handbag", "basket", "shoulder", "heart", "basket", "handbag", "heart", "basket", "heart"],
    }[topic]
    k = kinds[r]
    sp = {"kind": k, "color": col, "accent": acc}
    if r >= 3 and k in ("shoulder", "handbag", "tote", "clutch"):
        sp["pattern"] = ["dots", "stripes", "hearts", "stars"][r % 4] if k != "clutch" else ("sparkle" if r % 2 else None)
        sp["pcolor"] = lighten(acc, 0.3) if acc != col else "#ffffff"
    if k == "handbag" and r >= 5:
        sp["bow"] = acc
    if k == "tote" and r >= 4:
        sp["flower"] = acc
    return sp


def accessory_look(topic, r, rng):
    col = _pal(topic, rng, r + 4)
    acc = _acc(topic, rng)
    kinds = {
        "Princess": ["wand", "fan", "wand", "parasol", "scepter", "wand", "fan", "parasol", "scepter", "wand", "scepter"],
        "Music": ["mic", "glowsticks", "tambourine", "mic", "headphones", "guitar", "mic", "headphones", "guitar", "mic", "guitar"],
        "Festival": ["flag", "balloon", "glowsticks", "lantern", "pompom", "balloon", "lantern", "glowsticks", "balloon", "lantern", "pompom"],
    }[topic]
    k = kinds[r]
    sp = {"kind": k, "color": col, "accent": acc}
    if k == "wand":
        sp["color"] = "#ffffff" if r % 2 == 0 else GOLD
        sp["accent"] = [GOLD, "#ff8fb8", "#8ad8ff"][r % 3]
        if r >= 5:
            sp["ribbon"] = acc
    if k == "mic" and r >= 3:
        sp["stars"] = True
    if k == "balloon":
        sp["heart"] = r % 2 == 1
    if k == "parasol":
        sp["pattern"] = "dots" if r < 6 else "hearts"
        sp["pcolor"] = "#ffffff"
    if k == "fan":
        sp["trim"] = "#ffffff"
    return sp


def flower_look(topic, r, rng):
    col = _pal(topic, rng, r + 1)
    acc = _acc(topic, rng)
    if topic == "Wedding":
        cols = [["#ffffff", "#fff0f3"], ["#ffc2d6", "#ffffff"], ["#fff3c4", "#ffffff"], ["#ff9ec4", "#ffffff", "#ffc2d6"],
                ["#bfe8ff", "#ffffff"], ["#ffb3cf", "#fff0f3", "#ffffff"], ["#ffffff", "#e0e6f4"], ["#ff8fb8", "#ffc2d6", "#ffffff"],
                ["#ffe08a", "#ffffff", "#ffc2d6"], ["#c9a7f0", "#ffffff", "#ffc2d6"], ["#ff6f9a", "#ffffff", "#ffc2d6"]][r]
        return {"kind": "bouquet", "color": cols[0], "colors": cols, "n": 4 + min(4, r // 2), "r": 15 + r * 0.6,
                "ribbon": ["#ffffff", "#ffc2d6", "#bfe8ff"][r % 3], "petals": [5, 6, 8][r % 3]}
    if topic == "Beach":
        return {"kind": "hair", "color": ["#ff6f6f", "#ff9ec4", "#ffe14d", "#ffffff", "#ff8a3c", "#ff4fa8", "#c98bff", "#ff6f9a",
                                           "#ffd23c", "#ff7a5a", "#ff4fa8"][r],
                "petals": 5 + r % 2, "r": 24 + r * 1.2, "second": acc if r >= 5 else None}
    return {"kind": "crown", "color": col, "colors": [col, acc, lighten(col, 0.35)] if r < 6 else
            [_pal(topic, rng, r + i) for i in range(4)], "n": 5 + min(4, r // 2), "r": 15 + r * 0.6,
            "petals": [5, 6, 5, 8][r % 4], "ribbons": acc if r >= 5 else None}


def belt_look(topic, r, rng):
    col = _pal(topic, rng, r + 3)
    acc = _acc(topic, rng)
    kinds = {
        "Casual": ["buckle", "bow", "buckle", "heart", "chain", "buckle", "bow", "star", "chain", "heart", "chain"],
        "Music": ["buckle", "studs", "chain", "studs", "star", "chain", "studs", "buckle", "chain", "studs", "star"],
    }[topic]
    k = kinds[r]
    sp = {"kind": k, "color": col if topic == "Casual" else ["#2a2a3a", "#3a2a2a", "#ff3c8e"][r % 3], "accent": acc}
    if k == "chain":
        sp["color"] = SILVER if r % 2 else GOLD
        sp["charm"] = ["heart", "star", "note"][r % 3]
    if k == "buckle":
        sp["metal"] = GOLD if r % 2 == 0 else SILVER
    return sp


def effect_look(topic, r, rng):
    col = _pal(topic, rng, r)
    acc = _acc(topic, rng)
    k = ["sparkle", "bubbles", "hearts", "petals", "stars", "confetti", "butterflies", "notes", "lanterns", "fireworks",
         "stars"][r]
    return {"kind": k, "color": col, "accent": acc, "n": 6 + min(8, r), "aura": r >= 8}


def glasses_look(topic, r, rng):
    col = _pal(topic, rng, r + 2)
    kinds = {
        "Casual": ["round", "square", "round", "cateye", "square", "round", "cateye", "square", "round", "cateye", "heart"],
        "Beach": ["round", "heart", "cateye", "square", "heart", "star", "round", "cateye", "heart", "star", "heart"],
        "Music": ["square", "star", "round", "heart", "cateye", "star", "square", "heart", "star", "cateye", "star"],
        "Festival": ["heart", "star", "round", "heart", "cateye", "star", "heart", "star", "round", "heart", "star"],
    }[topic]
    k = kinds[r]
    sp = {"kind": k, "color": col}
    if topic == "Casual":
        sp.update(lens="#cfeaff", tint=0.3, color=["#8a5a3a", "#2a2a3a", "#ff8fb8", "#5b7fc7"][r % 4])
    else:
        sp.update(lens=["#3a2a4a", "#ff6f9a", "#3ccfcf", "#8a3cff", "#ffb86b"][r % 5], tint=0.7 if topic == "Beach" else 0.55)
    if r >= 7:
        sp["gems"] = _acc(topic, rng)
    return sp


def scarf_look(topic, r, rng):
    col = _pal(topic, rng, r + 6)
    k = "knit" if r % 3 != 1 else "neck"
    return {"kind": k, "color": col, "pattern": ["dots", "hearts", "stars"][r % 3],
            "pcolor": lighten(col, 0.6) if col != "#ffffff" else "#ff8fb8"}


def shawl_look(topic, r, rng):
    if topic == "Wedding":
        col = ["#ffffff", "#fff0f3", "#f7ead8", "#eef4ff", "#ffffff", "#fde7ef", "#ffffff", "#f4f0ff", "#ffffff", "#fff0f3", "#ffffff"][r]
    else:
        col = _pal(topic, rng, r + 2)
    sp = {"color": col, "sheer": 0.45 + 0.02 * r}
    if r >= 2:
        sp["trim"] = "#ffffff"
    if r >= 4:
        sp["pattern"] = ["dots", "flowers", "sparkle", "hearts"][r % 4]
        sp["pcolor"] = "#ffffff"
    if r >= 7:
        sp["brooch"] = _acc(topic, rng)
    return sp


def cloak_look(topic, r, rng):
    col = _pal(topic, rng, r + 1)
    _acc(topic, rng)  # keeps the seeded draw sequence of this designer
    sp = {"color": col, "hem_y": 1150 + r * 12, "spread": 0.8 + 0.05 * r, "lining": lighten(col, 0.35),
          "collar": r >= 2}
    if r >= 3:
        sp["trim"] = "#ffffff"
    if r >= 5:
        sp["stars"] = GOLD if r % 2 else "#ffffff"
    if r >= 7:
        sp["pattern"] = "sparkle"
        sp["pcolor"] = lighten(col, 0.5)
    return sp


DESIGNERS = {
    "Dress": ("draw_dress", dress_look), "Clothes": ("draw_top", top_look), "Pants": ("draw_bottom", bottom_look),
    "Shoes": ("draw_shoes", shoes_look), "Socks": ("draw_socks", socks_look), "Hat": ("draw_hat", hat_look),
    "Necklace": ("draw_necklace", necklace_look), "Earring": ("draw_earring", earring_look),
    "Glove": ("draw_glove", glove_look), "Bracelet": ("draw_bracelet", bracelet_look), "Bag": ("draw_bag", bag_look),
    "Accessory": ("draw_accessory", accessory_look), "Flower": ("draw_flower", flower_look),
    "Effect": ("draw_effect", effect_look), "Glasses": ("draw_glasses", glasses_look), "Scarf": ("draw_scarf", scarf_look),
    "Shawl": ("draw_shawl", shawl_look), "Cloak": ("draw_cloak", cloak_look), "Belt": ("draw_belt", belt_look),
}


class ItemDef:
    def __init__(self, category, topic, rank, look, draw, points, price, numberAds=0):
        self.category = category
        self.topic = topic
        self.rank = rank
        self.ID = rank + 1
        self.look = look
        self.draw = draw
        self.point = points
        self.price = price
        self.numberAds = numberAds
        self.isBelowShoes = bool(look.get("isBelowShoes", False)) if isinstance(look, dict) else False
        self.sprite = ""
        self.position = [0.0, 0.0]


def topic_items(topic):
    """{category: [ItemDef by rank]} for one topic's own catalogue (hair lives in HairAll)."""
    out = {}
    for cat in TOPIC_CATEGORIES[topic]:
        if cat == "Hair":
            continue
        draw, designer = DESIGNERS[cat]
        items = []
        for r in range(N_ITEMS):
            rng = rng_for(topic, cat, r)
            look = designer(topic, r, rng)
            items.append(ItemDef(cat, topic, r, look, draw, points_for(cat, r), price_for(r, salt=f"{topic}{cat}{r}")))
        out[cat] = items
    return out


HAIR_PRICES = {1: 40, 3: 60, 5: 80, 7: 120, 9: 160, 10: 200, 11: 240, 12: 280, 13: 320, 14: 360, 15: 400}


def hair_items():
    items = []
    n = len(hair_mod.STYLES)
    for r, st in enumerate(hair_mod.STYLES):
        items.append(ItemDef("Hair", None, r, st, "draw_hair", points_for("Hair", r, n),
                             HAIR_PRICES.get(r, 0)))
    return items


# ---------------------------------------------------------------- offers

# Ranks offered at each topic-data step (1-4): later steps offer more and better items.
WEAR_WINDOWS = {1: [0, 1, 2, 3, 5], 2: [2, 3, 4, 5, 7, 8], 3: [3, 4, 5, 6, 7, 8, 9], 4: [3, 4, 5, 6, 7, 8, 9, 10]}
HAIR_WINDOWS = {1: [0, 1, 2, 3, 5], 2: [2, 3, 4, 5, 7, 9], 3: [4, 5, 6, 7, 9, 11, 12],
                4: [6, 7, 8, 9, 11, 13, 14, 15]}


def wear_window(step, n=N_ITEMS):
    return WEAR_WINDOWS[step] if n == N_ITEMS else HAIR_WINDOWS[step]


MAKE_CATEGORIES = ["Lipstick", "EyeShadow", "Blush", "Eyeliner", "Eyebrow", "Lens"]
MAKE_COUNTS = {"Lipstick": 8, "EyeShadow": 8, "Blush": 8, "Eyeliner": 8, "Eyebrow": 6, "Lens": 8}
MAKE_PRICES = [0, 40, 0, 60, 0, 100, 140, 180]


def make_points(cat, r):
    return int(round(0.7 * (12 + 3.2 * r * 10.0 / 7)))


def make_price(cat, r):
    return MAKE_PRICES[r]


def make_window(level):
    """Makeup ranks offered at a level; eyebrows and lenses open from level 3."""
    if level <= 2:
        return [0, 1, 2, 3, 5]
    if level <= 5:
        return [2, 3, 4, 5, 6]
    if level <= 8:
        return [2, 3, 4, 5, 6, 7]
    return [3, 4, 5, 6, 7]


def make_locked(level, cat):
    return cat in ("Eyebrow", "Lens") and level <= 2


FESTIVAL_MAKE_WINDOW = [2, 3, 4, 5, 6, 7]
