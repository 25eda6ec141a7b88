#!/usr/bin/env python3
"""Writes the icon files and the raw group of the test icon module: make_icons.py OUT_FOLDER.

Each image is a 32-bit icon image filled with one colour per size, so a test can tell by its
pixels which image the loader chose.
"""
import struct
import sys
from pathlib import Path


def icon_image(size, bgra):
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = bytes(bgra) * (size * size)
    mask = bytes(((size + 31) // 32) * 4 * size)
    return header + pixels + mask


def icon_file(images):
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    data = b""
    for size, image in images:
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(image), offset + len(data))
        data += image
    return directory + data


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    small = [(32, icon_image(32, (0, 0, 255, 255))), (16, icon_image(16, (0, 255, 0, 255)))]
    large = [(64, icon_image(64, (255, 0, 0, 255)))]
    (out / "small.ico").write_bytes(icon_file(small))
    (out / "large.ico").write_bytes(icon_file(large))
    # A group directory that claims one entry and holds its first two bytes (32 x 32); the
    # resource placed after it holds the entry's rest, naming icon 1 at 32 bits: a reader that
    # believes the count finds an icon there.
    (out / "short_group.bin").write_bytes(struct.pack("<HHHBB", 0, 1, 1, 32, 32))
    (out / "entry_tail.bin").write_bytes(struct.pack("<BBHHIH", 0, 0, 1, 32, 0, 1))


if __name__ == "__main__":
    main()
