"""Runs the export journey (the program driven through its menu and file dialogs) into a
folder, then opens what it wrote with readers that share no code with the program: Pillow,
psd-tools, ImageMagick's identify and xmllint."""
import os
import subprocess
import sys
import tempfile

from PIL import Image
from psd_tools import PSDImage

# The default design: one screen of 8 x 5 cabinets of 128 x 128 at (0, 0) in a 1920 x 1080
# raster, its cabinets in a checkerboard of two colours, the first one dark.
RASTER = (1920, 1080)
DARK = (0x3F, 0x7F, 0x7F)
LIGHT = (0x95, 0xB8, 0xB8)
# The screen's name as the journey types it.
LAYER_NAME = "B\u00fchne \u03a9st"


def near(pixel, expected, tolerance):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, expected))


def check_picture(path, black, tolerance, failures):
    name = os.path.basename(path)
    with Image.open(path) as image:
        rgba = image.convert("RGBA")
        if rgba.size != RASTER:
            failures.append(f"{name}: size {rgba.size}")
            return
        # The centres of the first two cabinets of the second row, away from the diagonals.
        for (x, y), colour in (((64, 192), LIGHT), ((192, 192), DARK)):
            pixel = rgba.getpixel((x, y))
            if not near(pixel, colour, tolerance) or pixel[3] != 255:
                failures.append(f"{name}: cabinet at ({x}, {y}) reads {pixel}, not {colour}")
        # Outside the screen: black (opaque where the black background is asked for, clear
        # where it is not, either where the format keeps the frame's own alpha: None).
        outside = rgba.getpixel((1500, 900))
        if not near(outside[:3], (0, 0, 0), tolerance):
            failures.append(f"{name}: outside the screen reads {outside}, not black")
        if black is True and outside[3] != 255:
            failures.append(f"{name}: outside the screen is not opaque: {outside}")
        if black is False and outside[3] != 0:
            failures.append(f"{name}: outside the screen is not clear: {outside}")


def check_psd(path, failures):
    psd = PSDImage.open(path)
    if (psd.width, psd.height) != RASTER:
        failures.append(f"layers.psd: size {psd.width}x{psd.height}")
    layers = [(layer.name, layer.bbox) for layer in psd]
    if layers != [(LAYER_NAME, (0, 0, 1024, 640))]:
        failures.append(f"layers.psd: layers {layers}")
    identify = subprocess.run(["identify", path], capture_output=True, text=True)
    # The merged picture and each layer: one line each.
    if identify.returncode != 0 or len(identify.stdout.splitlines()) != 1 + len(layers):
        failures.append(f"layers.psd: identify says {identify.stdout}{identify.stderr}")


def check_xml(path, failures):
    lint = subprocess.run(["xmllint", "--noout", path], capture_output=True, text=True)
    if lint.returncode != 0:
        failures.append(f"screens.xml: not well-formed: {lint.stderr}")
        return
    slices = subprocess.run(["xmllint", "--xpath", "count(//Screen/layers/Slice)", path], capture_output=True, text=True)
    if slices.stdout.strip() != "1":
        failures.append(f"screens.xml: {slices.stdout.strip()} slices for the one screen")
    name = subprocess.run(["xmllint", "--xpath", "string(//Screen/layers/Slice/Params/Param[@name='Name']/@value)", path],
                          capture_output=True, text=True, encoding="utf-8")
    if name.stdout.strip() != LAYER_NAME:
        failures.append(f"screens.xml: the slice is named {name.stdout.strip()!r}")


def main():
    program = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="vestrel_journey_") as folder:
        environment = dict(os.environ, VESTREL_JOURNEY_FOLDER="Z:" + folder.replace("/", "\\"))
        failures = []
        with open(os.path.join(folder, "journey.txt"), "w") as output:
            try:
                run = subprocess.run(["wine", program, "--gtest_filter=ExportJourney.*"], env=environment,
                                     stdin=subprocess.DEVNULL, stdout=output, stderr=subprocess.STDOUT, timeout=270)
                if run.returncode != 0:
                    failures.append(f"the journey ended with {run.returncode}")
            except subprocess.TimeoutExpired:
                failures.append("the journey did not end")
        with open(os.path.join(folder, "journey.txt"), errors="replace") as output:
            print(output.read())
        checks = [
            ("black.png", lambda p: check_picture(p, True, 0, failures)),
            ("clear.png", lambda p: check_picture(p, False, 0, failures)),
            ("frame.tga", lambda p: check_picture(p, None, 0, failures)),
            ("frame.bmp", lambda p: check_picture(p, None, 0, failures)),
            ("frame.jpg", lambda p: check_picture(p, True, 12, failures)),
            ("layers.psd", lambda p: check_psd(p, failures)),
            ("screens.xml", lambda p: check_xml(p, failures)),
        ]
        for name, check in checks:
            path = os.path.join(folder, name)
            if not os.path.exists(path):
                failures.append(f"{name}: not written")
                continue
            try:
                check(path)
            except Exception as exception:
                failures.append(f"{name}: {exception!r}")
        for failure in failures:
            print("FAILED:", failure)
        print("journey exports: " + ("failed" if failures else "passed"))
        return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
