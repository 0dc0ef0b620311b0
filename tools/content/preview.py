"""Preview sheets rendered by SDL2_image itself (nanosvg, the game's own rasteriser).

ImageMagick's built-in SVG reader paints every gradient black, so it cannot judge this art;
SDL2_image is reached here through ctypes, keeping the tools on the standard library.

    python3 tools/content/preview.py dolls OUT.png        dolls dressed from each topic's offers
    python3 tools/content/preview.py items TOPIC OUT.png  every item of a topic's catalogue
    python3 tools/content/preview.py svg FILE.svg OUT.png one sprite
"""

import ctypes
import ctypes.util
import json
import os
import sys

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
ARGB8888 = 0x16362004


class Rect(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("w", ctypes.c_int), ("h", ctypes.c_int)]


class Surface(ctypes.Structure):
    _fields_ = [("flags", ctypes.c_uint32), ("format", ctypes.c_void_p), ("w", ctypes.c_int), ("h", ctypes.c_int),
                ("pitch", ctypes.c_int), ("pixels", ctypes.c_void_p)]


def _lib(names):
    for n in names:
        try:
            return ctypes.CDLL(n)
        except OSError:
            continue
    found = ctypes.util.find_library(names[0].split(".so")[0].replace("lib", "", 1))
    if found:
        return ctypes.CDLL(found)
    raise OSError(f"cannot load {names[0]}")


class Sdl:
    def __init__(self):
        self.sdl = _lib(["libSDL2-2.0.so.0", "libSDL2.so"])
        self.img = _lib(["libSDL2_image-2.0.so.0", "libSDL2_image.so"])
        S = ctypes.POINTER(Surface)
        self.sdl.SDL_CreateRGBSurfaceWithFormat.restype = S
        self.sdl.SDL_CreateRGBSurfaceWithFormat.argtypes = [ctypes.c_uint32, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                            ctypes.c_uint32]
        self.sdl.SDL_MapRGBA.restype = ctypes.c_uint32
        self.sdl.SDL_MapRGBA.argtypes = [ctypes.c_void_p, ctypes.c_uint8, ctypes.c_uint8, ctypes.c_uint8, ctypes.c_uint8]
        self.sdl.SDL_FillRect.argtypes = [S, ctypes.POINTER(Rect), ctypes.c_uint32]
        self.sdl.SDL_RWFromFile.restype = ctypes.c_void_p
        self.sdl.SDL_RWFromFile.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
        self.sdl.SDL_RWclose.argtypes = [ctypes.c_void_p]
        self.sdl.SDL_RWseek.argtypes = [ctypes.c_void_p, ctypes.c_int64, ctypes.c_int]
        self.sdl.SDL_UpperBlit.argtypes = [S, ctypes.POINTER(Rect), S, ctypes.POINTER(Rect)]
        self.sdl.SDL_UpperBlitScaled.argtypes = [S, ctypes.POINTER(Rect), S, ctypes.POINTER(Rect)]
        self.sdl.SDL_SetSurfaceBlendMode.argtypes = [S, ctypes.c_int]
        self.sdl.SDL_FreeSurface.argtypes = [S]
        self.img.IMG_LoadSizedSVG_RW.restype = S
        self.img.IMG_LoadSizedSVG_RW.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
        self.img.IMG_SavePNG.argtypes = [S, ctypes.c_char_p]
        self.img.IMG_GetError = self.sdl.SDL_GetError
        self.sdl.SDL_GetError.restype = ctypes.c_char_p

    def canvas(self, w, h, bg=None):
        s = self.sdl.SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, ARGB8888)
        if bg:
            r, g, b = int(bg[1:3], 16), int(bg[3:5], 16), int(bg[5:7], 16)
            self.sdl.SDL_FillRect(s, None, self.sdl.SDL_MapRGBA(s.contents.format, r, g, b, 255))
        return s

    def load_svg(self, path, scale=1.0):
        rw = self.sdl.SDL_RWFromFile(path.encode(), b"rb")
        if not rw:
            raise OSError(f"{path}: cannot open")
        s = self.img.IMG_LoadSizedSVG_RW(rw, 0, 0)
        if not s:
            self.sdl.SDL_RWclose(rw)
            raise OSError(f"{path}: {self.sdl.SDL_GetError().decode()}")
        if abs(scale - 1.0) > 1e-6:
            w, h = max(1, int(s.contents.w * scale + 0.5)), max(1, int(s.contents.h * scale + 0.5))
            self.sdl.SDL_FreeSurface(s)
            self.sdl.SDL_RWseek(rw, 0, 0)
            s = self.img.IMG_LoadSizedSVG_RW(rw, w, h)
        self.sdl.SDL_RWclose(rw)
        self.sdl.SDL_SetSurfaceBlendMode(s, 1)
        return s

    def blit_centred(self, dst, src, cx, cy):
        w, h = src.contents.w, src.contents.h
        r = Rect(int(round(cx - w / 2.0)), int(round(cy - h / 2.0)), w, h)
        self.sdl.SDL_UpperBlit(src, None, dst, ctypes.byref(r))

    def blit_scaled(self, dst, src, x, y, w, h):
        self.sdl.SDL_SetSurfaceBlendMode(src, 1)
        r = Rect(x, y, w, h)
        self.sdl.SDL_UpperBlitScaled(src, None, dst, ctypes.byref(r))

    def save(self, surf, path):
        if self.img.IMG_SavePNG(surf, path.encode()) != 0:
            raise OSError(f"{path}: {self.sdl.SDL_GetError().decode()}")

    def free(self, s):
        self.sdl.SDL_FreeSurface(s)


