"""Reads the written level file and layout back the way the game reads them
(pieces split at commas, each piece read like the C library's atoi) and
checks that they say what the designs say. This catches a writer that
escapes, orders or joins values differently from what the reader expects."""

import re
import xml.etree.ElementTree as ET

from board import CELLS


def atoi(text):
    m = re.match(r"\s*([+-]?\d+)", text)
    return int(m.group(1)) if m else 0


def separate(text, sep=","):
    """Every piece that ends at a separator, empty ones included; the piece
    after the last separator only when it is not empty."""
    pieces = text.split(sep)
    if pieces and pieces[-1] == "":
        pieces.pop()
    return pieces


def int_list(text):
    return [atoi(p) for p in separate(text)]


def _value(node):
    if node.tag == "dict":
        children = list(node)
        return {children[i].text: _value(children[i + 1]) for i in range(0, len(children), 2)}
    if node.tag == "array":
        return [_value(child) for child in node]
    if node.tag == "string":
        return node.text or ""
    raise ValueError("unexpected element <%s>" % node.tag)


def read_plist(text):
    root = ET.fromstring(text)
    if root.tag != "plist" or len(root) != 1:
        raise ValueError("not a property list")
    return _value(root[0])


def check_level_file(text, levels):
    data = read_plist(text)
    entries = data["LevelDataList"]
    if len(entries) != len(levels):
        raise ValueError("%d entries read back, %d written" % (len(entries), len(levels)))
    for entry, level in zip(entries, levels):
        record = entry[0]
        if record != level.record():
            raise ValueError("level %d reads back differently" % (level.index + 1))
        groups = int_list(record["LineData"])
        if len(groups) % 5 or len(groups) // 5 > CELLS:
            raise ValueError("level %d: LineData is not whole groups of five" % (level.index + 1))
        cells = groups[0::5]
        if len(set(cells)) != len(cells) or min(cells) < 0 or max(cells) >= CELLS:
            raise ValueError("level %d: LineData cells are not distinct cells 0..71" % (level.index + 1))
        scores = int_list(record["Scores"])
        if len(scores) != 3 or scores[2] <= 0:
            raise ValueError("level %d: Scores must hold three values, the third above 0" % (level.index + 1))
        targets = int_list(record["NumOfTarget"])
        if not (len(targets) == 1 and targets[0] >= 101) and not (2 <= len(targets) <= 8 and len(targets) % 2 == 0):
            raise ValueError("level %d: NumOfTarget is neither a score goal nor target pairs" % (level.index + 1))
        if atoi(record["Moves"]) < 1:
            raise ValueError("level %d: Moves below 1" % (level.index + 1))
        if "NumOfEnergy" in record and len(int_list(record["NumOfEnergy"])) != 2:
            raise ValueError("level %d: NumOfEnergy needs two values" % (level.index + 1))
        if "Generate" in record:
            pairs = int_list(record["Generate"])
            if len(pairs) % 2 or len(pairs) > 18 or sum(pairs[1::2]) <= 0:
                raise ValueError("level %d: Generate needs 1..9 pairs of positive weight" % (level.index + 1))
        for key in ("Barrel", "Box", "RadishBox"):
            if key in record and len(int_list(record[key])) != 3:
                raise ValueError("level %d: %s needs three values" % (level.index + 1, key))


def check_layout_file(text, points):
    data = read_plist(text)
    values = int_list(data["PositionList"][0])
    if list(zip(values[0::2], values[1::2])) != points:
        raise ValueError("the layout reads back differently")
