#!/usr/bin/env python3
"""Draws the program's pictures from the glyph data below and writes them as
BMP, ICO and a PNG contact sheet for review.

    make_pictures.py --out DIR

Standard library only and deterministic: the same script always writes the
same bytes, so a rebuild on any machine gives the same resources.
"""
import argparse
import math
import os
import struct
import sys
import zlib

# The 16 colours every Windows display has. The tray icon is a 16-colour icon,
# so every picture keeps to these and converts to 4 bits without loss.
VGA = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
# Tool bars and menus draw the strip with magenta as the transparent colour.
KEY = VGA[13]

# One letter per colour for the pixel art; "." leaves the pixel as it is.
COL = {
    'k': VGA[0], 'r': VGA[1], 'g': VGA[2], 'o': VGA[3], 'n': VGA[4], 'p': VGA[5],
    't': VGA[6], 's': VGA[7], 'd': VGA[8], 'R': VGA[9], 'G': VGA[10], 'Y': VGA[11],
    'B': VGA[12], 'C': VGA[14], 'W': VGA[15],
}
k, r, g, o, n, p, t, s, d, R, G, Y, B, C, W = (COL[c] for c in 'krgonptsdRGYBCW')

# ---------------------------------------------------------------------------
# Pixel fonts. Each glyph is rows of "#" and "." of equal width.

FONT5 = {  # 5 x 7
    'A': ".###. #...# #...# ##### #...# #...# #...#",
    'B': "####. #...# #...# ####. #...# #...# ####.",
    'C': ".###. #...# #.... #.... #.... #...# .###.",
    'D': "####. #...# #...# #...# #...# #...# ####.",
    'E': "##### #.... #.... ####. #.... #.... #####",
    'F': "##### #.... #.... ####. #.... #.... #....",
    'H': "#...# #...# #...# ##### #...# #...# #...#",
    'I': ".###. ..#.. ..#.. ..#.. ..#.. ..#.. .###.",
    'L': "#.... #.... #.... #.... #.... #.... #####",
    'N': "#...# ##..# ##..# #.#.# #..## #..## #...#",
    'O': ".###. #...# #...# #...# #...# #...# .###.",
    'P': "####. #...# #...# ####. #.... #.... #....",
    'S': ".#### #.... #.... .###. ....# ....# ####.",
    'T': "##### ..#.. ..#.. ..#.. ..#.. ..#.. ..#..",
    'U': "#...# #...# #...# #...# #...# #...# .###.",
    'W': "#...# #...# #...# #.#.# #.#.# ##.## #...#",
    'X': "#...# #...# .#.#. ..#.. .#.#. #...# #...#",
    'Z': "##### ....# ...#. ..#.. .#... #.... #####",
    '1': "..#.. .##.. ..#.. ..#.. ..#.. ..#.. .###.",
    '2': ".###. #...# ....# ...#. ..#.. .#... #####",
    '3': "##### ...#. ..#.. ...#. ....# #...# .###.",
    '4': "...#. ..##. .#.#. #..#. ##### ...#. ...#.",
    '5': "##### #.... ####. ....# ....# #...# .###.",
    '6': "..##. .#... #.... ####. #...# #...# .###.",
    'a': "..... ..... .###. ....# .#### #...# .####",
    'e': "..... ..... .###. #...# ##### #.... .###.",
    'l': ".##.. ..#.. ..#.. ..#.. ..#.. ..#.. .###.",
    'm': "..... ..... ##.#. #.#.# #.#.# #.#.# #.#.#",
    'n': "..... ..... #.##. ##..# #...# #...# #...#",
    'o': "..... ..... .###. #...# #...# #...# .###.",
    'r': "..... ..... #.##. ##..# #.... #.... #....",
    'v': "..... ..... #...# #...# #...# .#.#. ..#..",
    ' ': "..... ..... ..... ..... ..... ..... .....",
}

FONT3 = {  # 3 x 5
    'A': ".#. #.# ### #.# #.#", 'B': "##. #.# ##. #.# ##.", 'C': ".## #.. #.. #.. .##",
    'D': "##. #.# #.# #.# ##.", 'E': "### #.. ##. #.. ###", 'F': "### #.. ##. #.. #..",
    'G': ".## #.. #.# #.# .##", 'H': "#.# #.# ### #.# #.#", 'I': "### .#. .#. .#. ###",
    'K': "#.# #.# ##. #.# #.#", 'L': "#.. #.. #.. #.. ###", 'M': "#.# ### ### #.# #.#",
    'N': "##. #.# #.# #.# #.#", 'O': "### #.# #.# #.# ###", 'P': "##. #.# ##. #.. #..",
    'R': "##. #.# ##. #.# #.#", 'S': ".## #.. .#. ..# ##.", 'T': "### .#. .#. .#. .#.",
    'U': "#.# #.# #.# #.# ###", 'W': "#.# #.# ### ### #.#", 'X': "#.# #.# .#. #.# #.#",
    'Y': "#.# #.# .#. .#. .#.",
    '0': "### #.# #.# #.# ###", '1': ".#. ##. .#. .#. ###", '2': "##. ..# .#. #.. ###",
    '3': "##. ..# .#. ..# ##.", '4': "#.# #.# ### ..# ..#", '5': "### #.. ##. ..# ##.",
    '6': ".## #.. ### #.# ###", '7': "### ..# .#. .#. .#.", '8': "### #.# ### #.# ###",
    '9': "### #.# ### ..# ##.", '.': "... ... ... ... .#.", ' ': "... ... ... ... ...",
    'a': "... ##. ..# #.# .##", 'b': "#.. ##. #.# #.# ##.", 'h': "#.. ##. #.# #.# #.#",
    'm': "... ##. ### ### #.#", 'n': "... ##. #.# #.# #.#", 't': ".#. ### .#. .#. .##",
    'p': "... ##. #.# ##. #..", 'x': "... #.# .#. .#. #.#",
}


def rows_of(glyph):
    return glyph.split(' ') if isinstance(glyph, str) else glyph


# ---------------------------------------------------------------------------
# Drawing.

