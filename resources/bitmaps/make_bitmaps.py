#!/usr/bin/env python3
"""Draws the pictures of the spool status window and writes them as 24-bit Windows bitmaps.

    python3 make_bitmaps.py [folder]     (default: this script's folder)

The .bmp files are kept beside this script; the build reads them, it never runs this.
"""

import os
import struct
import sys

FACE = (192, 192, 192)  # the dialog background, so the pictures sit on it without a frame
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)


class Canvas:
    def __init__(self, width, height, background=FACE):
        self.width = width
        self.height = height
        self.rows = [[background] * width for _ in range(height)]

    def dot(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.rows[y][x] = colour

    def rect(self, x0, y0, x1, y1, colour):
        """Fills x0 <= x < x1, y0 <= y < y1."""
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.dot(x, y, colour)

    def frame(self, x0, y0, x1, y1, colour):
        self.rect(x0, y0, x1, y0 + 1, colour)
        self.rect(x0, y1 - 1, x1, y1, colour)
        self.rect(x0, y0, x0 + 1, y1, colour)
        self.rect(x1 - 1, y0, x1, y1, colour)

    def disc(self, cx, cy, radius, colour):
        for y in range(int(cy - radius) - 1, int(cy + radius) + 2):
            for x in range(int(cx - radius) - 1, int(cx + radius) + 2):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= radius * radius:
                    self.dot(x, y, colour)

    def polygon(self, points, colour):
        """Fills the pixels whose centres lie inside the polygon (even-odd rule)."""
        ys = [p[1] for p in points]
        for y in range(int(min(ys)), int(max(ys)) + 1):
            yc = y + 0.5
            crossings = []
            for (xa, ya), (xb, yb) in zip(points, points[1:] + points[:1]):
                if (ya <= yc < yb) or (yb <= yc < ya):
                    crossings.append(xa + (yc - ya) * (xb - xa) / (yb - ya))
            crossings.sort()
            for left, right in zip(crossings[::2], crossings[1::2]):
                for x in range(int(left + 0.5), int(right + 0.5)):
                    self.dot(x, y, colour)

    def write_bmp(self, path):
        stride = (self.width * 3 + 3) // 4 * 4
        pixels = bytearray()
        for row in reversed(self.rows):  # bottom row first
            line = bytearray()
            for red, green, blue in row:
                line += bytes((blue, green, red))
            pixels += line + bytes(stride - len(line))
        info = struct.pack("<IiiHHIIiiII", 40, self.width, self.height, 1, 24, 0,
                           len(pixels), 3780, 3780, 0, 0)
        header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0,
                             14 + len(info))
        with open(path, "wb") as out:
            out.write(header + info + pixels)


# 5 x 7 capitals, one string of five columns per row.
LETTERS = {
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "V": ["10001", "10001", "10001", "10001", "01010", "01010", "00100"],
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
}


def letter(canvas, glyph, x0, y0, scale, colour):
    for row, bits in enumerate(LETTERS[glyph]):
        for column, bit in enumerate(bits):
            if bit == "1":
                canvas.rect(x0 + column * scale, y0 + row * scale,
                            x0 + (column + 1) * scale, y0 + (row + 1) * scale, colour)


def logo():
    """The maker's name in white on a dark blue band with a red stripe."""
    canvas = Canvas(112, 24, (0, 40, 120))
    canvas.rect(0, 20, 112, 24, (200, 20, 30))
    for i, glyph in enumerate("ORVAN"):
        letter(canvas, glyph, 8 + i * 20, 3, 2, WHITE)
    return canvas


def printer():
    """A large-format printer on its stand, a sheet coming out, a green arrow pointing in."""
    canvas = Canvas(74, 80)
    body, dark = (90, 95, 110), (40, 42, 50)
    canvas.rect(4, 34, 70, 52, body)  # the printer's long body
    canvas.frame(4, 34, 70, 52, dark)
    canvas.rect(8, 30, 66, 35, (150, 155, 165))  # the roll cover
    canvas.frame(8, 30, 66, 35, dark)
    canvas.rect(10, 44, 64, 46, BLACK)  # the paper slot
    canvas.rect(12, 46, 62, 66, WHITE)  # the printed sheet
    canvas.frame(12, 46, 62, 66, (120, 120, 120))
    for y in (52, 56, 60):
        canvas.rect(18, y, 56, y + 1, (0, 90, 200))
    canvas.rect(10, 52, 14, 76, dark)  # the stand's legs and feet
    canvas.rect(60, 52, 64, 76, dark)
    canvas.rect(6, 76, 20, 78, dark)
    canvas.rect(54, 76, 68, 78, dark)
    canvas.rect(58, 37, 64, 40, (0, 200, 0))  # the power lamp
    green = (0, 170, 40)
    canvas.rect(31, 2, 43, 16, green)  # the arrow, down into the printer
    canvas.polygon([(23, 16), (51, 16), (37, 29)], green)
    return canvas


def folders():
    """A stack of manila file folders, each with its tab."""
    canvas = Canvas(74, 80)
    manila, edge = (235, 200, 100), (150, 110, 30)
    for i in range(5):
        x0, y0 = 6 + i * 3, 10 + i * 12
        canvas.rect(x0 + 4, y0 - 5, x0 + 22, y0 + 1, manila)  # the tab
        canvas.frame(x0 + 4, y0 - 5, x0 + 22, y0 + 1, edge)
        canvas.rect(x0, y0, x0 + 56, y0 + 20, manila)
        canvas.frame(x0, y0, x0 + 56, y0 + 20, edge)
        canvas.rect(x0 + 6, y0 + 6, x0 + 30, y0 + 8, WHITE)  # the label
    return canvas


def warning():
    """A yellow circular warning sign with a black exclamation mark."""
    canvas = Canvas(79, 79)
    canvas.disc(39.5, 39.5, 37.6, BLACK)
    canvas.disc(39.5, 39.5, 34.6, (255, 210, 0))
    canvas.polygon([(34, 12), (45, 12), (42, 50), (37, 50)], BLACK)
    canvas.disc(39.5, 60, 5, BLACK)
    return canvas


BITMAPS = {
    "logo.bmp": logo,  # 138
    "printer.bmp": printer,  # 139
    "folders.bmp": folders,  # 140
    "warning.bmp": warning,  # 141
}


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for name, draw in BITMAPS.items():
        draw().write_bmp(os.path.join(folder, name))


if __name__ == "__main__":
    main()
