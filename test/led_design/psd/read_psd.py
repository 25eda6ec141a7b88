#!/usr/bin/env python3
"""Reports a PSD as psd-tools sees it: one line for the document and one per layer; with
"pillow", also as Pillow sees it (Debian's Pillow reads layer bounds unsigned and skips a
byte after odd-sized channels, so only for documents without such layers)."""
import sys

from PIL import Image
from psd_tools import PSDImage


def pixel(image, x, y):
    return ",".join(str(v) for v in image.convert("RGBA").getpixel((x, y)))


def main(path, readers):
    psd = PSDImage.open(path)
    layers = list(psd)
    print("psd %dx%d layers %d merged %s" % (psd.width, psd.height, len(layers), pixel(psd.topil(), 0, 0)))
    for layer in layers:
        corner = pixel(layer.topil(), 0, 0) if layer.width > 0 and layer.height > 0 else "-"
        print("layer %s|%d,%d,%d,%d|%s" % (layer.name, layer.left, layer.top, layer.right, layer.bottom, corner))
    if "pillow" in readers:
        with Image.open(path) as image:
            print("pillow %dx%d" % image.size)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])
