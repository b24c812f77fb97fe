"""assets/LEVELS.md: the table of the authored levels and the map layout."""

from features import features

TARGET_NAMES = {
    10: "bramble", 11: "coconut", 13: "bee", 15: "key", 16: "blue monster",
    17: "2x2 boom box", 18: "3x3 boom box", 19: "bear", 20: "ice", 21: "line blast",
    51: "pest", 200: "bomb", -50: "juice cup", -46: "snail", -45: "fishbowl hit",
    -44: "street light", -38: "plant statue", -21: "mushroom", -18: "ore", -14: "gem",
    -11: "box", -10: "honey", -7: "3-layer jar", -6: "2-layer jar", -5: "jar",
    -3: "3-layer barrel", -2: "2-layer barrel", -1: "barrel",
}
UNCOUNTED = {"ice", "honey", "ore"}


def plural(name, amount):
    if amount == 1 or name in UNCOUNTED:
        return name
    return name + "es" if name.endswith("x") else name + "s"


def target_text(level):
    if level.score is not None:
        return "score %d" % level.score
    parts = []
    for code, amount in level.targets:
        name = "fruit %d" % code if 1 <= code <= 6 else plural(TARGET_NAMES[code], amount)
        parts.append("%d %s" % (amount, name))
    return ", ".join(parts)


def level_table(levels, points):
    lines = [
        "# Levels",
        "",
        "Written by `tools/levels/make_levels.py` from the designs in `tools/levels/levels_basic.py`",
        "(levels 1 to 60) and `tools/levels/levels_special.py` (61 on); do not edit by hand.",
        "Run `python3 tools/levels/make_levels.py` after changing a design and commit the three files it",
        "writes; `--check` tells whether they are up to date.",
        "",
        "Level is the number the map shows, index the level index the game reads the record by.",
        "Colours are the fruit colours on the board (new fruit takes only these). Stars are the",
        "three scores of the record; the star bar lights a star at about 1.6 times its score.",
        "",
        "| level | index | board | cells | colours | moves | targets | stars | introduces | on the board |",
        "|---:|---:|---|---:|---|---:|---|---|---|---|",
    ]
    for level in levels:
        intro = level.introduces
        if level.note:
            intro = (intro + "; " if intro else "") + level.note
        lines.append("| %d | %d | %s | %d | %s | %d | %s | %s | %s | %s |" % (
            level.index + 1, level.index, level.shape, len(level.cells),
            " ".join(str(c) for c in level.colours), level.moves, target_text(level),
            "/".join(str(s) for s in level.star_scores()), intro,
            ", ".join(sorted(features(level))) or "fruit only"))
    first, last = points[0], points[-1]
    lines += [
        "",
        "## Level map layout",
        "",
        "`assets/Mode1_Level.plist` holds one block of %d button centres (map points: x from the" % len(points),
        "left edge of the 480-point map, y up from the bottom of the first background). The path",
        "climbs the 4800 points of six backgrounds, twelve buttons to a background, and swings from",
        "one side of the map to the other and back once per background (about x 115 to 365, clear",
        "of the side buttons of the map's heads-up display). The map repeats the block 4800 points",
        "higher for every further 72 levels: level 73 stands at the first position raised by 4800.",
        "The first button is at (%d, %d), the last at (%d, %d), so the last button of a block leads" % (first + last),
        "on to the first button of the next one.",
        "",
        "Level records past the last one are read again from index 50 on (the game's wrap rule), so",
        "the map's later levels replay levels 51 onwards.",
        "",
    ]
    return "\n".join(lines)
