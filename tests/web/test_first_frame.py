"""The page draws what the native game draws: a level's first still frame,
taken in the page and by the headless game, is the same picture."""

import base64
import io
import os
import subprocess
import tempfile

from PIL import Image, ImageChops, ImageFilter, ImageStat

from game import PHONE, Game, phone

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
NATIVE = os.environ.get("QUILLMERE_NATIVE", os.path.join(ROOT, "build", "dev", "quillmere"))
SEED, LEVEL, CANNON = "2", "1", "1,3,3,1,3,2,1"
WIDTH, HEIGHT = PHONE
# swiftshader's WebGL and the native software renderer sample and blend a
# little differently (edges land up to a pixel apart), so both pictures are
# softened first. Then, per channel out of 255, the whole picture may differ
# by a mean of MEAN_TOLERANCE and no square of TILE pixels by more than
# TILE_TOLERANCE: a bubble missing or of another colour, or the picture
# shifted by two pixels, is past it. (Seen when written: 3.2 and 16.7.)
SOFTEN = 1.5
MEAN_TOLERANCE = 4.5
TILE = 24
TILE_TOLERANCE = 22.0


def native_frame():
    with tempfile.TemporaryDirectory() as folder:
        shot = os.path.join(folder, "native.png")
        script = os.path.join(folder, "first-frame.txt")
        with open(script, "w") as f:
            f.write(f"frames 32\nsettle\nscreenshot {shot}\n")
        subprocess.run([NATIVE, "--headless", "--data-dir", folder, "--seed", SEED, "--level", LEVEL,
                        "--cannon", CANNON, "--size", f"{WIDTH}x{HEIGHT}", "--script", script],
                       check=True, capture_output=True, timeout=120)
        return Image.open(shot).convert("RGB")


def page_frame():
    with phone() as browser:
        game = Game(browser)
        game.open(seed=SEED, level=LEVEL, cannon=CANNON)
        game.wait_scene("level")
        game.frames(32)
        game.settle()
        game.call("quillmere_screenshot", None, ["string"], ["/tmp/page.png"])
        data = browser.wait_for("(() => { try { const b = Module.FS.readFile('/tmp/page.png');"
                                " let s = ''; for (const c of b) s += String.fromCharCode(c); return btoa(s); }"
                                " catch (e) { return null; } })()")
        assert not browser.errors, browser.errors
        return Image.open(io.BytesIO(base64.b64decode(data))).convert("RGB")


def differences(native, page):
    """The mean difference and the worst tile's."""
    softened = [p.filter(ImageFilter.GaussianBlur(SOFTEN)) for p in (native, page)]
    difference = ImageChops.difference(*softened)
    mean = sum(ImageStat.Stat(difference).mean) / 3
    width, height = difference.size
    worst = max(sum(ImageStat.Stat(difference.crop((x, y, x + TILE, y + TILE))).mean) / 3
                for y in range(0, height, TILE) for x in range(0, width, TILE))
    return mean, worst


def test_a_levels_first_still_frame_is_the_native_picture():
    native, page = native_frame(), page_frame()
    assert page.size == native.size, (page.size, native.size)
    mean, worst = differences(native, page)
    if mean > MEAN_TOLERANCE or worst > TILE_TOLERANCE:
        out = os.path.join(tempfile.gettempdir(), "quillmere-first-frame")
        os.makedirs(out, exist_ok=True)
        native.save(os.path.join(out, "native.png"))
        page.save(os.path.join(out, "page.png"))
        raise AssertionError(f"the page's frame differs from the native one: mean {mean:.1f}, worst tile "
                             f"{worst:.1f} (pictures in {out})")
    print(f"  first frame against the native one: mean difference {mean:.1f}, worst tile {worst:.1f}")