def _load(rel):
    with open(os.path.join(CONTENT, rel + ".json"), encoding="utf-8") as f:
        return json.load(f)


def _sprite_file(rel):
    return os.path.join(CONTENT, rel + ".svg")


def compose_doll(sdl, outfit, makeup=None, bg="#f6f0fb", scale=1.0, closed=False):
    """outfit: {category: ItemWear record}; makeup: {category: ItemMake record} (drawn in the base
    slots, as the bot's doll shows makeup). Draws in the template's layer order."""
    tpl = _load("Data/DollTemplate")
    W, H = 600, 1400
    can = sdl.canvas(W, H, bg)
    makeup = makeup or {}
    covered = set()
    for cat in outfit:
        for b in tpl["hides"].get(cat, []):
            covered.add(b)
    make_slot = {"Lipstick": "base_lip", "EyeShadow": "base_eyeShadow", "Blush": "base_blush",
                 "Eyebrow": "base_eyeBrown", "Lens": "base_lens", "Eyeliner": "base_eyeLiner"}
    by_base = {make_slot[c]: it for c, it in makeup.items()}

    def put(rel, pos):
        if not rel:
            return
        s = sdl.load_svg(_sprite_file(rel))
        sdl.blit_centred(can, s, W / 2 + pos[0] * 100, H / 2 - pos[1] * 100)
        sdl.free(s)

    order = list(tpl["layerOrder"])
    dress = outfit.get("Dress")
    if dress and dress.get("isBelowShoes"):
        order.remove("Dress")
        order.insert(order.index("Shoes"), "Dress")
    for layer in order:
        if layer == "body":
            put(tpl["body"], tpl["bodyPosition"])
        elif layer == "closedEyes":
            if closed:
                put(tpl["closedEyes"], tpl["closedEyesPosition"])
        elif layer.startswith("base_"):
            if layer in by_base:
                put(by_base[layer]["sprite"], by_base[layer]["position"])
            elif layer not in covered:
                put(tpl["base"][layer], tpl["basePositions"][layer])
        elif layer in outfit:
            it = outfit[layer]
            put(it["sprite"], it["position"])
            if layer == "Earring":
                ex = tpl["earCenter"][0]
                put(it["sprite"], [2 * ex - it["position"][0], it["position"][1]])
    if scale != 1.0:
        small = sdl.canvas(int(W * scale), int(H * scale), bg)
        sdl.blit_scaled(small, can, 0, 0, int(W * scale), int(H * scale))
        sdl.free(can)
        return small
    return can


