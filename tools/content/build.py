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
    DRAW[it.draw](s, it.look)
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
    build_wear_offers(w, hair_items, cats)
    build_make(w)
    build_make_offers(w)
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
    build_topics(w)
    build_type_choose(w, hair_items, cats)
    build_tools(w)
    build_avatars(w)
    build_ui(w)
    build_rooms(w)
    build_gifts(w)
    build_keys(w)
    from . import check
    problems = check.Checker(root).run()
    if problems:
        raise SystemExit("content check failed:\n" + "\n".join(problems))
    return f"wrote {w.count} files into {root}; content check passed"


# ---------------------------------------------------------------- rooms, gifts

def _union(a, b):
    return (min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3]))


def _room_pair(w, rel, fn):
    """Decorated and bare pictures of one slot, cropped to the same box so they share a position."""
    from . import rooms
    dec, bare = Svg("d"), rooms.BareSvg("b")
    fn(dec)
    fn(bare)
    clamp = (0, 0, rooms.RW, rooms.RH)
    box = _union(dec.crop_box(3, clamp), bare.crop_box(3, clamp))
    w.svg_box(rel, dec, box)
    w.svg_box(rel + "_Bare", bare, box)
    return rel, rel + "_Bare", rooms.to_room((box[0] + box[2]) / 2.0, (box[1] + box[3]) / 2.0)


def build_rooms(w):
    from . import rooms
    for n, table in ((1, rooms.ROOM1), (2, rooms.ROOM2)):
        pairs = {}
        for slot, price, fn, order in table:
            sprite, bare, pos = _room_pair(w, f"Sprites/Rooms/Room{n}/{slot}", fn)
            rec = {"sprite": sprite, "price": price, "spriteBare": bare, "position": pos, "sortOrder": order}
            if slot == "Below":
                b_dec, b_bare, b_pos = _room_pair(w, f"Sprites/Rooms/Room{n}/Blanket", rooms.r1_blanket)
                rec["blanketSprites"] = [b_bare, b_dec]
                rec["blanketPosition"] = b_pos
                rec["sleepPosition"] = rooms.to_room(*rooms.BED_SLEEP_PX)
                lt, rb = rooms.BED_DROP_PX
                rec["dropArea"] = {"lt": rooms.to_room(*lt), "rb": rooms.to_room(*rb)}
            pairs[slot] = rec
        w.json(f"Data/Decore_Room{n}", {"valuePairs": pairs})


def build_gifts(w):
    w.json("Data/Gifts", {"listGifts": [
        {"gifts": [{"item": "Coin", "amount": 500}, {"item": "Heart", "amount": 3}, {"item": "Light", "amount": 10}]},
        {"gifts": [{"item": "Coin", "amount": 300}, {"item": "Heart", "amount": 2}]},
    ]})
    w.json("Data/Gifts_Room2", {"listGifts": [
        {"gifts": [{"item": "Coin", "amount": 800}, {"item": "Heart", "amount": 5}, {"item": "Light", "amount": 15}]},
    ]})
    w.json("Data/GiftDatabase", {"giftList": {
        "Coin": {"giftSprite": "Sprites/UI/Coin", "giftAnim": ""},
        "Light": {"giftSprite": "Sprites/UI/Light", "giftAnim": ""},
        "Heart": {"giftSprite": "Sprites/UI/Heart", "giftAnim": ""},
    }})


# ---------------------------------------------------------------- topics, thumbnails, tools, avatars, UI

# Roulette order. At level 1 the wheel is not shuffled and stops on the fourth card, so the very
# first duel is a princess duel.
TOPIC_ORDER = ["Wedding", "Casual", "Beach", "Princess", "Evening", "Music", "Festival"]

TOPIC_TEXT = {
    "Princess": ("Princess", "Gowns, tiaras and a royal cape: dress the fairest princess of the ball."),
    "Wedding": ("Wedding", "White lace, a veil and a bouquet: the bride is the star of the day."),
    "Casual": ("Casual", "Tees, jeans and sneakers: the cutest look for a day in town."),
    "Beach": ("Beach", "Sun hats, sunglasses and sandals: get ready for the sea."),
    "Evening": ("Evening", "Long gowns, jewels and gloves: shine at the gala tonight."),
    "Music": ("Music", "Jackets, boots and a microphone: rock the stage."),
    "Festival": ("Festival", "Flower crowns, bright colours and sparkles: join the fun."),
}


