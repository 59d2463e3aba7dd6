#!/usr/bin/env python3
"""Draws the game's icon: a small warm walker in the dark with echo rings sweeping out of it and
lighting the rim of a wall. Writes a 256 x 256 PNG with the standard library only.

    python3 tools/icon/make_icon.py assets/icons/dusklore.png
"""
import math
import struct
import sys
import zlib

SIZE = 256


def pixel(x, y):
    cx, cy = SIZE / 2, SIZE * 0.58
    d = math.hypot(x - cx, y - cy)
    r = g = b = 0.02
    # Echo rings, fading outwards.
    for radius, strength in ((40, 1.0), (72, 0.7), (104, 0.45)):
        ring = math.exp(-((d - radius) / 3.2) ** 2) * strength
        r += 0.55 * ring
        g += 0.70 * ring
        b += 0.95 * ring
    # A wall across the top whose lower rim the echoes light.
    if y < SIZE * 0.2:
        lit = math.exp(-((y - SIZE * 0.2) / 4.0) ** 2) * max(0.0, 1 - abs(x - cx) / (SIZE * 0.45))
        r, g, b = r + 0.6 * lit + 0.05, g + 0.55 * lit + 0.05, b + 0.75 * lit + 0.07
    # The walker: a warm disc.
    walker = max(0.0, min(1.0, 15 - d))
    r = r * (1 - walker) + 0.95 * walker
    g = g * (1 - walker) + 0.85 * walker
    b = b * (1 - walker) + 0.55 * walker
    # Rounded corners, transparent outside.
    corner = 40
    qx = max(corner - x, x - (SIZE - 1 - corner), 0)
    qy = max(corner - y, y - (SIZE - 1 - corner), 0)
    alpha = max(0.0, min(1.0, corner + 0.5 - math.hypot(qx, qy)))
    return tuple(int(max(0, min(1, v)) * 255) for v in (r, g, b, alpha))


def png(path):
    rows = bytearray()
    for y in range(SIZE):
        rows.append(0)
        for x in range(SIZE):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    png(sys.argv[1] if len(sys.argv) > 1 else "assets/icons/dusklore.png")
