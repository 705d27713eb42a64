#!/usr/bin/env python3
"""Draws the pictures of the story's last scenes (original art) and saves them as PNG.

Run it from any folder: it writes beside itself the ferryman's workshop
lab_background.png, the faded chart on its table lab_chart.png and the route
that the reagent brings back on it lab_route.png, the panel
behind the ferryman's words lab_panel.png, the four tools lab_tool_*.png
(each a strip of its looks: normal, lit under the pointer, pressed in and
greyed), and the dawn that ends the round, lab_dawn.png. The drawing
helpers are those of make_art.py.
"""

import math
import os

from make_art import HERE, hint, lake, mix, paint, save_png

CLEAR = b"\0\0\0\0"


def opaque(colour):
    return bytes(colour) + b"\xff"


# The workshop: a plank wall with a window onto the night lake above a
# broad work table; the lamp over the table lights its middle.
WALL_BOTTOM = 220
TABLE_FRONT = 548


def lab_background(width=800, height=600):
    """The ferryman's workshop at night, lit by a lamp over the table."""
    window = (640, 40, 760, 160)
    lamp_x, lamp_y = 400, 150

    def light(x, y):
        # In rings of even light, as a lamp's glow falls on rough wood.
        return round(12 * max(0.0, 1.0 - math.hypot(x - lamp_x, (y - lamp_y) * 1.4) / 520.0)) / 12

    def pixel(x, y):
        if window[0] <= x < window[2] and window[1] <= y < window[3]:
            if x in (window[0], window[0] + 1, window[2] - 2, window[2] - 1, (window[0] + window[2]) // 2) or y in (
                    window[1], window[1] + 1, window[3] - 2, window[3] - 1, (window[1] + window[3]) // 2):
                return opaque((58, 38, 24))
            if math.hypot(x - 724, y - 70) < 9:
                return opaque((240, 236, 212))
            return opaque(mix((14, 20, 48), (30, 42, 80), (y - window[1]) / 120))
        if y < WALL_BOTTOM:
            seam = x % 64 in (0, 1)
            grain = 0.06 if (y // 5 + x // 64) % 3 == 0 else 0.0
            base = mix((44, 30, 20), (132, 92, 54), light(x, y))
            return opaque(mix(base, (0, 0, 0), (0.4 if seam else 0.0) + grain))
        if y < TABLE_FRONT:
            # The table top, seen from above: long boards with a fine grain.
            seam = (y - WALL_BOTTOM) % 82 in (0, 1)
            grain = 0.06 if math.sin(x / 9.0 + math.sin(y / 13.0) * 3) > 0.6 else 0.0
            base = mix((70, 46, 26), (176, 124, 72), light(x, y))
            return opaque(mix(base, (0, 0, 0), (0.35 if seam else 0.0) + grain))
        if y < TABLE_FRONT + 14:
            return opaque(mix((96, 64, 36), (60, 40, 22), (y - TABLE_FRONT) / 14))
        return opaque(mix((30, 22, 16), (16, 12, 8), (y - TABLE_FRONT - 14) / (height - TABLE_FRONT - 14)))

    return paint(width, height, pixel)


def lab_chart(width=200, height=136):
    """The sea chart from the boathouse on the table: the lake's shore and
    its island are there, but the ink of the ferry's route has faded to a
    few stains."""
    paper, ink = (232, 216, 176), (70, 58, 44)

    def shore(x, y):
        dx, dy = (x - 100) / 82.0, (y - 68) / 50.0
        angle = math.atan2(dy, dx)
        return math.hypot(dx, dy) - (1 + 0.1 * math.sin(3 * angle) + 0.05 * math.sin(7 * angle + 1))

    def pixel(x, y):
        torn = 3 + 1.5 * math.sin(x * 0.7) + 1.5 * math.sin(y * 1.1)
        if x < torn or y < torn or x >= width - torn or y >= height - torn:
            return CLEAR
        if abs(shore(x, y)) < 0.025:
            return opaque(ink)
        if math.hypot(x - 128, y - 60) < 9:
            return opaque((96, 126, 80))
        # What is left of the route from the jetty to the island: a few
        # pale dashes.
        if 36 < x < 118 and abs(y - (100 - (x - 36) * 0.45)) < 2 and (x // 6) % 3 == 0:
            return opaque(mix(paper, (170, 90, 70), 0.3))
        return opaque(mix(paper, (206, 186, 140), 0.3 + 0.3 * math.sin(x / 23.0) * math.sin(y / 17.0)))

    return paint(width, height, pixel)


def lab_route(width=200, height=136):
    """The ferry's route as the reagent brings it back over the faded chart: bold red-brown dashes from the jetty
    to the island, and a ring round the island; clear elsewhere, so that the chart shows through."""
    route = (150, 40, 30)

    def pixel(x, y):
        if 36 < x < 118 and abs(y - (100 - (x - 36) * 0.45)) < 3 and (x // 6) % 3 != 2:
            return opaque(route)
        if abs(math.hypot(x - 128, y - 60) - 13) < 2:
            return opaque(route)
        return CLEAR

    return paint(width, height, pixel)


def lab_panel(width=460, height=100):
    """The panel behind the ferryman's words and the closing words: the dusk
    blue of the story's hints, in a larger size."""
    return hint(width, height)


# The tools, each drawn on a small tray of 100 x 80. A tool's picture holds
# its four looks side by side; the packing list cuts them apart.
TOOL_W, TOOL_H = 100, 80
LOOKS = ("normal", "highlighted", "pressed", "disabled")


def lamp(px, py):
    """A brass magnifying lamp: a round lens on an arm over a heavy foot."""
    if math.hypot(px - 58, py - 30) < 17:
        if math.hypot(px - 58, py - 30) > 14:
            return (150, 110, 40)
        return mix((250, 240, 190), (200, 220, 230), (py - 13) / 34)
    if abs((py - 60) - (px - 30) * -0.55) < 3 and 30 <= px <= 46:
        return (170, 130, 50)
    if 18 <= px < 52 and 60 <= py < 68:
        return (120, 84, 30)
    return None


def reagent(px, py):
    """A round-bottomed flask of green reagent, corked."""
    if 44 <= px < 56 and 8 <= py < 16:
        return (150, 110, 70)
    if 45 <= px < 55 and 16 <= py < 36:
        return (200, 220, 220)
    d = math.hypot(px - 50, py - 50)
    if d < 20:
        if d > 18:
            return (200, 220, 220)
        return (80, 200, 110) if py > 44 else (214, 232, 232)
    return None


def tracing(px, py):
    """A sheet of tracing paper with a faint grid, a pencil across it."""
    if abs((py - 58) - (px - 60) * -0.6) < 3 and 30 <= px <= 86:
        return (230, 200, 60) if px < 80 else (60, 50, 40)
    if 20 <= px < 78 and 12 <= py < 64:
        if int(px - 20) % 10 == 0 or int(py - 12) % 10 == 0:
            return (190, 200, 206)
        return (232, 236, 236)
    return None


def knife(px, py):
    """A paper knife: a long pale blade and a dark wooden handle."""
    along = (px - 14) * 0.8 + (py - 62) * -0.6
    across = (px - 14) * 0.6 + (py - 62) * 0.8
    if 0 <= along < 34 and abs(across) < 4:
        return (110, 70, 40)
    if 34 <= along < 86 and abs(across) < 4 - (along - 34) / 18:
        return (214, 218, 226)
    return None


def tool(draw):
    """A tool in its four looks, left to right: on a dark tray, on a lit tray
    with a pale rim, pressed in (one pixel lower and darker) and greyed."""

    def look_pixel(look, x, y):
        tray = {"normal": (62, 42, 28), "highlighted": (104, 74, 44), "pressed": (44, 30, 20),
                "disabled": (70, 68, 66)}[look]
        rim = {"normal": (120, 92, 60), "highlighted": (244, 224, 150), "pressed": (90, 70, 46),
               "disabled": (110, 108, 104)}[look]
        rim_width = 3 if look == "highlighted" else 2
        px, py = x + 0.5, y + 0.5
        corner = 10
        cx = min(max(px, corner), TOOL_W - corner)
        cy = min(max(py, corner), TOOL_H - corner)
        d = math.hypot(px - cx, py - cy)
        if d > corner:
            return CLEAR
        if d > corner - rim_width:
            return opaque(rim)
        colour = draw(px, py - (1 if look == "pressed" else 0))
        if colour is None:
            return opaque(tray)
        if look == "pressed":
            colour = mix(colour, (0, 0, 0), 0.25)
        elif look == "highlighted":
            colour = mix(colour, (255, 255, 255), 0.15)
        elif look == "disabled":
            grey = sum(colour) // 3
            colour = mix((grey, grey, grey), tray, 0.4)
        return opaque(colour)

    def pixel(x, y):
        return look_pixel(LOOKS[x // TOOL_W], x % TOOL_W, y)

    return paint(TOOL_W * len(LOOKS), TOOL_H, pixel)


def lab_dawn(width=800, height=600):
    """Dawn over the lake: the sun rising over the far hills, its path of
    light on the water where the ferry will sail."""
    sun_x, sun_y, sun_r = 250, 306, 30

    def on_water(x, depth, colour):
        half = 14 + depth // 4
        if abs(x - sun_x) < half and depth % 10 < 3:
            return mix(colour, (255, 214, 150), 0.6 * (1 - abs(x - sun_x) / half))
        return colour

    def in_sky(x, y, colour):
        d = math.hypot(x - sun_x, y - sun_y)
        if d <= sun_r:
            return (255, 232, 170)
        if d < sun_r + 60:
            return mix((255, 214, 150), colour, (d - sun_r) / 60)
        return colour

    return lake(width, height, sky=((96, 110, 168), (250, 196, 150)), hills=((142, 124, 156), (70, 100, 96)),
                water=((120, 146, 184), (52, 78, 124)), on_water=on_water, in_sky=in_sky)


if __name__ == "__main__":
    save_png(os.path.join(HERE, "lab_background.png"), *lab_background())
    save_png(os.path.join(HERE, "lab_chart.png"), *lab_chart())
    save_png(os.path.join(HERE, "lab_route.png"), *lab_route())
    save_png(os.path.join(HERE, "lab_panel.png"), *lab_panel())
    for name, draw in (("lamp", lamp), ("reagent", reagent), ("tracing", tracing), ("knife", knife)):
        save_png(os.path.join(HERE, "lab_tool_" + name + ".png"), *tool(draw))
    save_png(os.path.join(HERE, "lab_dawn.png"), *lab_dawn())
