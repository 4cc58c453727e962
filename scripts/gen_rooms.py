#!/usr/bin/env python3
"""Writes the home's room content: the item table, the room settings, the new-game defaults, the room
sprites and the item names of the localisation table. Run from the repository root."""
import json, os, sys
sys.path.insert(0, os.path.dirname(__file__))
from room_names import NAMES

OUT = "assets"
sprites = {}

def S(name, size, layers):
    sprites[name] = {"size": list(size), "layers": layers}

def rect(size, off=(0, 0), fill=None, grad=None, r=0, outline=None, shadow=None, rot=0):
    l = {"shape": "roundedRect", "size": list(size), "offset": list(off), "radius": r}
    if grad: l["gradient"] = list(grad)
    else: l["fill"] = fill or "#FFFFFF"
    if outline: l["outline"] = {"width": outline[0], "color": outline[1]}
    if shadow: l["shadow"] = {"offset": [0, shadow], "blur": shadow * 2, "color": "#00000030"}
    if rot: l["rotation"] = rot
    return l

def ell(size, off=(0, 0), fill=None, grad=None, outline=None, shadow=None):
    l = {"shape": "ellipse", "size": list(size), "offset": list(off)}
    if grad: l["gradient"] = list(grad)
    else: l["fill"] = fill or "#FFFFFF"
    if outline: l["outline"] = {"width": outline[0], "color": outline[1]}
    if shadow: l["shadow"] = {"offset": [0, shadow], "blur": shadow * 2, "color": "#00000030"}
    return l

def poly(size, pts, off=(0, 0), fill="#FFFFFF", outline=None):
    l = {"shape": "polygon", "size": list(size), "offset": list(off), "points": pts, "fill": fill}
    if outline: l["outline"] = {"width": outline[0], "color": outline[1]}
    return l

def glyph(g, size, off=(0, 0), shadow=True, tint=None):
    l = {"glyph": g, "size": list(size), "offset": list(off)}
    if shadow: l["shadow"] = {"offset": [0, 6], "blur": 10, "color": "#00000038"}
    if tint: l["tint"] = tint
    return l

# ---------- painted backdrops ----------
# Wall and floor boxes (px; 100 px per world unit). The floor runs far below the floor line: the room
# views look down on it, so the floor line stands above the bars.
W, WH, FH = 700, 900, 620

