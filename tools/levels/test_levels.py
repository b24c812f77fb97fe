"""Checks of the level generator itself: boards that the game would choke on
or that cannot be won must be refused, and the committed files must be what
the designs give.

    python3 -m unittest discover -s tools/levels
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import make_levels  # noqa: E402
import readback  # noqa: E402
from board import BoardError, build_cells, loop  # noqa: E402
from level import Level  # noqa: E402
from validate import LevelError, validate  # noqa: E402

ROW = "a a a a a a a a"


def board(*rows, fill=ROW):
    """Nine rows: the rows given at the bottom, full rows of fruit above them."""
    return "\n".join([fill] * (9 - len(rows)) + list(rows))


def problems(level, index=30):
    try:
        validate(level.build(index))
    except LevelError as error:
        return str(error)
    return ""


class RefusedLevels(unittest.TestCase):
    CASES = [
        # (what is wrong, level, a phrase of the expected complaint)
        ("ice target without ice", Level("t", 20, (1, 2, 3), targets=[(20, 5)], grid=board()), "target 20"),
        ("key that can never reach an exit",
         Level("t", 20, (1, 2, 3), targets=[(15, 1)], grid=board("a K a a a a a a", "ax a a a a a a a")),
         "cannot fall onto an exit"),
        ("exit with cells beneath it",
         Level("t", 20, (1, 2, 3), targets=[(15, 1)], grid=board("Kx a a a a a a a", ROW)), "exit at"),
        ("bottom bar over two cells", Level("t", 20, (1, 2, 3), targets=[(1, 10)],
                                            grid=board("au a a a a a a a", ROW, ROW)), "bottom bar"),
        ("fruit target of a colour not on the board",
         Level("t", 20, (1, 2, 3), targets=[(4, 10)], grid=board()), "not a colour"),
        ("drop points that leave columns without a way in",
         Level("t", 20, (1, 2, 3), targets=[(1, 10)], grid=board("ap a a a a a a a", *[ROW] * 8)),
         "no new piece"),
        ("colour machine with fruit beneath it",
         Level("t", 20, (1, 2, 3), targets=[(1, 10)], grid=board("a G1 a a a a a a", ROW)), "beneath the fixed"),
        ("3x3 boom box on a board without six colours",
         Level("t", 20, (1, 2, 3, 4), targets=[(18, 1)], multi=[("box3", 60)],
               grid=board("a a a # # # a a", "a a a # # # a a", "a a a # # # a a")), "box3 needs"),
        ("fishbowl whose hits pick no movement",
         Level("t", 20, (1, 2, 3), targets=[(1, 10)], grid=board("a F=9 a a a a a a")), "fishbowl"),
        ("energy colour not on the board",
         Level("t", 20, (1, 2, 3), targets=[(1, 10)], energy=(5, 10), grid=board()), "energy colour"),
        ("tutorial path over cells that do not touch",
         Level("t", 20, (1, 2, 3), targets=[(1, 10)], tips=[[64, 66, 67]], grid=board("1 a 1 1 a a a a")),
         "do not touch"),
        ("four target pairs", Level("t", 20, (1, 2, 3), targets=[(1, 5), (2, 5), (3, 5), (20, 0)],
                                    grid=board()), "1..3 target pairs"),
        ("too few moves once the reader takes its share", Level("t", 10, (1, 2, 3), targets=[(1, 5)],
                                                                grid=board()), "Moves"),
        ("egg list with a weightless pair", Level("t", 20, (1, 2, 3), targets=[(1, 10)], generate=[(1, 0)],
                                                  grid=board("a EG a a a a a a")), "Generate pair"),
        ("egg keys without a key target", Level("t", 20, (1, 2, 3), targets=[(1, 10)], generate=[(25, 5)],
                                                grid=board("a EG a a a a a a")), "needs the target 15"),
        ("obstacle that clears the fruit tree's flag",
         Level("t", 20, (1, 2, 3), targets=[(1, 10)], grid=board("a T a a R1 a a a")), "fruit-tree"),
    ]

    def test_each_fault_is_refused(self):
        for what, level, phrase in self.CASES:
            with self.subTest(what):
                self.assertIn(phrase, problems(level))

    def test_a_plain_level_passes(self):
        self.assertEqual(problems(Level("t", 20, (1, 2, 3), targets=[(1, 20)], grid=board())), "")


class Boards(unittest.TestCase):
    def test_multi_cell_piece_must_sit_on_marked_cells(self):
        with self.assertRaises(BoardError):
            build_cells(board("a a a a a a a a", "a a a # # a a a"), (1, 2, 3), 1, multi=[("bear2", 59)])

    def test_bear_anchor_carries_a_louver(self):
        cells = {c.index: c for c in build_cells(board("a a a # # a a a", "a a a # # a a a"), (1, 2, 3), 1,
                                                 multi=[("bear2", 59)])}
        self.assertEqual([(cells[i].code, cells[i].ground) for i in (59, 60, 67, 68)],
                         [(16, 1), (17, 0), (18, 0), (19, 0)])

    def test_road_cell_with_ice_is_written_as_an_overlay(self):
        iced = {c.index: c for c in build_cells(board("a a a a a a a a", "ai a a a a a a a"), (1, 2, 3), 1,
                                                roads=[loop(7, 0, 8, 7)])}
        self.assertEqual(iced[64].attr, 121)  # up, with ice
        self.assertEqual(iced[56].attr, 12)   # right, nothing under it


class Reader(unittest.TestCase):
    def test_lists_split_like_the_game(self):
        self.assertEqual(readback.int_list("3,,4,"), [3, 0, 4])
        self.assertEqual(readback.int_list(",1"), [0, 1])
        self.assertEqual(readback.int_list(" 7x,-2"), [7, -2])


class CommittedFiles(unittest.TestCase):
    def test_assets_match_the_designs(self):
        levels = make_levels.all_levels()
        with open(make_levels.LEVEL_FILE, encoding="utf-8") as f:
            self.assertEqual(f.read(), make_levels.level_file(levels))
        points = make_levels.map_layout.positions()
        with open(make_levels.LAYOUT_FILE, encoding="utf-8") as f:
            self.assertEqual(f.read(), make_levels.layout_file(points))


if __name__ == "__main__":
    unittest.main()
