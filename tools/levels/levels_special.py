"""Levels 61 on: each special piece, obstacle and monster gets a level of its
own first (61 to 100), then they are mixed on boards of every shape."""

from board import loop
from level import Level

LEVELS = [
    # 61
    Level("full", 20, (1, 2, 3, 4), targets=[(21, 10), (3, 20)],
          introduces="line clearers: a row, a column or both", grid="""
        a a a a a a a a
        a a- a a a a a| a
        a a a a a a a a
        a a a a+ a a a a
        a a| a a a a a- a
        a a a a a a+ a a
        a a a a a a a a
        a a- a a a a a| a
        a a a a a a a a
    """),
    # 62
    Level("full", 20, (1, 2, 3, 4, 5), targets=[(1, 30), (2, 30)],
          introduces="colour balls: they join any chain and strike its colour", grid="""
        a a a a a a a a
        a a a a a a a a
        a a B a a B a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a B B a a a
        a a a a a a a a
        a a a a a a a a
    """),
    # 63
    Level("full", 22, (1, 2, 3, 4), targets=[(200, 7)], bomb=15,
          introduces="bomb fruits: cut them before their count runs out", grid="""
        a a a a a a a a
        a a a a a a a a
        a X a a a a X a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a X X a a a
        a a a a a a a a
        a a a a a a a a
    """),
    # 64
    Level("full", 20, (1, 2, 3, 4, 5), targets=[(4, 22), (5, 22)], fruit_lock=15,
          introduces="shells over fruit", grid="""
        a a a a a a a a
        a S a a a a S a
        a a a S S a a a
        a a a a a a a a
        S a a a a a a S
        a a a a a a a a
        a a S a a S a a
        a S a a a a S a
        a a a a a a a a
    """),
    # 65
    Level("full", 22, (1, 2, 3, 4), targets=[(11, 8)], coconut=12,
          introduces="coconuts: chain three of them; collect the shells they leave", grid="""
        a a a a a a a a
        a C C a a C C a
        a C a a a a C a
        a a a a a a a a
        a a a C C a a a
        a a a C a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
    """),
    # 66
    Level("full", 22, (1, 2, 3, 4), targets=[(-1, 12)], barrel=(15, 40, 0),
          introduces="barrels of one and two layers", grid="""
        a a a a a a a a
        a a a a a a a a
        a R1 a a a a R1 a
        a a a R2 R2 a a a
        a a a a a a a a
        R1 a a a a a a R1
        a a R2 a a a a a
        a a a a a R1 R1 a
        a a a a a a a a
    """),
    # 67
    Level("full", 22, (1, 2, 3, 4), targets=[(-5, 10)],
          introduces="juice jars: they do not fall", grid="""
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        J1 a a a a a a J1
        J1 J2 J1 J3 J3 J1 J2 J1
    """),
    # 68
    Level("full", 22, (1, 2, 3, 4), targets=[(-11, 12)], box=(14, 30, 0),
          introduces="boxes of one to three layers", grid="""
        a a a a a a a a
        a a a a a a a a
        a Q1 a a a a Q1 a
        a a a Q2 Q2 a a a
        a a a a a a a a
        a Q3 a a a a Q2 a
        a a a a a a a a
        a a Q1 a a Q1 a a
        a a a a a a a a
    """),
    # 69
    Level("full", 24, (1, 2, 3, 4), targets=[(-14, 8)], radish=(16, 40, 0),
          introduces="radish boxes: their last layer drops a gem", grid="""
        a a a a a a a a
        a a a a a a a a
        a P1 a a a a P1 a
        a a a a a a a a
        a a a P2 P2 a a a
        a a a a a a a a
        a P3 a a a a P1 a
        a a a a a a a a
        a a a a a a a a
    """),
    # 70
    Level("full", 22, (1, 2, 3, 4), targets=[(2, 25), (3, 25)], monster_hits=5,
          introduces="honey monsters: five hits each, and they spread honey", grid="""
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        H a M a a M a H
    """),
    # 71
    Level("full", 24, (1, 2, 3, 4, 5), targets=[(-5, 6), (200, 4), (1, 15)], bomb=20, grid="""
        a a a a a a a a
        a a a a a a a a
        a a X a a X a a
        a a a a a a a a
        a a| a a a a a=9 a
        a a a a X a a a
        a a a a a a a a
        a a a a a a a a
        J1 J2 J1 a a J1 J2 J1
    """),
    # 72
    Level("full", 24, (1, 2, 3, 4), targets=[(-18, 5), (2, 18)],
          introduces="ore: only specials crack it", grid="""
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a| a a a| a a| a
        a a a a B a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a O O a O O O a
    """),
    # 73
    Level("full", 22, (1, 2, 3, 4), targets=[(13, 6), (2, 20)], energy=(2, 12),
          tips=[[52, 53, 54]],
          introduces="the energy meter: its fire-flies make bee fruits; bees", grid="""
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a 2 2 2 a
        a a a a a a a a
        a a a a a a a a
    """),
    # 74
    Level("full", 22, (1, 2, 3, 4), targets=[(-21, 6)],
          introduces="mushrooms: only fruit of their colour clears them", grid="""
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a U3 a a U1 a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        U1 a U2 a a U4 a U3
    """),
    # 75
    Level("full", 22, (1, 2, 3, 4), targets=[(1, 22), (4, 22)],
          introduces="bows: each hit takes one piece", grid="""
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a W=4 a a W=4 a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a W=3 a W=5 a W=3 a W=5
    """),
    # 76
    Level("full", 22, (1, 2, 3, 4), targets=[(-45, 12)],
          introduces="fishbowls: every hit counts; fruit falls past them", grid="""
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a F=3 a a a a F=3 a
        a a a a a a a a
        a a a F=3 F=3 a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
    """),
    # 77
    Level("full", 22, (1, 2, 3, 4), targets=[(-46, 6)],
          introduces="snails: hit them in two moves running", grid="""
        a a a a a a a a
        a a a a a a a a
        a N a a a a N a
        a a a a a a a a
        a a a N N a a a
        a a a a a a a a
        a N a a a a N a
        a a a a a a a a
        a a a a a a a a
    """),
    # 78
    Level("full", 14, (1, 2, 3, 4, 5), targets=[(1, 25), (3, 25)],
          introduces="energy drinks: extra moves", grid="""
        a a a a a a a a
        a a a a a a a a
        a a D=3 a a D=3 a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a D=3 a a D=3 a a
        a a a a a a a a
        a a a a a a a a
    """),
    # 79
    Level("full", 22, (1, 2, 3, 4), targets=[(-50, 8)],
          introduces="juice cups: fill with a colour, break with the same colour", grid="""
        a a a a a a a a
        a E a a a a E a
        a a a a a a a a
        a a a E E a a a
        a a a a a a a a
        a E a a a a E a
        a a a a a a a a
        a a a E E a a a
        a a a a a a a a
    """),
    # 80
    Level("full", 24, (1, 2, 3, 4), targets=[(11, 6), (-1, 6), (-46, 3)], coconut=14,
          barrel=(20, 0, 0), grid="""
        a a a a a a a a
        a C C a a a a a
        a a C a a R1 a a
        a a a a a a N a
        a R1 a a a a a a
        a a a N a a C a
        a a a a a C C a
        a R1 a a N a a R1
        a a a a a a a a
    """),
    # 81
    Level("full", 26, (1, 2, 3, 4), targets=[(-38, 4)], energy=(1, 10),
          introduces="plant statues: three direct hits each", grid="""
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a B a a B a
        a a| a a| a a a| a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a Z a Z a a Z Z
    """),
    # 82
    Level("full", 22, (1, 2, 3, 4), targets=[(-44, 4), (3, 20)],
          introduces="street lights: uncover them all and they go out together", grid="""
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        Y a Y a a Y a Y
    """),
    # 83
    Level("full", 28, (1, 2, 3, 4), targets=[(6, 8), (1, 20)],
          introduces="fruit trees: every third hit throws fruit of a new colour", grid="""
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a T a a T a a
        a a a a a a a a
        a a a B a a a a
        a a a a a a B a
        a a a a a a a a
    """),
    # 84
    Level("full", 22, (1, 2, 3, 4), targets=[(20, 16), (2, 15)], machine_fill=15,
          introduces="colour machines: fill them and they fire up their column", grid="""
        ai a a a a a a ai
        ai a a a a a a ai
        ai a a a a a a ai
        ai a a a a a a ai
        ai a a a a a a ai
        ai a a a a a a ai
        ai a a a a a a ai
        ai a a a a a a ai
        G1 a a a a a a G3
    """),
    # 85
    Level("full", 24, (1, 2, 3, 4, 5), targets=[(20, 14), (1, 18)], machine_fill=12, grid="""
        a a a ai ai a a a
        a a a ai ai a a a
        a a a ai ai a a a
        a a a ai ai a a a
        a a a L L a a a
        a a a ai ai a a a
        a a a ai ai a a a
        a a a ai ai a a a
        a a a G2 G4 a a a
    """),
    # 86
    Level("full", 20, (1, 2, 3, 4), targets=[(17, 2), (3, 18)], multi=[("box2", 57), ("box2", 61)],
          introduces="2x2 boom boxes: burst a part of each colour; then rockets fly", grid="""
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a # # a a # # a
        a # # a a # # a
    """),
    # 87
    Level("full", 24, (1, 2, 3, 4, 5, 6), targets=[(18, 1), (1, 16)], multi=[("box3", 60)],
          introduces="a 3x3 boom box: every colour of the board", grid="""
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a # # # a a
        a a a # # # a a
        a a a # # # a a
    """),
    # 88
    Level("full", 22, (1, 2, 3, 4), targets=[(19, 1), (2, 15)], multi=[("bear2", 59)],
          introduces="a bear: chains that touch it feed it hits", grid="""
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a # # a a a
        a a a # # a a a
    """),
    # 89
    Level("full", 24, (1, 2, 3, 4), targets=[(19, 1)], multi=[("bear3", 60)],
          introduces="a big bear of sixty hits", grid="""
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a # # # a a
        a a a # # # a a
        a a a # # # a a
    """),
    # 90
    Level("full", 26, (1, 2, 3, 4), targets=[(19, 1), (17, 1), (4, 15)],
          multi=[("bear2", 56), ("box2", 62)], grid="""
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        # # a a a a # #
        # # a a a a # #
    """),
    # 91
    Level("full", 22, (1, 2, 3, 4), targets=[(16, 2), (20, 18)],
          introduces="blue monsters: free them by breaking all the ice around them", grid="""
        a a a a a a a a
        a ai ai ai a a a a
        a ai am ai a a a a
        a ai ai ai a a a a
        a a a a ai ai ai a
        a a a a ai am ai a
        a a a a ai ai ai a
        a a a a a a a a
        a a a a a a a a
    """),
    # 92
    Level("full", 22, (1, 2, 3, 4), targets=[(1, 25), (3, 25)], chameleon=15,
          introduces="chameleons: they change colour after every move", grid="""
        a a a a a a a a
        a V a a a a V a
        a a a a a a a a
        a a a V V a a a
        a a a a a a a a
        a V a a a a V a
        a a a a a a a a
        a a a V V a a a
        a a a a a a a a
    """),
    # 93
    Level("full", 24, (1, 2, 3, 4), targets=[(51, 5)],
          introduces="pests: catch them before they climb off the top", grid="""
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a PE a a PE a a
        a a a a a a a a
        a ax a a a a ax a
    """),
    # 94
    Level("full", 22, (1, 2, 3, 4), targets=[(2, 22), (4, 22)], egg_rate=12,
          generate=[(1, 30), (3, 15), (17, 10), (4, 20), (5, 20)],
          introduces="painted eggs: each one hatches a surprise", grid="""
        a a a a a a a a
        a EG a a a a EG a
        a a a a a a a a
        a a a EG a a a a
        a a a a a EG a a
        a a a a a a a a
        a EG a a a a EG a
        a a a a a a a a
        a a a a a a a a
    """),
    # 95
    Level("full", 22, (1, 2, 3, 4), targets=[(20, 11), (3, 20)], roads=[loop(1, 1, 7, 6)],
          introduces="a rolling road: it carries its pieces round after every move", grid="""
        a a a a a a a a
        a ai a ai a ai a a
        a a a a a a ai a
        a ai a a a a a a
        a a a a a a ai a
        a ai a a a a a a
        a a a a a a ai a
        a a ai a ai a ai a
        a a a a a a a a
    """),
    # 96
    Level("two halves joined by portals", 20, (1, 2, 3, 4), targets=[(1, 18), (2, 18)],
          portals=[(32, 28), (33, 29), (34, 30), (35, 31)],
          introduces="space portals: fruit falls in on the left and out on the right", grid="""
        a a a a . . . .
        a a a a . . . .
        a a a a . . . .
        a a a a a a a a
        a a a a a a a a
        . . . . a a a a
        . . . . a a a a
        . . . . a a a a
        . . . . a a a a
    """),
    # 97
    Level("full", 24, (1, 2, 3, 4, 5), targets=[(20, 10), (-10, 4)], roads=[loop(2, 2, 6, 5)], grid="""
        a a a a a a a a
        a a a a a a a a
        a a ai a a ai a a
        a a a a a ai a a
        a a ai a a a a a
        a a ai a a ai a a
        a a ai ai ai ai a a
        a a a a a a a a
        H H a a a a H H
    """),
    # 98
    Level("two halves joined by portals", 22, (1, 2, 3, 4), targets=[(15, 3), (3, 15)],
          portals=[(32, 28), (33, 29), (34, 30), (35, 31)], grid="""
        a a a a . . . .
        a K a a . . . .
        a a a a . . . .
        a a a a a a a a
        a a a a a a a a
        . . . . a a a a
        . . . . a a a a
        . . . . a a a a
        . . . . a ax a a
    """),
    # 99
    Level("full", 24, (1, 2, 3, 4, 5), targets=[(13, 5), (5, 20)], egg_rate=10,
          generate=[(1, 20), (2, 10), (3, 15), (6, 5), (8, 15), (9, 10), (17, 10), (26, 10), (36, 5)],
          note="eggs hatch specials, obstacles, ice and drinks", grid="""
        a a a a a a a a
        a EG a a a a EG a
        a a a EG a a a a
        a a a a a a a a
        a EG a a a a a EG
        a a a a a a a a
        a a a a EG a a a
        a EG a a a a EG a
        a a a a a a a a
    """),
    # 100
    Level("full", 24, (1, 2, 3, 4), targets=[(51, 4), (-10, 2)], grid="""
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a PE a a PE a a
        a a a a a a a a
        H ax a a a a ax H
    """),
    # 101
    Level("frame", 24, (1, 2, 3, 4, 5), targets=[(-21, 6), (21, 6)], grid="""
        a a a a a a a a
        a a- a U2 a a a| a
        a a . . . . a a
        U1 a . . . . a U3
        a a| . . . . a- a
        a a . . . . a a
        U4 a . . . . a U5
        a a a a a a a a
        a a a U1 a a a a
    """),
    # 102
    Level("diamond", 24, (1, 2, 3, 4, 5), targets=[(17, 1), (20, 12)], multi=[("box2", 59)], grid="""
        . . . a a . . .
        . . a a a a . .
        . a a a a a a .
        a ai ai ai ai ai ai a
        a ai ai ai ai ai ai a
        a a a a a a a a
        . a a a a a a .
        . . a # # a . .
        . . . # # . . .
    """),
    # 103
    Level("cross", 26, (1, 2, 3, 4, 5), targets=[(19, 1), (2, 16)], multi=[("bear3", 59)], grid="""
        . . a a a a . .
        . . a a a a . .
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        . . # # # a . .
        . . # # # a . .
        . . # # # a . .
    """),
    # 104
    Level("heart", 24, (1, 2, 3, 4, 5), targets=[(20, 6), (-5, 2), (4, 15)], machine_fill=12, grid="""
        . a a . . a a .
        a a a ai a a a a
        a a a ai a a a a
        a a a ai a a a a
        a a a ai a a a a
        . a a ai a a a .
        . . J2 ai a J2 . .
        . . . G4 a . . .
        . . . . . . . .
    """),
    # 105
    Level("full", 26, (1, 2, 3, 4, 5, 6), targets=[(1, 18), (2, 18)], chameleon=20,
          roads=[loop(0, 0, 8, 7)], grid="""
        a a a a a a a a
        a V a a a a V a
        a a a a a a a a
        a a a V a a a a
        a a a a a a a a
        a a a a V a a a
        a a a a a a a a
        a V a a a a V a
        a a a a a a a a
    """),
    # 106
    Level("two halves joined by portals", 24, (1, 2, 3, 4, 5), targets=[(20, 12), (-1, 4)],
          barrel=(25, 0, 0), portals=[(32, 28), (33, 29), (34, 30), (35, 31)], grid="""
        a a a a . . . .
        a R1 a R1 . . . .
        a a a a . . . .
        a a a a a a a a
        a a a a a a a a
        . . . . ai ai ai ai
        . . . . a R1 a a
        . . . . ai ai ai ai
        . . . . ai ai ai ai
    """),
    # 107
    Level("two towers", 24, (1, 2, 3, 4), targets=[(-45, 9), (-46, 4)], grid="""
        a a a . . a a a
        a a a . . a a a
        a F=3 a . . a F=3 a
        a a a . . a a a
        N a a . . a a N
        a a a . . a a a
        a a F=3 . . a a a
        a N a . . a N a
        a a a . . a a a
    """),
    # 108
    Level("hourglass", 26, (1, 2, 3, 4, 5), targets=[(200, 5), (11, 6)], bomb=25, coconut=14, grid="""
        a a C C a a a a
        . a C a a a a .
        . . a a X a . .
        . . . a a . . .
        . . . a a . . .
        . . a a a a . .
        . X a a a C C .
        a a a a a a C a
        a a a a a a a a
    """),
    # 109
    Level("islands", 26, (1, 2, 3, 4, 5), targets=[(16, 1), (20, 9), (3, 18)], grid="""
        a a a . . a a a
        a a a . . a a a
        a a ai ai ai a a a
        a a ai am ai a a a
        . . ai ai ai a . .
        . . a a a a . .
        a a a a a a a a
        a a a a a a a a
        a a a . . a a a
    """),
    # 110
    Level("full", 24, (1, 2, 3, 4, 5), targets=[(-44, 4), (-50, 6)], grid="""
        a a a a a a a a
        a E a a a a E a
        a a a D=3 a a a a
        a a E a a E a a
        a a a a a a a a
        a E a a D=3 a E a
        a a a a a a a a
        a a a a a a a a
        Y a a Y Y a a Y
    """),
    # 111
    Level("V", 26, (1, 2, 3, 4, 5), targets=[(-10, 6), (4, 18)], egg_rate=14,
          generate=[(1, 25), (3, 20), (11, 10), (17, 10), (26, 15)], grid="""
        ap . . . . . . ap
        a ap . . . . ap a
        a EG ap . . ap EG a
        a a a ap ap a a a
        a a a EG a a a a
        a a a a a a EG a
        a a a a a a a a
        a a a a a a a a
        H H a H H a H H
    """),
    # 112
    Level("full", 26, (1, 2, 3, 4, 5, 6), targets=[(18, 1), (51, 3)], multi=[("box3", 60)], grid="""
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a PE a a a a a a
        a a a # # # a a
        a a a # # # a a
        ax a a # # # a ax
    """),
    # 113
    Level("full", 26, (1, 2, 3, 4, 5), targets=[(6, 8), (15, 2), (20, 10)], grid="""
        a a a a a a a a
        a K a a a a a a
        a a a a a a a a
        a a T a a T a a
        a a a a a a a a
        a ai ai ai ai ai a a
        a ai ai ai ai ai a a
        a a a a a a a a
        a ax a a a a ax a
    """),
    # 114
    Level("staircase", 26, (1, 2, 3, 4, 5), targets=[(-18, 3), (-38, 2)], energy=(3, 10), grid="""
        ap . . . . . . .
        a ap . . . . . .
        a a ap . . . . .
        a a a a|p . . . .
        a a a a ap ap ap ap
        a a| a a a B a a
        a a a a a| a a a
        a a a a a a a a
        a O a Z O a Z O
    """),
    # 115
    Level("frame", 26, (1, 2, 3, 4, 5), targets=[(20, 10), (1, 16), (2, 16)], roads=[loop(1, 1, 7, 6)], grid="""
        a a a a a a a a
        a ai a ai a ai a a
        a a . . . . ai a
        a ai . . . . a a
        a a . . . . ai a
        a ai . . . . a a
        a a . . . . a a
        a a aj a ai a a a
        a a a a a a a a
    """),
    # 116
    Level("full", 28, (1, 2, 3, 4, 5, 6), targets=[(19, 2), (-10, 4)],
          multi=[("bear2", 57), ("bear2", 61)], grid="""
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        H # # a a # # H
        H # # a a # # H
    """),
    # 117
    Level("donut", 26, (1, 2, 3, 4, 5), targets=[(200, 5), (1, 16), (3, 16)], bomb=25, grid="""
        a a a a a a a a
        a B a a a a B a
        a a X a a X a a
        a a a . . a a a
        L a a . . a a L
        a a a . . a a a
        a a X a a a a a
        a a a a a a a a
        a L a a a a L a
    """),
    # 118
    Level("full", 28, (1, 2, 3, 4), targets=[(17, 2), (-2, 3), (-11, 6)], barrel=(20, 0, 0),
          box=(20, 0, 0), multi=[("box2", 56), ("box2", 62)], grid="""
        a a a a a a a a
        a a a a a a a a
        a R3 a a a a Q1 a
        a a a a a a a a
        a a a Q2 R2 a a a
        a a a a a a a a
        a Q1 a a a a R2 a
        # # a a a a # #
        # # a a a a # #
    """),
    # 119
    Level("full", 28, (1, 2, 3, 4, 5, 6), targets=[(16, 2), (10, 6), (20, 19)], grid="""
        a a a a a a a a
        a ai ai ai ab ab a a
        a ai am ai a a a a
        a ai ai ai a a ab a
        a a- a a a a| a ab
        a ab a a ai ai ai a
        ab a a a ai an ai a
        a a a a ai ai ai a
        a a a a a a a a
    """),
    # 120
    Level("full", 30, (1, 2, 3, 4, 5, 6), targets=[(19, 1), (-5, 4), (20, 12)], multi=[("bear3", 60)],
          energy=(4, 12), difficult=3, note="the last level: a big bear, jars and ice", grid="""
        a a a a a a a a
        a a a a a a a a
        ai ai ai ai ai ai ai ai
        a a a a a a a a
        ai a a ai ai a a ai
        a a a a a a a a
        J1 a a # # # a J1
        J2 a a # # # a J2
        a a a # # # a a
    """),
    # 121
    Level("full", 24, (1, 2, 3, 4), targets=[(1, 22), (3, 22)], egg_rate=12,
          generate=[(8, 20), (12, 15), (13, 5), (9, 5), (14, 5), (15, 5), (28, 20), (29, 15), (30, 10)],
          note="eggs hatch barrels, jars and boxes", grid="""
        a a a a a a a a
        a EG a a a a EG a
        a a a a a a a a
        a a a EG EG a a a
        a a a a a a a a
        a EG a a a a EG a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
    """),
    # 122
    Level("full", 24, (1, 2, 3, 4), targets=[(2, 22), (4, 22)], egg_rate=12,
          generate=[(10, 5), (16, 5), (11, 5), (31, 15), (32, 10), (33, 5), (7, 15), (27, 20), (26, 20)],
          note="eggs hatch ore, honey, radish boxes, brambles and double ice", grid="""
        a a a a a a a a
        a a EG a a EG a a
        a a a a a a a a
        a EG a a a a EG a
        a a a a a a a a
        a a a EG EG a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
    """),
    # 123
    Level("full", 26, (1, 2, 3, 4, 5, 6), targets=[(5, 16), (6, 16)], egg_rate=10,
          generate=[(18, 10), (19, 10), (20, 10), (21, 10), (22, 15), (23, 15), (24, 10), (37, 5), (38, 5)],
          note="eggs hatch fruit of every colour, coconuts, big drinks and juice cups", grid="""
        a a a a a a a a
        a EG a a a a EG a
        a a a a a a a a
        a a a a a a a a
        a a EG a a EG a a
        a a a a a a a a
        a EG a a a a EG a
        a a a a a a a a
        a a a a a a a a
    """),
    # 124
    Level("full", 26, (1, 2, 3, 4, 5), targets=[(1, 20), (5, 20)], egg_rate=12,
          generate=[(39, 3), (40, 4), (41, 8), (42, 5), (43, 10), (44, 25), (35, 10), (3, 20), (2, 15)],
          note="eggs hatch plant statues, street lights, mushrooms, chameleons and snails", grid="""
        a a a a a a a a
        a EG a a a a EG a
        a a a a a a a a
        a a a EG a a a a
        a a a a a EG a a
        a a a a a a a a
        a EG a a a a EG a
        a a a a a a a a
        a a a a a a a a
    """),
    # 125
    Level("full", 26, (1, 2, 3, 4), targets=[(19, 1), (3, 18)], multi=[("bear2", 59)], egg_rate=14,
          generate=[(45, 20), (46, 10), (1, 20), (3, 20), (17, 10), (36, 10)],
          note="eggs hatch bears that fight as those on the board do", grid="""
        a a a a a a a a
        a EG a a a a EG a
        a a a a a a a a
        a a a EG a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a # # a a a
        a a a # # a a a
    """),
    # 126
    Level("7 by 9", 24, (1, 2, 3, 4), targets=[(15, 4), (2, 18)], egg_rate=12,
          generate=[(25, 20), (1, 15), (2, 15), (5, 10), (4, 10)],
          note="eggs hatch keys", grid="""
        a a a a a a a .
        a K a EG a K a .
        a a a a a a a .
        a EG a a a EG a .
        a a a a a a a .
        a a a a a a a .
        a a a a a a a .
        a a a a a a a .
        a ax a a a ax a .
    """),
    # 127
    Level("full", 24, (1, 2, 3, 4), targets=[(51, 6), (1, 18)], egg_rate=12,
          generate=[(34, 25), (2, 20), (4, 20), (1, 10)],
          note="eggs hatch pests", grid="""
        a a a a a a a a
        a a a a a a a a
        a a EG a a EG a a
        a a a a a a a a
        a EG a a a a EG a
        a a a a a a a a
        a a PE a a PE a a
        a a a a a a a a
        a ax a a a a ax a
    """),
]
