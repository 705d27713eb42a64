#!/usr/bin/env python3
"""Draws the pictures of the demo's puzzles (original art) and saves them as PNG.

Run it from any folder: it writes beside itself the chart puzzle's fog.png,
chart.png and brush.png, the lantern's three pieces lantern_*.png, the
compass.png, the four tiles of tiles.png, the pipes pipe_*.png, and the
harbour puzzle's textures hull.png and jetty.png. The drawing helpers are
those of make_art.py.
"""

import math
import os

from make_art import HERE, inside_polygon, mix, paint, save_png

CLEAR = b"\0\0\0\0"


def opaque(colour):
    return bytes(colour) + b"\xff"


def fog(width=320, height=220):
    """Grey-blue mist in slow swirls: the layer the player paints over."""

    def pixel(x, y):
        swirl = 0.5 + 0.25 * math.sin(x / 23.0 + math.sin(y / 31.0) * 2) + 0.25 * math.sin(y / 17.0 + x / 41.0)
        return opaque(mix((150, 160, 176), (196, 204, 214), swirl))

    return paint(width, height, pixel)


def chart(width=320, height=220):
    """A chart of the lake on parchment: the shore, an island and the ferry's dotted route."""

    def shore(x, y):
        dx, dy = (x - 160) / 130.0, (y - 110) / 80.0
        angle = math.atan2(dy, dx)
        return math.hypot(dx, dy) < 1 + 0.12 * math.sin(3 * angle) + 0.06 * math.sin(7 * angle + 1)

    def pixel(x, y):
        if x < 4 or y < 4 or x >= width - 4 or y >= height - 4:
            return opaque((120, 84, 50))
        paper = mix((236, 218, 176), (214, 190, 146), 0.5 + 0.5 * math.sin(x / 29.0) * math.sin(y / 19.0))
        if math.hypot(x - 205, y - 95) < 18:
            return opaque((110, 140, 70))  # the island
        route = abs((y - 150) + (x - 60) * 0.45) < 2 and 60 <= x <= 250 and (x // 6) % 2 == 0
        if route:
            return opaque((150, 40, 30))
        if shore(x, y):
            return opaque(mix((80, 130, 186), (50, 96, 150), y / height))
        return opaque(paper)

    return paint(width, height, pixel)


def brush(size=32):
    """A round brush, solid to a radius of 11 and soft out to 16."""
    centre = size / 2

    def pixel(x, y):
        d = math.hypot(x + 0.5 - centre, y + 0.5 - centre)
        alpha = 1.0 if d <= 11 else max(0.0, (16 - d) / 5)
        return bytes((40, 60, 120)) + bytes([int(255 * alpha)])

    return paint(size, size, pixel)


def lantern(width=120, height=180):
    """A ship's lantern: a cap with a ring, a glass with a flame, a heavy base."""
    cap = [(30, 40), (90, 40), (74, 14), (46, 14)]
    body = [(28, 50), (92, 50), (92, 140), (28, 140)]
    base = [(20, 140), (100, 140), (108, 176), (12, 176)]

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        if math.hypot(px - 60, py - 10) < 9 and math.hypot(px - 60, py - 10) > 5:
            return opaque((150, 120, 60))  # the ring
        if inside_polygon(cap, px, py) or 40 <= py < 50 and 24 <= px < 96:
            return opaque(mix((170, 130, 60), (110, 80, 40), py / 50))
        if inside_polygon(body, px, py):
            if px < 34 or px > 86:
                return opaque((120, 90, 46))  # the frame
            flame = math.hypot((px - 60) / 8.0, (py - 100) / 18.0)
            if flame < 1:
                return opaque(mix((255, 250, 200), (250, 150, 40), flame))
            return opaque(mix((250, 214, 120), (120, 110, 90), min(1.0, flame / 3)))
        if inside_polygon(base, px, py):
            return opaque(mix((130, 96, 50), (80, 56, 30), (py - 140) / 36))
        return CLEAR

    return paint(width, height, pixel)


def crop(picture, top, bottom):
    width, _, rows = picture
    return width, bottom - top, rows[top:bottom]


def compass(size=200):
    """A compass card whose needle points north (up): its red half, and an N above it."""
    centre = size / 2

    def letter_n(px, py):
        # An N, 16 high, at the card's top.
        lx, ly = px - (centre - 7), py - 14
        if not (0 <= lx < 14 and 0 <= ly < 16):
            return False
        return lx < 3 or lx >= 11 or abs(lx - ly * 14 / 16) < 2

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        dx, dy = px - centre, py - centre
        d = math.hypot(dx, dy)
        if d > centre - 1:
            return CLEAR
        if d > centre - 8:
            return opaque((120, 90, 50))  # the brass rim
        if letter_n(px, py):
            return opaque((40, 30, 30))
        across = abs(dx)
        if dy < 0 and across < 10 * (1 + dy / (centre - 30)) and dy > -(centre - 30):
            return opaque((200, 40, 30))  # the needle's north half
        if dy >= 0 and across < 10 * (1 - dy / (centre - 30)) and dy < centre - 30:
            return opaque((230, 230, 236))
        tick = int(round(math.degrees(math.atan2(dy, dx)))) % 30 == 0 and d > centre - 20
        return opaque((60, 50, 40) if tick else mix((246, 238, 214), (222, 208, 176), d / centre))

    return paint(size, size, pixel)


def tiles(size=160):
    """A crescent moon and three stars over the water: cut into four tiles that must be turned upright."""
    stars = [(30, 28), (128, 40), (100, 18)]

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        if x % 80 in (0, 79) or y % 80 in (0, 79):
            return opaque((70, 60, 50))  # each tile's edge
        if py > 118:
            ripple = 0.5 + 0.5 * math.sin(px / 7.0 + py / 3.0)
            return opaque(mix((20, 40, 80), (40, 70, 120), ripple))
        if math.hypot(px - 70, py - 70) < 36 and math.hypot(px - 86, py - 60) >= 30:
            return opaque((250, 236, 170))
        for sx, sy in stars:
            if abs(px - sx) + abs(py - sy) < 6:
                return opaque((255, 250, 210))
        return opaque(mix((14, 18, 40), (30, 40, 80), py / 118))

    return paint(size, size, pixel)


def pipe(kind, size=80):
    """A stone tile with a copper pipe: I (up and down), L (left and down), or none."""
    centre = size / 2
    opens = {"I": (1, 3), "L": (0, 3), "0": ()}[kind]

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        if x < 2 or y < 2 or x >= size - 2 or y >= size - 2:
            return opaque((60, 56, 52))
        stone = opaque(mix((130, 124, 116), (104, 98, 92), 0.5 + 0.5 * math.sin(px / 9.0) * math.sin(py / 7.0)))
        reach = {0: px <= centre and abs(py - centre) < 12, 1: py <= centre and abs(px - centre) < 12,
                 3: py >= centre and abs(px - centre) < 12}
        if any(reach[side] for side in opens) or (opens and math.hypot(px - centre, py - centre) < 12):
            inner = abs(py - centre) if (0 in opens and px <= centre and abs(py - centre) < 12) else abs(px - centre)
            return opaque(mix((214, 130, 70), (140, 70, 36), inner / 12))
        return stone

    return paint(size, size, pixel)


def hull(size=64):
    """The harbour puzzle's boat, seen from above: a pointed hull, a thwart and the mast's foot."""
    outline = [(6, 32), (20, 18), (58, 22), (62, 32), (58, 42), (20, 46)]

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        if not inside_polygon(outline, px, py):
            return CLEAR
        if math.hypot(px - 34, py - 32) < 3:
            return opaque((60, 40, 24))
        if 26 <= px < 30:
            return opaque((150, 110, 70))
        return opaque(mix((160, 100, 56), (96, 58, 34), abs(py - 32) / 14))

    return paint(size, size, pixel)


def jetty(width=32, height=256):
    """Planks of a jetty, 24 wide, on a texture 32 wide; the rest is clear."""

    def pixel(x, y):
        if x >= 24:
            return CLEAR
        if y % 20 in (0, 1):
            return opaque((60, 40, 26))
        return opaque(mix((150, 110, 70), (120, 84, 50), (y % 20) / 20))

    return paint(width, height, pixel)


if __name__ == "__main__":
    save_png(os.path.join(HERE, "fog.png"), *fog())
    save_png(os.path.join(HERE, "chart.png"), *chart())
    save_png(os.path.join(HERE, "brush.png"), *brush())
    whole = lantern()
    save_png(os.path.join(HERE, "lantern_top.png"), *crop(whole, 0, 50))
    save_png(os.path.join(HERE, "lantern_body.png"), *crop(whole, 50, 140))
    save_png(os.path.join(HERE, "lantern_base.png"), *crop(whole, 140, 180))
    save_png(os.path.join(HERE, "compass.png"), *compass())
    save_png(os.path.join(HERE, "tiles.png"), *tiles())
    for pipe_kind in ("I", "L", "0"):
        save_png(os.path.join(HERE, "pipe_" + pipe_kind + ".png"), *pipe(pipe_kind))
    save_png(os.path.join(HERE, "hull.png"), *hull())
    save_png(os.path.join(HERE, "jetty.png"), *jetty())