class Canvas:
    def __init__(self, w=16, h=16, bg=KEY):
        self.w, self.h = w, h
        self.px = [[bg] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def get(self, x, y):
        return self.px[y][x]

    def fill(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def hline(self, x0, x1, y, c):
        self.fill(x0, y, x1, y, c)

    def vline(self, x, y0, y1, c):
        self.fill(x, y0, x, y1, c)

    def rect(self, x0, y0, x1, y1, c):
        self.hline(x0, x1, y0, c)
        self.hline(x0, x1, y1, c)
        self.vline(x0, y0, y1, c)
        self.vline(x1, y0, y1, c)

    def dotted_rect(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            if (x - x0) % 2 == 0:
                self.set(x, y0, c)
                self.set(x, y1, c)
        for y in range(y0, y1 + 1):
            if (y - y0) % 2 == 0:
                self.set(x0, y, c)
                self.set(x1, y, c)

    def line(self, x0, y0, x1, y1, c):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.set(x0, y0, c)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def art(self, x, y, rows):
        """Pixel art: rows of colour letters; '.' and ' ' leave pixels alone."""
        for j, row in enumerate(rows):
            for i, ch in enumerate(row):
                if ch in COL:
                    self.set(x + i, y + j, COL[ch])

    def mask(self, x, y, rows, c, bold=False):
        """Glyph rows of '#': drawn in one colour, bold doubles each stroke."""
        for j, row in enumerate(rows_of(rows)):
            for i, ch in enumerate(row):
                if ch == '#':
                    self.set(x + i, y + j, c)
                    if bold:
                        self.set(x + i + 1, y + j, c)

    def text(self, x, y, s, font, c, bold=False, gap=1):
        for ch in s:
            rows = rows_of(font[ch])
            self.mask(x, y, rows, c, bold)
            x += len(rows[0]) + gap + (1 if bold else 0)
        return x

    def ellipse(self, cx, cy, rx, ry, c, inner=0.0, angle=0.0, where=None):
        """Fills the ring between the ellipse (rx, ry) and `inner` times it,
        rotated by `angle` degrees, sampling each pixel at its centre."""
        ca, sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))
        for y in range(self.h):
            for x in range(self.w):
                dx, dy = x + 0.5 - cx, y + 0.5 - cy
                u, v = dx * ca + dy * sa, -dx * sa + dy * ca
                q = (u / rx) ** 2 + (v / ry) ** 2
                if q <= 1.0 and q >= inner * inner and (where is None or where(u, v)):
                    self.set(x, y, c)

    def blit(self, other, x, y):
        for j in range(other.h):
            for i in range(other.w):
                c = other.px[j][i]
                if c != KEY:
                    self.set(x + i, y + j, c)


    def shape(self, inside, face, edge=None):
        """Fills the pixels whose centre passes `inside(x, y)`; with `edge`,
        the ones next to an outside pixel get that colour as an outline."""
        def ins(x, y):
            return 0 <= x < self.w and 0 <= y < self.h and inside(x + 0.5, y + 0.5)
        for y in range(self.h):
            for x in range(self.w):
                if ins(x, y):
                    border = edge is not None and not all(
                        ins(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                    self.set(x, y, edge if border else face)


def seg_dist(x, y, ax, ay, bx, by):
    """Distance of (x, y) from the segment a-b."""
    vx, vy = bx - ax, by - ay
    f = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
    return math.hypot(x - ax - f * vx, y - ay - f * vy)


# Shapes that several pictures share.

def raised(cv, x0, y0, x1, y1, face=s):
    cv.fill(x0, y0, x1, y1, face)
    cv.hline(x0, x1 - 1, y0, W)
    cv.vline(x0, y0, y1 - 1, W)
    cv.hline(x0, x1, y1, k)
    cv.vline(x1, y0, y1, k)
    cv.hline(x0 + 1, x1 - 1, y1 - 1, d)
    cv.vline(x1 - 1, y0 + 1, y1 - 1, d)


def sunken(cv, x0, y0, x1, y1, face=W):
    cv.fill(x0, y0, x1, y1, face)
    cv.hline(x0, x1 - 1, y0, d)
    cv.vline(x0, y0, y1 - 1, d)
    cv.hline(x0 + 1, x1 - 2, y0 + 1, k)
    cv.vline(x0 + 1, y0 + 1, y1 - 2, k)
    cv.hline(x0, x1, y1, W)
    cv.vline(x1, y0, y1, W)
    cv.hline(x0 + 1, x1 - 1, y1 - 1, s)
    cv.vline(x1 - 1, y0 + 1, y1 - 1, s)


def page(cv, x0=2, y0=0, x1=13, y1=15, fold=4):
    """A sheet of paper with its top right corner folded."""
    cv.fill(x0, y0, x1 - fold, y1, W)
    cv.fill(x0, y0 + fold, x1, y1, W)
    for i in range(fold):
        cv.hline(x1 - fold + 1, x1 - fold + 1 + i, y0 + 1 + i, W)
    cv.hline(x0, x1 - fold, y0, k)
    cv.vline(x0, y0, y1, k)
    cv.hline(x0, x1, y1, k)
    cv.vline(x1, y0 + fold, y1, k)
    cv.line(x1 - fold, y0, x1, y0 + fold, k)
    cv.vline(x1 - fold, y0, y0 + fold, k)
    cv.hline(x1 - fold, x1, y0 + fold, k)
    for i in range(1, fold):
        cv.hline(x1 - fold + 1, x1 - fold + i, y0 + i, s)


def window(cv, x0, y0, x1, y1, title=n, face=W):
    cv.fill(x0, y0, x1, y1, face)
    cv.rect(x0, y0, x1, y1, k)
    cv.fill(x0 + 1, y0 + 1, x1 - 1, y0 + 2, title)


def text_lines(cv, x0, x1, ys, c=d):
    for y in ys:
        cv.hline(x0, x1, y, c)


def grid(cv, x0, y0, x1, y1, cols, rows, c=k):
    cv.fill(x0, y0, x1, y1, W)
    cv.rect(x0, y0, x1, y1, c)
    for x in cols:
        cv.vline(x, y0, y1, c)
    for y in rows:
        cv.hline(x0, x1, y, c)


def tag_brackets(cv, x, y, c, gap=2):
    """"<>" of two 4 x 7 angle brackets, `gap` pixels apart."""
    cv.mask(x, y, ["...#", "..#.", ".#..", "#...", ".#..", "..#.", "...#"], c, bold=True)
    cv.mask(x + 4 + gap, y, ["#...", ".#..", "..#.", "...#", "..#.", ".#..", "#..."], c, bold=True)


def round_arrow(cv, cx, cy, rad, c, start, end, head):
    """A circular arrow: an arc of width 2 from angle `start` to `end`
    (degrees, clockwise from 3 o'clock) with a head drawn by `head`."""
    def on_arc(u, v):
        a = math.degrees(math.atan2(v, u)) % 360
        lo, hi = start % 360, end % 360
        return lo <= a <= hi if lo <= hi else (a >= lo or a <= hi)
    cv.ellipse(cx, cy, rad, rad, c, inner=(rad - 2.0) / rad, where=on_arc)
    head(cv)


def globe(cv, x, y):
    """An 9 x 9 globe: blue sea, green land."""
    cv.art(x, y, [
        "..kkkkk..",
        ".kBBGGBBk",
        "kBGGGBBBk",
        "kBGGGBBGk",
        "kBBGBBGGk",
        "kBBBBGGGk",
        "kGBBBBGBk",
        ".kGBBBBk.",
        "..kkkkk..",
    ])


def pointer(cv, x, y):
    cv.art(x, y, [
        "k......",
        "kk.....",
        "kWk....",
        "kWWk...",
        "kWWWk..",
        "kWWWWk.",
        "kWWkkk.",
        "kkWk...",
        "k.kWk..",
        "..kk...",
    ])


def palette_board(cv, x0, y0, size=16):
    """The program's emblem: a painter's palette with a thumb hole and dabs
    of colour, drawn for a square of `size` pixels."""
    f = size / 16.0
    cx, cy = x0 + 7.6 * f, y0 + 7.4 * f
    hx, hy, hr = x0 + 10.6 * f, y0 + 9.2 * f, 1.45 * f
    rot = math.radians(-18)

    def body(x, y):
        u = (x - cx) * math.cos(rot) + (y - cy) * math.sin(rot)
        v = -(x - cx) * math.sin(rot) + (y - cy) * math.cos(rot)
        return (u / (7.5 * f)) ** 2 + (v / (6.0 * f)) ** 2 <= 1.0 and math.hypot(x - hx, y - hy) > hr
    cv.shape(body, Y, k)
    for (dx, dy, c) in ((4.0, 5.2, R), (7.2, 3.6, B), (10.6, 4.2, g), (3.6, 9.0, W)):
        px, py = x0 + dx * f, y0 + dy * f
        cv.shape(lambda x, y: math.hypot(x - px, y - py) <= 1.55 * f, c, k if size > 16 else None)


def insertion_field(cv, c):
    """A text field with an arrow coming down into it: something is typed in."""
    sunken(cv, 1, 9, 14, 15)
    cv.hline(4, 9, 12, c)
    cv.vline(11, 11, 13, k)
    cv.mask(10, 1, ["..#..", "..#..", "..#..", "#####", ".###.", "..#.."], R)


# ---------------------------------------------------------------------------
# The 88 tool pictures, by index.

PICTURES = {}


def picture(index, name):
    def register(fn):
        assert index not in PICTURES, index
        PICTURES[index] = (name, fn)
        return fn
    return register


@picture(0, "selection box")
def _(cv):
    cv.fill(1, 1, 14, 7, W)
    cv.rect(1, 1, 14, 7, d)
    raised(cv, 9, 2, 13, 6)
    cv.hline(10, 12, 3, k)
    cv.set(11, 4, k)
    cv.hline(3, 7, 4, k)
    cv.fill(1, 8, 10, 14, W)
    cv.rect(1, 8, 10, 14, k)
    cv.fill(2, 9, 9, 11, n)
    cv.hline(3, 7, 10, W)
    cv.hline(3, 8, 13, d)


@picture(1, "check box")
def _(cv):
    sunken(cv, 2, 2, 13, 13)
    cv.mask(4, 4, ["......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#...."], k)


@picture(2, "reset button")
def _(cv):
    raised(cv, 1, 1, 14, 14)
    round_arrow(cv, 7.5, 8.0, 4.3, R, 0, 285,
                lambda c: c.mask(8, 2, ["#..", "##.", "###", "##.", "#.."], R))


@picture(3, "close")
def _(cv):
    for i in range(10):
        for j in (0, 1):
            cv.set(3 + i + j, 3 + i, R)
            cv.set(12 - i + j, 3 + i, R)


@picture(4, "colour")
def _(cv):
    for (x, y, c) in ((1, 1, R), (9, 1, G), (1, 9, B), (9, 9, Y)):
        cv.fill(x, y, x + 5, y + 5, c)
        cv.rect(x, y, x + 5, y + 5, k)


@picture(5, "push button")
def _(cv):
    raised(cv, 1, 2, 14, 10)
    cv.hline(4, 9, 6, k)
    pointer(cv, 8, 6)


@picture(6, "form")
def _(cv):
    cv.fill(1, 1, 14, 14, s)
    cv.rect(1, 1, 14, 14, d)
    for y in (3, 7):
        cv.hline(3, 5, y + 1, k)
        sunken(cv, 7, y, 12, y + 3)
    raised(cv, 7, 11, 12, 13)


@picture(7, "frame set in columns")
def _(cv):
    window(cv, 1, 2, 14, 13, title=k)
    cv.fill(6, 3, 7, 12, s)
    cv.vline(6, 3, 12, d)
    text_lines(cv, 3, 4, (6, 8, 10))
    text_lines(cv, 9, 12, (6, 8, 10))


@picture(8, "frame set in rows")
def _(cv):
    window(cv, 1, 2, 14, 13, title=k)
    cv.fill(2, 6, 13, 7, s)
    cv.hline(2, 13, 6, d)
    text_lines(cv, 3, 10, (4,))
    text_lines(cv, 3, 12, (9, 11))


@picture(9, "frame")
def _(cv):
    window(cv, 1, 2, 14, 13, title=k)
    cv.vline(5, 3, 12, k)
    cv.hline(6, 13, 7, k)
    cv.fill(6, 3, 13, 6, C)
    text_lines(cv, 7, 11, (4,), k)
    text_lines(cv, 7, 12, (9, 11))
    text_lines(cv, 3, 3, (5, 7, 9))


@picture(10, "no-frames section")
def _(cv):
    window(cv, 1, 2, 14, 13, title=d)
    cv.vline(6, 3, 12, d)
    text_lines(cv, 3, 4, (6, 8, 10), s)
    text_lines(cv, 8, 12, (6, 8, 10), s)
    cv.ellipse(8, 8, 7, 7, R, inner=0.72)
    for i in range(10):
        cv.set(3 + i, 3 + i, R)
        cv.set(4 + i, 3 + i, R)


@picture(11, "normal mode")
def _(cv):
    tag_brackets(cv, 1, 2, B, gap=3)
    cv.mask(6, 1, ["###", ".#.", ".#.", ".#.", ".#.", ".#.", ".#.", ".#.", "###"], k)
    text_lines(cv, 1, 14, (13,), d)
    text_lines(cv, 1, 9, (15,), d)


@picture(12, "wrap mode")
def _(cv):
    cv.mask(0, 4, ["...#", "..#.", ".#..", "#...", ".#..", "..#.", "...#"], R, bold=True)
    cv.mask(11, 4, ["#...", ".#..", "..#.", "...#", "..#.", ".#..", "#..."], R, bold=True)
    cv.fill(5, 3, 10, 11, n)
    text_lines(cv, 6, 9, (5, 7, 9), W)


@picture(13, "tag")
def _(cv):
    cv.mask(1, 4, ["...#", "..#.", ".#..", "#...", ".#..", "..#.", "...#"], p, bold=True)
    cv.line(9, 3, 6, 11, p)
    cv.line(10, 3, 7, 11, p)
    cv.mask(10, 4, ["#...", ".#..", "..#.", "...#", "..#.", ".#..", "#..."], p, bold=True)


@picture(14, "address")
def _(cv):
    cv.art(1, 1, [
        "......kk......",
        ".....kRRk.....",
        "....kRRRRk....",
        "...kRRRRRRk...",
        "..kRRRRRRRRk..",
        ".kRRRRRRRRRRk.",
        "kkkkkkkkkkkkkk",
        ".kWWWWWWWWWWk.",
        ".kWkkkWWkkkWk.",
        ".kWkCkWWkokWk.",
        ".kWkkkWWkokWk.",
        ".kWWWWWWkokWk.",
        ".kWWWWWWkokWk.",
        ".kkkkkkkkkkkk.",
    ])


@picture(15, "body")
def _(cv):
    page(cv)
    text_lines(cv, 4, 7, (2,), s)
    cv.fill(4, 6, 11, 13, Y)
    text_lines(cv, 5, 10, (7, 9, 11), k)
    text_lines(cv, 5, 8, (12,), k)


@picture(16, "comment")
def _(cv):
    cv.mask(0, 4, ["...#", "..#.", ".#..", "#...", ".#..", "..#.", "...#"], g, bold=True)
    cv.mask(6, 4, ["#", "#", "#", "#", "#", ".", "#"], g, bold=True)
    cv.fill(9, 7, 11, 8, g)
    cv.fill(13, 7, 15, 8, g)
    cv.set(15, 7, g)


@picture(17, "HTML document")
def _(cv):
    page(cv)
    tag_brackets(cv, 3, 6, B, gap=1)


@picture(18, "document type")
def _(cv):
    page(cv)
    cv.fill(6, 5, 8, 10, R)
    cv.fill(6, 12, 8, 13, R)
    text_lines(cv, 4, 5, (6, 8), s)


@picture(19, "head")
def _(cv):
    page(cv)
    cv.fill(3, 1, 8, 4, n)
    cv.fill(3, 5, 12, 6, n)
    text_lines(cv, 4, 6, (3,), W)
    text_lines(cv, 4, 11, (9, 11, 13), s)


@picture(20, "meta refresh")
def _(cv):
    page(cv)
    round_arrow(cv, 8, 9, 4.6, g, 200, 340, lambda c: c.mask(10, 4, ["####", "..##", "...#"], g))
    round_arrow(cv, 8, 9, 4.6, g, 20, 160, lambda c: c.mask(3, 12, ["#...", "##..", "####"], g))


@picture(21, "title")
def _(cv):
    window(cv, 1, 2, 14, 13, title=n)
    cv.fill(2, 3, 13, 6, n)
    cv.text(3, 3, "T", FONT3, W)
    text_lines(cv, 7, 10, (5,), W)
    text_lines(cv, 3, 12, (8, 10), s)
    text_lines(cv, 3, 9, (12,), s)


@picture(22, "link")
def _(cv):
    a = ((2.8, 13.2), (6.4, 9.6))
    b = ((9.6, 6.4), (13.2, 2.8))

    def ring(x, y, ends):
        q = seg_dist(x, y, *ends[0], *ends[1])
        return 1.25 <= q <= 3.0
    cv.shape(lambda x, y: ring(x, y, a), s, k)
    cv.shape(lambda x, y: ring(x, y, b), d, k)
    # the lower link passes over the upper one on its right-hand side
    cv.shape(lambda x, y: ring(x, y, a) and x - y > -1.5, s, k)


@picture(23, "anchor name")
def _(cv):
    cv.art(0, 0, [
        "................",
        ".......nn.......",
        "......n..n......",
        "......n..n......",
        ".......nn.......",
        "....nnnnnnnn....",
        ".......nn.......",
        ".......nn.......",
        ".......nn.......",
        ".......nn.......",
        ".n.....nn.....n.",
        ".nn....nn....nn.",
        "..nn...nn...nn..",
        "...nnn.nn.nnn...",
        ".....nnnnnn.....",
        ".......nn.......",
    ])


@picture(24, "image")
def _(cv):
    cv.fill(1, 2, 14, 13, C)
    cv.rect(1, 2, 14, 13, k)
    cv.ellipse(10.5, 6, 2.2, 2.2, Y)
    cv.art(2, 6, [
        "....g.......",
        "...ggg......",
        "..ggggg...g.",
        ".ggGgggg.ggg",
        "ggGGGgggggGg",
        "gGGGGGgggGGG",
        "GGGGGGGGGGGG",
    ])


@picture(25, "mail link")
def _(cv):
    cv.fill(1, 3, 14, 12, W)
    cv.rect(1, 3, 14, 12, k)
    cv.line(2, 4, 7, 8, k)
    cv.line(13, 4, 8, 8, k)
    cv.line(2, 11, 6, 8, d)
    cv.line(13, 11, 9, 8, d)


BIG_B = ["######..", "##...##.", "##...##.", "##..##..", "######..",
         "##...##.", "##....##", "##....##", "##...##.", "######.."]


@picture(26, "bold")
def _(cv):
    cv.mask(4, 3, BIG_B, k)


@picture(27, "big")
def _(cv):
    cv.mask(0, 3, ["...##...", "..####..", "..#..#..", ".##..##.", ".##..##.",
                   "##....##", "########", "##....##", "##....##", "##....##"], k)
    cv.mask(10, 2, ["..#..", ".###.", "#####", "..#..", "..#..", "..#.."], R)


@picture(28, "blink")
def _(cv):
    cv.mask(5, 5, FONT5['A'].split(' '), k, bold=True)
    cv.art(0, 0, [
        "..o.....o.....o.",
        "...o....Y....o..",
        "....Y...Y...Y...",
        "................",
        "................",
        "................",
        "oYY..........YYo",
    ])
    cv.art(0, 12, ["....Y.......Y...", "...o.........o..", "..o...........o."])


@picture(29, "font")
def _(cv):
    cv.mask(0, 2, ["...##...", "..####..", "..#..#..", ".##..##.", ".##..##.",
                   "##....##", "########", "##....##", "##....##", "##....##"], R)
    cv.mask(10, 7, FONT5['a'].split(' ')[2:], B, bold=True)
    cv.hline(0, 15, 14, k)


@picture(30, "italic")
def _(cv):
    cv.mask(3, 3, ["...#####", ".....##.", ".....##.", "....##..", "....##..",
                   "...##...", "...##...", "..##....", "..##....", "#####..."], k)


BIG_S = [".######.", "##....##", "##......", ".###....", "..####..",
         "....###.", "......##", "##....##", ".######."]


@picture(31, "&amp;")
def _(cv):
    cv.mask(2, 2, [
        "..###....",
        ".##.##...",
        ".##.##...",
        "..###....",
        ".###...##",
        "##.##.##.",
        "##..###..",
        "##...##..",
        ".###.###.",
        "..###..##",
    ], n)


@picture(32, "&lt;")
def _(cv):
    cv.mask(3, 2, ["......##", "....###.", "..###...", "###.....", "##......",
                   "###.....", "..###...", "....###.", "......##"], n)
    cv.hline(3, 12, 13, s)


@picture(33, "&nbsp;")
def _(cv):
    cv.mask(2, 8, ["##........##", "##........##", "############", "############"], n)
    cv.text(1, 2, "a", FONT3, d)
    cv.text(12, 2, "b", FONT3, d)


@picture(34, "&quot;")
def _(cv):
    cv.mask(3, 2, ["###..###", "###..###", "###..###", ".##...##", ".#...##.", "#....#.."], n)
    cv.hline(3, 12, 13, s)


@picture(35, "&gt;")
def _(cv):
    cv.mask(4, 2, ["##......", ".###....", "...###..", ".....###", "......##",
                   ".....###", "...###..", ".###....", "##......"], n)
    cv.hline(3, 12, 13, s)


@picture(36, "strike-through")
def _(cv):
    cv.mask(4, 3, BIG_S, k)
    cv.hline(2, 13, 7, R)
    cv.hline(2, 13, 8, R)


@picture(37, "small")
def _(cv):
    cv.mask(1, 7, FONT5['A'].split(' '), k)
    cv.mask(9, 6, ["..#..", "..#..", "..#..", "#####", ".###.", "..#.."], R)


@picture(38, "subscript")
def _(cv):
    cv.mask(1, 2, ["##...##", "##...##", ".##.##.", "..###..", ".##.##.", "##...##", "##...##"], k)
    cv.mask(10, 8, FONT5['2'].split(' '), B)


@picture(39, "superscript")
def _(cv):
    cv.mask(1, 7, ["##...##", "##...##", ".##.##.", "..###..", ".##.##.", "##...##", "##...##"], k)
    cv.mask(10, 1, FONT5['2'].split(' '), B)


@picture(40, "teletype")
def _(cv):
    tee = ["######", "#.##.#", "..##..", "..##..", "..##..", "..##..", "..##..", ".####."]
    cv.mask(1, 4, tee, k)
    cv.mask(9, 4, tee, k)


@picture(41, "underline")
def _(cv):
    cv.mask(4, 2, ["##....##"] * 7 + ["###..###", ".######."], k)
    cv.hline(2, 13, 13, k)
    cv.hline(2, 13, 14, k)


@picture(42, "block quote")
def _(cv):
    cv.mask(1, 1, ["##.##", "##.##", ".#..#", "#..#."], n)
    text_lines(cv, 7, 13, (2,), k)
    text_lines(cv, 7, 12, (4,), k)
    text_lines(cv, 4, 13, (7, 9, 11), k)
    text_lines(cv, 4, 9, (13,), k)
    cv.vline(2, 7, 13, d)


@picture(43, "line break")
def _(cv):
    cv.text(1, 1, "BR", FONT3, k)
    cv.fill(11, 2, 12, 11, n)
    cv.fill(5, 10, 12, 11, n)
    cv.mask(1, 7, ["...#", "..##", ".###", "####", "####", ".###", "..##", "...#"], n)


@picture(44, "centre")
def _(cv):
    for y, half in ((2, 6), (5, 4), (8, 6), (11, 3), (14, 5)):
        cv.hline(8 - half, 7 + half, y, k)


def div_box(cv, widths, align):
    cv.dotted_rect(1, 1, 14, 14, d)
    for y, w in zip((4, 7, 10), widths):
        if align == 'left':
            x0 = 3
        elif align == 'right':
            x0 = 13 - w
        else:
            x0 = 8 - w // 2
        cv.hline(x0, x0 + w - 1, y, k)
        cv.hline(x0, x0 + w - 1, y + 1, k)


@picture(45, "division centred")
def _(cv):
    div_box(cv, (10, 6, 8), 'centre')


@picture(46, "division left")
def _(cv):
    div_box(cv, (10, 6, 8), 'left')


@picture(47, "division right")
def _(cv):
    div_box(cv, (10, 6, 8), 'right')


HEAD_H = ["##...##", "##...##", "##...##", "#######", "##...##", "##...##", "##...##", "##...##", "##...##"]
for level in range(1, 7):
    def heading(cv, level=level):
        cv.mask(0, 3, HEAD_H, n)
        cv.mask(9, 5, FONT5[str(level)].split(' '), R, bold=False)
        cv.mask(10, 5, FONT5[str(level)].split(' '), R, bold=False)
    picture(47 + level, "heading %d" % level)(heading)


@picture(54, "horizontal rule")
def _(cv):
    text_lines(cv, 2, 13, (2, 4), k)
    cv.hline(1, 14, 7, d)
    cv.hline(1, 14, 8, s)
    cv.hline(1, 14, 9, W)
    cv.set(1, 8, d)
    cv.set(14, 8, W)
    text_lines(cv, 2, 13, (12,), k)
    text_lines(cv, 2, 9, (14,), k)


@picture(55, "paragraph")
def _(cv):
    cv.mask(1, 3, ["#######.", "##....##", "##....##", "##....##", "#######.",
                   "##......", "##......", "##......", "##......", "##......"], n)
    text_lines(cv, 11, 14, (4, 7, 10), d)


@picture(56, "radio button")
def _(cv):
    cv.shape(lambda x, y: math.hypot(x - 8, y - 8) <= 6.3, W, k)
    cv.ellipse(8, 8, 5.3, 5.3, d, inner=0.82, where=lambda u, v: u + v < -1)
    cv.ellipse(8, 8, 2.6, 2.6, k)


@picture(57, "submit button")
def _(cv):
    raised(cv, 1, 3, 14, 12)
    cv.fill(4, 7, 8, 8, B)
    cv.mask(8, 4, ["#...", "##..", "###.", "####", "####", "###.", "##..", "#..."], B)


@picture(58, "caption")
def _(cv):
    cv.fill(3, 1, 12, 2, k)
    grid(cv, 1, 5, 14, 14, (5, 10), (8, 11))


@picture(59, "definition")
def _(cv):
    for y in (2, 9):
        cv.hline(1, 6, y, s)
        cv.fill(4, y + 3, 14, y + 4, B)


@picture(60, "definition list")
def _(cv):
    for y in (2, 9):
        cv.fill(1, y, 6, y + 1, k)
        cv.hline(4, 14, y + 3, d)
        cv.hline(4, 11, y + 5, d)
    cv.vline(1, 13, 14, k)


@picture(61, "definition term")
def _(cv):
    for y in (2, 9):
        cv.fill(1, y, 7, y + 1, B)
        cv.hline(4, 14, y + 4, s)


@picture(62, "list item")
def _(cv):
    cv.fill(1, 2, 2, 3, s)
    cv.hline(5, 13, 2, s)
    cv.fill(0, 6, 15, 10, Y)
    cv.fill(1, 7, 3, 9, R)
    cv.fill(5, 7, 14, 9, k)
    cv.fill(5, 8, 14, 8, Y)
    cv.hline(5, 14, 8, k)
    cv.fill(5, 7, 14, 7, Y)
    cv.fill(5, 9, 14, 9, Y)
    cv.fill(1, 13, 2, 14, s)
    cv.hline(5, 12, 13, s)


@picture(63, "ordered list")
def _(cv):
    for i, y in enumerate((1, 6, 11)):
        cv.text(1, y, str(i + 1), FONT3, n)
        cv.hline(6, 14, y + 2, k)


@picture(64, "table")
def _(cv):
    grid(cv, 1, 2, 14, 13, (5, 10), (5, 9))
    cv.rect(0, 1, 15, 14, KEY)
    cv.rect(1, 2, 14, 13, k)


@picture(65, "table row")
def _(cv):
    grid(cv, 1, 2, 14, 13, (5, 10), (5, 9))
    for x0, x1 in ((2, 4), (6, 9), (11, 13)):
        cv.fill(x0, 6, x1, 8, Y)


@picture(66, "unordered list")
def _(cv):
    for y in (2, 7, 12):
        cv.fill(1, y, 3, y + 2, n)
        cv.hline(6, 14, y + 1, k)


@picture(67, "table data cell")
def _(cv):
    grid(cv, 1, 2, 14, 13, (5, 10), (5, 9))
    cv.fill(6, 6, 9, 8, Y)


@picture(68, "table header cell")
def _(cv):
    grid(cv, 1, 2, 14, 13, (5, 10), (5, 9))
    for x0, x1 in ((2, 4), (6, 9), (11, 13)):
        cv.fill(x0, 3, x1, 4, n)


@picture(69, "options")
def _(cv):
    def gear(x, y):
        rad = math.hypot(x - 8, y - 8)
        a = math.degrees(math.atan2(y - 8, x - 8)) % 45
        tooth = a < 11 or a > 34
        return 2.2 <= rad <= (7.6 if tooth else 5.4)
    cv.shape(gear, s, k)
    cv.ellipse(8, 8, 3.9, 3.9, d, inner=0.6)


@picture(70, "text area")
def _(cv):
    sunken(cv, 1, 1, 14, 14)
    cv.fill(9, 3, 12, 12, s)
    raised(cv, 9, 3, 12, 6)
    raised(cv, 9, 9, 12, 12)
    cv.hline(10, 11, 4, k)
    cv.hline(10, 11, 11, k)
    text_lines(cv, 3, 7, (4, 6, 8, 10), k)
    text_lines(cv, 3, 5, (12,), k)


@picture(71, "text field")
def _(cv):
    sunken(cv, 1, 3, 14, 12)
    cv.text(4, 6, "ab", FONT3, k)
    cv.mask(10, 5, ["###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"], B)


@picture(72, "headings")
def _(cv):
    cv.mask(0, 3, HEAD_H, n)
    cv.mask(9, 7, FONT5['n'].split(' ')[2:], R, bold=True)


@picture(73, "user tags")
def _(cv):
    tag_brackets(cv, 0, 5, n, gap=2)
    cv.art(7, 0, [
        "....k....",
        "...kYk...",
        "kkkkYkkkk",
        "kYYYYYYYk",
        ".kYYYYYk.",
        "..kYYYk..",
        ".kYYkYYk.",
        "kYk...kYk",
        "kk.....kk",
    ])


@picture(74, "WWWC meta tag")
def _(cv):
    page(cv, 1, 0, 11, 15)
    text_lines(cv, 3, 6, (3, 5, 7), s)
    cv.ellipse(10.5, 10.5, 5, 5, k)
    cv.ellipse(10.5, 10.5, 4, 4, W)
    cv.vline(10, 7, 10, k)
    cv.hline(10, 13, 10, k)
    for (x, y) in ((10, 6), (14, 10), (10, 14), (6, 10)):
        cv.set(x, y, R)


@picture(75, "file-name insertion")
def _(cv):
    page(cv, 1, 0, 9, 8, fold=3)
    cv.fill(3, 4, 7, 5, B)
    insertion_field(cv, k)


@picture(76, "URL insertion")
def _(cv):
    cv.art(1, 0, [
        "..kkkk..",
        ".kBBGGk.",
        "kBGGGBBk",
        "kBGGBBGk",
        "kBBBBGGk",
        "kGBBBGBk",
        ".kGBBBk.",
        "..kkkk..",
    ])
    insertion_field(cv, B)


@picture(77, "text-file insertion")
def _(cv):
    page(cv, 1, 0, 9, 11, fold=3)
    text_lines(cv, 3, 7, (5, 7, 9), k)
    text_lines(cv, 3, 5, (3,), k)
    cv.mask(10, 6, ["#...", "##..", "###.", "####", "###.", "##..", "#..."], R)
    cv.hline(6, 9, 9, R)
    cv.mask(14, 3, ["#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#"], k)


@picture(78, "new file")
def _(cv):
    page(cv, 3, 1, 14, 15)
    text_lines(cv, 6, 11, (8, 10, 12), s)
    cv.art(0, 0, [
        "...Y...",
        ".Y.Y.Y.",
        "..YYY..",
        "YYYWYYY",
        "..YYY..",
        ".Y.Y.Y.",
        "...Y...",
    ])


@picture(79, "open file")
def _(cv):
    cv.art(0, 2, [
        ".kkkk...........",
        "kYWYYk..........",
        "kWYYYYkkkkkkk...",
        "kYYYYYYYYYYYk...",
        "kYYYkkkkkkkkkkkk",
        "kYYkoooooooooook",
        "kYkoooooooooook.",
        "kYkooooooooook..",
        "kkoooooooooook..",
        "kkooooooooook...",
        "kkkkkkkkkkkkk...",
    ])
    cv.mask(10, 0, [".###.", "#...#", "....#"], B)
    cv.mask(13, 3, ["###", ".#."], B)


@picture(80, "tag menu")
def _(cv):
    cv.fill(2, 1, 13, 14, s)
    cv.rect(2, 1, 13, 14, d)
    cv.hline(2, 13, 14, k)
    cv.vline(13, 1, 14, k)
    cv.mask(4, 2, ["..#.....#..", ".#.......#.", "#.........#", ".#.......#.", "..#.....#.."], n)
    cv.hline(6, 10, 4, k)
    cv.fill(3, 8, 12, 10, n)
    cv.hline(5, 10, 9, W)
    cv.hline(5, 11, 12, k)


@picture(81, "browser size")
def _(cv):
    cv.dotted_rect(1, 1, 14, 14, d)
    window(cv, 1, 1, 10, 10, title=n)
    cv.art(3, 4, [
        ".kkkk.",
        "kBGGBk",
        "kGGBBk",
        "kBBGGk",
        "kBBGBk",
        ".kkkk.",
    ])
    cv.art(10, 10, [
        "R....",
        ".R...",
        "..R.R",
        "...RR",
        "..RRR",
    ])


@picture(82, "editor in the free area")
def _(cv):
    window(cv, 3, 1, 12, 14, title=t)
    text_lines(cv, 5, 10, (5, 7, 9), k)
    text_lines(cv, 5, 8, (11,), k)
    cv.mask(0, 5, ["..#", ".##", "###", ".##", "..#"], R)
    cv.mask(13, 5, ["#..", "##.", "###", "##.", "#.."], R)


@picture(83, "tag removal")
def _(cv):
    tag_brackets(cv, 0, 1, n, gap=2)
    for i in range(7):
        for j in (0, 1):
            cv.set(7 + i + j, 7 + i, R)
            cv.set(14 - i - j, 7 + i, R)


@picture(84, "external tools")
def _(cv):
    cv.shape(lambda x, y: seg_dist(x, y, 2.5, 13.5, 9.5, 6.5) <= 1.5, o, k)
    def head(x, y):
        u = ((x - 10.5) + (y - 5.5)) / math.sqrt(2)   # along the head
        v = ((x - 10.5) - (y - 5.5)) / math.sqrt(2)   # along the handle
        return abs(u) <= 5.2 and abs(v) <= 2.2
    cv.shape(head, s, k)
    cv.shape(lambda x, y: head(x, y) and ((x - 10.5) + (y - 5.5)) / math.sqrt(2) < -3.4, d, k)


@picture(85, "Internet Explorer")
def _(cv):
    cx, cy = 8, 8.5
    rot = math.radians(-25)

    def e(x, y):
        rad = math.hypot(x - cx, y - cy)
        opening = y > cy + 0.8 and x > cx + 0.5 and y < cy + 3.2
        bar = abs(y - cy) <= 1.0 and rad <= 5.2
        return (2.7 <= rad <= 5.2 and not opening) or bar

    def orbit(x, y, front):
        u = (x - cx) * math.cos(rot) + (y - cy) * math.sin(rot)
        v = -(x - cx) * math.sin(rot) + (y - cy) * math.cos(rot)
        q = (u / 7.6) ** 2 + (v / 3.0) ** 2
        return 0.62 <= q <= 1.0 and ((v > 0) == front)
    # the ring passes behind the letter at the top and in front of it below
    cv.shape(lambda x, y: orbit(x, y, False), Y, o)
    cv.shape(e, B, n)
    cv.shape(lambda x, y: orbit(x, y, True), Y, o)


@picture(86, "Netscape Navigator")
def _(cv):
    cv.fill(1, 1, 14, 14, n)
    cv.fill(1, 11, 14, 14, t)
    cv.mask(3, 3, ["##...##", "###..##", "####.##", "##.####", "##..###", "##...##", "##...##"], W)
    cv.set(12, 2, Y)


@picture(87, "hidden field")
def _(cv):
    cv.dotted_rect(1, 2, 14, 13, d)
    cv.art(2, 3, [
        "..........RR",
        "....kkkkkRR.",
        "..kkWWWWRRk.",
        ".kWWWnnRRWWk",
        "kWWWnnRRnWWW",
        ".kWWnRRnnWWk",
        "..kkRRWWWkk.",
        "...RRkkkkk..",
        "..RR........",
    ])


# ---------------------------------------------------------------------------
# MyAppIcons, the program icon and the tray icon.

def mode_badge(cv, wrap):
    """The tray shows the mode: "<>" for normal, "<" text ">" for wrap."""
    cv.fill(5, 8, 14, 14, W)
    cv.rect(5, 8, 14, 14, k)
    c = R if wrap else B
    cv.mask(6, 9, ["..#", ".#.", "#..", ".#.", "..#"], c)
    cv.mask(11, 9, ["#..", ".#.", "..#", ".#.", "#.."], c)
    if wrap:
        cv.fill(9, 10, 10, 12, n)


def app_icon(mode):
    cv = Canvas()
    palette_board(cv, 0, 0)
    if mode is not None:
        mode_badge(cv, mode == 'wrap')
    return cv


def main_icon_32():
    cv = Canvas(32, 32)
    palette_board(cv, 0, 0, 32)
    cv.fill(15, 18, 30, 30, W)
    cv.rect(15, 18, 30, 30, k)
    tag_brackets(cv, 17, 21, B, gap=2)
    return cv


# ---------------------------------------------------------------------------
# Splash window pictures.

def splash_logo():
    """46 x 47 at the right end of the navy band."""
    cv = Canvas(46, 47, n)
    icon = main_icon_32()
    cv.blit(icon, 7, 7)
    return cv


def splash_title():
    """249 x 49 below the band: the name and a row of tool pictures."""
    cv = Canvas(249, 49, W)
    text = "Pellam Zorve"
    width = sum(len(rows_of(FONT5[ch])[0]) + 1 for ch in text) - 1
    big = Canvas(width, 7, W)
    big.text(0, 0, text, FONT5, n)
    x0 = (249 - 3 * width) // 2
    for y in range(7):
        for x in range(width):
            if big.get(x, y) != W:
                cv.fill(x0 + 3 * x, 2 + 3 * y, x0 + 3 * x + 2, 2 + 3 * y + 2, big.get(x, y))
    row = (17, 22, 24, 64, 26, 30, 41, 48, 55, 43, 66, 6, 1, 56)
    x = (249 - (len(row) * 17 - 1)) // 2
    for idx in row:
        cv.blit(draw(idx), x, 30)
        x += 17
    return cv


def draw(idx):
    cv = Canvas()
    PICTURES[idx][1](cv)
    return cv


# ---------------------------------------------------------------------------
# File formats.

def bmp24(cv):
    stride = (cv.w * 3 + 3) & ~3
    body = bytearray()
    for y in range(cv.h - 1, -1, -1):
        row = bytearray()
        for x in range(cv.w):
            rr, gg, bb = cv.px[y][x]
            row += bytes((bb, gg, rr))
        row += b'\0' * (stride - len(row))
        body += row
    info = struct.pack('<IiiHHIIiiII', 40, cv.w, cv.h, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    head = struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(body), 0, 0, 14 + len(info))
    return head + info + bytes(body)


def ico_image(cv):
    """One 4-bit image of an icon: colours, then the AND mask (1 = transparent)."""
    index = {c: i for i, c in enumerate(VGA)}
    xor_stride = ((cv.w * 4 + 31) // 32) * 4
    and_stride = ((cv.w + 31) // 32) * 4
    xor, andm = bytearray(), bytearray()
    for y in range(cv.h - 1, -1, -1):
        xrow, arow = bytearray(xor_stride), bytearray(and_stride)
        for x in range(cv.w):
            c = cv.px[y][x]
            if c == KEY:
                arow[x // 8] |= 0x80 >> (x % 8)
                i = 0
            else:
                i = index[c]
            xrow[x // 2] |= i << (4 if x % 2 == 0 else 0)
        xor += xrow
        andm += arow
    info = struct.pack('<IiiHHIIiiII', 40, cv.w, 2 * cv.h, 1, 4, 0, len(xor) + len(andm), 0, 0, 16, 0)
    pal = b''.join(struct.pack('<BBBB', bb, gg, rr, 0) for (rr, gg, bb) in VGA)
    return info + pal + bytes(xor) + bytes(andm)


def ico(images):
    data = [ico_image(cv) for cv in images]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for cv, blob in zip(images, data):
        out += struct.pack('<BBBBHHII', cv.w % 256, cv.h % 256, 16, 0, 1, 4, len(blob), offset)
        offset += len(blob)
    return out + b''.join(data)


def png(cv):
    raw = bytearray()
    for y in range(cv.h):
        raw.append(0)
        for x in range(cv.w):
            raw += bytes(cv.px[y][x])

    def chunk(kind, payload):
        c = struct.pack('>I', len(payload)) + kind + payload
        return c + struct.pack('>I', zlib.crc32(kind + payload) & 0xFFFFFFFF)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', cv.w, cv.h, 8, 2, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))


def strip(cvs):
    out = Canvas(16 * len(cvs), 16)
    for i, cv in enumerate(cvs):
        out.blit(cv, 16 * i, 0)
    return out


# ---------------------------------------------------------------------------
# Contact sheet for review: every picture at 4x on a checker board (the
# transparent colour), with its index under it, plus the strips at 1x and 2x.

def preview(pictures, extras):
    zoom, cols = 4, 11
    cell_w, cell_h = 16 * zoom + 10, 16 * zoom + 16
    rows = (len(pictures) + cols - 1) // cols
    strip_h = 2 * (16 + 2) + 6 + 4 * (32 + 2) + 6
    def extra_zoom(cv):
        return 4 if cv.w <= 32 else 2 if cv.w <= 64 else 1
    extra_h = max(cv.h * extra_zoom(cv) for _, cv in extras) + 24
    sheet = Canvas(cols * cell_w + 8, 8 + strip_h + rows * cell_h + extra_h + 8, (255, 255, 255))

    def put(cv, x0, y0, z, checker=True):
        for y in range(cv.h):
            for x in range(cv.w):
                c = cv.px[y][x]
                for j in range(z):
                    for i in range(z):
                        cc = c
                        if c == KEY and not checker:
                            cc = (212, 208, 200)  # a tool bar's face
                        elif c == KEY:
                            cc = (204, 204, 204) if ((x * z + i) // 4 + (y * z + j) // 4) % 2 else (238, 238, 238)
                        sheet.set(x0 + x * z + i, y0 + y * z + j, cc)

    def label(x, y, s):
        for ch in s:
            glyph = rows_of(FONT3[ch])
            for j, row in enumerate(glyph):
                for i, bit in enumerate(row):
                    if bit == '#':
                        sheet.fill(x + 2 * i, y + 2 * j, x + 2 * i + 1, y + 2 * j + 1, (0, 0, 0))
            x += 8

    # the strip as the tool bars show it: 1x and 2x, in pieces of 44 and 22
    y = 8
    for z, per in ((1, 44), (2, 22)):
        for first in range(0, len(pictures), per):
            put(strip(pictures[first:first + per]), 8, y, z, checker=False)
            y += 16 * z + 2
        y += 6
    y0 = y
    for i, cv in enumerate(pictures):
        cx, cy = 8 + (i % cols) * cell_w, y0 + (i // cols) * cell_h
        sheet.rect(cx - 1, cy - 1, cx + 16 * zoom, cy + 16 * zoom, (128, 128, 128))
        put(cv, cx, cy, zoom)
        label(cx, cy + 16 * zoom + 3, str(i))
    y = y0 + rows * cell_h + 8
    x = 8
    for caption, cv in extras:
        z = extra_zoom(cv)
        put(cv, x, y, z)
        label(x, y + cv.h * z + 3, caption)
        x += cv.w * z + 12
    return sheet


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument('--out', required=True, help='folder to write the pictures into')
    args = ap.parse_args(argv)
    missing = sorted(set(range(88)) - set(PICTURES))
    if missing or len(PICTURES) != 88:
        sys.exit('make_pictures: pictures missing: %s' % missing)
    pics = [draw(i) for i in range(88)]
    normal, wrap = app_icon('normal'), app_icon('wrap')
    tray = app_icon(None)
    icon32 = main_icon_32()
    logo, title = splash_logo(), splash_title()
    white = Canvas(10, 11, (255, 255, 255))
    files = {
        'IL_ToolBt.bmp': bmp24(strip(pics)),
        'MyAppIcons.bmp': bmp24(strip([normal, wrap])),
        'PlZorve.ico': ico([icon32, normal]),
        'TaskTray.ico': ico([tray]),
        'SplashLogo.bmp': bmp24(logo),
        'SplashTitle.bmp': bmp24(title),
        'Image2.bmp': bmp24(white),
        # under the two MyAppIcons pictures their indexes, under the others nothing
        'pictures_preview.png': png(preview(pics, [('0', normal), ('1', wrap), ('', tray),
                                                   ('', icon32), ('', logo), ('', title)])),
    }
    os.makedirs(args.out, exist_ok=True)
    for name, blob in files.items():
        path = os.path.join(args.out, name)
        with open(path, 'wb') as f:
            f.write(blob)


if __name__ == '__main__':
    main(sys.argv[1:])