def window(night, off=(0, -150), size=(250, 290), curtain="#FF9EBB", curtainDark="#E0708F"):
    w, h = size
    sky = ["#27335E", "#4B5A8F"] if night else ["#9EDBFF", "#DDF3FF"]
    ls = [rect((w + 28, h + 28), off, fill="#FFF8EE", r=26, outline=(5, "#C9A27E"), shadow=4),
          rect((w, h), off, grad=sky, r=18)]
    if night:
        ls += [glyph("🌙", (74, 74), (off[0] + 60, off[1] - 70), shadow=False),
               glyph("✨", (40, 40), (off[0] - 70, off[1] - 90), shadow=False),
               glyph("⭐", (30, 30), (off[0] - 40, off[1] + 40), shadow=False),
               glyph("✨", (30, 30), (off[0] + 70, off[1] + 80), shadow=False)]
    else:
        ls += [ell((110, 44), (off[0] - 40, off[1] - 60), fill="#FFFFFFE6"),
               ell((70, 36), (off[0] + 20, off[1] - 74), fill="#FFFFFFE6"),
               ell((90, 34), (off[0] + 60, off[1] + 50), fill="#FFFFFFCC"),
               glyph("☀️", (60, 60), (off[0] + 70, off[1] - 90), shadow=False)]
    ls += [rect((10, h), off, fill="#FFF8EE"), rect((w, 10), off, fill="#FFF8EE"),
           rect((w + 60, 22), (off[0], off[1] + h // 2 + 18), fill="#F3DCC2", r=10, outline=(3, "#C9A27E"), shadow=3),
           rect((64, h + 40), (off[0] - w // 2 - 20, off[1] + 10), grad=[curtain, curtainDark], r=30, shadow=3),
           rect((64, h + 40), (off[0] + w // 2 + 20, off[1] + 10), grad=[curtain, curtainDark], r=30, shadow=3),
           rect((w + 120, 16), (off[0], off[1] - h // 2 - 34), fill="#B98B64", r=8)]
    return ls

def wall_layers(c1, c2, pattern, accent, night, curtain=("#FF9EBB", "#E0708F"), box=(W, WH), yoff=0):
    w, h = box
    ls = [rect((w, h), (0, yoff), grad=[c1, c2])]
    if pattern == "stripe":
        for i in range(-w // 2 + 30, w // 2, 70):
            ls.append(rect((30, h), (i, yoff), fill=accent))
    elif pattern == "dots":
        for row, y in enumerate(range(-h // 2 + 50, h // 2 - 60, 90)):
            for x in range(-w // 2 + 40 + (row % 2) * 45, w // 2, 90):
                ls.append(ell((26, 26), (x, y + yoff), fill=accent))
    elif pattern == "cloud":
        for (x, y) in [(-230, -330), (200, -260), (-180, 120), (230, 200), (20, 320)]:
            ls += [ell((120, 46), (x, y + yoff), fill=accent), ell((70, 50), (x + 18, y - 18 + yoff), fill=accent)]
    elif pattern == "flower":
        for row, y in enumerate(range(-h // 2 + 60, h // 2 - 60, 120)):
            for x in range(-w // 2 + 50 + (row % 2) * 60, w // 2, 120):
                ls.append(glyph("🌸", (34, 34), (x, y + yoff), shadow=False))
    elif pattern == "tile":
        for y in range(-h // 2 + 20, h // 2, 56):
            ls.append(rect((w, 4), (0, y + yoff), fill=accent))
        for row, y in enumerate(range(-h // 2 + 48, h // 2, 56)):
            for x in range(-w // 2 + (row % 2) * 28, w // 2, 56):
                ls.append(rect((4, 52), (x, y + yoff), fill=accent))
    elif pattern == "stars":
        for (x, y) in [(-260, -360), (240, -300), (-120, 60), (270, 110), (-280, 260), (90, 300)]:
            ls.append(glyph("⭐", (30, 30), (x, y + yoff), shadow=False, tint="#FFFFFFAA"))
    ls += window(night, (0, -150 + yoff), curtain=curtain[0], curtainDark=curtain[1])
    ls.append(rect((w, 40), (0, h // 2 - 20 + yoff), grad=["#FFFFFF", "#EAD7C3"]))  # skirting
    ls.append(rect((w, 6), (0, h // 2 - 40 + yoff), fill="#D9B48F"))
    return ls

def floor_layers(kind, box=(W, FH), yoff=0):
    w, h = box
    ls = []
    if kind == "oak":
        ls.append(rect((w, h), (0, yoff), grad=["#D9A56E", "#B77F4B"]))
        y, step = -h // 2, 26
        while y < h // 2:
            ls.append(rect((w, 4), (0, y + yoff), fill="#9C6A3C"))
            for x in range(-w // 2 + (y * 7) % 130, w // 2, 210):
                ls.append(rect((4, step), (x, y + step // 2 + yoff), fill="#9C6A3C"))
            y += step; step += 8
    elif kind == "checker":
        ls.append(rect((w, h), (0, yoff), fill="#FFF4E6"))
        y, step, row = -h // 2, 40, 0
        while y < h // 2:
            cw = step * 1.6
            x = -w // 2 + (cw if row % 2 else 0)
            while x < w // 2:
                ls.append(rect((int(cw), step), (int(x + cw / 2), int(y + step / 2) + yoff), fill="#FFB3C6"))
                x += cw * 2
            y += step; step += 12; row += 1
    elif kind == "rug":
        ls.append(rect((w, h), (0, yoff), grad=["#E9C39A", "#CF9F72"]))
        for y in range(-h // 2, h // 2, 40):
            ls.append(rect((w, 3), (0, y + yoff), fill="#B98B64"))
        # The rug lies just in front of the floor line.
        ry = 190 - h // 2 + yoff
        ls += [ell((560, 200), (0, ry), fill="#FF9EBB", outline=(10, "#FFC7D8"), shadow=4),
               ell((400, 120), (0, ry), fill="#FFC7D8"),
               glyph("🌹", (60, 60), (0, ry), shadow=False)]
    elif kind == "mint":
        ls.append(rect((w, h), (0, yoff), fill="#BDEEE4"))
        y, step = -h // 2, 44
        while y < h // 2:
            ls.append(rect((w, 4), (0, y + yoff), fill="#8FD3C5"))
            for x in range(-w // 2, w // 2, int(step * 1.5)):
                ls.append(rect((4, step), (x, y + step // 2 + yoff), fill="#8FD3C5"))
            y += step; step += 12
    elif kind == "carpet":
        ls.append(rect((w, h), (0, yoff), grad=["#C7B8F2", "#A796DE"]))
        for y in range(-h // 2 + 20, h // 2, 36):
            for x in range(-w // 2 + 20, w // 2, 60):
                ls.append(ell((10, 10), (x + (y % 72) // 2, y + yoff), fill="#B6A5EA"))
    elif kind == "wood_dark":
        ls.append(rect((w, h), (0, yoff), grad=["#B27A4C", "#8C5A33"]))
        y, step = -h // 2, 30
        while y < h // 2:
            ls.append(rect((w, 4), (0, y + yoff), fill="#6E4423"))
            y += step; step += 9
    elif kind == "sand":
        ls.append(rect((w, h), (0, yoff), grad=["#FFE3B3", "#F4C98A"]))
        for (x, y) in [(-250, -60), (180, 40), (-60, 100), (280, -90)]:
            ls.append(glyph("🐚", (44, 44), (x, y + yoff), shadow=False))
    ls.append(rect((w, 26), (0, -h // 2 + 13 + yoff), grad=["#00000026", "#00000000"]))  # contact shadow
    return ls

WALLS = {
    "wall_cream": ("#FFF1DC", "#FBE2C2", "stripe", "#FFFFFF66", [("cream", "#FFF1DC", "#FBE2C2"), ("butter", "#FFF5C2", "#FBE79A"), ("blush", "#FFE6EC", "#FBCFDB")]),
    "wall_mint_stripe": ("#D8F5EC", "#BDEBDD", "stripe", "#FFFFFF80", [("mint", "#D8F5EC", "#BDEBDD"), ("sky", "#DDEEFF", "#C4DDF8")]),
    "wall_peach_dots": ("#FFE2D1", "#FFCFB5", "dots", "#FFFFFF99", None),
    "wall_sky_cloud": ("#CFE9FF", "#B5DAFA", "cloud", "#FFFFFFB0", None),
    "wall_lavender_flower": ("#EDE3FF", "#DCCCF8", "flower", None, None),
}
for name, (c1, c2, pat, acc, variants) in WALLS.items():
    for v in (variants or [(None, c1, c2)]):
        suffix = "" if v[0] is None or v == variants[0] else "_" + v[0]
        for night in (False, True):
            S(f"{name}{suffix}{'_night' if night else ''}", (W, WH), wall_layers(v[1], v[2], pat, acc, night))
    if variants:
        for v in variants:
            S(f"swatch_{name}_{v[0]}", (96, 96), [ell((84, 84), fill=v[1], outline=(6, "#FFFFFF"), shadow=3)])
FLOORS = {"floor_oak": "oak", "floor_checker": "checker", "floor_rose_rug": "rug", "floor_mint_tile": "mint"}
for name, kind in FLOORS.items():
    S(name, (W, FH), floor_layers(kind))

# Whole backdrops of the other rooms: wall and floor in one picture.
BACKDROPS = {
    "kitchen_cottage": ("#FFF3D6", "#FBE3B0", "tile", "#F2D49A", "wood_dark", ("#9BE6DB", "#5ED1C1")),
    "kitchen_lemon_tile": ("#FFFBE0", "#FFF0A8", "tile", "#F5DF7A", "checker", ("#FFB74D", "#E08E1F")),
    "bedroom_starry": ("#C9D4FF", "#AFC0F5", "stars", None, "carpet", ("#7E9CFF", "#5270D9")),
    "bedroom_cozy": ("#FFE8DC", "#FCD6C2", "dots", "#FFFFFF80", "oak", ("#FF9EBB", "#E0708F")),
    "bathroom_tile": ("#DDF6F3", "#C3ECE6", "tile", "#A8DDD5", "mint", ("#FFFFFF", "#DDEEEE")),
    "bathroom_sea": ("#D6EEFF", "#BCE0FA", "cloud", "#FFFFFFB0", "sand", ("#FFC83D", "#E0A91F")),
}
for name, (c1, c2, pat, acc, fkind, cur) in BACKDROPS.items():
    for night in (False, True):
        S(f"{name}{'_night' if night else ''}", (W, WH), wall_layers(c1, c2, pat, acc, night, cur))
    S(f"{name}_floor", (W, FH), floor_layers(fkind))

# ---------- furniture ----------
S("sofa", (520, 300), [
    rect((500, 170), (0, -40), grad=["#FFB3C6", "#FF9EBB"], r=60, outline=(6, "#E0708F"), shadow=6),
    rect((440, 110), (0, 50), grad=["#FFC7D8", "#FFB3C6"], r=40, outline=(6, "#E0708F")),
    rect((90, 190), (-215, 20), grad=["#FFB3C6", "#FF9EBB"], r=45, outline=(6, "#E0708F")),
    rect((90, 190), (215, 20), grad=["#FFB3C6", "#FF9EBB"], r=45, outline=(6, "#E0708F")),
    rect((24, 36), (-180, 128), fill="#9C6A3C", r=8), rect((24, 36), (180, 128), fill="#9C6A3C", r=8)])
for col, (a, b, o) in {"pink": ("#FFE0EA", "#FFC7D8", "#E0708F"), "mint": ("#D9F7EF", "#9BE6DB", "#2FA595"),
                       "lemon": ("#FFF6C9", "#FFE27A", "#E0A91F")}.items():
    S(f"cushion_round_{col}", (160, 140), [ell((150, 124), grad=[a, b], outline=(5, o), shadow=4),
                                           ell((60, 22), (-20, -34), fill="#FFFFFF80")])
    S(f"swatch_cushion_{col}", (96, 96), [ell((84, 84), fill=b, outline=(6, "#FFFFFF"), shadow=3)])
S("cushion_heart", (160, 150), [glyph("💗", (150, 150))])
S("cushion_star", (170, 150), [rect((150, 120), grad=["#B3C4FF", "#7E9CFF"], r=40, outline=(5, "#5270D9"), shadow=4),
                               glyph("⭐", (80, 80), shadow=False)])
S("cushion_cloud", (180, 130), [glyph("☁️", (170, 170))])
S("props_plant", (220, 260), [glyph("🪴", (230, 230))])
S("props_teddy", (200, 200), [glyph("🧸", (190, 190))])
S("props_guitar", (200, 260), [glyph("🎸", (240, 240))])
S("side_table", (200, 160), [rect((190, 30), (0, -60), grad=["#D9A56E", "#B77F4B"], r=12, outline=(4, "#8C5A33"), shadow=4),
                             rect((120, 110), (0, 15), grad=["#C99463", "#A87446"], r=10, outline=(4, "#8C5A33"))])
S("props_clock", (200, 280), [rect((190, 30), (0, 50), grad=["#D9A56E", "#B77F4B"], r=12, outline=(4, "#8C5A33"), shadow=4),
                              rect((120, 100), (0, 115), grad=["#C99463", "#A87446"], r=10, outline=(4, "#8C5A33")),
                              glyph("🕰️", (140, 140), (0, -40))])
S("props_books", (240, 260), [rect((230, 240), grad=["#C99463", "#A87446"], r=14, outline=(5, "#8C5A33"), shadow=5),
                              rect((200, 8), (0, -10), fill="#8C5A33"), glyph("📚", (90, 90), (-40, -55), shadow=False),
                              glyph("📕", (70, 70), (40, -55), shadow=False), glyph("🧸", (80, 80), (-45, 60), shadow=False),
                              glyph("🪀", (60, 60), (45, 65), shadow=False)])
def fridge(body, dark, double=False, retro=False):
    ls = [rect((220, 420), grad=body, r=46 if retro else 24, outline=(6, dark), shadow=6)]
    if double:
        ls += [rect((6, 400), fill=dark), rect((12, 90), (-22, -30), fill=dark, r=6), rect((12, 90), (22, -30), fill=dark, r=6)]
    else:
        ls += [rect((210, 6), (0, -60), fill=dark), rect((14, 60), (-80, -120), fill=dark, r=7), rect((14, 90), (-80, 10), fill=dark, r=7)]
    ls += [glyph("🍓", (44, 44), (50, -140), shadow=False), glyph("⭐", (36, 36), (60, 60), shadow=False),
           rect((26, 20), (-70, 214), fill="#8C8C8C", r=6), rect((26, 20), (70, 214), fill="#8C8C8C", r=6)]
    return ls
S("fridge_white", (240, 450), fridge(["#FFFFFF", "#E8EEF2"], "#B9C6CF"))
S("fridge_retro", (240, 450), fridge(["#C9F2E8", "#9BE6DB"], "#2FA595", retro=True))
S("fridge_double", (240, 450), fridge(["#F2F4FF", "#D3DBFF"], "#7E9CFF", double=True))
def sink(top, body, dark):
    return [rect((300, 210), (0, 30), grad=body, r=16, outline=(5, dark), shadow=6),
            rect((320, 34), (0, -80), grad=top, r=12, outline=(4, dark)),
            ell((160, 24), (0, -82), fill="#B9C6CF"), rect((6, 120), (-75, 40), fill=dark), rect((6, 120), (75, 40), fill=dark),
            ell((14, 14), (-40, 40), fill=dark), ell((14, 14), (40, 40), fill=dark),
            rect((16, 70), (0, -130), fill="#B9C6CF", r=8), rect((70, 16), (-27, -160), fill="#B9C6CF", r=8),
            ell((20, 20), (20, -170), fill="#8FA3B0")]
S("sink_classic", (330, 290), sink(["#FFFFFF", "#E8EEF2"], ["#FFFFFF", "#EEF2F5"], "#B9C6CF"))
S("sink_wood", (330, 290), sink(["#F3DCC2", "#E9C39A"], ["#D9A56E", "#B77F4B"], "#8C5A33"))
S("sink_marble", (330, 290), sink(["#FFFFFF", "#F1ECF7"], ["#E9E3F4", "#D3C8EA"], "#9C8BC9"))
def table(top, leg, dark, deco):
    return [ell((300, 80), (0, -50), grad=top, outline=(5, dark), shadow=6), rect((24, 130), (-100, 30), fill=leg, r=8),
            rect((24, 130), (100, 30), fill=leg, r=8), rect((24, 110), (0, 40), fill=leg, r=8)] + \
           [glyph(g, (70, 70), (x, -80), shadow=False) for g, x in deco]
# A vase and a teacup, not foods: the table stands just under the food row and must not read as part of it.
S("table_round", (320, 220), table(["#E9C39A", "#D9A56E"], "#B77F4B", "#8C5A33", [("🌷", -60), ("☕", 50)]))
S("table_picnic", (320, 220), [rect((300, 60), (0, -50), grad=["#FF8F92", "#FF5A5F"], r=12, outline=(5, "#D63A40"), shadow=6),
                               rect((300, 20), (0, -50), fill="#FFFFFF80")] +
      [rect((24, 130), (x, 30), fill="#B77F4B", r=8) for x in (-110, 110)] +
      [glyph("🥪", (70, 70), (-50, -90), shadow=False), glyph("🧃", (60, 60), (60, -92), shadow=False)])
S("table_cafe", (320, 220), [ell((220, 60), (0, -60), grad=["#FFFFFF", "#E8EEF2"], outline=(5, "#B9C6CF"), shadow=6),
                             rect((16, 140), (0, 20), fill="#5A4636", r=6), ell((140, 24), (0, 92), fill="#5A4636"),
                             glyph("☕", (70, 70), (-30, -92), shadow=False), glyph("🍰", (64, 64), (40, -90), shadow=False)])
# A bed without its blanket: the blanket is a part of its own in front, so the sleeping pet lies under it.
def bed(head, headDark, extra=()):
    return [rect((460, 200), (0, -70), grad=head, r=70, outline=(6, headDark), shadow=6),
            rect((480, 150), (0, 60), grad=["#FFFFFF", "#EEE6F2"], r=36, outline=(5, "#D8CCE4")),
            ell((130, 70), (-140, -10), fill="#FFFFFF", outline=(4, "#D8CCE4")),
            rect((30, 50), (-210, 150), fill=headDark, r=8), rect((30, 50), (210, 150), fill=headDark, r=8)] + list(extra)
def blanket(name, grad, line):
    S(name, (380, 140), [rect((380, 140), grad=grad, r=40, outline=(5, line))])
for col, (a, b, o) in {"pink": ("#FFC7D8", "#FF9EBB", "#E0708F"), "blue": ("#B3C4FF", "#7E9CFF", "#5270D9"),
                       "mint": ("#BDEEE4", "#5ED1C1", "#2FA595")}.items():
    S(f"bed_blanket_{col}", (380, 140), [rect((380, 140), grad=[a, b], r=40, outline=(5, o)),
                                         ell((40, 40), (-100, 0), fill="#FFFFFF66"), ell((40, 40), (0, 20), fill="#FFFFFF66"),
                                         ell((40, 40), (100, 0), fill="#FFFFFF66")])
    S(f"swatch_bed_{col}", (96, 96), [ell((84, 84), fill=b, outline=(6, "#FFFFFF"), shadow=3)])
S("bed_classic", (500, 330), bed(["#D9A56E", "#B77F4B"], "#8C5A33"))
S("bed_canopy", (500, 420), [rect((20, 400), (-230, -10), fill="#FFFFFF", r=8, outline=(3, "#D8CCE4")),
                             rect((20, 400), (230, -10), fill="#FFFFFF", r=8, outline=(3, "#D8CCE4")),
                             rect((500, 50), (-0, -195), grad=["#FFE6F0", "#FFC7D8"], r=20, outline=(4, "#E0708F"))] +
  [l | {"offset": [l["offset"][0], l["offset"][1] + 45]} for l in bed(["#FFE6F0", "#FFC7D8"], "#E0708F")])
blanket("bed_canopy_blanket", ["#FFE6F0", "#FFC7D8"], "#E0708F")
S("bed_star", (500, 330), bed(["#5270D9", "#3B55B5"], "#2A3F8F",
                              [glyph("⭐", (50, 50), (-120, -90), False), glyph("🌙", (60, 60), (120, -90), False)]))
S("bed_bunny", (500, 360), bed(["#FFFFFF", "#F2E6EE"], "#E0B8CC", [glyph("🐰", (110, 110), (0, -110), False)]))
blanket("bed_bunny_blanket", ["#FFE0EA", "#FFC7D8"], "#E0708F")
S("nightstand", (200, 190), [rect((180, 160), grad=["#D9A56E", "#B77F4B"], r=16, outline=(5, "#8C5A33"), shadow=5),
                             rect((150, 6), (0, -10), fill="#8C5A33"), ell((16, 16), (0, -45), fill="#8C5A33"),
                             ell((16, 16), (0, 35), fill="#8C5A33"), glyph("📖", (60, 60), (-40, -100), shadow=False)])
S("lamp_floor", (200, 460), [poly((190, 140), [[0.2, 0], [0.8, 0], [1, 1], [0, 1]], (0, -150), fill="#FFE7A8", outline=(5, "#E0A91F")),
                             rect((14, 260), (0, 70), fill="#8C5A33", r=6), ell((120, 30), (0, 210), fill="#8C5A33", shadow=3)])
S("lamp_mushroom", (220, 260), [glyph("🍄", (220, 220), (0, -10))])
S("lamp_lantern", (200, 300), [glyph("🏮", (200, 200), (0, -30))])
S("lamp_moon", (220, 360), [glyph("🌙", (170, 170), (0, -70)), rect((14, 150), (0, 90), fill="#5A4636", r=6),
                            ell((110, 28), (0, 165), fill="#5A4636", shadow=3)])
# A soft warm halo with a bright core that the lamp's shade covers. Each ring is the blurred shadow of a
# small clear disc, so alpha falls off smoothly to nothing at the edge, with no steps to band.
def halo(size, blur, color):
    return {"shape": "ellipse", "size": [size, size], "offset": [0, 0], "fill": "#FFFFFF00",
            "shadow": {"offset": [0, 0], "blur": blur, "color": color}}
S("lamp_glow", (256, 256), [halo(256, 90, "#FFC46E8C"), halo(230, 75, "#FFD594B3"),
                            halo(150, 40, "#FFF1C8CC")])
S("bathtub_clawfoot", (440, 300), [rect((420, 170), (0, -10), grad=["#FFFFFF", "#E3F4F8"], r=80, outline=(6, "#9BD0DD"), shadow=6),
                                   ell((380, 40), (0, -80), fill="#BDEAF5"), ell((60, 50), (-40, -110), fill="#FFFFFFE6"),
                                   ell((50, 40), (30, -115), fill="#FFFFFFE6"),
                                   ell((40, 56), (-150, 100), fill="#FFC83D", outline=(3, "#E0A91F")),
                                   ell((40, 56), (150, 100), fill="#FFC83D", outline=(3, "#E0A91F"))])
S("bathtub_wood", (420, 300), [rect((400, 200), (0, 10), grad=["#D9A56E", "#B77F4B"], r=40, outline=(6, "#8C5A33"), shadow=6)] +
  [rect((6, 190), (x, 10), fill="#8C5A33") for x in (-120, -40, 40, 120)] +
  [rect((410, 16), (0, -40), fill="#8C5A33", r=6), ell((360, 34), (0, -88), fill="#BDEAF5"),
   glyph("🫧", (60, 60), (90, -120), shadow=False)])
# Close-up things: drawn larger than an emoji's strike, so they are shapes, sharp at any size.
def group(layers, size, off=(0, 0), rot=0):
    l = {"size": list(size), "offset": list(off), "layers": layers}
    if rot: l["rotation"] = rot
    return l

def sparkle(size, off, fill, line):
    # A four-pointed star.
    pts = [[0.5, 0], [0.62, 0.38], [1, 0.5], [0.62, 0.62], [0.5, 1], [0.38, 0.62], [0, 0.5], [0.38, 0.38]]
    return poly(size, pts, off, fill=fill, outline=(3, line))

def flower(off, petal, line, heart="#FFE7A8"):
    x, y = off
    return [ell((26, 26), (x + dx, y + dy), fill=petal, outline=(3, line))
            for dx, dy in ((0, -14), (13, -4), (8, 12), (-8, 12), (-13, -4))] + [ell((16, 16), (x, y + 1), fill=heart, outline=(2, line))]

# A tub with a rolled rim, a bright highlight, the water's surface in the rim, a tap and two claw feet.
S("bathtub_classic", (420, 320), [
    ell((56, 60), (-140, 122), grad=["#F4FAFC", "#C9DEE8"], outline=(5, "#8FB7C9"), shadow=3),
    ell((56, 60), (140, 122), grad=["#F4FAFC", "#C9DEE8"], outline=(5, "#8FB7C9"), shadow=3),
    rect((16, 70), (168, -105), grad=["#F4FAFC", "#B9CED9"], r=8, outline=(4, "#8FB7C9")),
    rect((54, 18), (150, -140), grad=["#F4FAFC", "#B9CED9"], r=9, outline=(4, "#8FB7C9")),
    ell((26, 18), (168, -148), fill="#FF9EBB", outline=(3, "#E0708F")),
    rect((390, 190), (0, 14), grad=["#FFFFFF", "#DCEFF6"], r=86, outline=(6, "#8FC3D3"), shadow=6),
    rect((410, 44), (0, -72), grad=["#FFFFFF", "#EAF6FA"], r=22, outline=(6, "#8FC3D3")),
    ell((360, 22), (0, -74), grad=["#9FDDF0", "#C8EEFF"]),
    rect((240, 16), (-30, -20), fill="#FFFFFFCC", r=8),
    rect((60, 14), (130, -20), fill="#FFFFFF99", r=7),
    rect((300, 14), (0, 78), fill="#B9DCE8", r=7)])

def toilet(light, dark, line, extra=()):
    body = dict(grad=[light, dark], outline=(5, line))
    bowl = poly((196, 130), [[0, 0], [1, 0], [0.8, 0.55], [0.72, 1], [0.28, 1], [0.2, 0.55]], (0, 66), outline=(5, line))
    del bowl["fill"]
    return [bowl | {"gradient": [light, dark]},
            rect((140, 24), (0, 134), r=12, **body),
            rect((176, 100), (0, -88), r=22, shadow=4, **body),
            rect((196, 22), (0, -138), r=11, **body),
            rect((40, 12), (-52, -104), fill=line, r=6),
            ell((36, 60), (-50, -84), fill="#FFFFFF8C"),
            ell((236, 92), (0, -8), shadow=4, **body),
            ell((170, 54), (0, -10), grad=["#7FCFE0", "#C8EEFF"], outline=(4, line)),
            ell((50, 14), (-30, -20), fill="#FFFFFFB3"),
            ell((40, 70), (-50, 76), fill="#FFFFFF73")] + list(extra)

S("toilet_white", (260, 300), toilet("#FFFFFF", "#DDEBF2", "#8FB7C9"))
S("toilet_pastel", (260, 300), toilet("#FFF0F5", "#FFC7D8", "#E0708F", flower((44, -92), "#FFFFFF", "#E0708F")))
S("toilet_golden", (260, 300), toilet("#FFF1B8", "#FFC83D", "#C98A12",
                                      [sparkle((44, 44), (80, -112), "#FFFFFF", "#E0A91F"),
                                       sparkle((28, 28), (-92, 40), "#FFF7D6", "#E0A91F")]))

# A wall shower: a pipe, an elbow and a head whose spray falls down to the left.
S("shower", (160, 200), [
    rect((18, 130), (44, -20), grad=["#F4FAFC", "#B9CED9"], r=9, outline=(4, "#7F9CAD")),
    ell((40, 40), (44, 64), grad=["#FFC7D8", "#FF9EBB"], outline=(4, "#E0708F")),
    rect((70, 18), (16, -80), grad=["#F4FAFC", "#B9CED9"], r=9, outline=(4, "#7F9CAD")),
    group([rect((84, 36), (0, 0), grad=["#FFFFFF", "#C9DCE6"], r=18, outline=(4, "#7F9CAD")),
           ell((70, 14), (0, 16), fill="#9FB8C6"),
           ell((40, 8), (-8, -8), fill="#FFFFFFCC")], (120, 80), (-26, -64), rot=-20)] +
  [ell((10, 16), (x, y), grad=["#C8EEFF", "#7FD4FF"], outline=(2, "#3FA7E0")) for x, y in ((-60, -18), (-36, -4), (-12, -14), (-48, 26), (-20, 22))])

# A pink bar with a soft shine and three bubbles on top.
def soap_layers():
    return [rect((82, 54), (0, 16), grad=["#FFE0EA", "#FF9EBB"], r=20, outline=(4, "#E0708F"), shadow=3),
            rect((46, 10), (-8, 4), fill="#FFFFFFB3", r=5),
            ell((28, 28), (-20, -22), grad=["#FFFFFF", "#E3F6FF"], outline=(3, "#9FD3EE")),
            ell((20, 20), (6, -32), grad=["#FFFFFF", "#E3F6FF"], outline=(3, "#9FD3EE")),
            ell((14, 14), (24, -18), grad=["#FFFFFF", "#E3F6FF"], outline=(2, "#9FD3EE")),
            ell((8, 6), (-24, -27), fill="#FFFFFF")]
S("soap", (100, 100), soap_layers())
S("towel_rail", (220, 200), [rect((200, 14), (0, -80), fill="#B9C6CF", r=7),
                             rect((150, 160), (0, 0), grad=["#FFC7D8", "#FF9EBB"], r=20, outline=(4, "#E0708F"), shadow=4),
                             rect((150, 14), (0, 50), fill="#FFFFFF99")])
S("mirror", (200, 240), [ell((180, 220), grad=["#E6F7FF", "#BDE3F5"], outline=(10, "#FFC83D"), shadow=4),
                         ell((40, 90), (-35, -30), fill="#FFFFFF80")])
S("fruit_bowl", (160, 110), [glyph("🍎", (60, 60), (-30, -10), False), glyph("🍌", (60, 60), (25, -16), False),
                             ell((150, 50), (0, 25), grad=["#9BE6DB", "#5ED1C1"], outline=(4, "#2FA595"))])
S("frame_pet", (170, 150), [rect((160, 140), fill="#FFF8EE", r=14, outline=(8, "#C9A27E"), shadow=4),
                            glyph("🐣", (80, 80), shadow=False)])
S("wall_shelf_kitchen", (300, 120), [rect((290, 18), (0, 40), fill="#B77F4B", r=8, shadow=3),
                                     glyph("🫖", (70, 70), (-90, 0), False), glyph("🍯", (60, 60), (0, 4), False),
                                     glyph("🧂", (54, 54), (80, 6), False)])
# colour swatches of the wall-less items
sprites_json = {"folder": "Textures/Rooms", "sprites": sprites}

# ---------- items ----------
items = {}
def part(sprite, at=(0, 0, 0), scale=1.0, order=0, texture=None):
    p = {"sprite": sprite, "at": list(at)}
    if scale != 1.0: p["scale"] = scale
    if order: p["order"] = order
    if texture: p["texture"] = texture
    return p
def item(name, category, price, lv, parts, money="Coin", variants=None, **model):
    m = {"parts": parts}; m.update(model)
    e = {"category": category, "moneyType": money, "price": price, "needLv": lv, "model": m}
    if variants: e["variants"] = variants
    items[name] = e

# Living room: the wall stands at z 0.3, the floor at z 0.2, furniture in front.
WALL_AT, FLOOR_AT = (0, 1.5, 0.3), (0, -6.1, 0.2)
prices = {"wall_cream": (0, 1), "wall_mint_stripe": (600, 2), "wall_peach_dots": (900, 3), "wall_sky_cloud": (30, 5, "Gem"),
          "wall_lavender_flower": (1500, 7)}
for name, (c1, c2, pat, acc, variants) in WALLS.items():
    p = prices[name]
    vs = None
    if variants:
        vs = []
        for v in variants:
            suffix = "" if v == variants[0] else "_" + v[0]
            vs.append({"icon": f"swatch_{name}_{v[0]}", "textures": {"Wall": {"day": f"{name}{suffix}", "night": f"{name}{suffix}_night"}}})
    else:
        vs = [{"icon": "", "textures": {"Wall": {"day": name, "night": name + "_night"}}}]
    item(name, "Wall", p[0], p[1], [part(name, texture="Wall")], money=p[2] if len(p) > 2 else "Coin", variants=vs,
         position=list(WALL_AT))
for name, (price, lv) in {"floor_oak": (0, 1), "floor_checker": (500, 2), "floor_rose_rug": (1200, 4), "floor_mint_tile": (800, 3)}.items():
    item(name, "Floor", price, lv, [part(name)], position=list(FLOOR_AT))
CUSHION_AT = [0.55, -2.05, -0.45]
item("cushion_round", "Cushion", 0, 1, [part("cushion_round_pink", texture="Cushion")], position=CUSHION_AT,
     variants=[{"icon": f"swatch_cushion_{c}", "textures": {"Cushion": {"day": f"cushion_round_{c}"}}} for c in ("pink", "mint", "lemon")])
item("cushion_heart", "Cushion", 400, 2, [part("cushion_heart")], position=CUSHION_AT)
item("cushion_star", "Cushion", 700, 3, [part("cushion_star")], position=CUSHION_AT)
item("cushion_cloud", "Cushion", 20, 4, [part("cushion_cloud")], money="Gem", position=CUSHION_AT)
PROPS_AT = [-2.25, -2.35, -0.5]
item("props_plant", "Props", 0, 1, [part("props_plant")], position=PROPS_AT)
item("props_teddy", "Props", 600, 2, [part("side_table", (0, -0.45, 0)), part("props_teddy", (0, 0.55, -0.01))], position=PROPS_AT)
item("props_guitar", "Props", 1100, 4, [part("props_guitar")], position=PROPS_AT)
item("props_clock", "Props", 900, 3, [part("props_clock", (0, -0.2, 0))], position=PROPS_AT)
item("props_books", "Props", 40, 6, [part("props_books", (0, 0.1, 0))], money="Gem", position=PROPS_AT)

BACK_AT = [0, 0, 0]
def backdrop(name, category, price, lv, money="Coin"):
    item(name, category, price, lv, [part(name, WALL_AT, texture="Wall"), part(name + "_floor", FLOOR_AT)], money=money,
         position=BACK_AT,
         variants=[{"icon": "", "textures": {"Wall": {"day": name, "night": name + "_night"}}}])
backdrop("kitchen_cottage", "WallNFloor", 0, 1)
backdrop("kitchen_lemon_tile", "WallNFloor", 1000, 3)
FRIDGE_AT = [-2.1, -2.35, -0.3]
item("fridge_white", "Refrigerator", 0, 1, [part("fridge_white")], position=FRIDGE_AT)
item("fridge_retro", "Refrigerator", 1200, 3, [part("fridge_retro")], position=FRIDGE_AT)
item("fridge_double", "Refrigerator", 50, 6, [part("fridge_double")], money="Gem", position=FRIDGE_AT)
SINK_AT = [0.95, -2.95, -0.3]
item("sink_classic", "Sink", 0, 1, [part("sink_classic")], position=SINK_AT)
item("sink_wood", "Sink", 800, 2, [part("sink_wood")], position=SINK_AT)
item("sink_marble", "Sink", 1600, 5, [part("sink_marble")], position=SINK_AT)
TABLE_AT = [0.3, -3.9, -1.0]
item("table_round", "DiningTable", 0, 1, [part("table_round")], position=TABLE_AT)
item("table_picnic", "DiningTable", 700, 2, [part("table_picnic")], position=TABLE_AT)
item("table_cafe", "DiningTable", 1300, 4, [part("table_cafe")], position=TABLE_AT)

backdrop("bedroom_starry", "WallNFloor", 0, 1)
backdrop("bedroom_cozy", "WallNFloor", 900, 3)
BED_AT = [0.75, -3.2, -0.4]
# The blanket lies well in front of the bed, so the sleeping pet fits between them.
bed_variants = [{"icon": f"swatch_bed_{c}", "textures": {"Cushion": {"day": f"bed_blanket_{c}"}}} for c in ("pink", "blue", "mint")]
# Every bed's blanket lies where the classic bed has it, so the pet in any bed is tucked in alike.
def blanket_part(sprite, texture=None):
    return part(sprite, (0.5, -0.7, -0.3), texture=texture)
item("bed_classic", "Bed", 0, 1, [part("bed_classic"), blanket_part("bed_blanket_pink", texture="Cushion")],
     position=BED_AT, variants=bed_variants)
item("bed_canopy", "Bed", 1800, 5, [part("bed_canopy", (0, 0.4, 0)), blanket_part("bed_canopy_blanket")],
     position=BED_AT)
item("bed_star", "Bed", 1400, 4, [part("bed_star"), blanket_part("bed_blanket_blue")],
     position=BED_AT, variants=bed_variants[1:2])
item("bed_bunny", "Bed", 60, 8, [part("bed_bunny", (0, 0.15, 0)), blanket_part("bed_bunny_blanket")],
     money="Gem", position=BED_AT)
LAMP_AT = [-2.05, -2.55, -0.5]
def lamp(name, price, lv, at, light, money="Coin"):
    # The lamp is tapped to put the pet to bed: its touch box covers the whole lamp, shade and all
    # (a tap on the shade missed a box cut at its middle once the lamp's hint pulse moved it a little).
    item(name, "Lamp", price, lv, [part(name, at)], money=money, position=LAMP_AT, tag="Lamp", points={"lightPoint": light},
         touch="Lamp", touchSize=[1.8, 5.4, 0.5])
lamp("lamp_floor", 0, 1, (0, 0.3, 0), [0, 1.8, -0.1])
lamp("lamp_mushroom", 800, 2, (0, -0.7, 0), [0, -0.4, -0.1])
lamp("lamp_lantern", 1200, 4, (0, 0.1, 0), [0, 0.3, -0.1])
lamp("lamp_moon", 45, 7, (0, 0.0, 0), [0, 0.7, -0.1], money="Gem")

backdrop("bathroom_tile", "WallNFloor", 0, 1)
backdrop("bathroom_sea", "WallNFloor", 1100, 4)
TUB_AT = [-1.05, -3.1, -0.4]
for name, price, lv, money in [("bathtub_classic", 0, 1, "Coin"), ("bathtub_clawfoot", 1500, 4, "Coin"), ("bathtub_wood", 40, 6, "Gem")]:
    item(name, "Bathtub", price, lv, [part(name)], money=money, position=TUB_AT, touch="Bathtub", touchSize=[4.2, 3.0, 0.5])
TOILET_AT = [2.0, -2.9, -0.35]
for name, price, lv, money in [("toilet_white", 0, 1, "Coin"), ("toilet_pastel", 700, 3, "Coin"), ("toilet_golden", 80, 9, "Gem")]:
    item(name, "Toilet", price, lv, [part(name)], money=money, position=TOILET_AT, touch="Toilet", touchSize=[2.6, 3.0, 0.5])

def names(cat):
    return [n for n, e in items.items() if e["category"] == cat]
config = {
    "livingRoomSetting": {"categories": ["Wall", "Floor", "Cushion", "Props"],
                          "items": {c: names(c) for c in ("Wall", "Floor", "Cushion", "Props")}},
    "kitchenSetting": {"categories": ["WallNFloor", "Refrigerator", "Sink", "DiningTable"],
                       "items": {"WallNFloor": ["kitchen_cottage", "kitchen_lemon_tile"], "Refrigerator": names("Refrigerator"),
                                 "Sink": names("Sink"), "DiningTable": names("DiningTable")}},
    "bedroomSetting": {"categories": ["WallNFloor", "Bed", "Lamp"],
                       "items": {"WallNFloor": ["bedroom_starry", "bedroom_cozy"], "Bed": names("Bed"), "Lamp": names("Lamp")}},
    "bathroomSetting": {"categories": ["WallNFloor", "Bathtub", "Toilet"],
                        "items": {"WallNFloor": ["bathroom_tile", "bathroom_sea"], "Bathtub": names("Bathtub"), "Toilet": names("Toilet")}},
}
defaults = {
    "LivingRoom": {"Wall": "wall_cream", "Floor": "floor_oak", "Cushion": "cushion_round", "Props": "props_plant"},
    "Kitchen": {"WallNFloor": "kitchen_cottage", "Refrigerator": "fridge_white", "Sink": "sink_classic", "DiningTable": "table_round"},
    "Bedroom": {"WallNFloor": "bedroom_starry", "Bed": "bed_classic", "Lamp": "lamp_floor"},
    "Bathroom": {"WallNFloor": "bathroom_tile", "Bathtub": "bathtub_classic", "Toilet": "toilet_white"},
}

def dump(path, obj):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(obj, f, ensure_ascii=False, indent=1)
        f.write("\n")
os.makedirs(f"{OUT}/SO", exist_ok=True)
dump(f"{OUT}/SO/Room Item Loader.json", {"items": items})
dump(f"{OUT}/SO/Room Config.json", config)
dump(f"{OUT}/SO/Room Data Initializer.json", defaults)
dump(f"{OUT}/sprites/rooms.json", sprites_json)

# Item names in the localisation table, one row per line as the table keeps them.
missing = [n for n in items if n not in NAMES]
if missing: sys.exit("no display names for " + ", ".join(missing))
path = f"{OUT}/data/Localization.json"
lines = open(path, encoding="utf-8").read().rstrip().split("\n")
assert lines[-1] == "]}"
body = [l for l in lines[2:-1] if not any(l.startswith(json.dumps([n], ensure_ascii=False)[:-1] + ",") for n in items)]
body = [l.rstrip(",") for l in body]
body += [json.dumps([n] + NAMES[n], ensure_ascii=False, separators=(",", ":")) for n in items]
open(path, "w", encoding="utf-8").write("\n".join(lines[:2] + [l + "," for l in body[:-1]] + [body[-1], "]}"]) + "\n")
print(len(items), "items,", len(sprites), "sprites")
