#!/usr/bin/env python3
"""Writes the default palettes of new charts, resources/support/threads/default.palette and
default_plastic.palette, from the DMC thread list beside them. Run by hand; the output is committed.

Format: entry count (unsigned 32-bit big-endian), then per entry 125 bytes: symbol, strands,
red, green, blue, 45 bytes comment, 5 bytes blend (five spaces: none), 20 bytes number, 50 bytes
name, texts Latin-1 and space-padded."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
THREADS = os.path.join(HERE, "..", "resources", "support", "threads")

# A spread of common colours: black, whites, greys, browns, skin, reds, oranges, yellows, greens,
# blues, purples.
DEFAULT = ["310", "B5200", "Blanc", "Ecru", "415", "414", "762", "801", "433", "951",
           "321", "666", "603", "740", "947", "307", "444", "699", "702", "704",
           "797", "996", "550", "553"]
PLASTIC = ["310", "B5200", "415", "801", "321", "740", "307", "699", "797", "553"]


def load_dmc():
    rows = {}
    with open(os.path.join(THREADS, "DMC.threads"), encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\r\n").split(",")
            number = fields[0].replace('"', "")
            if number.upper() == "STOP":
                break
            rows[number] = (fields[1].replace('"', ""), int(fields[2]))
    return rows


def text(value, width):
    raw = value.encode("latin-1")[:width]
    return raw + b" " * (width - len(raw))


def record(symbol, strands, rgb, info, number, name):
    r, g, b = rgb & 255, (rgb >> 8) & 255, (rgb >> 16) & 255
    return (bytes([symbol & 255, strands & 255, r, g, b]) + text(info, 45) + b" " * 5 +
            text(number, 20) + text(name, 50))


def write(name, entries):
    data = struct.pack(">I", len(entries)) + b"".join(entries)
    with open(os.path.join(THREADS, name), "wb") as f:
        f.write(data)


def main():
    dmc = load_dmc()
    # Symbols 1, 2, 3, ... are what a fresh palette gets with the default favourite symbols.
    write("default.palette",
          [record(i + 1, 2, dmc[n][1], "", n, dmc[n][0]) for i, n in enumerate(DEFAULT)])
    plastic = [record(255, 1, 254 + 256 * 254 + 65536 * 240, "No Canvas", "", "No Canvas")]
    plastic += [record(i + 1, 2, dmc[n][1], "", n, dmc[n][0]) for i, n in enumerate(PLASTIC)]
    write("default_plastic.palette", plastic)


if __name__ == "__main__":
    main()
