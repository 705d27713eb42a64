#!/usr/bin/env python3
"""Draws the panels of the demo's windows (original art) and saves them as PNG.

Run it from any folder: it writes beside itself window_panel.png, the panel
of the name window, the question and the message, and players_panel.png,
the panel of the players' window. The drawing helpers are those of
make_art.py.
"""

import math
import os

from make_art import HERE, paint, save_png

# The panel's body: opaque, so that the scene under a window never shows
# through its text. The tests look for this colour.
BODY = (34, 42, 72)
RIM = (214, 200, 160)
INNER_RIM = (22, 26, 50)


def panel(width, height, radius=12):
    """A dusk-blue panel with rounded corners, a pale rim and a dark line
    inside the rim."""

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        cx = min(max(px, radius), width - radius)
        cy = min(max(py, radius), height - radius)
        # How far inside the outer edge the pixel lies; every pixel of the
        # inner rectangle is a radius or more inside.
        inset = radius - math.hypot(px - cx, py - cy)
        if inset <= 0:
            return b"\0\0\0\0"
        if inset < 2.5:
            return bytes(RIM) + bytes([int(255 * min(1.0, inset * 2))])
        if inset < 3.5:
            return bytes(INNER_RIM) + b"\xff"
        return bytes(BODY) + b"\xff"

    return paint(width, height, pixel)


if __name__ == "__main__":
    save_png(os.path.join(HERE, "window_panel.png"), *panel(440, 180))
    save_png(os.path.join(HERE, "players_panel.png"), *panel(520, 280))
