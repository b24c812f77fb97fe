"""What a level puts in front of the player, by kind, and the rule that new
kinds come one level at a time."""

from validate import road_direction, road_overlay

# Kinds handled by the turn cycle itself: the only ones levels 1..60 may use.
BASIC = ["locks", "ice", "double ice", "honey", "brambles", "keys", "louvers",
         "right crossbars", "bottom crossbars", "drop points"]

# Kinds that arrive together by nature: the bee target needs the meter that makes bees.
TOGETHER = [{"energy meter", "bees"}]


def _code_kind(code):
    if 7 <= code <= 12:
        return "locks"
    table = [
        (13, 13, "colour balls"), (14, 14, "coconuts"), (15, 15, "keys"),
        (41, 46, "chameleons"), (51, 56, "pests"), (61, 66, "painted eggs"),
        (91, 96, "bombs"), (101, 106, "shells"), (-3, -1, "barrels"), (-7, -5, "jars"),
        (-9, -9, "honey monsters"), (-10, -10, "honey"), (-13, -11, "boxes"),
        (-17, -15, "radish boxes"), (-18, -18, "ore"), (-26, -21, "mushrooms"),
        (-36, -31, "colour machines"), (-38, -38, "plant statues"), (-40, -40, "bows"),
        (-41, -41, "fruit trees"), (-44, -44, "street lights"), (-45, -45, "fishbowls"),
        (-46, -46, "snails"), (-48, -48, "energy drinks"), (-50, -50, "juice cups"),
    ]
    for low, high, kind in table:
        if low <= code <= high:
            return kind
    return None


def features(level):
    kinds = set()
    for cell in level.cells:
        kind = _code_kind(cell.code)
        if kind:
            kinds.add(kind)
        if cell.extra in (1, 8, 9, 10) and cell.code > 0:
            kinds.add("locks")
        if cell.extra in (5, 6, 7, 8, 9, 10) and cell.code > 0:
            kinds.add("line clearers")
        attr = road_overlay(cell.attr) if cell.attr > 100 else cell.attr
        kinds.add({1: "ice", 3: "double ice", 2: "pests" if _has_pests(level) else "keys",
                   10: "brambles", 5: "blue monsters", 6: "blue monsters"}.get(attr, ""))
        if road_direction(cell.attr):
            kinds.add("rolling roads")
        if 21 <= cell.attr <= 59:
            kinds.add("space portals")
        if not 16 <= cell.code <= 28:
            kinds.add({1: "louvers", 2: "right crossbars", 3: "bottom crossbars", 4: "drop points"}.get(cell.ground, ""))
    for kind, _ in level.multi:
        kinds.add({"box2": "2x2 boom boxes", "box3": "3x3 boom boxes",
                   "bear2": "2x2 bears", "bear3": "3x3 bears"}[kind])
    rates = [("bomb", "bombs"), ("fruit_lock", "shells"), ("coconut", "coconuts"),
             ("chameleon", "chameleons"), ("egg_rate", "painted eggs")]
    for name, kind in rates:
        if getattr(level, name):
            kinds.add(kind)
    for name, kind in (("barrel", "barrels"), ("box", "boxes"), ("radish", "radish boxes")):
        if getattr(level, name) and any(getattr(level, name)):
            kinds.add(kind)
    if level.energy is not None:
        kinds.add("energy meter")
    if any(code == 13 for code, _ in level.targets):
        kinds.add("bees")
    if any(code == 21 for code, _ in level.targets):
        kinds.add("line clearers")
    kinds.discard("")
    return kinds


def _has_pests(level):
    return any(51 <= c.code <= 56 for c in level.cells) or any(code == 51 for code, _ in level.targets)


def check_introductions(levels):
    """Levels 1..60 use only the turn cycle's own obstacles; every other kind
    first appears in a level of its own, with its introduction written down."""
    problems = []
    seen = set()
    for level in levels:
        kinds = features(level)
        if level.index < 60:
            extra = kinds - set(BASIC)
            if extra:
                problems.append("level %d uses %s" % (level.index + 1, ", ".join(sorted(extra))))
        new = kinds - seen
        if len(new) > 1 and not any(new <= group for group in TOGETHER):
            problems.append("level %d brings in %s at once" % (level.index + 1, ", ".join(sorted(new))))
        if new and not level.introduces:
            problems.append("level %d brings in %s without saying so" % (level.index + 1, ", ".join(sorted(new))))
        seen |= kinds
    return problems
