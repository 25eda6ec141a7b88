"""Runs the test program's export tests into a folder, then reads the exported frames with
Pillow, ImageMagick's identify and psd-tools, which share no code with the writers."""
import os
import subprocess
import sys
import tempfile

from PIL import Image
from psd_tools import PSDImage


def check_pictures(folder, failures):
    # The frame is 40 x 30: a 20 x 10 picture at (4, 6), left half red at alpha 128, right half
    # opaque blue; a hidden layer at (30, 20); a layer named "Ünder" at (-5, 25).
    for name in ("frame.png", "frame.tga", "frame.bmp", "frame_all_files", "frame.jpg"):
        with Image.open(os.path.join(folder, name)) as image:
            rgba = image.convert("RGBA")
            if rgba.size != (40, 30):
                failures.append(f"{name}: size {rgba.size}")
            red, green, blue, alpha = rgba.getpixel((4 + 15, 6 + 5))
            if abs(red) > 8 or abs(green) > 8 or abs(blue - 255) > 8:
                failures.append(f"{name}: blue half reads {(red, green, blue, alpha)}")
            if name in ("frame.png", "frame_all_files", "frame.tga"):
                if rgba.getpixel((35, 25))[3] != 0:
                    failures.append(f"{name}: the hidden layer's place is not clear")
                red, green, blue, alpha = rgba.getpixel((4 + 2, 6 + 5))
                if alpha != 128 or red < 250:
                    failures.append(f"{name}: red half reads {(red, green, blue, alpha)}")
    with Image.open(os.path.join(folder, "frame_all_files")) as image:
        if image.format != "PNG":
            failures.append(f"frame_all_files: {image.format}")
    with Image.open(os.path.join(folder, "black.png")) as image:
        if image.convert("RGBA").getpixel((0, 0)) != (0, 0, 0, 255):
            failures.append("black.png: the background is not opaque black")
    with Image.open(os.path.join(folder, "clear.png")) as image:
        if image.convert("RGBA").getpixel((0, 0))[3] != 0:
            failures.append("clear.png: the background is not clear")
    # The same frame over black, written from the frame itself: RGB, the red half dark red.
    with Image.open(os.path.join(folder, "translucent.png")) as image:
        for point, expected in (((4 + 2, 6 + 5), (128, 0, 0)), ((4 + 15, 6 + 5), (0, 0, 255)), ((0, 0), (0, 0, 0))):
            if image.mode != "RGB" or image.getpixel(point) != expected:
                failures.append(f"translucent.png: {image.mode}, {point} reads {image.getpixel(point)}")
    # A screen layer's frame, every pixel as the test program composed it over black.
    with Image.open(os.path.join(folder, "screen.png")) as image, open(os.path.join(folder, "screen.rgb"), "rb") as raw:
        if image.size != (300, 200) or image.convert("RGB").tobytes() != raw.read():
            failures.append("screen.png: the pixels differ from the frame")


def check_blocks(folder, failures):
    # A 2100 x 1100 frame of runs written in blocks: every pixel as the test program made it
    # straight (red, green, blue, alpha).
    with open(os.path.join(folder, "blocks.rgba"), "rb") as raw:
        rgba = raw.read()
    for name in ("blocks.bmp", "blocks.tga"):
        with Image.open(os.path.join(folder, name)) as image:
            if image.size != (2100, 1100) or image.mode != "RGBA" or image.tobytes() != rgba:
                failures.append(f"{name}: {image.size} {image.mode}, the pixels differ from the frame")
        identified = subprocess.run(["identify", "-format", "%wx%h %[channels]", os.path.join(folder, name)], capture_output=True, text=True)
        if identified.returncode != 0 or not identified.stdout.startswith("2100x1100 srgba"):
            failures.append(f"{name}: identify reads {identified.stdout}{identified.stderr}")


