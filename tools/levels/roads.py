"""Traces the rolling roads of a board the way the game does when it builds
the board, so that the generator can check that every road it lays is one
closed loop."""

from board import COLS, CELLS

STEP = {11: -1, 12: 1, 13: -COLS, 14: COLS}


def direction(attr):
    if 11 <= attr <= 19:
        return attr
    if 101 <= attr <= 149:
        return (attr - 100) // 10 + 11
    return 0


def _raw(cells, index):
    cell = cells.get(index)
    return cell.attr if cell is not None else 0


def _fed_from_behind(cells, index, d):
    """A turn onto a cell that a straight road already feeds ends the trace."""
    if d == 11:
        a = _raw(cells, index + 1) if index != CELLS - 1 else 0
        return a == 11 or 101 <= a <= 109
    if d == 12:
        a = _raw(cells, index - 1) if index != 0 else 0
        return a == 12 or 110 <= a <= 119
    if d == 13:
        a = _raw(cells, index + COLS) if index <= CELLS - 1 - COLS else 0
        return a == 13 or 120 <= a <= 129
    if d == 14:
        a = _raw(cells, index - COLS) if index >= COLS else 0
        return a == 14 or 130 <= a <= 139
    return False


def _trace(cells, start):
    path = [start]
    i = start
    while True:
        d = direction(_raw(cells, i))
        if d not in STEP:
            return path, False
        n = i + STEP[d]
        if not 0 <= n < CELLS or n not in cells:
            return path, False
        dn = direction(_raw(cells, n))
        if not 11 <= dn <= 19:
            return path, False
        if dn != d and _fed_from_behind(cells, n, dn):
            return path, False
        if n == start:
            return path, True
        if n in path or 15 <= dn <= 19:
            return path, False
        path.append(n)
        i = n


def trace_roads(cells):
    """The closed roads of the board, in tracing order (open roads are not
    needed by the levels and are left out)."""
    roads = []
    on_road = set()
    for index in sorted(cells):
        if not 11 <= direction(cells[index].attr) <= 19 or index in on_road:
            continue
        path, closed = _trace(cells, index)
        if closed and len(path) >= 2:
            roads.append(path)
            on_road.update(path)
    return roads