def build_topics(w):
    from . import scenes
    recs = {r["typeTopic"]: r for r in scenes.build_scenes(w)}
    w.json("Data/Topics", {"itemTopics": [recs[t] for t in TOPIC_ORDER]})


THUMB_RANK = 4


def build_type_choose(w, hair_items, cats):
    from . import icons, scenes
    choice_wear, thumbs = [], {}
    for topic in TOPICS:
        color = scenes.CARD_COLORS[topic][0] if topic != "Wedding" else "#f2c8d8"
        inner = {}
        for cat in catalog.TOPIC_CATEGORIES[topic]:
            it = hair_items[THUMB_RANK] if cat == "Hair" else cats[topic][cat][min(THUMB_RANK + 2, catalog.N_ITEMS - 1)]
            s = icons.wear_thumb(DRAW[it.draw], it.look, color, with_face=cat in ("Hair", "Hat", "Glasses"),
                                 one_side=cat in ("Bracelet", "Glove", "Shawl"), with_hair=cat in ("Hat", "Glasses"))
            rel = w.svg_full(f"Sprites/Thumbs/{topic}/{cat}", s, icons.THUMB, icons.THUMB)
            choice_wear.append({"typeChoose": cat, "thumb": rel, "typeTopic": topic})
            inner[cat] = rel
        thumbs[topic] = inner
    choice_make = []
    for cat in catalog.MAKE_CATEGORIES:
        s = icons.make_thumb(cat, makeup.make_color(cat, 3 if cat != "Eyebrow" else 1))
        rel = w.svg_full(f"Sprites/Thumbs/Make/{cat}", s, icons.THUMB, icons.THUMB)
        choice_make.append({"typeChoose": cat, "thumb": rel})
    # ThumbTypeDict is what FillDataToDict builds from typeChoiceWear (later entries win).
    w.json("Data/TypeChoose", {"typeChoiceWear": choice_wear, "typeChoiceMake": choice_make, "ThumbTypeDict": thumbs})


def build_tools(w):
    from . import icons
    tools = {"Lipstick": []}
    for r in range(catalog.MAKE_COUNTS["Lipstick"]):
        s = icons.tool_icon("Lipstick", makeup.make_color("Lipstick", r))
        tools["Lipstick"].append({"ID": r + 1, "sprite": w.svg_full(f"Sprites/Tools/Lipstick_{r + 1}", s, 120, 200)})
    for cat, color in (("EyeShadow", "#c9a7f0"), ("Blush", "#ff9aa8"), ("Eyeliner", "#2a1a2a")):
        s = icons.tool_icon(cat, color)
        tools[cat] = [{"ID": 1, "sprite": w.svg_full(f"Sprites/Tools/{cat}", s, 120, 200)}]
    w.json("Data/Tools", {"tools": tools})


def build_avatars(w):
    from . import icons
    avatars = []
    for i in range(len(icons.AVATARS)):
        s = Svg("a")
        icons.avatar(s, i)
        avatars.append(w.svg_full(f"Sprites/Avatars/Avatar_{i + 1}", s, 180, 180))
    w.json("Data/Avatars", {"avatars": avatars})


def build_ui(w):
    from . import ui
    for name, fn, width, height in ui.UI_ART:
        s = Svg("u")
        fn(s, width, height)
        w.svg_full(f"Sprites/UI/{name}", s, width, height)


def build_keys(w):
    import json as _json
    keys = {}
    for topic in TOPICS:
        name, des = TOPIC_TEXT[topic]
        keys[f"s_topic_{topic.lower()}"] = name
        keys[f"s_topic_{topic.lower()}_des"] = des
    w.text("localization_keys_content.json", _json.dumps(keys, indent=2, ensure_ascii=False) + "\n")
