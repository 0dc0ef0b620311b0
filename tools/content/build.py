"""The build: turns the catalogue into data assets and sprites."""

from . import acc, balance, catalog, doll, hair, makeup, wear
from .catalog import TOPICS, TOPIC_VALUE
from .out import Writer
from .svg import Svg

DRAW = {}
for _m in (wear, acc):
    for _n in dir(_m):
        if _n.startswith("draw_"):
            DRAW[_n] = getattr(_m, _n)
DRAW["draw_hair"] = hair.draw_hair

LAYER_ORDER = ["Cloak", "body", "base_pants", "base_shirt", "Socks", "Shoes", "Pants", "Clothes", "Dress", "Belt",
               "Scarf", "Necklace", "Shawl", "Glove", "Bracelet", "Bag", "base_eyeShadow", "base_lens", "lens",
               "base_eyeLiner", "base_eyeBrown", "eyeBrown", "base_blush", "base_lip", "makeup", "closedEyes",
               "Earring", "base_hair", "Hair", "Glasses", "Hat", "Flower", "Accessory", "Effect"]
SLOT_ORDER = [x for x in LAYER_ORDER if x[0].isupper()]
HIDES = {"Hair": ["base_hair"], "Dress": ["base_shirt", "base_pants"], "Clothes": ["base_shirt"],
         "Pants": ["base_pants"]}


def item_record(it):
    return {"sprite": it.sprite, "ID": it.ID, "price": it.price, "numberAds": it.numberAds, "point": it.point,
            "position": it.position, "isBelowEaring": False, "isBelowShoes": it.isBelowShoes}


def draw_item(w, rel, it, prefix):
    s = Svg(prefix)
    DRAW[it.draw](s, it.spec)
    it.sprite, it.position = w.doll_sprite(rel, s)


# ---------------------------------------------------------------- doll template

def build_doll(w):
    base = {}
    pos = {}
    parts = [
        ("base_hair", lambda s: hair.draw_hair(s, hair.BASE)),
        ("base_shirt", lambda s: wear.draw_top(s, {"color": "#f4eefc", "kind": "tee", "neck": "square", "sleeve": "none",
                                                    "hem_y": 640, "loose": 2, "trim": "#ffffff"})),
        ("base_pants", lambda s: wear.draw_bottom(s, {"color": "#ffd6e6", "kind": "shorts", "hem_y": 800, "widen": 2,
                                                      "cuffs": False, "waist_bow": "#ff9ec4", "top_y": 660})),
        ("base_lip", makeup.base_lip),
        ("base_eyeBrown", makeup.base_brows),
        ("base_eyeShadow", makeup.base_eyeshadow),
        ("base_blush", makeup.base_blush),
        ("base_eyeLiner", makeup.base_eyeliner),
        ("base_lens", makeup.base_lens),
    ]
    for name, fn in parts:
        s = Svg(name[5:9])
        fn(s)
        rel = "Sprites/Doll/" + name[0].upper() + name[1:]
        base[name], pos[name] = w.doll_sprite(rel, s)
    s = Svg("b")
    doll.draw_body(s)
    body, body_pos = w.doll_sprite("Sprites/Doll/Body", s)
    s = Svg("c")
    doll.closed_eyes(s)
    closed, closed_pos = w.doll_sprite("Sprites/Doll/ClosedEyes", s)
    tpl = {
        "body": body,
        "closedEyes": closed,
        "earCenter": doll.to_world(*doll.EAR_CENTER),
        "base": base,
        "basePositions": pos,
        "bodyPosition": body_pos,
        "closedEyesPosition": closed_pos,
        "slotOrder": SLOT_ORDER,
        "layerOrder": LAYER_ORDER,
        "hides": HIDES,
        "faceCenter": doll.to_world(300, 330),
        "frame": {"min": [-3.0, -7.0], "max": [3.0, 7.0]},
    }
    w.json("Data/DollTemplate", tpl)
    return tpl


# ---------------------------------------------------------------- wear

def build_hair(w):
    items = catalog.hair_items()
    for it in items:
        draw_item(w, f"Sprites/Wear/Hair/Hair_{it.ID}", it, "h")
    w.json("Catalogues/HairAll", {"ItemWearDatas": [{"typeItem": "Hair", "items": [item_record(i) for i in items]}],
                                  "typeTopic": "None"})
    return items


def build_topic_wear(w):
    cats = {}
    for topic in TOPICS:
        per = catalog.topic_items(topic)
        datas = []
        for cat, items in per.items():
            for it in items:
                draw_item(w, f"Sprites/Wear/{topic}/{cat}_{it.ID}", it, cat[:2].lower())
            datas.append({"typeItem": cat, "items": [item_record(i) for i in items]})
        w.json(f"Catalogues/Wear_{topic}", {"ItemWearDatas": datas, "typeTopic": topic})
        cats[topic] = per
    return cats