def check_psd(folder, failures):
    psd = PSDImage.open(os.path.join(folder, "frame.psd"))
    layers = [(layer.name, layer.left, layer.top, layer.right, layer.bottom) for layer in psd]
    if (psd.width, psd.height) != (40, 30):
        failures.append(f"frame.psd: size {psd.width}x{psd.height}")
    # Saved with the black background off: the merged image keeps its alpha.
    if psd.topil().getpixel((4 + 2, 6 + 5)) != (255, 0, 0, 128):
        failures.append(f"frame.psd: the merged red half reads {psd.topil().getpixel((4 + 2, 6 + 5))}")
    if layers != [("Left", 4, 6, 24, 16), ("Ünder", -5, 25, 5, 35)]:
        failures.append(f"frame.psd: layers {layers}")
    else:
        first = list(psd)[0].topil().convert("RGBA")
        if first.getpixel((15, 5)) != (0, 0, 255, 255):
            failures.append(f"frame.psd: blue half of the first layer reads {first.getpixel((15, 5))}")
        # Premultiplied red at alpha 128 is written straight.
        if first.getpixel((2, 5)) != (255, 0, 0, 128):
            failures.append(f"frame.psd: red half of the first layer reads {first.getpixel((2, 5))}")


def magick_pixel(path, x, y):
    return subprocess.run(["convert", path + "[0]", "-format", "%%[pixel:p{%d,%d}]" % (x, y), "info:"], capture_output=True, text=True).stdout


def check_composed(folder, failures):
    # The same frame with a turned 10 x 6 picture at (3, 2), exported as PSD and JPEG over
    # black and with its alpha: the merged images as the PNG composes them (the red half
    # at alpha 128 is 128, 0, 0 over black), the turned layer stored turned, left of x = 0.
    for name, composite, clear, magick in (
        ("composed_black.psd", (128, 0, 0), (0, 0, 0), "srgb(128,0,0)"),
        ("composed_alpha.psd", (255, 0, 0, 128), (255, 255, 255, 0), "srgba(255,0,0,0.501961)"),
    ):
        path = os.path.join(folder, name)
        psd = PSDImage.open(path)
        merged = psd.topil()
        if merged.getpixel((4 + 2, 6 + 5)) != composite or merged.getpixel((35, 2)) != clear:
            failures.append(f"{name}: psd-tools reads the merged image as {merged.getpixel((4 + 2, 6 + 5))}, {merged.getpixel((35, 2))}")
        if magick_pixel(path, 4 + 2, 6 + 5) != magick:
            failures.append(f"{name}: identify reads the merged image as {magick_pixel(path, 4 + 2, 6 + 5)}")
        layers = {layer.name: layer for layer in psd}
        if sorted(layers) != ["Left", "Turned"]:
            failures.append(f"{name}: layers {sorted(layers)}")
            continue
        turned = layers["Turned"]
        if not (turned.left <= -3 and turned.top <= 2 and turned.right >= 3 and turned.bottom >= 12):
            failures.append(f"{name}: the turned layer's bounds {turned.bbox}")
        elif turned.topil().convert("RGBA").getpixel((0 - turned.left, 5 - turned.top)) != (255, 0, 0, 128):
            failures.append(f"{name}: the turned layer at (0, 5) reads {turned.topil().convert('RGBA').getpixel((0 - turned.left, 5 - turned.top))}")
        identified = subprocess.run(["identify", "-format", "%g;", path], capture_output=True, text=True)
        if identified.returncode != 0 or identified.stdout.split(";")[2] != "%dx%d%+d%+d" % (turned.width, turned.height, turned.left, turned.top):
            failures.append(f"{name}: identify reads {identified.stdout}{identified.stderr}")
        # Debian's Pillow reads layer bounds unsigned: a layer left of or above the raster's
        # origin makes it refuse the whole file. Reported, not held against the file.
        try:
            with Image.open(path) as image:
                image.load()
        except (OSError, ValueError, OverflowError, SyntaxError) as error:
            print(f"{name}: Pillow refuses it ({type(error).__name__}: {error})")
    for name in ("composed_black.jpg", "composed_alpha.jpg"):
        with Image.open(os.path.join(folder, name)) as image:
            red, green, blue = image.convert("RGB").getpixel((4 + 2, 6 + 5))
            if abs(red - 128) > 8 or green > 8 or blue > 8:
                failures.append(f"{name}: the red half over black reads {(red, green, blue)}")
            if max(image.convert("RGB").getpixel((35, 2))) > 8:
                failures.append(f"{name}: what no layer covers reads {image.convert('RGB').getpixel((35, 2))}")


