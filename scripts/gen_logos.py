#!/usr/bin/env python3
"""Writes the title logo of every language (assets/sprites/logo.json) from the "title_name" row of the
localisation table: the game's name in white on a pink cloud of a pill, with a paw and a sparkle.
Run from the repository root."""
import json

CODES = ["en", "ko", "ja", "es", "zh_cn", "zh_tw", "fr", "de", "vi", "id", "fil", "ar"]

with open("assets/data/Localization.json", encoding="utf-8") as f:
    table = json.load(f)
rows = table["rows"] if isinstance(table, dict) else table
names = next(r for r in rows if r[0] == "title_name")[1:]
assert len(names) == len(CODES), "the title row needs one name per language"

sprites = {}
for code, name in zip(CODES, names):
    sprites["logo_" + code] = {
        "size": [960, 360],
        "layers": [
            {"shape": "pill", "size": [900, 250], "offset": [0, 20], "gradient": ["pinkLight", "pink"],
             "outline": {"width": 10, "color": "pinkDark"},
             "shadow": {"offset": [0, 10], "blur": 18, "color": "shadow"}},
            {"shape": "ellipse", "size": [640, 46], "offset": [0, -62], "fill": "shine"},
            {"glyph": name, "size": [700, 150], "offset": [0, 24], "color": "white", "bold": True,
             "outline": {"width": 10, "color": "brown"}},
            {"glyph": "🐾", "size": [120, 120], "offset": [-390, -110]},
            {"glyph": "✨", "size": [96, 96], "offset": [400, 110]},
        ],
    }

doc = {
    "folder": "Textures/Logo",
    "palette": {"white": "#FFFFFF", "pink": "#FF9EBB", "pinkLight": "#FFC7D8", "pinkDark": "#E0708F", "brown": "#5A4636",
                "shine": "#FFFFFF66", "shadow": "#00000030"},
    "sprites": sprites,
}
with open("assets/sprites/logo.json", "w", encoding="utf-8") as f:
    f.write("{\n")
    f.write('  "folder": %s,\n' % json.dumps(doc["folder"]))
    f.write('  "palette": %s,\n' % json.dumps(doc["palette"]))
    f.write('  "sprites": {\n')
    items = list(sprites.items())
    for i, (key, value) in enumerate(items):
        f.write("    %s: %s%s\n" % (json.dumps(key), json.dumps(value, ensure_ascii=False),
                                   "," if i + 1 < len(items) else ""))
    f.write("  }\n}\n")