WARDROBE = {
    # category: [(topic, rank) of the duel item whose picture it shares, price, numberAds]
    "Dress": [("Princess", 0, 120, 0), ("Festival", 2, 0, 1), ("Wedding", 3, 200, 0), ("Princess", 5, 0, 2),
              ("Festival", 6, 260, 0), ("Evening", 4, 0, 3), ("Princess", 9, 400, 0), ("Wedding", 10, 0, 3)],
    "Hair": [(None, 2, 80, 0), (None, 3, 0, 1), (None, 6, 120, 0), (None, 9, 0, 2), (None, 12, 220, 0),
             (None, 13, 0, 2), (None, 14, 300, 0), (None, 15, 0, 3)],
    "Shoes": [("Princess", 1, 40, 0), ("Casual", 0, 0, 1), ("Festival", 7, 150, 0), ("Evening", 5, 0, 2),
              ("Beach", 4, 90, 0), ("Music", 9, 0, 2), ("Princess", 8, 250, 0), ("Wedding", 10, 0, 3)],
    "Socks": [("Casual", 1, 40, 0), ("Casual", 2, 0, 1), ("Casual", 3, 60, 0), ("Casual", 5, 0, 1),
              ("Casual", 6, 100, 0), ("Casual", 7, 0, 2), ("Casual", 9, 150, 0), ("Casual", 10, 0, 3)],
}


def build_wardrobe(w, hair_items, cats):
    """The home wardrobe's catalogue (topic None): pictures shared with duel items, its own IDs,
    prices and video counts. Every item costs coins or videos: a free item could never become
    owned in the wardrobe, so it could never be worn."""
    datas = []
    for cat, rows in WARDROBE.items():
        recs = []
        for i, (topic, rank, price, ads) in enumerate(rows):
            src = hair_items[rank] if cat == "Hair" else cats[topic][cat][rank]
            rec = item_record(src)
            rec.update(ID=i + 1, price=price if price else 60 + 20 * rank, numberAds=ads)
            recs.append(rec)
        datas.append({"typeItem": cat, "items": recs})
    w.json("Catalogues/Wardrobe", {"ItemWearDatas": datas, "typeTopic": "None"})


def build_wear_offers(w, hair_items, cats):
    offers = {}
    for topic in TOPICS:
        tv = TOPIC_VALUE[topic]
        for step in (1, 2, 3, 4):
            wears = []
            for cat in catalog.TOPIC_CATEGORIES[topic]:
                if cat == "Hair":
                    ids = [hair_items[r].ID for r in catalog.wear_window(step, len(hair_items))]
                else:
                    ids = [cats[topic][cat][r].ID for r in catalog.wear_window(step)]
                wears.append({"typeItem": cat, "ID": ",".join(str(i) for i in ids), "isShowLock": False})
            rec = {"wears": wears, "typeTopic": topic, "itemData": f"Catalogues/Wear_{topic}"}
            w.json(f"Wear/Wear_{tv}_{step}", rec)
            offers[(topic, step)] = rec
    return offers


# ---------------------------------------------------------------- makeup

def build_make(w):
    groups = []
    items = {}
    for cat in catalog.MAKE_CATEGORIES:
        recs = []
        for r in range(catalog.MAKE_COUNTS[cat]):
            s = Svg(cat[:2].lower())
            makeup.draw_make_item(s, cat, r)
            sprite, pos = w.doll_sprite(f"Sprites/Make/{cat}_{r + 1}", s)
            recs.append({"sprite": sprite, "ID": r + 1, "price": catalog.make_price(cat, r),
                         "point": catalog.make_points(cat, r), "position": pos})
        groups.append({"typeItem": cat, "itemMakes": recs})
        items[cat] = recs
    w.json("Catalogues/Make", {"items": groups})
    return items


def _make_offer(level, festival=False):
    makes_open, makes_locked = [], []
    for cat in catalog.MAKE_CATEGORIES:
        n = catalog.MAKE_COUNTS[cat]
        win = catalog.FESTIVAL_MAKE_WINDOW if festival else catalog.make_window(level)
        ids = [r + 1 for r in win if r < n]
        if not festival and catalog.make_locked(level, cat):
            makes_locked.append({"typeItem": cat, "ID": ",".join(str(i) for i in ids), "isShowLock": True})
        else:
            makes_open.append({"typeItem": cat, "ID": ",".join(str(i) for i in ids), "isShowLock": False})
    # locked categories last: item panels exist only for open ones
    return {"makes": makes_open + makes_locked, "itemData": "Catalogues/Make"}


def build_make_offers(w):
    offers = {}
    for level in range(1, 11):
        rec = _make_offer(level)
        w.json(f"Make/Make_Level{level}", rec)
        offers[level] = rec
    fes = _make_offer(10, festival=True)
    w.json("Make/MakeFestival", fes)
    offers["Festival"] = fes
    return offers


# ---------------------------------------------------------------- everything

def build_all(root):
    w = Writer(root)
    w.clean()
    build_doll(w)
    hair_items = build_hair(w)
    cats = build_topic_wear(w)
    build_wardrobe(w, hair_items, cats)
    wear_offers = build_wear_offers(w, hair_items, cats)
    make_items = build_make(w)
    make_offers = build_make_offers(w)
    model = balance.Model.from_content(root, with_targets=False)
    targets = balance.tune_targets(model)
    for level in range(1, 11):
        w.json(f"Levels/Level{level}", {
            "realLevel": level,
            "typeTopic": TOPICS[(level - 1) % len(TOPICS)],
            "wearExample": f"Wear/Wear_0_{balance.step_of(level)}",
            "makeExample": f"Make/Make_Level{level}",
            "points": {t: targets[(t, level)] for t in TOPICS},
        })
    try:
        from . import scenes
    except ImportError:
        scenes = None
    if scenes:
        scenes.build_scenes(w)
    return f"wrote {w.count} files into {root}"
