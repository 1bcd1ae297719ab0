#!/usr/bin/env python3
"""Writes the example promotion pictures: square icons and a full-screen picture, plain PNGs."""

import argparse
import pathlib
import struct
import zlib


def png(width, height, pixel):
    """A PNG of RGBA pixels; pixel(x, y) gives (r, g, b, a)."""
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def framed(width, height, fill, frame, border):
    def pixel(x, y):
        edge = x < border or y < border or x >= width - border or y >= height - border
        return (*(frame if edge else fill), 255)
    return png(width, height, pixel)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", nargs="?", type=pathlib.Path,
                        default=pathlib.Path(__file__).parent / "examples/basic/images",
                        help="where the pictures go (default: examples/basic/images beside this script)")
    out = parser.parse_args().folder
    out.mkdir(parents=True, exist_ok=True)
    (out / "harbor.png").write_bytes(framed(60, 60, (40, 120, 200), (250, 250, 250), 3))
    (out / "convoy.png").write_bytes(framed(60, 60, (200, 140, 40), (250, 250, 250), 3))
    (out / "fleet_full.png").write_bytes(framed(400, 240, (20, 60, 110), (240, 200, 60), 8))


if __name__ == "__main__":
    main()
