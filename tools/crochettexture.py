#!/usr/bin/env python3
"""Draws resources/crafts/crochettexture.png: the crochet surface of a block of 4 x 4 cells.

Each cell holds one stitch: two slanted loops side by side, lit from the top left, over a darker
gap. Grey only; the preview blends the cells' colours over it. Run by hand:
    python3 tools/crochettexture.py resources/crafts/crochettexture.png
"""
import math
import struct
import sys
import zlib

CELL = 64
SIZE = 4 * CELL


def loop_shade(u, v, slant):
    """Brightness of a loop of yarn at (u, v) in -1..1 cell space, or None outside the loop."""
    # A slanted ellipse: half of the cell's width, most of its height.
    x = u - slant * v * 0.35
    d = (x / 0.42) ** 2 + (v / 0.9) ** 2
    if d > 1.0:
        return None
    # The yarn is a ring: bright along the ring, a shadow in its middle.
    ring = abs(math.sqrt(d) - 0.62) / 0.38
    light = 1.0 - ring ** 2
    # Light from the top left.
    light *= 0.8 + 0.2 * (-(x + v) * 0.5)
    # A twist of the ply along the loop.
    light *= 0.9 + 0.1 * math.sin(12.0 * math.atan2(v, x))
    return max(0.0, min(1.0, light))


def pixel(px, py):
    cx = (px % CELL) / CELL * 2.0 - 1.0
    cy = (py % CELL) / CELL * 2.0 - 1.0
    best = None
    for centre, slant in ((-0.45, 1.0), (0.45, -1.0)):
        shade = loop_shade(cx - centre, cy, slant)
        if shade is not None and (best is None or shade > best):
            best = shade
    if best is None:
        return 70  # the gap between stitches
    return int(90 + 165 * best)


def write_png(path, size, rows):
    raw = b"".join(b"\x00" + bytes(v for g in row for v in (g, g, g)) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                  chunk(b"IEND", b""))


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else "resources/crafts/crochettexture.png"
    rows = [[pixel(x, y) for x in range(SIZE)] for y in range(SIZE)]
    write_png(path, SIZE, rows)


if __name__ == "__main__":
    main()
