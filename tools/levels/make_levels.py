#!/usr/bin/env python3
"""Writes the level file, the level-map layout and the level table.

    python3 tools/levels/make_levels.py [--check]

The level designs live in levels_basic.py (levels 1..60) and
levels_special.py (61 on). Every level is validated first; any problem stops
the run with a list of what is wrong. The output is deterministic and is
committed: assets/LevelOfGuanKaList.plist, assets/Mode1_Level.plist and
assets/LEVELS.md. With --check nothing is written and the run fails when a
committed file differs from what the designs give.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import levels_basic  # noqa: E402
import levels_special  # noqa: E402
import map_layout  # noqa: E402
import readback  # noqa: E402
from features import check_introductions  # noqa: E402
from level_table import level_table  # noqa: E402
from validate import LevelError, validate  # noqa: E402

ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
LEVEL_FILE = os.path.join(ASSETS, "LevelOfGuanKaList.plist")
LAYOUT_FILE = os.path.join(ASSETS, "Mode1_Level.plist")
TABLE_FILE = os.path.join(ASSETS, "LEVELS.md")


def escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def plist(body_lines):
    return "\n".join(['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0">']
                     + body_lines + ["</plist>", ""])


def level_file(levels):
    lines = ["<dict>", "\t<key>LevelDataList</key>", "\t<array>"]
    for level in levels:
        lines += ["\t\t<array>", "\t\t\t<dict>"]
        for key, value in level.record().items():
            lines.append("\t\t\t\t<key>%s</key><string>%s</string>" % (escape(key), escape(value)))
        lines += ["\t\t\t</dict>", "\t\t</array>"]
    lines += ["\t</array>", "</dict>"]
    return plist(lines)


def layout_file(points):
    return plist(["<dict>", "\t<key>PositionList</key>", "\t<array>",
                  "\t\t<string>%s</string>" % map_layout.position_text(points),
                  "\t</array>", "</dict>"])


def all_levels():
    designs = levels_basic.LEVELS + levels_special.LEVELS
    levels = [design.build(index) for index, design in enumerate(designs)]
    problems = []
    for level in levels:
        try:
            validate(level)
        except LevelError as error:
            problems.append(str(error))
    problems += check_introductions(levels)
    if problems:
        raise SystemExit("invalid levels:\n" + "\n".join(problems))
    if len(levels_basic.LEVELS) != 60:
        raise SystemExit("levels 1..60 must be exactly sixty designs")
    return levels


def main(argv):
    check_only = "--check" in argv
    levels = all_levels()
    points = map_layout.positions()
    map_layout.check(points)
    outputs = {
        LEVEL_FILE: level_file(levels),
        LAYOUT_FILE: layout_file(points),
        TABLE_FILE: level_table(levels, points),
    }
    readback.check_level_file(outputs[LEVEL_FILE], levels)
    readback.check_layout_file(outputs[LAYOUT_FILE], points)
    stale = []
    for path, text in outputs.items():
        if check_only:
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        stale.append(path)
            except FileNotFoundError:
                stale.append(path)
        else:
            with open(path, "w", encoding="utf-8", newline="\n") as f:
                f.write(text)
    if stale:
        raise SystemExit("out of date: " + ", ".join(os.path.relpath(p) for p in stale))
    print("%d levels, %d map positions" % (len(levels), len(points)))


if __name__ == "__main__":
    main(sys.argv[1:])
