"""Makes docs/screenshot.png again, on purpose only: runs the screenshot journey (the built
program driven through its menus and fields) in its own Xvfb and converts the BMP it writes.
Run from the checkout after building the windows lane, with the lane's WINEPREFIX set."""
import os
import subprocess
import sys
import tempfile

from PIL import Image

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def main():
    program = os.path.join(ROOT, "build", "windows", "bin", "journeys_test.exe")
    with tempfile.TemporaryDirectory() as folder:
        picture = os.path.join(folder, "shot.bmp")
        environment = dict(os.environ, VESTREL_SCREENSHOT="Z:" + picture.replace("/", "\\"),
                           WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree=;mshtml=")
        with open(os.path.join(folder, "journey.txt"), "w") as output:
            subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1920x1080x24", "wine", program,
                            "--gtest_filter=ScreenshotJourney.*"], env=environment,
                           stdin=subprocess.DEVNULL, stdout=output, stderr=subprocess.STDOUT, timeout=270)
        if not os.path.exists(picture):
            print(open(os.path.join(folder, "journey.txt")).read())
            return 1
        Image.open(picture).convert("RGB").save(os.path.join(ROOT, "docs", "screenshot.png"), optimize=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
