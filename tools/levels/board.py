"""Board grids of the level designs and their translation into cell groups.

A level's board is written as nine rows of eight tokens, one token per cell,
top row first. A token is a piece, optional modifiers and an optional
"=N" parameter, for example "a", "3i", "Kx", "G2=2", "F=4", "ak", "a|".

Pieces
  .       hole (the cell is not listed)        0      empty board cell
  a       fruit of a colour drawn from the palette
  1..6    fruit of that colour
  Lc      locked fruit          Sc  shelled fruit      Xc  bomb fruit
  Vc      chameleon             PEc pest               EGc painted egg
  Uc      mushroom              Gc  colour machine (=direction: 1 up, 2 down, 3 left, 4 right)
          (c is a colour 1..6; without it the colour is drawn from the palette, not for G)
  B colour ball   C coconut   K key   M honey monster   H honey   O ore
  Rn barrel   Jn juice jar   Qn box   Pn radish box   (n = layers 1..3)
  Z plant statue   W bow (=pieces + 1)   T fruit tree   Y street light
  F fishbowl (=hits)   N snail   D energy drink (=moves)   E empty juice cup
  #       a cell of a multi-cell piece (boom box or bear, listed apart)

Modifiers
  i ice   j double ice   x key exit / pest entrance   b brambles
  m hidden blue monster under ice   n hidden blue monster under double ice
  v louver   r crossbar on the right edge   u crossbar on the bottom edge   p drop point
  k lock   - horizontal line   | vertical line   + both lines
"""

import re

COLS = 8
ROWS = 9
CELLS = COLS * ROWS

# Fixed pieces without colour or layers.
PLAIN_PIECES = {
    "B": 13, "C": 14, "K": 15, "M": -9, "H": -10, "O": -18, "Z": -38,
    "W": -40, "T": -41, "Y": -44, "F": -45, "N": -46, "D": -48, "E": -50,
}
# Pieces with 1..3 layers: code for n layers.
LAYERED_PIECES = {
    "R": lambda n: -n,          # barrel
    "J": lambda n: -4 - n,      # juice jar (-5..-7; -8 takes no hit and is never used)
    "Q": lambda n: -10 - n,     # box
    "P": lambda n: -14 - n,     # radish box
}
# Pieces of a colour: code for colour c.
COLOURED_PIECES = {
    "L": lambda c: 6 + c,       # locked fruit
    "S": lambda c: 100 + c,     # shelled fruit
    "X": lambda c: 90 + c,      # bomb fruit
    "V": lambda c: 40 + c,      # chameleon
    "PE": lambda c: 50 + c,     # pest
    "EG": lambda c: 60 + c,     # painted egg
    "U": lambda c: -20 - c,     # mushroom
    "G": lambda c: -30 - c,     # colour machine
}
# Default parameter (cell extra) of pieces that read it as a count or a direction.
DEFAULT_EXTRA = {"G": 1, "W": 4, "F": 3, "D": 3}

ATTR_MODS = {"i": 1, "j": 3, "x": 2, "b": 10, "m": 5, "n": 6}
GROUND_MODS = {"v": 1, "r": 2, "u": 3, "p": 4}
EXTRA_MODS = {"k": 1, "-": 5, "|": 6, "+": 7}

MULTI_CODES = {
    # offset from the anchor -> code; the anchor is the top-left cell of a 2x2
    # piece and the centre of a 3x3 piece.
    2: {0: 16, 1: 17, 8: 18, 9: 19},
    3: {-9: 24, -8: 25, -7: 26, -1: 23, 0: 20, 1: 21, 7: 27, 8: 22, 9: 23},
}
MULTI_KINDS = {"box2": (2, False), "box3": (3, False), "bear2": (2, True), "bear3": (3, True)}

# Road directions as written in a cell's attr.
ROAD_LEFT, ROAD_RIGHT, ROAD_UP, ROAD_DOWN = 11, 12, 13, 14

TOKEN = re.compile(r"^(?P<piece>\.|0|a|#|[1-6]|[A-Z]+[1-6]?)(?P<mods>[a-z\-|+]*)(=(?P<extra>-?\d+))?$")


class BoardError(ValueError):
    pass


class Cell:
    """One listed cell: the five values of its cell group, plus what it was written as."""

    def __init__(self, index, token):
        self.index = index
        self.token = token
        self.ground = 0
        self.extra = 0
        self.code = 0
        self.attr = 0
        self.piece = None       # the piece name of the token
        self.explicit = False   # colour written in the token (not drawn)
        self.random_colour = False

    @property
    def row(self):
        return self.index // COLS

    @property
    def col(self):
        return self.index % COLS

    def group(self):
        return (self.index, self.ground, self.extra, self.code, self.attr)


