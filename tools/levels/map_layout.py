"""The level map's button positions: one block of 72 buttons on a path that
winds from the bottom of a 4800-point strip (six backgrounds of 800 points)
to its top. The map repeats the block 4800 points higher for every further
72 levels, so the last button of the block leads on to the first one of the
next block."""

import math

BLOCK = 72
BLOCK_HEIGHT = 4800
PER_BACKGROUND = 12
MAP_WIDTH = 480
BOTTOM = 60          # the first button sits above the map's lower edge
MIN_GAP = 60         # buttons never sit closer than this, centre to centre
# The map's heads-up display keeps buttons at x 40 and 440 (about 35 points
# each way) over whatever the map scrolls under them: the path swings between
# them, at most SWING + BREATHE from the middle.
SWING = 110
BREATHE = 15


def positions():
    """(x, y) of the 72 buttons in map points: x from the map's left edge, y up
    from the bottom of the first background. One swing of the path from side
    to side and back per background; its width breathes over the block."""
    points = []
    for i in range(BLOCK):
        phase = 2 * math.pi * (i + 0.5) / PER_BACKGROUND
        width = SWING + BREATHE * math.sin(2 * math.pi * i / BLOCK)
        x = int(round(MAP_WIDTH / 2 + width * math.sin(phase)))
        y = int(round(BOTTOM + i * BLOCK_HEIGHT / BLOCK))
        points.append((x, y))
    return points


def check(points):
    if len(points) != BLOCK:
        raise ValueError("the layout holds %d positions, not %d" % (len(points), BLOCK))
    extended = points + [(x, y + BLOCK_HEIGHT) for x, y in points[:2]]
    for (x1, y1), (x2, y2) in zip(extended, extended[1:]):
        if math.hypot(x2 - x1, y2 - y1) < MIN_GAP:
            raise ValueError("buttons at (%d, %d) and (%d, %d) overlap" % (x1, y1, x2, y2))
        if y2 <= y1:
            raise ValueError("the path turns downwards at (%d, %d)" % (x2, y2))
    for x, y in points:
        if not 60 <= x <= MAP_WIDTH - 60 or not 0 < y < BLOCK_HEIGHT:
            raise ValueError("button (%d, %d) lies off the map" % (x, y))


def position_text(points):
    return ",".join("%d,%d" % p for p in points)
