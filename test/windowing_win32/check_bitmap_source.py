"""Runs the test program's publishing test, then reads the published frame from the Linux side
of the Wine prefix: the header and a few pixels of the mapping file, as another program would."""
import os
import struct
import subprocess
import sys

MAPPING_SIZE = 0x8000000
# Not the name the windows-lane run of the same test uses, so that the two may run together.
NAME = "t1-reader"


def main():
    program = sys.argv[1]
    environment = dict(os.environ, VESTREL_BITMAP_SOURCE_NAME=NAME)
    run = subprocess.run(["wine", program, "--gtest_filter=BitmapSource.PublishedFrameHasHeaderAndPixelsAtFixedPlaces"], env=environment)
    if run.returncode != 0:
        print("the publishing test failed")
        return 1
    prefix = os.environ.get("WINEPREFIX", os.path.expanduser("~/.wine"))
    path = os.path.join(prefix, "drive_c", "ProgramData", "bitmap-source", NAME)
    failures = []
    size = os.path.getsize(path)
    if size != MAPPING_SIZE:
        failures.append(f"file size {size}")
    with open(path, "rb") as stream:
        width, height, stride = struct.unpack("<qqq", stream.read(24))
        if (width, height, stride) != (1920, 1080, 7680):
            failures.append(f"header {(width, height, stride)}")
        # The test's picture: alpha 0xFF, the line in bits 12 to 23, the column in bits 0 to 11.
        for x, y in ((0, 0), (1919, 0), (0, 1079), (1919, 1079), (777, 555)):
            stream.seek(24 + y * stride + x * 4)
            pixel, = struct.unpack("<I", stream.read(4))
            expected = 0xFF000000 | (y << 12) | x
            if pixel != expected:
                failures.append(f"pixel {(x, y)}: {pixel:#010x}, expected {expected:#010x}")
    for failure in failures:
        print(failure)
    print("bitmap source read back" if not failures else "bitmap source differs")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