def sheet(sdl, cells, cols, cw, ch, out, bg="#ffffff"):
    rows = (len(cells) + cols - 1) // cols
    can = sdl.canvas(cols * cw, rows * ch, bg)
    for i, c in enumerate(cells):
        x, y = (i % cols) * cw, (i // cols) * ch
        w, h = c.contents.w, c.contents.h
        k = min(cw / w, ch / h)
        sdl.blit_scaled(can, c, x + int((cw - w * k) / 2), y + int((ch - h * k) / 2), int(w * k), int(h * k))
        sdl.free(c)
    sdl.save(can, out)
    sdl.free(can)


def catalogue(topic):
    if topic == "Hair":
        return _load("Catalogues/HairAll")
    if topic == "Wardrobe":
        return _load("Catalogues/Wardrobe")
    return _load(f"Catalogues/Wear_{topic}")


def dolls(out, step=4, pick="best"):
    """One doll per topic dressed from its step's offer (best or first item of each category)."""
    sdl = Sdl()
    hair = {it["ID"]: it for it in catalogue("Hair")["ItemWearDatas"][0]["items"]}
    make = _load("Catalogues/Make")
    make_items = {g["typeItem"]: {it["ID"]: it for it in g["itemMakes"]} for g in make["items"]}
    cells = []
    names = ["Princess", "Wedding", "Casual", "Beach", "Evening", "Music", "Festival"]
    for ti, name in enumerate(names):
        offer = _load(f"Wear/Wear_{ti}_{step}")
        cat = catalogue(name)
        items = {d["typeItem"]: {it["ID"]: it for it in d["items"]} for d in cat["ItemWearDatas"]}
        outfit = {}
        for w in offer["wears"]:
            ids = [int(x) for x in w["ID"].split(",") if x.strip().lstrip("-").isdigit()]
            if not ids:
                continue
            pool = hair if w["typeItem"] == "Hair" else items[w["typeItem"]]
            choice = {"best": ids[-1], "first": ids[0], "mid": ids[len(ids) // 2]}[pick]
            outfit[w["typeItem"]] = pool[choice]
        lvl = _load("Levels/Level10" if step == 4 else f"Levels/Level{1 + 3 * (step - 1)}")
        mk = _load(lvl["makeExample"]) if name != "Festival" else _load("Make/MakeFestival")
        makeup = {}
        for m in mk["makes"]:
            if m["isShowLock"]:
                continue
            ids = [int(x) for x in m["ID"].split(",")]
            choice = {"best": ids[-1], "first": ids[0], "mid": ids[len(ids) // 2]}[pick]
            makeup[m["typeItem"]] = make_items[m["typeItem"]][choice]
        cells.append(compose_doll(sdl, outfit, makeup))
    sheet(sdl, cells, 7, 300, 700, out, "#efe6f6")


def items(topic, out):
    sdl = Sdl()
    cat = catalogue(topic)
    cells = []
    for d in cat["ItemWearDatas"]:
        for it in d["items"]:
            cells.append(compose_doll(sdl, {d["typeItem"]: it}, bg="#f6f0fb"))
    sheet(sdl, cells, 11, 150, 350, out, "#efe6f6")


def one(svg, out, bg="#f6f0fb"):
    sdl = Sdl()
    s = sdl.load_svg(svg)
    can = sdl.canvas(s.contents.w, s.contents.h, bg)
    sdl.blit_centred(can, s, s.contents.w / 2, s.contents.h / 2)
    sdl.save(can, out)


def main(argv):
    if len(argv) >= 3 and argv[1] == "dolls":
        dolls(argv[2], int(argv[3]) if len(argv) > 3 else 4, argv[4] if len(argv) > 4 else "best")
    elif len(argv) >= 4 and argv[1] == "items":
        items(argv[2], argv[3])
    elif len(argv) >= 4 and argv[1] == "svg":
        one(argv[2], argv[3])
    else:
        print(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