class Lcg:
    """A small deterministic random source, so that the output never depends on
    the Python version's own generator."""

    def __init__(self, seed):
        self.state = seed & 0x7FFFFFFF

    def below(self, n):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return (self.state >> 16) % n


def split_grid(grid):
    rows = [line.split() for line in grid.strip("\n").splitlines() if line.strip()]
    if len(rows) != ROWS:
        raise BoardError("a board has %d rows, not %d" % (len(rows), ROWS))
    for r, row in enumerate(rows):
        if len(row) != COLS:
            raise BoardError("row %d has %d tokens, not %d" % (r, len(row), COLS))
    return rows


def parse_token(index, token):
    m = TOKEN.match(token)
    if not m:
        raise BoardError("cell %d: cannot read token %r" % (index, token))
    piece, mods, extra = m.group("piece"), m.group("mods"), m.group("extra")
    if piece == ".":
        if mods or extra:
            raise BoardError("cell %d: a hole takes no modifier" % index)
        return None
    cell = Cell(index, token)
    cell.piece = piece
    _set_piece(cell, piece)
    if piece in DEFAULT_EXTRA or (piece[:-1] in DEFAULT_EXTRA and piece[-1].isdigit()):
        name = piece if piece in DEFAULT_EXTRA else piece[:-1]
        cell.extra = DEFAULT_EXTRA[name]
    for mod in mods:
        if mod in ATTR_MODS:
            if cell.attr:
                raise BoardError("cell %d: two cell attributes in %r" % (index, token))
            cell.attr = ATTR_MODS[mod]
        elif mod in GROUND_MODS:
            if cell.ground:
                raise BoardError("cell %d: two grounds in %r" % (index, token))
            cell.ground = GROUND_MODS[mod]
        elif mod in EXTRA_MODS:
            if cell.extra:
                raise BoardError("cell %d: two marks in %r" % (index, token))
            cell.extra = EXTRA_MODS[mod]
        else:
            raise BoardError("cell %d: unknown modifier %r" % (index, mod))
    if extra is not None:
        cell.extra = int(extra)
    return cell


def _set_piece(cell, piece):
    if piece in ("0", "#"):
        cell.code = 0
    elif piece == "a":
        cell.random_colour = True
    elif piece.isdigit():
        cell.code = int(piece)
        cell.explicit = True
    elif piece in PLAIN_PIECES:
        cell.code = PLAIN_PIECES[piece]
    elif piece[:-1] in LAYERED_PIECES and piece[-1].isdigit():
        layers = int(piece[-1])
        if not 1 <= layers <= 3:
            raise BoardError("cell %d: %s has 1..3 layers" % (cell.index, piece))
        cell.code = LAYERED_PIECES[piece[:-1]](layers)
    elif piece in COLOURED_PIECES:
        if piece == "G":
            raise BoardError("cell %d: a colour machine needs its colour" % cell.index)
        cell.random_colour = True
    elif piece[:-1] in COLOURED_PIECES and piece[-1].isdigit():
        cell.code = COLOURED_PIECES[piece[:-1]](int(piece[-1]))
        cell.explicit = True
    else:
        raise BoardError("cell %d: unknown piece %r" % (cell.index, piece))


def colour_of_piece(piece, colour):
    """Code of a piece written without a colour once its colour is drawn."""
    if piece == "a":
        return colour
    return COLOURED_PIECES[piece](colour)


def multi_cells(kind, anchor):
    size, _ = MULTI_KINDS[kind]
    return {anchor + off: code for off, code in MULTI_CODES[size].items()}


def build_cells(grid, palette, seed, multi=(), roads=(), portals=()):
    """Reads a board grid into its listed cells (in cell order) with the
    multi-cell pieces, roads and portals laid over it. Fruits of a drawn
    colour take colours from the palette so that every palette colour is on
    the board."""
    rows = split_grid(grid)
    cells = {}
    for r in range(ROWS):
        for c in range(COLS):
            index = r * COLS + c
            cell = parse_token(index, rows[r][c])
            if cell is not None:
                cells[index] = cell
    _lay_multi(cells, multi)
    _lay_roads(cells, roads)
    _lay_portals(cells, portals)
    _draw_colours(cells, palette, seed)
    return [cells[i] for i in sorted(cells)]


