#!/usr/bin/env python3
"""Draws the demo's source pictures (original art) and saves them as PNG.

Run it from any folder: it writes background.png and cursor.png beside
itself. Only the standard library is used; each row is stored with the PNG
"sub" filter, so flat colours and vertical gradients stay small.
"""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def save_png(path, width, height, rows):
    """rows: one bytes object of width * 4 (red, green, blue, alpha) per row."""

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = bytearray()
    for row in rows:
        raw.append(1)  # sub filter: each byte minus the byte one pixel to the left
        for i, value in enumerate(row):
            raw.append((value - (row[i - 4] if i >= 4 else 0)) & 0xFF)
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


def mix(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def background(width=800, height=600):
    """Evening sky over two ranges of hills and a lake."""
    sky_top, sky_low = (28, 40, 96), (246, 178, 120)
    far_hill, near_hill = (86, 92, 140), (46, 96, 70)
    lake_top, lake_low = (70, 110, 150), (32, 60, 100)
    horizon = 380
    sun_x, sun_y, sun_r = 560, 330, 46

    def far_ridge(x):
        return 300 + 30 * math.sin(x / 90.0) + 14 * math.sin(x / 37.0 + 1.0)

    def near_ridge(x):
        return 350 + 26 * math.sin(x / 140.0 + 2.0) + 8 * math.sin(x / 23.0)

    far = [int(far_ridge(x)) for x in range(width)]
    near = [int(near_ridge(x)) for x in range(width)]
    rows = []
    for y in range(height):
        row = bytearray()
        if y < horizon:
            sky = mix(sky_top, sky_low, y / horizon)
        else:
            water = mix(lake_top, lake_low, (y - horizon) / (height - horizon))
        for x in range(width):
            if y >= horizon:
                colour = water
                # a few light streaks: the sun mirrored on the water
                if abs(x - sun_x) < 40 - (y - horizon) // 8 and (y - horizon) % 12 < 3:
                    colour = mix(colour, (250, 210, 150), 0.6)
            elif y >= near[x]:
                colour = near_hill
            elif y >= far[x]:
                colour = far_hill
            elif (x - sun_x) ** 2 + (y - sun_y) ** 2 <= sun_r * sun_r:
                colour = (252, 226, 150)
            else:
                colour = sky
            row += bytes(colour) + b"\xff"
        rows.append(bytes(row))
    return width, height, rows


def cursor(size=32):
    """An arrow pointer: white with a black outline, its tip in pixel (0, 0)."""
    outline = [(0, 0), (0, 22), (5, 17), (9, 26), (13, 24), (9, 16), (16, 16)]

    def inside(px, py):
        hit = False
        for (x1, y1), (x2, y2) in zip(outline, outline[1:] + outline[:1]):
            if (y1 > py) != (y2 > py) and px < x1 + (py - y1) * (x2 - x1) / (y2 - y1):
                hit = not hit
        return hit

    shape = [[inside(x + 0.5, y + 0.5) or (x == 0 and y == 0) for x in range(size)] for y in range(size)]

    def filled(x, y):
        return 0 <= x < size and 0 <= y < size and shape[y][x]

    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            if not shape[y][x]:
                row += b"\0\0\0\0"
            elif all(filled(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                row += b"\xff\xff\xff\xff"
            else:
                row += b"\0\0\0\xff"
        rows.append(bytes(row))
    return size, size, rows


if __name__ == "__main__":
    save_png(os.path.join(HERE, "background.png"), *background())
    save_png(os.path.join(HERE, "cursor.png"), *cursor())
