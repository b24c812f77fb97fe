"""A level design and the level record it is written as."""

from board import build_cells, level_colours

# Booster tutorials run on these level indexes, so they carry no level tutorial.
FREE_BOOSTER_LEVELS = (5, 8, 17, 21, 26)

# How far a typical move gets with this many colours on the board: used for
# the default star scores (points per move at the three stars).
SCORE_PER_MOVE = {3: (25, 46, 70), 4: (20, 38, 58), 5: (17, 32, 50), 6: (15, 28, 44)}


def round_to(value, step=50):
    return max(step, int(round(value / step)) * step)


class Level:
    def __init__(self, shape, moves, colours, grid, introduces="", targets=None, score=None,
                 tips=(), bomb=None, fruit_lock=None, barrel=None, box=None, radish=None,
                 machine_fill=None, monster_hits=None, coconut=None, chameleon=None,
                 egg_rate=None, generate=None, energy=None, difficult=None,
                 multi=(), roads=(), portals=(), scores=None, note=""):
        self.index = None
        self.shape = shape
        self.moves = moves
        self.colours = tuple(colours)
        self.grid = grid
        self.introduces = introduces
        self.note = note
        self.targets = list(targets or [])
        self.score = score
        self.tips = [list(path) for path in tips]
        self.bomb = bomb
        self.fruit_lock = fruit_lock
        self.barrel = barrel
        self.box = box
        self.radish = radish
        self.machine_fill = machine_fill
        self.monster_hits = monster_hits
        self.coconut = coconut
        self.chameleon = chameleon
        self.egg_rate = egg_rate
        self.generate = list(generate or [])
        self.energy = energy
        self.difficult = difficult
        self.multi = list(multi)
        self.roads = list(roads)
        self.portals = list(portals)
        self.fixed_scores = scores
        self.cells = None

    def build(self, index):
        self.index = index
        self.cells = build_cells(self.grid, self.colours, 1000 + index,
                                 self.multi, self.roads, self.portals)
        return self

    @property
    def colours_on_board(self):
        return level_colours(self.cells)

    def star_scores(self):
        if self.fixed_scores:
            return tuple(self.fixed_scores)
        if self.score is not None:
            return (round_to(self.score * 0.5), round_to(self.score * 0.75), round_to(self.score))
        per_move = SCORE_PER_MOVE[len(self.colours)]
        return tuple(round_to(self.moves * p) for p in per_move)

    def target_values(self):
        if self.score is not None:
            return [self.score]
        values = []
        for code, amount in self.targets:
            values += [code, amount]
        return values

    def record(self):
        """The level record: key -> text, in the order in which the game reads the keys."""
        rec = {}
        for key, path in zip(("Tips", "Tips2", "Tips3"), self.tips):
            rec[key] = join(path)
        rec["Moves"] = str(self.moves)
        if self.bomb is not None:
            rec["Bomb"] = str(self.bomb)
        if self.fruit_lock is not None:
            rec["FruitLock"] = str(self.fruit_lock)
        for key, rates in (("Barrel", self.barrel), ("Box", self.box), ("RadishBox", self.radish)):
            if rates is not None:
                rec[key] = join(rates)
        rec["LineData"] = join(v for cell in self.cells for v in cell.group())
        if self.machine_fill is not None:
            rec["ColorMachine"] = str(self.machine_fill)
        rec["Scores"] = join(self.star_scores())
        rec["NumOfTarget"] = join(self.target_values())
        if self.monster_hits is not None:
            rec["NumOfMonster"] = str(self.monster_hits)
        if self.coconut is not None:
            rec["Coconut"] = str(self.coconut)
        if self.chameleon is not None:
            rec["Chameleon"] = str(self.chameleon)
        if self.egg_rate is not None:
            rec["EggGenerate"] = str(self.egg_rate)
        if self.generate:
            rec["Generate"] = join(v for pair in self.generate for v in pair)
        if self.energy is not None:
            rec["NumOfEnergy"] = join(self.energy)
        if self.difficult is not None:
            rec["Difficult"] = str(self.difficult)
        return rec


def join(values):
    return ",".join(str(v) for v in values)