def _lay_multi(cells, multi):
    covered = set()
    for kind, anchor in multi:
        if kind not in MULTI_KINDS:
            raise BoardError("unknown multi-cell piece %r" % kind)
        size, bear = MULTI_KINDS[kind]
        if size == 2 and not (anchor // COLS <= ROWS - 2 and anchor % COLS <= COLS - 2):
            raise BoardError("%s at %d does not fit on the board" % (kind, anchor))
        if size == 3 and not (1 <= anchor // COLS <= ROWS - 2 and 1 <= anchor % COLS <= COLS - 2):
            raise BoardError("%s at %d does not fit on the board" % (kind, anchor))
        for index, code in multi_cells(kind, anchor).items():
            cell = cells.get(index)
            if cell is None or cell.piece != "#":
                raise BoardError("%s at %d: cell %d is not written as '#'" % (kind, anchor, index))
            if index in covered:
                raise BoardError("cell %d belongs to two multi-cell pieces" % index)
            covered.add(index)
            cell.code = code
            if bear and index == anchor:
                if cell.ground:
                    raise BoardError("bear anchor %d has a ground already" % anchor)
                cell.ground = 1  # a louver on the anchor marks a bear
    for index, cell in cells.items():
        if cell.piece == "#" and index not in covered:
            raise BoardError("cell %d is written as '#' but no multi-cell piece covers it" % index)


def loop(r0, c0, r1, c1):
    """A closed road running clockwise round the rectangle of rows r0..r1 and
    columns c0..c1: right along the top, down the right side, left along the
    bottom and up the left side."""
    road = {}
    for c in range(c0, c1):
        road[r0 * COLS + c] = ROAD_RIGHT
    for r in range(r0, r1):
        road[r * COLS + c1] = ROAD_DOWN
    for c in range(c1, c0, -1):
        road[r1 * COLS + c] = ROAD_LEFT
    for r in range(r1, r0, -1):
        road[r * COLS + c0] = ROAD_UP
    return road


def road_attr(direction, overlay_attr):
    """The attr of a road cell; a cell with ice or an exit under the road is
    written as 100 + 10 * (direction - 11) + overlay digit."""
    if overlay_attr == 0:
        return direction
    digit = {1: 1, 2: 2, 3: 3, 5: 5, 6: 6}.get(overlay_attr)
    if digit is None:
        raise BoardError("attr %d cannot lie under a road" % overlay_attr)
    return 100 + 10 * (direction - ROAD_LEFT) + digit


def _lay_roads(cells, roads):
    for road in roads:
        for index, direction in road.items():
            cell = cells.get(index)
            if cell is None:
                raise BoardError("road cell %d is a hole" % index)
            if cell.attr >= 10:
                raise BoardError("road cell %d already carries attr %d" % (index, cell.attr))
            cell.attr = road_attr(direction, cell.attr)


def _lay_portals(cells, portals):
    if len(portals) > 19:
        raise BoardError("at most 19 portal pairs")
    for k, (entrance, exit_) in enumerate(portals, start=1):
        for index, attr in ((entrance, 20 + k), (exit_, 40 + k)):
            cell = cells.get(index)
            if cell is None:
                raise BoardError("portal cell %d is a hole" % index)
            if cell.attr:
                raise BoardError("portal cell %d already carries attr %d" % (index, cell.attr))
            cell.attr = attr


def colour_added(code):
    """The colour that a piece of this code adds to the level's colours, or None."""
    for low, high, base in ((1, 6, 0), (7, 12, 6), (41, 49, 40), (61, 69, 60), (91, 99, 90)):
        if low <= code <= high:
            return code - base
    return None


def level_colours(cells):
    """The level's colours in the order in which placement meets them (at most six)."""
    colours = []
    for cell in cells:
        colour = colour_added(cell.code)
        if colour is not None and colour not in colours and len(colours) < 6:
            colours.append(colour)
    return colours


def _draw_colours(cells, palette, seed):
    drawn = [cell for cell in cells.values() if cell.random_colour]
    ordered = [cells[i] for i in sorted(cells)]
    for attempt in range(200):
        rng = Lcg(seed * 7919 + attempt)
        for cell in drawn:
            cell.code = colour_of_piece(cell.piece, palette[rng.below(len(palette))])
        if set(palette) <= set(level_colours(ordered)):
            return
    raise BoardError("could not draw every palette colour onto the board")
