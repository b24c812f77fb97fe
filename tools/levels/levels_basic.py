"""Levels 1 to 60: plain chains, then locks, ice, honey, brambles, keys and
exits, louvers, crossbars and drop points, introduced one at a time and then
mixed on boards of every shape."""

from level import Level

LEVELS = [
    # 1
    Level("7 by 7", 12, (1, 2, 3), targets=[(1, 12)], tips=[[41, 42, 43]],
          introduces="chains of three or more; a fruit target", grid="""
        a a a a a a a .
        a a a a a a a .
        a a a a a a a .
        a a a a a a a .
        a a a a a a a .
        a 1 1 1 a a a .
        a a a a a a a .
        . . . . . . . .
        . . . . . . . .
    """),
    # 2
    Level("7 by 7", 14, (1, 2, 3), targets=[(2, 15), (3, 15)], tips=[[33, 41, 49], [52, 53, 54]],
          introduces="two targets; the moves counter", grid="""
        a a a a a a a .
        a a a a a a a .
        a a a a a a a .
        a a a a a a a .
        a 2 a a a a a .
        a 2 a a a a a .
        a 2 a a 3 3 3 .
        . . . . . . . .
        . . . . . . . .
    """),
    # 3
    Level("full", 15, (1, 2, 3), targets=[(1, 25), (2, 25)],
          introduces="the full board; long chains earn rings", grid="""
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
    """),
    # 4
    Level("hexagon", 16, (1, 2, 3, 4), score=900,
          introduces="a score goal; a fourth colour", grid="""
        . . a a a a . .
        . a a a a a a .
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        . a a a a a a .
        . . a a a a . .
    """),
    # 5
    Level("7 by 8, shifted right", 16, (1, 2, 3, 4), targets=[(3, 20), (4, 20)],
          introduces="a board standing off the centre", grid="""
        . a a a a a a a
        . a a a a a a a
        . a a a a a a a
        . a a a a a a a
        . a a a a a a a
        . a a a a a a a
        . a a a a a a a
        . a a a a a a a
        . . . . . . . .
    """),
    # 6
    Level("full", 18, (1, 2, 3, 4), targets=[(1, 25), (2, 25)],
          introduces="locked fruits (free Lollipop)", grid="""
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a ak a a a a ak a
        L L L L L L L L
    """),
    # 7
    Level("donut", 18, (1, 2, 3, 4), targets=[(1, 16), (2, 16), (3, 16)],
          introduces="a hole in the middle; three targets", grid="""
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a . . a a a
        a a a . . a a a
        a a a . . a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
    """),
    # 8
    Level("full", 18, (1, 2, 3, 4), targets=[(20, 16)],
          introduces="ice", grid="""
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a ai ai ai ai a a
        a a ai ai ai ai a a
        a a ai ai ai ai a a
        a a ai ai ai ai a a
        a a a a a a a a
        a a a a a a a a
    """),
    # 9
    Level("7 by 8", 18, (1, 2, 3, 4), targets=[(20, 14), (4, 20)],
          introduces="ice with a fruit target (free RainbowBomb)", grid="""
        a a a a a a a .
        a a a a a a a .
        a a a a a a a .
        a a a a a a a .
        a a a a a a a .
        a a a a a a a .
        ai ai ai ai ai ai ai .
        ai ai ai ai ai ai ai .
        . . . . . . . .
    """),
    # 10
    Level("full", 20, (1, 2, 3, 4), targets=[(20, 22)], tips=[[42, 43, 44]],
          introduces="double ice", grid="""
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a 3j 3j 3j aj a a
        a a aj aj aj aj a a
        a ai ai ai ai ai ai a
        a a a a a a a a
    """),
    # 11
    Level("full", 18, (1, 2, 3, 4), targets=[(-10, 6), (3, 18)],
          introduces="honey: cut fruit beside it; it spreads when left alone", grid="""
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a H H H H H H a
    """),
    # 12
    Level("bowl", 20, (1, 2, 3, 4, 5), targets=[(-10, 8), (1, 18)],
          introduces="a fifth colour", grid="""
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        H a a a a a a H
        . H a a a a H .
        . . H a a H . .
        . . . H H . . .
    """),
    # 13
    Level("full", 20, (1, 2, 3, 4), targets=[(10, 6)],
          introduces="brambles: clear every one before they spread", grid="""
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a ab ab ab ab ab ab a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
    """),
    # 14
    Level("full", 22, (1, 2, 3, 4), targets=[(10, 8), (20, 12)],
          introduces="brambles with ice", grid="""
        a a a a a a a a
        a a ab ab ab ab a a
        a a ab ab ab ab a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a ai ai ai ai a a
        a a ai ai ai ai a a
        a a ai ai ai ai a a
    """),
    # 15
    Level("7 by 9", 20, (1, 2, 3, 4), targets=[(15, 3)],
          introduces="keys: bring them down onto the exits", grid="""
        a a a a a a a .
        a a a a a a a .
        a K a a a K a .
        a a a a a a a .
        a a a a a a a .
        a a a a a a a .
        a a a a a a a .
        a a a a a a a .
        a ax a a a ax a .
    """),
    # 16
    Level("full", 22, (1, 2, 3, 4), targets=[(15, 4)],
          introduces="keys behind locked fruits", grid="""
        a a a a a a a a
        a a K a a K a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a L a a L a a
        a a L a a L a a
        a a a a a a a a
        a a ax a a ax a a
    """),
    # 17
    Level("full", 20, (1, 2, 3, 4), targets=[(1, 25), (3, 25)],
          introduces="louvers: fruit under them cannot be chained", grid="""
        a a a a a a a a
        a a a a a a a a
        a av a a a a av a
        a a av a a av a a
        a a a av av a a a
        a a av a a av a a
        a av a a a a av a
        a a a a a a a a
        a a a a a a a a
    """),
    # 18
    Level("islands", 22, (1, 2, 3, 4, 5), targets=[(2, 22), (5, 22)],
          introduces="holes on every side (free Reorder)", grid="""
        a a a . . a a a
        a a a . . a a a
        a a a a a a a a
        a a a a a a a a
        . . a a a a . .
        . . a a a a . .
        a a a a a a a a
        a a a a a a a a
        a a a . . a a a
    """),
    # 19
    Level("full", 20, (1, 2, 3, 4), targets=[(2, 22), (4, 22)],
          introduces="crossbars on a cell's right edge: chains cannot cross them", grid="""
        a a a ar a a a a
        a a a ar a a a a
        a a a ar a a a a
        a a a ar a a a a
        a a a ar a a a a
        a a a ar a a a a
        a a a ar a a a a
        a a a ar a a a a
        a a a ar a a a a
    """),
    # 20
    Level("full", 22, (1, 2, 3, 4), targets=[(20, 8), (1, 20)],
          introduces="crossbars on a cell's bottom edge: nothing passes them", grid="""
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a au au a a au au a
        ai ai ai ai ai ai ai ai
    """),
    # 21
    Level("V", 20, (1, 2, 3, 4), targets=[(1, 20), (3, 20)],
          introduces="drop points: new fruit enters only there", grid="""
        ap . . . . . . ap
        a ap . . . . ap a
        a a ap . . ap a a
        a a a ap ap a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
    """),
    # 22
    Level("full", 22, (1, 2, 3, 4), targets=[(-10, 8), (2, 20)],
          introduces="honey behind locked fruit (free Lollipop)", grid="""
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        L L L L L L L L
        H H H H H H H H
    """),
    # 23
    Level("trapezoid", 22, (1, 2, 3, 4), targets=[(15, 3)],
          introduces="keys on a board with drop points", grid="""
        . ap ap ap ap ap ap .
        ap a a a a a a ap
        a K a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a ax a a a a ax a
    """),
    # 24
    Level("7 by 7", 22, (1, 2, 3, 4, 5), targets=[(20, 16), (2, 18)], grid="""
        a a a a a a a .
        a a a a a a a .
        a a a a a a a .
        a a a ai a a a .
        ai ai ai ai ai ai ai .
        ai ai ai ai ai ai ai .
        a a a ai a a a .
        . . . . . . . .
        . . . . . . . .
    """),
    # 25
    Level("full", 26, (1, 2, 3, 4, 5), targets=[(20, 34)], grid="""
        a a a a a a a a
        a a a a a a a a
        a ai a a a a ai a
        a ai aj aj aj aj ai a
        a ai aj a a aj ai a
        a ai aj a a aj ai a
        a ai aj aj aj aj ai a
        a a a a a a a a
        a a a a a a a a
    """),
    # 26
    Level("heart", 22, (1, 2, 3, 4), targets=[(-10, 6), (20, 12)], grid="""
        . a a . . a a .
        a a a a a a a a
        a ai ai ai ai ai ai a
        a ai ai ai ai ai ai a
        a a a a a a a a
        . H a a a a H .
        . . H a a H . .
        . . . H H . . .
        . . . . . . . .
    """),
    # 27
    Level("full", 24, (1, 2, 3, 4, 5), targets=[(15, 4), (20, 12)],
          note="free RainbowBomb", grid="""
        a a a a a a a a
        K a a a a a a a
        a a a K a a a a
        a a a a a a a a
        a a ai ai ai ai ai ai
        a a ai ai ai ai ai ai
        a a a a a a a a
        a a a a a a a a
        ax a a ax a a a ax
    """),
    # 28
    Level("cross", 22, (1, 2, 3, 4), targets=[(10, 10)], grid="""
        . . a a a a . .
        . . a a a a . .
        a a a a a a a a
        a ab ab ab ab ab a a
        a a ab ab ab ab ab a
        a a a a a a a a
        . . a a a a . .
        . . a a a a . .
        . . a a a a . .
    """),
    # 29
    Level("full", 24, (1, 2, 3, 4, 5), targets=[(20, 18), (3, 18)], grid="""
        a a a a a a a a
        a a a av av a a a
        a a a a a a a a
        a a a a a a a a
        a av av a a av av a
        a a a a a a a a
        a ai ai ai ai ai ai a
        a ai ai ai ai ai ai a
        a ai ai ai ai ai ai a
    """),
    # 30
    Level("full", 25, (1, 2, 3, 4, 5), score=1300, grid="""
        a a a a a a a a
        a a a a a a a a
        a ar a a a ar a a
        a ar a a a ar a a
        a ar a a a ar a a
        a ar a a a ar a a
        a ar a a a ar a a
        a a a a a a a a
        a a a a a a a a
    """),
    # 31
    Level("two towers", 22, (1, 2, 3, 4), targets=[(1, 20), (2, 20), (4, 20)], grid="""
        a a a . . a a a
        a a a . . a a a
        a a a . . a a a
        a a a . . a a a
        a a a . . a a a
        a a a . . a a a
        a a a . . a a a
        a a a . . a a a
        a a a . . a a a
    """),
    # 32
    Level("full", 24, (1, 2, 3, 4, 5), targets=[(1, 22), (5, 22)], grid="""
        a a a a a a a a
        a a a a a a a a
        a a L L L L a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        ak ak ak ak ak ak ak ak
        a a a a a a a a
        a a a a a a a a
    """),
    # 33
    Level("7 by 8", 24, (1, 2, 3, 4, 5), targets=[(20, 14), (-10, 6)], grid="""
        . . . . . . . .
        a a a a a a a .
        a a a a a a a .
        a a a a a a a .
        ai ai ai ai ai ai ai .
        ai ai ai ai ai ai ai .
        a a a a a a a .
        a a a L a a a .
        H H H a H H H .
    """),
    # 34
    Level("full", 24, (1, 2, 3, 4), targets=[(15, 3), (10, 6)], grid="""
        a a K a a a a a
        a a a a a K a a
        a a a a a a a a
        a a a a a a a a
        a ab ab ab ab ab ab a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a ax a a ax a a
    """),
    # 35
    Level("hourglass", 24, (1, 2, 3, 4, 5), targets=[(20, 12), (4, 20)],
          note="the lower half has drop points of its own", grid="""
        ap ap ap ap ap ap ap ap
        . a a a a a a .
        . . a a a a . .
        . . . a a . . .
        . . . a a . . .
        . . ap a a ap . .
        . ap a a a a ap .
        ap ai ai ai ai ai ai ap
        a ai ai ai ai ai ai a
    """),
    # 36
    Level("frame", 24, (1, 2, 3, 4, 5), targets=[(1, 18), (2, 18), (3, 18)], grid="""
        a a a a a a a a
        a a a a a a a a
        a a . . . . a a
        a a . . . . a a
        a a . . . . a a
        a a . . . . a a
        a a . . . . a a
        a a a a a a a a
        a a a a a a a a
    """),
    # 37
    Level("full", 25, (1, 2, 3, 4, 5), targets=[(20, 24), (5, 20)], grid="""
        a aj aj aj aj aj aj a
        a aj aj aj aj aj aj a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
    """),
    # 38
    Level("diamond", 24, (1, 2, 3, 4), targets=[(10, 8), (-10, 4)], grid="""
        . . . a a . . .
        . . a a a a . .
        . a a a a a a .
        ab ab ab a a ab ab ab
        a ab a a a a ab a
        a a a a a a a a
        . a a a a a a .
        . . H a a H . .
        . . . H H . . .
    """),
    # 39
    Level("full", 25, (1, 2, 3, 4, 5), targets=[(15, 4), (20, 10)], grid="""
        a K a a a a a a
        a a a a K a a a
        a a a a a a a a
        a L a a L a a a
        a a a a a a a a
        a a a a a a a a
        a ai ai ai ai ai a a
        a ai ai ai ai ai a a
        a ax a a ax a ax a
    """),
    # 40
    Level("islands", 25, (1, 2, 3, 4, 5), targets=[(1, 20), (4, 20), (20, 12)], grid="""
        a a a . . a a a
        a av a . . a av a
        a a a a a a a a
        a a a a a a a a
        . . ai ai ai ai . .
        . . ai ai ai ai . .
        a a ai ai ai ai a a
        a a a a a a a a
        a a a . . a a a
    """),
    # 41
    Level("full", 26, (1, 2, 3, 4, 5), targets=[(20, 10), (2, 22)], grid="""
        a a a ar a a a a
        a a a ar a a a a
        a a a ar a a a a
        a a a ar a a a a
        a a a ar a a a a
        a ai ai ai ai ai ai a
        a a a a a a a a
        au a a au au a a au
        ai a a ai ai a a ai
    """),
    # 42
    Level("staircase", 25, (1, 2, 3, 4, 5), targets=[(-10, 6), (20, 10)], grid="""
        ap . . . . . . .
        a ap . . . . . .
        a a ap . . . . .
        a a a ap . . . .
        a a a a ap ap ap ap
        a a a a a a a a
        ai ai ai ai ai a a a
        ai ai ai ai ai a a a
        a a H H H H H H
    """),
    # 43
    Level("7 by 7, shifted", 24, (1, 2, 3, 4, 5), targets=[(10, 7), (3, 18)], grid="""
        . . . . . . . .
        . . . . . . . .
        . a a a a a a a
        . a a a a a a a
        . a a ab a a a a
        . a ab ab ab ab a a
        . a a ab ab a a a
        . a a a a a a a
        . a a a a a a a
    """),
    # 44
    Level("full", 26, (1, 2, 3, 4, 5, 6), targets=[(1, 16), (2, 16), (3, 16)],
          introduces="a sixth colour", grid="""
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
    """),
    # 45
    Level("donut", 26, (1, 2, 3, 4, 5), targets=[(20, 18), (4, 18)], grid="""
        a a a a a a a a
        a av a a a a av a
        a a ai ai ai ai a a
        a ai ai . . ai ai a
        a ai a . . a ai a
        a ai ai . . ai ai a
        a a ai ai ai ai a a
        a av a a a a av a
        a a a a a a a a
    """),
    # 46
    Level("full", 26, (1, 2, 3, 4, 5), targets=[(-10, 8), (5, 20), (2, 20)],
          note="the honey dams the cells beneath it", grid="""
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a H H H H H H a
        a a a a a a a a
        H a a a a a a H
    """),
    # 47
    Level("cross", 26, (1, 2, 3, 4, 5), targets=[(15, 4), (10, 6)], grid="""
        . . a K a a . .
        . . a a a a . .
        a a a a K a a a
        a a a a a a a a
        a ab ab ab ab ab ab a
        a a a a a a a a
        . . a a a a . .
        . . a a a a . .
        . . a ax ax a . .
    """),
    # 48
    Level("full", 26, (1, 2, 3, 4, 5, 6), targets=[(20, 20), (6, 16)], grid="""
        a a a a a a a a
        a a a a a a a a
        a L a a a a L a
        a a a a a a a a
        ai ai ai ai ai ai ai ai
        ai ai ai ai ai ai ai ai
        a a ai ai ai ai a a
        a a a a a a a a
        a a a L L a a a
    """),
    # 49
    Level("V", 26, (1, 2, 3, 4, 5), targets=[(20, 16), (-10, 4), (1, 15)], grid="""
        ap . . . . . . ap
        a ap . . . . ap a
        a a ap . . ap a a
        a a a ap ap a a a
        a a a a a a a a
        a aj aj a a aj aj a
        a aj aj a a aj aj a
        a a a a a a a a
        H a a H H a a H
    """),
    # 50
    Level("full", 28, (1, 2, 3, 4, 5, 6), score=1400, grid="""
        a a a a a a a a
        a a av a a av a a
        a a a a a a a a
        a a a a a a a a
        av a a a a a a av
        a a a a a a a a
        a a a a a a a a
        a a av a a av a a
        a a a a a a a a
    """),
    # 51
    Level("hourglass", 26, (1, 2, 3, 4, 5), targets=[(15, 4), (2, 20)], grid="""
        Kp ap ap ap ap ap ap Kp
        . a a a a a a .
        . . a a a a . .
        . . . a a . . .
        . . . a a . . .
        . . a a a a . .
        . a a a a a a .
        a a a a a a a a
        ax a a a a a a ax
    """),
    # 52
    Level("full", 27, (1, 2, 3, 4, 5), targets=[(-10, 6), (10, 6), (20, 6)], grid="""
        a a a a a a a a
        a ab a a a a ab a
        a a ab a a ab a a
        a a a ab ab a a a
        a a a a a a a a
        a a a a a a a a
        ai ai ai a a ai ai ai
        a a a a a a a a
        H H H a a H H H
    """),
    # 53
    Level("heart", 26, (1, 2, 3, 4, 5), targets=[(15, 4), (1, 15)], grid="""
        . a a . . a a .
        a a a K K a a a
        a a a a a a a a
        a a L a a L a a
        a a a L L a a a
        . a a a a a a .
        . . a a a a . .
        . . . ax ax . . .
        . . . . . . . .
    """),
    # 54
    Level("two towers", 27, (1, 2, 3, 4, 5), targets=[(20, 24), (3, 18)], grid="""
        a a a . . a a a
        a av a . . a av a
        a a a . . a a a
        aj aj aj . . aj aj aj
        a a a . . a a a
        aj aj aj . . aj aj aj
        a a a . . a a a
        a av a . . a av a
        a a a . . a a a
    """),
    # 55
    Level("full", 28, (1, 2, 3, 4, 5, 6), targets=[(10, 10), (4, 15)], grid="""
        a a a a a a a a
        a a a a a a a a
        a ab ab ab ab ab a a
        a a a a a a a a
        ak a a a a a a ak
        a a a a a a a a
        a a ab ab ab ab ab a
        a a a a a a a a
        a a a ak ak a a a
    """),
    # 56
    Level("diamond", 27, (1, 2, 3, 4, 5), targets=[(20, 14), (-10, 4), (2, 14)], grid="""
        . . . ap ap . . .
        . . ap a a ap . .
        . ap a a a a ap .
        ap a a a a a a ap
        ai ai ai ai ai ai ai ai
        a ai ai ai ai ai ai a
        . a a a a a a .
        . . H a a H . .
        . . . H H . . .
    """),
    # 57
    Level("full", 28, (1, 2, 3, 4, 5, 6), targets=[(15, 4), (20, 14)], grid="""
        K a a a a a a K
        a a a a a a a a
        a a a a a a a a
        a a a a a a a a
        a ai ai ai ai ai ai a
        a a a a a a a a
        a ai ai ai ai ai ai a
        a ai a a a a ai a
        ax a a a a a a ax
    """),
    # 58
    Level("frame", 28, (1, 2, 3, 4, 5, 6), targets=[(20, 16), (-10, 6)], grid="""
        a a a aj aj a a a
        a aj a a a a aj a
        a a . . . . a a
        a a . . . . a a
        aj a . . . . a aj
        a a . . . . a a
        H a . . . . a H
        a aj a a a a aj a
        H H a a a a H H
    """),
    # 59
    Level("islands", 28, (1, 2, 3, 4, 5, 6), targets=[(10, 8), (15, 3)], grid="""
        a K a . . a a a
        a a a . . a a a
        a a a a a a a a
        a ab ab a a ab ab a
        . . a ab ab a . .
        . . a ab ab a . .
        a a a a a a a a
        a a a a a a a a
        a ax a . . a ax a
    """),
    # 60
    Level("full", 30, (1, 2, 3, 4, 5, 6), targets=[(-10, 6), (10, 6), (20, 10)],
          note="everything of the first sixty levels at once", difficult=3, grid="""
        a a a a a a a a
        a a ab a a ab a a
        a ab a a a a ab a
        a a a ab ab a a a
        a a a a a a a a
        ai ai ai aj aj ai ai ai
        a a a a a a a a
        a a L a a L a a
        H H a H H a H H
    """),
]
