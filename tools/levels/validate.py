"""Checks that every level is well formed for the game's reader and can be won.

Each rule names what would go wrong in the game without it. A level that
breaks a rule stops the generator with every problem listed.
"""

from board import COLS, CELLS
from level import FREE_BOOSTER_LEVELS
from roads import direction as road_direction, trace_roads

TARGET_CODES = {1, 2, 3, 4, 5, 6, 10, 11, 13, 15, 16, 17, 18, 19, 20, 21, 51, 200,
                -50, -46, -45, -44, -38, -21, -18, -14, -11, -10, -7, -6, -5, -3, -2, -1}
# Egg items the generator's levels may draw. A key only where keys are a
# target (elsewhere it would stand for good); a pest only where pests are (an
# escaping pest loses the level).
EGG_ITEMS = set(range(1, 47))
EGG_ITEMS_WITH_TARGET = {25: 15, 34: 51}
# Codes a listed cell may carry (multi-cell parts are checked with their piece).
CELL_CODES = (set(range(0, 7)) | set(range(7, 13)) | {13, 14, 15} | set(range(16, 29))
              | set(range(41, 47)) | set(range(51, 57)) | set(range(61, 67)) | set(range(91, 97))
              | set(range(101, 107)) | {-1, -2, -3, -5, -6, -7, -9, -10, -11, -12, -13, -15, -16, -17,
                                       -18, -38, -40, -41, -44, -45, -46, -48, -50}
              | set(range(-26, -20)) | set(range(-36, -30)))
# Pieces that neither fall nor let pieces fall past them and that only leave
# through specials or their own firing: nothing may stand beneath them.
BOTTOM_ONLY = set(range(16, 29)) | {-18, -38} | set(range(-36, -30))
# Pieces that set the board's obstacle flag and so overwrite the fruit-tree value.
OBSTACLE_FLAG = ({-1, -2, -3, -5, -6, -7, -11, -12, -13, -15, -16, -17, -18, -40, -44, -45,
                  -46, -48, -50} | set(range(-26, -20)))
FRUIT_LIKE = set(range(1, 7)) | set(range(41, 47)) | set(range(61, 67)) | set(range(91, 97)) | set(range(101, 107))
# Pieces per move that a chain gathers on a board of this many colours.
PER_MOVE = {3: 7.0, 4: 5.5, 5: 4.5, 6: 3.8}


class LevelError(ValueError):
    pass


def moves_worst_case(index, moves):
    """Moves after the reader's largest reductions (level index and coins)."""
    m = moves
    if 20 <= index <= 199:
        m -= 1
    elif 201 <= index <= 599:
        m -= 2
    return m - 3


def validate(level):
    problems = []
    Checker(level, problems).run()
    if problems:
        raise LevelError("level %d (%s):\n  %s" % (level.index + 1, level.shape, "\n  ".join(problems)))


