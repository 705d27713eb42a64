#!/usr/bin/env python3
"""Draws the test game's pictures and saves them as PNG beside this file.

The pictures are flat colours, so a test can tell from one pixel which
picture it sees and how far a fade has gone. Only the standard library is
used.
"""

import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def save_png(name, width, height, pixel):
    """pixel(x, y) gives the (red, green, blue, alpha) of each pixel."""

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixel(x, y))
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(os.path.join(HERE, name), "wb") as out:
        out.write(png)


def flat(colour):
    return lambda x, y: colour + (255,)


# The cursor: a white 16 x 16 square in the corner of a 32 x 32 texture.
save_png("cursor.png", 32, 32, lambda x, y: (255, 255, 255, 255) if x < 16 and y < 16 else (0, 0, 0, 0))
# The backdrops of the two scenes of the trip.
save_png("departure.png", 800, 600, flat((200, 80, 40)))
save_png("arrival.png", 800, 600, flat((40, 80, 200)))
# The backdrop the cut-scenes share.
save_png("interlude.png", 800, 600, flat((40, 160, 60)))
# The marker that slides across the arrival scene: 20 x 20, yellow.
save_png("marker.png", 20, 20, flat((240, 220, 20)))
# The speech bubble behind a tooltip's text: 24 x 28, pale yellow, stretched
# to each text's width.
save_png("bubble.png", 24, 28, flat((250, 240, 190)))
# The loading screen: a dark backdrop and the bar, a green strip that the
# screen stretches from its left end as the load goes on.
save_png("loading.png", 800, 600, flat((20, 20, 20)))
save_png("bar.png", 256, 16, flat((60, 200, 60)))
# The diary's three pages, 400 x 300, each of its own colour.
save_png("page1.png", 400, 300, flat((230, 210, 160)))
save_png("page2.png", 400, 300, flat((160, 210, 230)))
save_png("page3.png", 400, 300, flat((210, 160, 230)))
# The harbour, a scene whose pictures load behind the loading screen.
save_png("harbour.png", 800, 600, flat((40, 160, 120)))
# The puzzles' pictures. A grey texture whose rectangles make the collision
# puzzle's solid block and wall; the drawing puzzle's white pad, the green
# picture hidden under it, and its round brush, 24 across.
save_png("solid.png", 64, 192, flat((120, 120, 130)))
save_png("pad.png", 200, 100, flat((250, 250, 250)))
save_png("secret.png", 200, 100, flat((30, 170, 60)))
save_png("brush.png", 24, 24,
         lambda x, y: (200, 40, 40, 255) if (x - 11.5) ** 2 + (y - 11.5) ** 2 <= 144 else (0, 0, 0, 0))
# The splash pictures, read from data/splash/ of the game as image files.
SPLASH = os.path.join(HERE, "..", "game", "data", "splash")
os.makedirs(SPLASH, exist_ok=True)
save_png(os.path.join(SPLASH, "first.png"), 800, 600, flat((240, 240, 240)))
save_png(os.path.join(SPLASH, "second.png"), 800, 600, flat((250, 200, 40)))
