#!/usr/bin/env python3
"""Draws the pages of the demo's diary (original art) and saves them as PNG.

Run it from any folder: it writes beside itself diary_page1.png to
diary_page3.png, one page for each day of the first chapter: parchment with
ruled lines, the day's heading and a few lines written on the rules, and a
sketch of what the day brought: the boat (1), the moon (2), a star (3).

The writing is set in DejaVu Serif (package fonts-dejavu-core), read and
drawn here with the standard library only: the font's outlines are taken
from its TrueType tables and filled with four sub-rows per pixel row and
exact coverage along each row. The drawing helpers are those of make_art.py.
"""

import math
import os
import struct

from make_art import HERE, mix, paint, save_png

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"
LAST_CODE = 0x24F

PAPER = (236, 222, 186)
INK = (52, 40, 70)
RULE = (200, 184, 150)
WIDTH, HEIGHT = 400, 300
# The ruled lines: the first at y = 52, one every 28 pixels, down to the
# page's foot; the writing stands on them, left of the sketch while it is
# beside them.
FIRST_RULE, RULE_STEP, LAST_RULE = 52, 28, 248
LEFT, RIGHT, BESIDE_SKETCH = 30, 370, 236
SKETCH_X, SKETCH_Y, SKETCH_BOTTOM = 300, 110, 170

DAYS = {
    1: ("The first evening",
        "The last ferry to Orrelind sailed without me. I watched its sail until the hills hid it, "
        "then sat down on the jetty to wait."),
    2: ("Nightfall",
        "The moon rose round and white over the water. Too bright to steer by, says the ferryman: "
        "we cross at dawn, when the bell rings."),
    3: ("In the boathouse",
        "An oar, a torn net, a float and an old chart: all the crossing needs. At first light we "
        "row for Orrelind."),
}


