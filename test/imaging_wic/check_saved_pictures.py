"""Runs the test program's saving test into a folder, then reads what it wrote with Pillow
and ImageMagick's identify, which share no code with the encoders that wrote the files."""
import os
import subprocess
import sys
import tempfile

from PIL import Image


def runs_failures(folder):
    """The runs pictures must read back as their straight colours (stored beside them as
    blue, green, red, alpha bytes); opaque PNG carries no alpha, the others do."""
    failures = []
    for name, modes in (("runs-opaque", {"png": "RGB", "bmp": "RGBA", "tga": "RGBA"}),
                        ("runs-translucent", {"png": "RGBA", "bmp": "RGBA", "tga": "RGBA"})):
        with open(os.path.join(folder, name + ".bgra"), "rb") as stream:
            bgra = stream.read()
        expected = Image.frombytes("RGBA", (257, 131), bgra, "raw", "BGRA").tobytes()
        for extension, mode in modes.items():
            with Image.open(os.path.join(folder, f"{name}.{extension}")) as image:
                if image.mode != mode or image.size != (257, 131):
                    failures.append(f"{name}.{extension}: {image.mode} {image.size}")
                elif image.convert("RGBA").tobytes() != expected:
                    failures.append(f"{name}.{extension}: pixels differ from the picture's")
    return failures


def main():
    program = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="wic_saved_") as folder:
        environment = dict(os.environ, VESTREL_PICTURE_DIR=folder)
        run = subprocess.run(["wine", program, "--gtest_filter=WicSavedFiles.*"], env=environment)
        if run.returncode != 0:
            print("the saving test failed")
            return 1
        failures = []
        # The BMP encoder may store no alpha; its colours must still be straight.
        for name in ("straight.png", "straight.bmp", "straight.tga"):
            with Image.open(os.path.join(folder, name)) as image:
                rgba = image.convert("RGBA")
                if rgba.size != (4, 2):
                    failures.append(f"{name}: size {rgba.size}")
                red, green, blue, alpha = rgba.getpixel((0, 0))
                if not (red >= 254 and green == 0 and blue == 0 and (alpha == 128 or name.endswith(".bmp"))):
                    failures.append(f"{name}: half-transparent red reads {(red, green, blue, alpha)}")
                if rgba.getpixel((3, 1))[:3] != (0, 0, 255):
                    failures.append(f"{name}: opaque blue reads {rgba.getpixel((3, 1))}")
        with Image.open(os.path.join(folder, "straight.gif")) as image:
            if image.size != (4, 2):
                failures.append(f"straight.gif: size {image.size}")
        with Image.open(os.path.join(folder, "opaque.jpg")) as image:
            red, green, blue = image.convert("RGB").getpixel((4, 4))
            if image.format != "JPEG" or abs(red - 192) > 4 or abs(green - 128) > 4 or abs(blue - 64) > 4:
                failures.append(f"opaque.jpg: {image.format} {(red, green, blue)}")
        failures += runs_failures(folder)
        pictures = sorted(os.path.join(folder, name) for name in os.listdir(folder) if not name.endswith(".bgra"))
        identified = subprocess.run(["identify", *pictures], capture_output=True, text=True)
        if identified.returncode != 0:
            failures.append("identify: " + identified.stderr.strip())
        for failure in failures:
            print(failure)
        return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
