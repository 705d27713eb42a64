#!/usr/bin/env python3
"""Draws the demo's source pictures (original art) and saves them as PNG.

Run it from any folder: it writes background.png, cursor.png, night.png,
boat.png, moon.png, spark.png, hint.png, loading.png, bar.png, the button
signs plank_*.png, the dialog's portraits ferryman.png and traveller.png and
its bubble speech.png beside itself, and the splash pictures dawn.png and
ripples.png into ../data/splash/, where the game reads them as image files,
and the boathouse's backdrop, things, task-bar icons and contours, panel,
inventory slot, message panel, penalty hourglass and the larger pictures of
the things that fly out when found.
Only the standard library
is used; each row is stored with the PNG "sub" filter, so flat colours and
vertical gradients stay small.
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


def paint(width, height, pixel):
    """A picture of width x height whose pixel(x, y) gives the 4 bytes of each pixel."""
    return width, height, [b"".join(pixel(x, y) for x in range(width)) for y in range(height)]


def far_ridge(x):
    return 300 + 30 * math.sin(x / 90.0) + 14 * math.sin(x / 37.0 + 1.0)


def near_ridge(x):
    return 350 + 26 * math.sin(x / 140.0 + 2.0) + 8 * math.sin(x / 23.0)


def lake(width, height, sky, hills, water, on_water, in_sky):
    """Two ranges of hills and a lake below a sky: the view both backdrops share.

    sky and water: their (top, lowest) colours; hills: the (far, near)
    colours. on_water(x, depth, colour) may light the water depth rows below
    the horizon; in_sky(x, y, colour) the open sky.
    """
    far_hill, near_hill = hills
    horizon = 380
    sky_rows = [mix(sky[0], sky[1], y / horizon) for y in range(horizon)]
    water_rows = [mix(water[0], water[1], (y - horizon) / (height - horizon)) for y in range(horizon, height)]
    far = [int(far_ridge(x)) for x in range(width)]
    near = [int(near_ridge(x)) for x in range(width)]

    def pixel(x, y):
        if y >= horizon:
            colour = on_water(x, y - horizon, water_rows[y - horizon])
        elif y >= near[x]:
            colour = near_hill
        elif y >= far[x]:
            colour = far_hill
        else:
            colour = in_sky(x, y, sky_rows[y])
        return bytes(colour) + b"\xff"

    return paint(width, height, pixel)


def background(width=800, height=600):
    """Evening sky over two ranges of hills and a lake."""
    sun_x, sun_y, sun_r = 560, 330, 46

    def on_water(x, depth, colour):
        # a few light streaks: the sun mirrored on the water
        if abs(x - sun_x) < 40 - depth // 8 and depth % 12 < 3:
            return mix(colour, (250, 210, 150), 0.6)
        return colour

    def in_sky(x, y, colour):
        return (252, 226, 150) if (x - sun_x) ** 2 + (y - sun_y) ** 2 <= sun_r * sun_r else colour

    return lake(width, height, sky=((28, 40, 96), (246, 178, 120)), hills=((86, 92, 140), (46, 96, 70)),
                water=((70, 110, 150), (32, 60, 100)), on_water=on_water, in_sky=in_sky)


def night(width=800, height=600):
    """The lake at night: the same hills as dark shapes under a starry sky.

    The moon is a sprite of its own (moon.png); only its light on the water
    is painted here, below where the scene places it.
    """
    glow_x = 600

    # A fixed pseudo-random sky, the same on every run.
    def draws(state):
        while True:
            state = (state * 1103515245 + 12345) & 0x7FFFFFFF
            yield state

    draw = draws(20261212)
    stars = {}
    for _ in range(140):
        x = next(draw) % width
        y = next(draw) % 300
        stars[(x, y)] = 150 + next(draw) % 106

    def on_water(x, depth, colour):
        # the moonlight: broken streaks that widen towards the shore
        half = 10 + depth // 5
        if abs(x - glow_x) < half and depth % 9 < 2:
            return mix(colour, (220, 226, 200), 0.5 * (1 - abs(x - glow_x) / half))
        return colour

    def in_sky(x, y, colour):
        if (x, y) in stars:
            v = stars[(x, y)]
            return (v, v, min(255, v + 20))
        return colour

    return lake(width, height, sky=((6, 8, 28), (30, 40, 84)), hills=((22, 26, 52), (12, 24, 26)),
                water=((20, 32, 62), (8, 14, 34)), on_water=on_water, in_sky=in_sky)


def inside_polygon(points, px, py):
    """Whether the point lies inside the polygon (even-odd rule)."""
    hit = False
    for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
        if (y1 > py) != (y2 > py) and px < x1 + (py - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit


def boat(width=64, height=56):
    """A small sailing boat: a dark hull under a pale sail, on a transparent ground."""
    hull = [(2, 40), (62, 40), (52, 52), (10, 52)]
    sail = [(30, 4), (30, 36), (8, 36)]
    jib = [(34, 8), (54, 36), (34, 36)]

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        if inside_polygon(hull, px, py):
            return bytes(mix((96, 58, 34), (58, 34, 20), (py - 40) / 12)) + b"\xff"
        if 30 <= x <= 32 and 2 <= y < 41:
            return b"\x50\x3a\x28\xff"  # the mast
        if inside_polygon(sail, px, py) or inside_polygon(jib, px, py):
            return bytes(mix((252, 244, 226), (226, 206, 180), py / 40)) + b"\xff"
        return b"\0\0\0\0"

    return paint(width, height, pixel)


def moon(size=72):
    """A full moon with a soft halo; its edge fades into transparency."""
    centre, radius = size / 2, 22
    craters = [(-7, -5, 5), (6, 4, 4), (-2, 10, 3), (9, -8, 2.5)]

    def pixel(x, y):
        dx, dy = x + 0.5 - centre, y + 0.5 - centre
        d = math.hypot(dx, dy)
        if d <= radius:
            colour = (246, 240, 214)
            for cx, cy, cr in craters:
                if math.hypot(dx - cx, dy - cy) < cr:
                    colour = (222, 214, 188)
            edge = min(1.0, radius + 0.5 - d)
            return bytes(colour) + bytes([int(255 * max(0.0, edge))])
        halo = max(0.0, 1 - (d - radius) / (centre - radius))
        return bytes((236, 236, 210)) + bytes([int(90 * halo * halo)])

    return paint(size, size, pixel)


def spark(size=16):
    """A particle: white light fading from the middle outwards; the effects tint it."""
    centre = size / 2

    def pixel(x, y):
        d = math.hypot(x + 0.5 - centre, y + 0.5 - centre) / centre
        return b"\xff\xff\xff" + bytes([int(255 * max(0.0, 1 - d) ** 2)])

    return paint(size, size, pixel)


def hint(width=220, height=32):
    """The panel behind a hint: dusk blue, translucent, with rounded corners
    and a thin pale rim."""
    radius = 8

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        cx = min(max(px, radius), width - radius)
        cy = min(max(py, radius), height - radius)
        d = math.hypot(px - cx, py - cy)
        if d > radius:
            return b"\0\0\0\0"
        edge = min(1.0, radius + 0.5 - d)
        if d > radius - 1.5:
            return bytes((214, 200, 160)) + bytes([int(230 * edge)])
        return bytes(mix((36, 44, 78), (22, 26, 50), py / height)) + bytes([200])

    return paint(width, height, pixel)


def portrait(skin, hair, coat, beard, width=120, height=150):
    """A person from the chest up in an oval frame: a round face with hair
    (and a beard, when given) over a coat; the frame's corners are clear."""
    cx, head_y, head_r = width / 2, 58, 26

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        ex, ey = (px - cx) / (width / 2), (py - height / 2) / (height / 2)
        d = ex * ex + ey * ey
        if d > 1.0:
            return b"\0\0\0\0"
        if d > 0.88:
            return bytes((214, 200, 160)) + b"\xff"  # the frame's pale rim
        hx, hy = px - cx, py - head_y
        if py > 96 and abs(hx) < 20 + (py - 96) * 0.9:
            return bytes(mix(coat, tuple(c // 2 for c in coat), (py - 96) / 54)) + b"\xff"
        if hx * hx + hy * hy <= head_r * head_r:
            if hy < -10 or (abs(hx) > 20 and hy < 4):
                return bytes(hair) + b"\xff"
            if beard and hy > 8:
                return bytes(beard) + b"\xff"
            if hy > -4 and hy < 0 and 5 < abs(hx) < 12:
                return b"\x30\x24\x1c\xff"  # the eyes
            return bytes(skin) + b"\xff"
        return bytes(mix((40, 52, 90), (20, 26, 50), py / height)) + b"\xff"

    return paint(width, height, pixel)


def speech(width=800, height=30):
    """The bubble behind a line of the dialog: warm white with a thin dark
    rim at the top and bottom. The dialog scales it to the line's width: it
    is as wide as the screen, so that it only ever narrows; a narrow picture
    stretched many times over blurs at its ends and drifts off the line by
    as many pixels as it is stretched."""

    def pixel(x, y):
        if y < 2 or y >= height - 2:
            return b"\x50\x46\x3c\xff"
        return b"\xfa\xf2\xe2\xf0"

    return paint(width, height, pixel)


def cursor(size=32):
    """An arrow pointer: white with a black outline, its tip in pixel (0, 0)."""
    outline = [(0, 0), (0, 22), (5, 17), (9, 26), (13, 24), (9, 16), (16, 16)]

    shape = [[inside_polygon(outline, x + 0.5, y + 0.5) or (x == 0 and y == 0) for x in range(size)] for y in range(size)]

    def filled(x, y):
        return 0 <= x < size and 0 <= y < size and shape[y][x]

    def pixel(x, y):
        if not shape[y][x]:
            return b"\0\0\0\0"
        if all(filled(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
            return b"\xff\xff\xff\xff"
        return b"\0\0\0\xff"

    return paint(size, size, pixel)


def splash_dawn(width=800, height=600):
    """A sun rising through the haze: a night-blue to amber sky, the sun low
    over the middle."""
    top, bottom, sun = (18, 24, 60), (230, 140, 70), (255, 224, 150)

    def pixel(x, y):
        colour = mix(top, bottom, y / (height - 1))
        d = math.hypot(x - width / 2, y - height * 0.62)
        if d < 90:
            colour = sun
        elif d < 130:
            colour = mix(sun, colour, (d - 90) / 40)
        return bytes(colour) + b"\xff"

    return paint(width, height, pixel)


def splash_ripples(width=800, height=600):
    """Rings spreading on dark water from a drop in the middle."""
    water, ring = (10, 36, 48), (120, 190, 200)

    def pixel(x, y):
        d = math.hypot(x - width / 2, (y - height / 2) * 1.6)
        wave = max(0.0, math.cos(d / 14.0)) ** 6 * max(0.0, 1.0 - d / 420.0)
        return bytes(mix(water, ring, wave)) + b"\xff"

    return paint(width, height, pixel)


def loading(width=800, height=600):
    """The loading screen's backdrop: deep blue, lighter towards the bottom."""
    return paint(width, height, lambda x, y: bytes(mix((8, 12, 30), (24, 40, 70), y / (height - 1))) + b"\xff")


def bar(width=256, height=16):
    """The loading bar: amber, brighter along its middle."""

    def pixel(x, y):
        return bytes(mix((200, 120, 30), (255, 200, 90), 1.0 - abs(y - (height - 1) / 2) / (height / 2))) + b"\xff"

    return paint(width, height, pixel)


def plank(state, width=150, height=40):
    """A wooden sign for the demo's buttons, lit by the state it shows.

    state: "normal", "highlighted" (brighter), "pressed" (darker, its grain
    one pixel lower, as if pushed in) or "disabled" (grey).
    """
    wood = {"normal": (128, 84, 44), "highlighted": (170, 116, 62), "pressed": (96, 62, 32),
            "disabled": (110, 106, 100)}[state]
    edge = mix(wood, (30, 18, 8), 0.6)
    sink = 1 if state == "pressed" else 0

    def pixel(x, y):
        if x < 2 or y < 2 or x >= width - 2 or y >= height - 2:
            return bytes(edge) + b"\xff"
        grain = 0.08 * math.sin((y - sink) / 2.3 + math.sin(x / 17.0) * 1.5)
        return bytes(mix(wood, (0, 0, 0), 0.1 + grain)) + b"\xff"

    return paint(width, height, pixel)


# The boathouse, the demo's hidden-object scene: a plank wall and floor with
# a window onto the night lake, and the things that lie about in it.


def boathouse(width=800, height=600):
    """The boathouse inside: planks of the wall, the floor, a window."""
    window = (560, 70, 720, 190)

    def pixel(x, y):
        if window[0] <= x < window[2] and window[1] <= y < window[3]:
            if x in (window[0], window[2] - 1, (window[0] + window[2]) // 2) or y in (window[1], window[3] - 1):
                return b"\x3a\x26\x18\xff"
            if math.hypot(x - 680, y - 100) < 10:
                return b"\xf0\xec\xd4\xff"
            return bytes(mix((16, 24, 56), (30, 44, 86), (y - window[1]) / 120)) + b"\xff"
        if y < 430:
            plank = (y // 36) % 2
            seam = y % 36 == 0
            base = (104, 70, 44) if plank else (96, 64, 40)
            grain = 0.06 * math.sin(x / 13.0 + y / 7.0)
            return bytes(mix(base, (0, 0, 0), (0.45 if seam else 0.0) + grain + 0.25 * y / 430)) + b"\xff"
        seam = x % 90 == 0
        return bytes(mix((70, 50, 34), (40, 28, 20), (y - 430) / 170 + (0.3 if seam else 0.0))) + b"\xff"

    return paint(width, height, pixel)


def volume_bar(width=256, height=16):
    """The music volume's bar: from deep teal on the left to pale gold on the right."""

    def pixel(x, y):
        edge = 0.35 if y < 2 or y >= height - 2 else 0.0
        return bytes(mix(mix((20, 110, 120), (250, 220, 130), x / (width - 1)), (0, 0, 0), edge)) + b"\xff"

    return paint(width, height, pixel)


def volume_track(width=264, height=24, rim=4):
    """The music volume's track: a brass rim round the bar's whole length, open inside so that the bar shows
    through, with a notch at each quarter; its right end is full volume."""

    def pixel(x, y):
        inside = rim <= x < width - rim and rim <= y < height - rim
        if inside:
            return b"\0\0\0\0"
        notch = (x - rim) % 64 == 0 and (x - rim) // 64 in (1, 2, 3) and y < rim
        shade = 0.3 if x in (0, width - 1) or y in (0, height - 1) else 0.0
        return bytes(mix((200, 160, 90) if not notch else (120, 90, 50), (0, 0, 0), shade)) + b"\xff"

    return paint(width, height, pixel)


def volume_handle(width=12, height=32):
    """The music volume's handle, held by its middle: a pale upright knob with a dark rim and a groove."""

    def pixel(x, y):
        if x in (0, width - 1) or y in (0, height - 1):
            return bytes((60, 40, 24)) + b"\xff"
        if x == width // 2 and 6 <= y < height - 6:
            return bytes((150, 120, 80)) + b"\xff"
        return bytes(mix((255, 246, 220), (214, 190, 140), y / (height - 1))) + b"\xff"

    return paint(width, height, pixel)


def oar(width=120, height=24):
    """An oar lying across: a pale pole and a broad blade."""
    def pixel(x, y):
        if x < 80 and 10 <= y < 14:
            return b"\xc8\xa8\x78\xff"
        if x >= 76 and math.hypot((x - 98) / 22, (y - 12) / 10) <= 1:
            return b"\xb0\x88\x58\xff"
        return b"\0\0\0\0"

    return paint(width, height, pixel)


def net_piece(corner, size=48):
    """A torn piece of a fishing net: a mesh of cords, cut along a diagonal."""
    def pixel(x, y):
        keep = {0: x + y < size * 1.3, 1: x - y > -size * 0.3, 2: y - x > -size * 0.3}[corner]
        if keep and (x % 8 in (0, 1) or y % 8 in (0, 1)):
            return b"\xd8\xcc\xa0\xff"
        return b"\0\0\0\0"

    return paint(size, size, pixel)


def net(width=120, height=80):
    """The mended net, hung on the wall: a whole mesh with a float on top."""
    def pixel(x, y):
        if y < 8 and 52 <= x < 68:
            return b"\xd0\x40\x30\xff"
        if y >= 8 and (x % 8 in (0, 1) or (y - 8) % 8 in (0, 1)):
            return b"\xe4\xd8\xac\xff"
        return b"\0\0\0\0"

    return paint(width, height, pixel)


def lantern(lit, width=32, height=48):
    """A ship's lantern, dark or lit."""
    glass = (255, 226, 120) if lit else (70, 74, 80)

    def pixel(x, y):
        if y < 6 and 10 <= x < 22:
            return b"\x30\x30\x34\xff"
        if 6 <= y < 42 and 4 <= x < 28:
            if x in (4, 27) or y in (6, 41):
                return b"\x30\x30\x34\xff"
            return bytes(glass) + b"\xff"
        if y >= 42 and 2 <= x < 30:
            return b"\x30\x30\x34\xff"
        return b"\0\0\0\0"

    return paint(width, height, pixel)


def key(width=40, height=18):
    """A brass key: a ring and a bit."""
    def pixel(x, y):
        d = math.hypot(x - 8.5, y - 8.5)
        if 4 <= d <= 8 or (x >= 16 and 7 <= y < 11) or (x >= 30 and 11 <= y < 16 and x % 5 < 3):
            return b"\xd8\xb0\x40\xff"
        return b"\0\0\0\0"

    return paint(width, height, pixel)


def chest(opened, width=96, height=80):
    """A sea chest, its lid shut or thrown back."""
    def pixel(x, y):
        if opened:
            if y < 24 and 4 <= x < 92:
                return b"\x6a\x44\x28\xff" if y % 12 else b"\x3a\x26\x18\xff"
            if 24 <= y < 32 and 6 <= x < 90:
                return b"\x20\x14\x0c\xff"
        elif y < 32 and (y > 16 or 4 <= x < 92):
            if y >= 16 or math.hypot(x - 48, (y - 16) * 2.6) < 44:
                return b"\x7a\x50\x30\xff" if y % 12 else b"\x3a\x26\x18\xff"
            return b"\0\0\0\0"
        if y >= 32:
            if y in (32, 79) or x in (0, 95) or x in (44, 45, 46, 47, 48, 49, 50, 51) and y < 44:
                return b"\x9a\x88\x50\xff"
            return b"\x7a\x50\x30\xff" if (y - 32) % 12 else b"\x3a\x26\x18\xff"
        return b"\0\0\0\0"

    return paint(width, height, pixel)


def chart(width=56, height=40):
    """A sea chart with torn edges: its shape is what the mouse must hit."""
    def pixel(x, y):
        torn = 3 + 2 * math.sin(x * 0.9) + 2 * math.sin(y * 1.3)
        if x < torn or y < torn or x >= width - torn or y >= height - torn:
            return b"\0\0\0\0"
        if math.hypot(x - 20, y - 22) < 9:
            return b"\x60\x90\x50\xff"
        if (x + 2 * y) % 17 == 0:
            return b"\xa0\x3a\x2a\xff"
        return b"\xe8\xd8\xb0\xff"

    return paint(width, height, pixel)


def buoy(size=40):
    """A float, red and white in quarters."""
    def pixel(x, y):
        dx, dy = x + 0.5 - size / 2, y + 0.5 - size / 2
        if math.hypot(dx, dy) > size / 2 - 1:
            return b"\0\0\0\0"
        return b"\xd0\x30\x28\xff" if (dx > 0) == (dy > 0) else b"\xf0\xf0\xe8\xff"

    return paint(size, size, pixel)


def task_panel(width=800, height=80):
    """The strip at the bottom that holds the task's icons and the slots."""
    def pixel(x, y):
        if y < 2:
            return b"\xd6\xc8\xa0\xff"
        return bytes(mix((30, 22, 16), (16, 12, 8), y / height)) + bytes([230])

    return paint(width, height, pixel)


def slot(width=64, height=44):
    """An inventory slot: a sunk square with a pale rim."""
    def pixel(x, y):
        if x < 2 or y < 2 or x >= width - 2 or y >= height - 2:
            return b"\xd6\xc8\xa0\xff"
        return b"\x12\x0c\x08\xc0"

    return paint(width, height, pixel)


def hourglass(width=24, height=32):
    """The pointer while clicks are held back: an hourglass, its sand
    running down; none of the things to find looks like it."""
    def pixel(x, y):
        if y < 3 or y >= height - 3:
            return b"\xb0\x82\x46\xff"
        half = (height - 6) / 2
        dy = abs(y + 0.5 - height / 2)
        reach = 2 + (width / 2 - 4) * dy / half
        dx = abs(x + 0.5 - width / 2)
        if dx > reach + 1.5:
            return b"\0\0\0\0"
        if dx > reach:
            return b"\xc8\xd6\xe2\xff"
        lower = y + 0.5 > height / 2
        if (lower and dy > half * 0.35) or (not lower and dy < half * 0.45) or dx < 1:
            return b"\xe8\xa8\x38\xff"
        return b"\x30\x3c\x58\x90"

    return paint(width, height, pixel)


def enlarged(picture, factor):
    """A picture drawn factor times as large, pixel by pixel: what flies to
    the middle of the window when the thing is found."""
    width, height, rows = picture

    def pixel(x, y):
        row = rows[y // factor]
        return row[x // factor * 4:x // factor * 4 + 4]

    return paint(width * factor, height * factor, pixel)


def icon(picture, contour, width=48, height=36):
    """A task-bar icon of a picture, scaled to fit: in its colours, or as a
    dark contour."""
    pw, ph, rows = picture
    scale = max(pw / width, ph / height, 1.0)
    ox, oy = (width - pw / scale) / 2, (height - ph / scale) / 2

    def pixel(x, y):
        sx, sy = int((x - ox) * scale), int((y - oy) * scale)
        if not (0 <= sx < pw and 0 <= sy < ph):
            return b"\0\0\0\0"
        p = rows[sy][sx * 4:sx * 4 + 4]
        if contour:
            return b"\x50\x48\x40" + bytes([p[3] * 3 // 4])
        return p

    return paint(width, height, pixel)


if __name__ == "__main__":
    save_png(os.path.join(HERE, "background.png"), *background())
    save_png(os.path.join(HERE, "cursor.png"), *cursor())
    save_png(os.path.join(HERE, "night.png"), *night())
    save_png(os.path.join(HERE, "boat.png"), *boat())
    save_png(os.path.join(HERE, "moon.png"), *moon())
    save_png(os.path.join(HERE, "spark.png"), *spark())
    save_png(os.path.join(HERE, "hint.png"), *hint())
    save_png(os.path.join(HERE, "loading.png"), *loading())
    save_png(os.path.join(HERE, "bar.png"), *bar())
    splash = os.path.join(HERE, "..", "data", "splash")
    os.makedirs(splash, exist_ok=True)
    save_png(os.path.join(splash, "dawn.png"), *splash_dawn())
    save_png(os.path.join(splash, "ripples.png"), *splash_ripples())
    for plank_state in ("normal", "highlighted", "pressed", "disabled"):
        save_png(os.path.join(HERE, "plank_" + plank_state + ".png"), *plank(plank_state))
    save_png(os.path.join(HERE, "ferryman.png"),
             *portrait(skin=(206, 160, 126), hair=(120, 120, 126), coat=(40, 70, 120), beard=(150, 150, 156)))
    save_png(os.path.join(HERE, "traveller.png"),
             *portrait(skin=(232, 190, 160), hair=(150, 70, 40), coat=(150, 50, 50), beard=None))
    save_png(os.path.join(HERE, "speech.png"), *speech())
    save_png(os.path.join(HERE, "volume.png"), *volume_bar())
    save_png(os.path.join(HERE, "volume_track.png"), *volume_track())
    save_png(os.path.join(HERE, "volume_handle.png"), *volume_handle())

    boathouse_pictures = {
        "boathouse": boathouse(), "oar": oar(), "net": net(), "net_a": net_piece(0), "net_b": net_piece(1),
        "net_c": net_piece(2), "lantern_dark": lantern(False), "lantern_lit": lantern(True), "key": key(),
        "chest_shut": chest(False), "chest_open": chest(True), "sea_chart": chart(), "buoy": buoy(),
        "task_panel": task_panel(), "slot": slot(), "message_panel": hint(width=420, height=58),
        "hourglass": hourglass()}
    for name, picture in boathouse_pictures.items():
        save_png(os.path.join(HERE, name + ".png"), *picture)
    for name in ("oar", "net_a", "net_b", "net_c", "sea_chart", "buoy", "key"):
        save_png(os.path.join(HERE, "flyout_" + name + ".png"), *enlarged(boathouse_pictures[name], 2))
    for name in ("oar", "net_a", "net_b", "net_c", "sea_chart", "buoy"):
        save_png(os.path.join(HERE, "icon_" + name + ".png"), *icon(boathouse_pictures[name], False))
        save_png(os.path.join(HERE, "contour_" + name + ".png"), *icon(boathouse_pictures[name], True))