class TrueTypeFont:
    """The outlines and advances of a TrueType font's glyphs."""

    def __init__(self, path):
        with open(path, "rb") as source:
            self.data = source.read()
        count = struct.unpack_from(">H", self.data, 4)[0]
        self.tables = {}
        for i in range(count):
            tag, _, offset, _ = struct.unpack_from(">4sIII", self.data, 12 + 16 * i)
            self.tables[tag.decode("latin-1")] = offset
        head = self.tables["head"]
        self.units_per_em = struct.unpack_from(">H", self.data, head + 18)[0]
        self.long_offsets = struct.unpack_from(">h", self.data, head + 50)[0] == 1
        self.metrics_count = struct.unpack_from(">H", self.data, self.tables["hhea"] + 34)[0]
        self.glyph_count = struct.unpack_from(">H", self.data, self.tables["maxp"] + 4)[0]
        self.cmap = self._read_cmap()

    def _read_cmap(self):
        base = self.tables["cmap"]
        count = struct.unpack_from(">H", self.data, base + 2)[0]
        for i in range(count):
            platform, encoding, offset = struct.unpack_from(">HHI", self.data, base + 4 + 8 * i)
            table = base + offset
            if (platform, encoding) in ((3, 1), (0, 3)) and struct.unpack_from(">H", self.data, table)[0] == 4:
                return self._read_format4(table)
        raise ValueError("no Unicode character map of format 4 in " + FONT)

    def _read_format4(self, table):
        segments = struct.unpack_from(">H", self.data, table + 6)[0] // 2
        ends = table + 14
        starts = ends + 2 * segments + 2
        deltas = starts + 2 * segments
        ranges = deltas + 2 * segments
        cmap = {}
        for s in range(segments):
            end = struct.unpack_from(">H", self.data, ends + 2 * s)[0]
            start = struct.unpack_from(">H", self.data, starts + 2 * s)[0]
            delta = struct.unpack_from(">h", self.data, deltas + 2 * s)[0]
            range_offset = struct.unpack_from(">H", self.data, ranges + 2 * s)[0]
            # The pages are written in Latin letters: the map stops there.
            for code in range(start, min(end, LAST_CODE) + 1):
                if range_offset == 0:
                    glyph = (code + delta) & 0xFFFF
                else:
                    at = ranges + 2 * s + range_offset + 2 * (code - start)
                    glyph = struct.unpack_from(">H", self.data, at)[0]
                    glyph = (glyph + delta) & 0xFFFF if glyph else 0
                cmap[code] = glyph
        return cmap

    def advance(self, glyph):
        index = min(glyph, self.metrics_count - 1)
        return struct.unpack_from(">H", self.data, self.tables["hmtx"] + 4 * index)[0]

    def _glyph_range(self, glyph):
        loca = self.tables["loca"]
        if self.long_offsets:
            start, end = struct.unpack_from(">II", self.data, loca + 4 * glyph)
        else:
            start, end = (2 * v for v in struct.unpack_from(">HH", self.data, loca + 2 * glyph))
        return self.tables["glyf"] + start, end - start

    def contours(self, glyph):
        """The glyph's closed contours as lists of (x, y, on_curve) in font
        units, y upwards."""
        offset, length = self._glyph_range(glyph)
        if length == 0:
            return []
        count = struct.unpack_from(">h", self.data, offset)[0]
        if count >= 0:
            return self._simple(offset, count)
        return self._composite(offset)

    def _simple(self, offset, count):
        at = offset + 10
        ends = struct.unpack_from(">%dH" % count, self.data, at)
        at += 2 * count
        at += 2 + struct.unpack_from(">H", self.data, at)[0]
        points = ends[-1] + 1 if ends else 0
        flags = []
        while len(flags) < points:
            flag = self.data[at]
            at += 1
            repeat = 1
            if flag & 8:
                repeat += self.data[at]
                at += 1
            flags.extend([flag] * repeat)
        coordinates = []
        for short, same in ((2, 16), (4, 32)):
            value, values = 0, []
            for flag in flags:
                if flag & short:
                    step = self.data[at]
                    at += 1
                    value += step if flag & same else -step
                elif not flag & same:
                    value += struct.unpack_from(">h", self.data, at)[0]
                    at += 2
                values.append(value)
            coordinates.append(values)
        result, first = [], 0
        for end in ends:
            result.append([(coordinates[0][i], coordinates[1][i], bool(flags[i] & 1)) for i in range(first, end + 1)])
            first = end + 1
        return result

    def _composite(self, offset):
        at = offset + 10
        result = []
        while True:
            flags, glyph = struct.unpack_from(">HH", self.data, at)
            at += 4
            if flags & 1:
                dx, dy = struct.unpack_from(">hh", self.data, at)
                at += 4
            else:
                dx, dy = struct.unpack_from(">bb", self.data, at)
                at += 2
            xx, xy, yx, yy = 1.0, 0.0, 0.0, 1.0
            if flags & 8:
                xx = yy = struct.unpack_from(">h", self.data, at)[0] / 16384.0
                at += 2
            elif flags & 0x40:
                xx, yy = (v / 16384.0 for v in struct.unpack_from(">hh", self.data, at))
                at += 4
            elif flags & 0x80:
                xx, xy, yx, yy = (v / 16384.0 for v in struct.unpack_from(">hhhh", self.data, at))
                at += 8
            for contour in self.contours(glyph):
                result.append([(xx * x + yx * y + dx, xy * x + yy * y + dy, on) for x, y, on in contour])
            if not flags & 0x20:
                return result


def outline(contour, steps=6):
    """A contour of on- and off-curve points as a closed polygon: between two
    off-curve points lies an on-curve one halfway, and each quadratic piece
    is cut into straight steps."""
    points = [(x, y, on) for x, y, on in contour]
    if not any(on for _, _, on in points):
        points.insert(0, ((points[0][0] + points[-1][0]) / 2, (points[0][1] + points[-1][1]) / 2, True))
    while not points[0][2]:
        points.append(points.pop(0))
    last = points[0][:2]
    polygon = [last]
    control = None

    def curve(to):
        for s in range(1, steps + 1):
            t = s / steps
            u = 1 - t
            polygon.append((u * u * last[0] + 2 * u * t * control[0] + t * t * to[0],
                            u * u * last[1] + 2 * u * t * control[1] + t * t * to[1]))

    for x, y, on in points[1:] + points[:1]:
        if on:
            if control:
                curve((x, y))
            else:
                polygon.append((x, y))
            last, control = (x, y), None
        elif control:
            middle = ((control[0] + x) / 2, (control[1] + y) / 2)
            curve(middle)
            last, control = middle, (x, y)
        else:
            control = (x, y)
    return polygon[:-1]


def text_width(font, text, size):
    return sum(font.advance(font.cmap.get(ord(c), 0)) for c in text) * size / font.units_per_em


