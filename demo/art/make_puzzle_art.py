#!/usr/bin/env python3
"""Draws the pictures of the demo's puzzles (original art) and saves them as PNG.

Run it from any folder: it writes beside itself the chart puzzle's fog.png,
chart.png and brush.png, the lantern's three pieces lantern_*.png and its
outline lantern_outline.png, the compass.png, the four tiles of tiles.png and
the picture they make, tiles_picture.png, the pipes pipe_*.png with the
inlet, the outlet and the water pouring from it, and the harbour puzzle's
textures hull.png and jetty.png with the boat's berth.png and the water they
lie in, harbour_water.png. The drawing helpers are those of make_art.py.

Where a puzzle wants its pieces, it shows a mark in one colour, MARK: the
lantern's outline and the boat's berth.
"""

import math
import os

from make_art import HERE, inside_polygon, mix, paint, save_png

CLEAR = b"\0\0\0\0"
MARK = (176, 224, 255)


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


def outline(picture, line=2):
    """The outline of a picture's shape: a line in MARK along the inside of its edge, line pixels wide, over a
    faint shadow of the shape. Put in its place, the picture covers it all."""
    width, height, rows = picture

    def solid(x, y):
        return 0 <= x < width and 0 <= y < height and rows[y][4 * x + 3] > 0

    def pixel(x, y):
        if not solid(x, y):
            return CLEAR
        edge = any(not solid(x + dx, y + dy) for dx in range(-line, line + 1) for dy in range(-line, line + 1))
        return opaque(MARK) if edge else bytes(MARK) + b"\x30"

    return paint(width, height, pixel)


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


def framed(picture, size, frame=4):
    """A smaller copy of a square picture, size across inside a brass frame frame pixels wide."""
    width, _, rows = picture

    def pixel(x, y):
        if x < frame or y < frame or x >= size + frame or y >= size + frame:
            return opaque((196, 160, 90))
        sx, sy = (x - frame) * width // size, (y - frame) * width // size
        return rows[sy][4 * sx:4 * sx + 4]

    return paint(size + 2 * frame, size + 2 * frame, pixel)


COPPER = ((214, 130, 70), (140, 70, 36))
WATER = (120, 190, 245)


def copper(offset):
    """The copper of a pipe offset pixels from its middle line (at most 12)."""
    return opaque(mix(COPPER[0], COPPER[1], offset / 12))


def inlet(size=80):
    """Where the water comes from: a cistern full of water on the left, and a pipe from it to the right edge."""
    centre = size / 2

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        if px >= 40 and abs(py - centre) < 12:
            return copper(abs(py - centre))
        if 4 <= px < 44 and 8 <= py < 76:
            if px < 8 or px >= 40 or py >= 72:
                return opaque((96, 90, 84))  # the cistern's stone walls
            if py < 14:
                return opaque((200, 230, 255))  # light on the water
            return opaque(mix(WATER, (40, 80, 150), (py - 14) / 58))
        return CLEAR

    return paint(size, size, pixel)


def outlet(size=80):
    """Where the water must leave: a pipe from the left edge ending in a flanged mouth."""
    centre = size / 2

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        if px < 40 and abs(py - centre) < 12:
            return copper(abs(py - centre))
        if 40 <= px < 48 and abs(py - centre) < 16:
            return opaque((110, 60, 30))  # the flange
        return CLEAR

    return paint(size, size, pixel)


def spill(width=56, height=140, mouth=40):
    """Water pouring from the outlet's mouth (at the left edge, mouth pixels down) and falling away in an arc."""
    steps = 80
    stream = [(4 + 36 * t, mouth + 96 * t * t, 11 - 4 * t) for t in (i / steps for i in range(steps + 1))]

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        nearest = min(math.hypot(px - sx, py - sy) - r for sx, sy, r in stream)
        if nearest >= 0:
            return CLEAR
        return opaque((200, 230, 255) if nearest > -2.5 and py < mouth + 40 else WATER)

    return paint(width, height, pixel)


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
            return copper(inner)
        return stone

    return paint(size, size, pixel)


HULL_SHAPE = [(6, 32), (20, 18), (58, 22), (62, 32), (58, 42), (20, 46)]


def hull(size=64):
    """The harbour puzzle's boat, seen from above: a pointed hull, a thwart and the mast's foot."""

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        if not inside_polygon(HULL_SHAPE, px, py):
            return CLEAR
        if math.hypot(px - 34, py - 32) < 3:
            return opaque((60, 40, 24))
        if 26 <= px < 30:
            return opaque((150, 110, 70))
        return opaque(mix((160, 100, 56), (96, 58, 34), abs(py - 32) / 14))

    return paint(size, size, pixel)


def berth(width=112, height=96, left=40, top=16):
    """The boat's berth: a quay of planks with two bollards, and the outline of the hull where it moors (the hull's
    64 x 64 texture at (left, top))."""
    _, _, hull_rows = outline(hull())

    def pixel(x, y):
        if 8 <= x < 34:
            if (x - 8) % 9 == 0:
                return opaque((60, 40, 26))
            return opaque(mix((150, 110, 70), (120, 84, 50), ((x - 8) % 9) / 9))
        for bollard in (28, 68):
            if math.hypot(x + 0.5 - 38, y + 0.5 - bollard) < 5:
                return opaque((50, 44, 40))
        hx, hy = x - left, y - top
        if 0 <= hx < 64 and 0 <= hy < 64:
            return hull_rows[hy][4 * hx:4 * hx + 4]
        return CLEAR

    return paint(width, height, pixel)


def harbour_water(width=800, height=600):
    """The harbour puzzle's backdrop: the harbour's water seen from above, as the boat, the jetties and the berth
    are, teal and darker away from the quay, with rows of ripples."""

    def pixel(x, y):
        base = mix((34, 96, 104), (16, 62, 78), x / (width - 1))
        if y % 10 == 0 and math.sin(x / 17.0 + math.sin(y / 23.0) * 2) > 0.8:
            return bytes(mix(base, (120, 180, 180), 0.4)) + b"\xff"
        return bytes(base) + b"\xff"

    return paint(width, height, pixel)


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
    save_png(os.path.join(HERE, "lantern_outline.png"), *outline(whole))
    save_png(os.path.join(HERE, "compass.png"), *compass())
    save_png(os.path.join(HERE, "tiles.png"), *tiles())
    save_png(os.path.join(HERE, "tiles_picture.png"), *framed(tiles(), 120))
    for pipe_kind in ("I", "L", "0"):
        save_png(os.path.join(HERE, "pipe_" + pipe_kind + ".png"), *pipe(pipe_kind))
    save_png(os.path.join(HERE, "pipe_in.png"), *inlet())
    save_png(os.path.join(HERE, "pipe_out.png"), *outlet())
    save_png(os.path.join(HERE, "pipe_spill.png"), *spill())
    save_png(os.path.join(HERE, "hull.png"), *hull())
    save_png(os.path.join(HERE, "jetty.png"), *jetty())
    save_png(os.path.join(HERE, "berth.png"), *berth())
    save_png(os.path.join(HERE, "harbour_water.png"), *harbour_water())
