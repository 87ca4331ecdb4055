#!/usr/bin/env python3
"""Writes the view's glyph bitmaps and its palette icon as 4-bit .bmp files into vantrel/resources/.

Each picture is given as rows of palette indexes (one hex digit per pixel, top row first) in the
standard 16-colour palette. Run it from the repository root: python3 tools/make_glyphs.py
"""
import os
import struct
import sys

PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]

# Columns: BUTTONCHECKED, BUTTONUNCHECKED, BUTTONGRAYED, BUTTONOPTIONED, BUTTONUNOPTIONED,
# BUTTONCOLLAPSED, BUTTONEXPANDED, BUTTONNONCHILD.
GLYPH_ROWS = """
888888888888 888888888888 888888888888 777788887777 777788887777 888888888888 888888888888 777777777777
800000000007 800000000007 800000000008 778000000877 778000000877 877777777778 877777777778 777777777777
80fffffffff7 80fffffffff7 807777777778 7808fffff087 7808fffff087 877777777778 877777777778 777777777777
80fffffff0f7 80fffffffff7 807777777878 708ff888ff87 708fffffff87 877770777778 877777777778 777777777777
80ffffff00f7 80fffffffff7 807777778878 80ff00000ff8 80fffffffff8 877770877778 877777777778 777799977777
80f0fff000f7 80fffffffff7 807877788878 80f8000008f8 80fffffffff8 877000007778 877000007778 777799977777
80f00f000ff7 80fffffffff7 807887888778 80f8000008f8 80fffffffff8 877780888778 877788888778 777799977777
80f00000fff7 80fffffffff7 807888887778 80f8000008f8 80fffffffff8 877770877778 877777777778 777777777777
80ff000ffff7 80fffffffff7 807788877778 70ff00000ff8 70fffffffff8 877777877778 877777777778 777777777777
80fff0fffff7 80fffffffff7 807778777778 780ff888ff87 780fffffff87 877777777778 877777777778 777777777777
80fffffffff7 80fffffffff7 807777777778 7788fffff877 7788fffff877 877777777778 877777777778 777777777777
877777777777 877777777777 888888888888 777788888777 777788888777 888888888888 888888888888 777777777777
"""
GLYPH_NAMES = ["BUTTONCHECKED", "BUTTONUNCHECKED", "BUTTONGRAYED", "BUTTONOPTIONED",
               "BUTTONUNOPTIONED", "BUTTONCOLLAPSED", "BUTTONEXPANDED", "BUTTONNONCHILD"]

ICON_ROWS = """
000777777777777787777777
0f0777777777777787000000
000777777777777787777777
777777777777777787777777
707777000777777787777777
7000070f0777777787000000
707777000777777787777777
707777777777777787777777
707777707777000787777777
7077777000070f0787000000
707777777777000787777777
707777777777777787777777
888888000888888888888888
8000080f0888888888000000
888888000888888888888888
707777777777777787777777
707777707777000787777777
7077777000070f0787000000
707777777777000787777777
707777777777777787777777
707777000777777787777777
7000070f0777777787700000
777777000777777787777777
777777777777777787777777
"""


def bmp4(rows):
    """Encodes rows of hex digits as a bottom-up 4-bit BMP with the 16-colour palette."""
    height = len(rows)
    width = len(rows[0])
    assert all(len(r) == width for r in rows)
    stride = ((width * 4 + 31) // 32) * 4
    pixels = bytearray()
    for row in reversed(rows):
        line = bytearray(stride)
        for x, digit in enumerate(row):
            value = int(digit, 16)
            if x % 2 == 0:
                line[x // 2] |= value << 4
            else:
                line[x // 2] |= value
        pixels += line
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    offset = 14 + 40 + len(palette)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(pixels), 3780, 3780, 16, 0)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return header + info + palette + bytes(pixels)


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else "vantrel/resources"
    os.makedirs(out_dir, exist_ok=True)
    table = [line.split() for line in GLYPH_ROWS.strip().splitlines()]
    pictures = {name: [row[i] for row in table] for i, name in enumerate(GLYPH_NAMES)}
    pictures["TVANTRELVIEW"] = ICON_ROWS.split()
    for name, rows in pictures.items():
        with open(os.path.join(out_dir, name.lower() + ".bmp"), "wb") as f:
            f.write(bmp4(rows))


if __name__ == "__main__":
    main()