def draw_text(coverage, font, text, size, x, baseline):
    """Adds the coverage of text, set size pixels to the em with its
    baseline at y = baseline, to coverage[y][x] (0 to 1)."""
    scale = size / font.units_per_em
    edges = []
    pen = x
    for character in text:
        glyph = font.cmap.get(ord(character), 0)
        for contour in font.contours(glyph):
            polygon = [(pen + px * scale, baseline - py * scale) for px, py in outline(contour)]
            for (x0, y0), (x1, y1) in zip(polygon, polygon[1:] + polygon[:1]):
                if y0 != y1:
                    edges.append((x0, y0, x1, y1))
        pen += font.advance(glyph) * scale
    if not edges:
        return
    top = max(0, int(min(min(e[1], e[3]) for e in edges)))
    bottom = min(len(coverage) - 1, int(max(max(e[1], e[3]) for e in edges)) + 1)
    rows = 4
    for row in range(top, bottom + 1):
        line = coverage[row]
        for sub in range(rows):
            y = row + (sub + 0.5) / rows
            crossings = []
            for x0, y0, x1, y1 in edges:
                if (y0 <= y < y1) or (y1 <= y < y0):
                    crossings.append((x0 + (y - y0) * (x1 - x0) / (y1 - y0), 1 if y1 > y0 else -1))
            crossings.sort()
            winding = 0
            for (left, direction), (right, _) in zip(crossings, crossings[1:]):
                winding += direction
                if winding == 0 or right <= left:
                    continue
                for column in range(max(0, int(left)), min(len(line) - 1, int(right)) + 1):
                    covered = min(right, column + 1) - max(left, column)
                    if covered > 0:
                        line[column] += covered / rows


def written_lines(font, heading, text):
    """The page's writing as (text, size, x, baseline): the heading on the
    first rule, the text word by word on the rules below it."""
    lines = [(heading, 19, LEFT, FIRST_RULE)]
    words = text.split()
    baseline = FIRST_RULE + RULE_STEP
    while words and baseline <= LAST_RULE:
        right = BESIDE_SKETCH if baseline <= SKETCH_BOTTOM else RIGHT
        line = words.pop(0)
        while words and LEFT + text_width(font, line + " " + words[0], 16) <= right:
            line += " " + words.pop(0)
        lines.append((line, 16, LEFT, baseline))
        baseline += RULE_STEP
    if words:
        raise ValueError("the page has no room for: " + " ".join(words))
    return lines


def diary_page(font, page):
    heading, text = DAYS[page]
    coverage = [[0.0] * WIDTH for _ in range(HEIGHT)]
    for line, size, x, baseline in written_lines(font, heading, text):
        draw_text(coverage, font, line, size, x, baseline)

    def sketch(x, y):
        dx, dy = x - SKETCH_X, y - SKETCH_Y
        if page == 1:
            hull = 0 <= dy <= 14 and abs(dx) <= 40 - dy
            sail = -50 <= dy < 0 and 0 <= dx <= (dy + 50) * 0.6
            return hull or sail
        if page == 2:
            return abs(math.hypot(dx, dy) - 40) < 3 and math.hypot(dx - 16, dy - 8) > 34
        angle = math.atan2(dy, dx)
        return math.hypot(dx, dy) < 20 + 22 * max(0.0, math.cos(angle * 5)) ** 3

    def pixel(x, y):
        if x < 6 or y < 6 or x >= WIDTH - 6 or y >= HEIGHT - 6:
            return bytes(mix(PAPER, (120, 90, 50), 0.5)) + b"\xff"
        if sketch(x, y):
            return bytes(INK) + b"\xff"
        ground = mix(PAPER, (214, 196, 150), 0.3 + 0.3 * math.sin(x / 41.0) * math.sin(y / 29.0))
        if LEFT <= x < RIGHT and FIRST_RULE <= y <= LAST_RULE + 1 and (y - FIRST_RULE) % RULE_STEP in (0, 1):
            ground = RULE
        return bytes(mix(ground, INK, min(1.0, coverage[y][x]))) + b"\xff"

    return paint(WIDTH, HEIGHT, pixel)


if __name__ == "__main__":
    serif = TrueTypeFont(FONT)
    for number in DAYS:
        save_png(os.path.join(HERE, "diary_page%d.png" % number), *diary_page(serif, number))