def check_damaged(folder, failures):
    # A 40 x 30 frame: a damaged screen "Damaged" mended on reading, and "Shown", the
    # picture at (4, 6) whose right half is opaque blue.
    for name in ("damaged_columns_negative", "damaged_columns_zero", "damaged_rows_zero"):
        with Image.open(os.path.join(folder, name + ".png")) as image:
            if image.convert("RGBA").getpixel((4 + 17, 6 + 5)) != (0, 0, 255, 255):
                failures.append(f"{name}.png: the other layer reads {image.convert('RGBA').getpixel((4 + 17, 6 + 5))}")
        psd = PSDImage.open(os.path.join(folder, name + ".psd"))
        names = [layer.name for layer in psd]
        if names != ["Damaged", "Shown"]:
            failures.append(f"{name}.psd: layers {names}")


def check_transparency(folder, failures):
    # The design without layers, exported with its transparency: every reader sees it.
    path = os.path.join(folder, "empty_clear.psd")
    if PSDImage.open(path).topil().convert("RGBA").getpixel((5, 5))[3] != 0:
        failures.append("empty_clear.psd: psd-tools reads the merged image opaque")
    if not magick_pixel(path, 5, 5).endswith(",0)"):
        failures.append(f"empty_clear.psd: ImageMagick reads {magick_pixel(path, 5, 5)}")
    with Image.open(path) as image:
        if image.convert("RGBA").getpixel((5, 5))[3] != 0:
            failures.append("empty_clear.psd: Pillow reads the merged image opaque")


def check_turned_screen(folder, failures):
    # A 300 x 200 frame holding only "Turned", a screen turned by 15 degrees: the layer as
    # psd-tools reads and composes it is the frame within its bounds.
    with open(os.path.join(folder, "turned_screen.argb"), "rb") as raw:
        frame = raw.read()
    psd = PSDImage.open(os.path.join(folder, "turned_screen.psd"))
    layers = {layer.name: layer for layer in psd}
    if sorted(layers) != ["Turned"]:
        failures.append(f"turned_screen.psd: layers {sorted(layers)}")
        return
    layer = layers["Turned"]
    pixels = layer.topil().convert("RGBA")
    differing = 0
    for y in range(layer.height):
        for x in range(layer.width):
            fx, fy = layer.left + x, layer.top + y
            if not (0 <= fx < 300 and 0 <= fy < 200):
                continue
            blue, green, red, alpha = frame[4 * (fy * 300 + fx):4 * (fy * 300 + fx) + 4]
            r, g, b, a = pixels.getpixel((x, y))
            if a != alpha or any(abs(round(c * a / 255) - p) > 1 for c, p in ((r, red), (g, green), (b, blue))):
                differing += 1
    if differing:
        failures.append(f"turned_screen.psd: {differing} pixels of the turned layer differ from the frame")
    composed = psd.composite().convert("RGBA")
    for fy in range(200):
        for fx in range(300):
            blue, green, red, alpha = frame[4 * (fy * 300 + fx):4 * (fy * 300 + fx) + 4]
            if abs(composed.getpixel((fx, fy))[3] - alpha) > 1:
                failures.append(f"turned_screen.psd: psd-tools composes ({fx}, {fy}) at alpha {composed.getpixel((fx, fy))[3]}, the frame has {alpha}")
                return


def main():
    program = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="led_exports_") as folder:
        environment = dict(os.environ, VESTREL_PICTURE_DIR=folder)
        run = subprocess.run(["wine", program, "--gtest_filter=FrameExport.*"], env=environment, stdin=subprocess.DEVNULL)
        if run.returncode != 0:
            print("the export tests failed")
            return 1
        failures = []
        check_pictures(folder, failures)
        check_psd(folder, failures)
        check_blocks(folder, failures)
        check_composed(folder, failures)
        check_damaged(folder, failures)
        check_transparency(folder, failures)
        check_turned_screen(folder, failures)
        names = sorted(os.path.join(folder, name) for name in os.listdir(folder) if name != "frame_all_files" and not name.endswith(".psd") and not name.endswith(".rgb") and not name.endswith(".rgba") and not name.endswith(".argb"))
        identified = subprocess.run(["identify", *names], capture_output=True, text=True)
        if identified.returncode != 0:
            failures.append("identify: " + identified.stderr.strip())
        psd = subprocess.run(["identify", os.path.join(folder, "frame.psd")], capture_output=True, text=True)
        if psd.returncode != 0 or psd.stdout.count("frame.psd") != 3:
            failures.append("identify frame.psd: " + psd.stdout.strip() + psd.stderr.strip())
        for failure in failures:
            print(failure)
        return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