class Checker:
    def __init__(self, level, problems):
        self.level = level
        self.problems = problems
        self.cells = {c.index: c for c in level.cells}
        self.colours = level.colours_on_board

    def fail(self, text, *args):
        self.problems.append(text % args if args else text)

    def count(self, predicate):
        return sum(1 for c in self.cells.values() if predicate(c))

    def run(self):
        self.check_record()
        self.check_colours()
        self.check_cells()
        self.check_multi()
        self.check_gravity()
        self.check_exits()
        self.check_portals()
        self.check_roads()
        self.check_tips()
        self.check_targets()

    # -- the record's own values ------------------------------------------------
    def check_record(self):
        lv = self.level
        if not 1 <= len(self.cells) <= CELLS:
            self.fail("LineData needs 1..72 cells")
        if moves_worst_case(lv.index, lv.moves) < 8:
            self.fail("Moves %d can fall below 8 after the reader's reductions", lv.moves)
        s = lv.star_scores()
        if len(s) != 3 or not 0 < s[0] < s[1] < s[2]:
            self.fail("Scores %r must be three rising values above 0", s)
        if lv.score is not None:
            if lv.targets or lv.score < 101:
                self.fail("a score goal is a single value of 101 or more")
            if s[0] * 1.62 > lv.score * 1.2:
                self.fail("the first star lies far beyond the score goal")
        elif not 1 <= len(lv.targets) <= 3:
            self.fail("1..3 target pairs (a fourth slot has no count label)")
        for key, rates in (("Barrel", lv.barrel), ("Box", lv.box), ("RadishBox", lv.radish)):
            if rates is not None and (len(rates) != 3 or min(rates) < 0):
                self.fail("%s needs three rates of 0 or more", key)
        if lv.energy is not None:
            if len(lv.energy) != 2 or lv.energy[1] < 1:
                self.fail("NumOfEnergy needs a colour and an amount of 1 or more")
            elif lv.energy[0] not in self.colours:
                self.fail("energy colour %d is not on the board", lv.energy[0])
        if lv.generate or lv.egg_rate is not None:
            pairs = lv.generate
            if not 1 <= len(pairs) <= 9:
                self.fail("Generate needs 1..9 pairs")
            target_codes = {code for code, _ in lv.targets}
            for item, weight in pairs:
                if item not in EGG_ITEMS or weight < 1:
                    self.fail("Generate pair (%d, %d) is not allowed", item, weight)
                elif item in EGG_ITEMS_WITH_TARGET and EGG_ITEMS_WITH_TARGET[item] not in target_codes:
                    self.fail("egg item %d needs the target %d", item, EGG_ITEMS_WITH_TARGET[item])
            eggs = self.count(lambda c: 61 <= c.code <= 66)
            if not eggs and not (lv.egg_rate or 0) >= 1:
                self.fail("a Generate list without eggs")
        elif self.count(lambda c: 61 <= c.code <= 66):
            self.fail("eggs on the board need a Generate list")
        for name in ("bomb", "fruit_lock", "coconut", "chameleon", "egg_rate", "machine_fill"):
            value = getattr(lv, name)
            if value is not None and value < 1:
                self.fail("%s must be 1 or more when given", name)
        if lv.difficult is not None and lv.difficult < 0:
            self.fail("Difficult must be 0 or more")

    def check_colours(self):
        palette = set(self.level.colours)
        if not 3 <= len(palette) <= 6 or not palette <= set(range(1, 7)):
            self.fail("a palette of 3..6 colours out of 1..6")
        if set(self.colours) != palette:
            self.fail("colours on the board %r differ from the palette %r", self.colours, sorted(palette))
        chainable = self.count(lambda c: c.code in FRUIT_LIKE)
        if chainable * 10 < len(self.cells) * 4:
            self.fail("fewer than 40%% of the cells hold fruit")

    # -- pieces ---------------------------------------------------------------------
    def check_cells(self):
        monsters = 0
        machines = set()
        tree = self.count(lambda c: c.code == -41) > 0
        for c in self.cells.values():
            code, extra = c.code, c.extra
            if code not in CELL_CODES:
                self.fail("cell %d has code %d, which draws nothing or takes no hit", c.index, code)
            if code == -9:
                monsters += 1
            if -36 <= code <= -31:
                colour = -code - 30
                if colour in machines:
                    self.fail("two colour machines of colour %d", colour)
                machines.add(colour)
                if colour not in self.colours:
                    self.fail("colour machine of colour %d, which is not on the board", colour)
                if not 0 <= extra <= 4:
                    self.fail("colour machine at %d faces %d", c.index, extra)
                continue
            if -26 <= code <= -21 and -code - 20 not in self.colours:
                self.fail("mushroom at %d has a colour that is not on the board", c.index)
            if code == -45 and not 2 <= extra <= 7:
                self.fail("fishbowl at %d needs 2..7 hits", c.index)
            elif code == -40 and not 2 <= extra <= 7:
                self.fail("bow at %d needs an extra of 2..7", c.index)
            elif code == -48 and not 2 <= extra <= 5:
                self.fail("energy drink at %d needs 2..5 moves", c.index)
            elif code not in (-45, -40, -48) and extra:
                if extra == 1 and not (1 <= code <= 6 or code in (14, 15)):
                    self.fail("a lock mark at %d on code %d", c.index, code)
                if extra in (5, 6, 7, 8, 9, 10) and not 1 <= code <= 6:
                    self.fail("a line mark at %d on code %d", c.index, code)
                if extra not in (1, 5, 6, 7, 8, 9, 10):
                    self.fail("cell %d carries extra %d", c.index, extra)
            if tree and code in OBSTACLE_FLAG:
                self.fail("obstacle %d at %d on a fruit-tree board would clear its flag", code, c.index)
            if c.ground == 1 and not (16 <= code <= 28) and c.attr:
                self.fail("louver at %d over attr %d", c.index, c.attr)
            if c.attr in (5, 6):
                self.check_blue_monster(c)
        if monsters > 15:
            self.fail("at most 15 honey monsters")
        if monsters and not (self.level.monster_hits or 0) >= 1:
            self.fail("honey monsters need NumOfMonster")

    def check_blue_monster(self, c):
        if not (1 <= c.row <= 7 and 1 <= c.col <= 6):
            self.fail("blue monster at %d must lie one cell in from the border", c.index)
            return
        for off in (-9, -8, -7, -1, 1, 7, 8, 9):
            n = self.cells.get(c.index + off)
            if n is None or ice_layers(n) == 0 or n.attr in (5, 6):
                self.fail("blue monster at %d needs iced cells all round it", c.index)
                return
        for other in self.cells.values():
            if other.attr in (5, 6) and other.row == c.row and 0 < other.col - c.col < 3:
                self.fail("blue monsters at %d and %d are too close", c.index, other.index)

    def check_multi(self):
        bears = [a for kind, a in self.level.multi if kind.startswith("bear")]
        if len(bears) > 6:
            self.fail("at most 6 bears")
        if any(kind == "bear2" and a == 0 for kind, a in self.level.multi):
            self.fail("a bear anchored in cell 0 is never attacked")
        for kind, _ in self.level.multi:
            need = set(range(1, 5)) if kind == "box2" else set(range(1, 7)) if kind == "box3" else set()
            if not need <= set(self.colours):
                self.fail("%s needs the colours %r on the board", kind, sorted(need))

    # -- falling ----------------------------------------------------------------------
    def next_up(self, p):
        c = self.cells.get(p)
        if c is not None and 41 <= c.attr <= 59:
            return self.portal_entrance(c.attr - 40)
        return p - COLS

    def cell_with_attr(self, attr):
        for c in self.cells.values():
            if c.attr == attr:
                return c.index
        return None

    def portal_entrance(self, k):
        return self.cell_with_attr(20 + k)

    def portal_exit(self, k):
        return self.cell_with_attr(40 + k)

    def check_gravity(self):
        drop_points = any(c.ground == 4 for c in self.cells.values())
        for c in self.cells.values():
            p = c.index
            if 41 <= c.attr <= 59:
                p = self.portal_entrance(c.attr - 40)
            reached = False
            for _ in range(14):
                if p is None:
                    break
                if p < 0:
                    reached = not drop_points
                    break
                cell = self.cells.get(p)
                if cell is not None and drop_points and cell.ground == 4:
                    reached = True
                    break
                p = self.next_up(p)
            if not reached:
                self.fail("no new piece can reach cell %d", c.index)
            if c.code in BOTTOM_ONLY:
                for below in self.column_below(c):
                    if below.code not in BOTTOM_ONLY:
                        self.fail("cell %d lies beneath the fixed piece at %d", below.index, c.index)
            if c.ground == 3 and len(self.column_below(c)) > 1:
                self.fail("the bottom bar at %d would keep more than one cell empty", c.index)
            if c.ground == 3 and c.index // COLS == 0:
                self.fail("a bottom bar in the top row")

    def column_below(self, c):
        return [self.cells[i] for i in range(c.index + COLS, CELLS, COLS) if i in self.cells]

    def check_exits(self):
        for c in self.cells.values():
            if is_exit(c) and self.column_below(c):
                self.fail("exit at %d has cells beneath it, which would never refill", c.index)

    def check_portals(self):
        for c in self.cells.values():
            if 21 <= c.attr <= 39 and self.column_below(c):
                self.fail("portal entrance %d has cells beneath it", c.index)

    def check_roads(self):
        laid = [set(road) for road in self.level.roads]
        traced = trace_roads(self.cells)
        for road in laid:
            if not any(set(t) == road for t in traced):
                self.fail("a road does not trace as one closed loop")
        for c in self.cells.values():
            if road_direction(c.attr) and (c.code in BOTTOM_ONLY or c.code in (-41, -45)):
                self.fail("fixed piece on road cell %d", c.index)

    def check_tips(self):
        lv = self.level
        if lv.tips and lv.index in FREE_BOOSTER_LEVELS:
            self.fail("a booster tutorial runs on this level; it takes no level tutorial")
        for path in lv.tips:
            if len(path) < 3 or len(set(path)) != len(path):
                self.fail("tutorial path %r needs three or more distinct cells", path)
                continue
            cells = [self.cells.get(i) for i in path]
            if any(c is None or not c.explicit or not 1 <= c.code <= 6 or c.ground == 1 or c.extra for c in cells):
                self.fail("tutorial path %r must run over fruits written with their colour", path)
                continue
            if len({c.code for c in cells}) != 1:
                self.fail("tutorial path %r mixes colours", path)
            for a, b in zip(path, path[1:]):
                if not neighbours(a, b):
                    self.fail("tutorial path %r: %d and %d do not touch", path, a, b)

    # -- targets ------------------------------------------------------------------------
    def check_targets(self):
        lv = self.level
        codes = [code for code, _ in lv.targets]
        if len(set(codes)) != len(codes):
            self.fail("a target code appears twice")
        fruit_total = 0
        for code, amount in lv.targets:
            if code not in TARGET_CODES:
                self.fail("target code %d is not used", code)
                continue
            if amount < 1:
                self.fail("target %d asks for nothing", code)
            if 1 <= code <= 6:
                fruit_total += amount
                if amount > 60:
                    self.fail("a fruit target of more than 60 adds moves behind the designer's back")
                if code not in self.colours and not (code == 6 and self.count(lambda c: c.code == -41)):
                    self.fail("fruit target %d is not a colour of the board", code)
            supply = self.supply(code)
            if supply is not None and supply < amount:
                self.fail("target %d asks for %d but the board offers %d", code, amount, supply)
            exact = self.exact_count(code)
            if exact is not None and exact != amount:
                self.fail("target %d must equal the %d on the board, not %d", code, exact, amount)
        per_move = PER_MOVE[len(lv.colours)]
        if fruit_total > lv.moves * per_move:
            self.fail("fruit targets of %d cannot be met in %d moves", fruit_total, lv.moves)
        if 15 in codes:
            keys = self.count(lambda c: c.code == 15)
            if keys < 1 or not any(is_exit(c) for c in self.cells.values()):
                self.fail("a key target needs keys on the board and an exit")
            for c in self.cells.values():
                if c.code == 15 and not self.falls_to_exit(c.index):
                    self.fail("the key at %d cannot fall onto an exit", c.index)
        if 51 in codes:
            if not self.count(lambda c: 51 <= c.code <= 56):
                self.fail("a pest target needs pests on the board")
            if not any(c.attr == 2 and c.row >= 2 for c in self.cells.values()):
                self.fail("a pest target needs entrance cells")
        if any(51 <= c.code <= 56 and c.row < 4 for c in self.cells.values()):
            self.fail("pests start in row 4 or lower")
        if self.count(lambda c: c.code == -9) and -10 in codes:
            self.fail("honey targets are kept off honey-monster boards")

    def supply(self, code):
        """What the board and the refill can deliver towards a target (None: not counted)."""
        lv = self.level
        if code in (-1, -2, -3):
            placed = self.count(lambda c: -3 <= c.code <= code)
            return 999 if lv.barrel and lv.barrel[-1 - code] else placed
        if code in (-5, -6, -7):
            return self.count(lambda c: -7 <= c.code <= code)
        if code == -11:
            return 999 if lv.box and lv.box[0] else self.count(lambda c: -13 <= c.code <= -11)
        if code == -14:
            return 999 if lv.radish and lv.radish[0] else self.count(lambda c: -17 <= c.code <= -15)
        if code == 11:
            return 999 if lv.coconut else self.count(lambda c: c.code == 14)
        if code == 200:
            return 999 if lv.bomb else self.count(lambda c: 91 <= c.code <= 96)
        if code == 15:
            return 999 if self.count(lambda c: c.code == 15) else 0
        if code == 51:
            return 999 if self.count(lambda c: 51 <= c.code <= 56) else 0
        simple = {-18: (-18,), -21: tuple(range(-26, -20)), -38: (-38,), -46: (-46,), -50: (-50,)}
        if code in simple:
            return self.count(lambda c: c.code in simple[code])
        if code == -45:
            return sum(c.extra for c in self.cells.values() if c.code == -45)
        if code == 16:
            return self.count(lambda c: c.attr in (5, 6) or road_overlay(c.attr) in (5, 6))
        if code in (17, 18, 19):
            kinds = {17: ("box2",), 18: ("box3",), 19: ("bear2", "bear3")}[code]
            return sum(1 for kind, _ in lv.multi if kind in kinds)
        return None

    def exact_count(self, code):
        """Targets whose amount follows the board: they must start equal to it."""
        if code == 20:
            return sum(ice_layers(c) for c in self.cells.values())
        if code == 10:
            return self.count(lambda c: c.attr == 10)
        if code == -10:
            return self.count(lambda c: c.code == -10)
        if code == -44:
            return self.count(lambda c: c.code == -44)
        return None

    def falls_to_exit(self, index):
        p = index
        last = index
        for _ in range(20):
            c = self.cells.get(p)
            if c is not None:
                last = p
                if 21 <= c.attr <= 39:
                    exit_ = self.portal_exit(c.attr - 20)
                    if exit_ is None:
                        return False
                    p = exit_
                    continue
            p += COLS
            if p >= CELLS:
                break
        return is_exit(self.cells[last])


def road_overlay(attr):
    return (attr - 100) % 10 if 101 <= attr <= 149 else 0


def ice_layers(c):
    attr = road_overlay(c.attr) if c.attr > 100 else c.attr
    return {1: 1, 3: 2, 5: 1, 6: 2}.get(attr, 0)


def is_exit(c):
    return c.attr == 2 or road_overlay(c.attr) == 2


def neighbours(a, b):
    dr, dc = abs(a // COLS - b // COLS), abs(a % COLS - b % COLS)
    return max(dr, dc) == 1

