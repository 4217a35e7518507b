"""What the page draws of a level at rest: only the rectangles that changed,
straight into the canvas's drawing buffer, which keeps its pixels between
frames (no picture kept aside and copied whole); and the picture patched so
for many frames, after a resize and after the tab was hidden, is the frame
drawn whole."""

import base64
import io
import os
import time

from PIL import Image, ImageChops, ImageStat

from game import PHONE, Game, page_url, phone

# Every draw into the canvas, as the page's WebGL context is asked for it:
# the framebuffer it goes to and the scissor box it is held to, per frame.
WATCH_DRAWS = """(() => {
  const gl = GLctx;
  const seen = window.__draws = { frames: 0, offscreen: 0, unscissored: 0, scissoredPixels: 0 };
  let offscreen = false, scissored = false, box = [0, 0, 0, 0], boxes = new Set();
  const wrap = (name, before) => {
    const real = gl[name].bind(gl);
    gl[name] = function (...args) { before(args); return real(...args); };
  };
  wrap('bindFramebuffer', (a) => { offscreen = a[1] !== null; });
  wrap('enable', (a) => { if (a[0] === gl.SCISSOR_TEST) scissored = true; });
  wrap('disable', (a) => { if (a[0] === gl.SCISSOR_TEST) scissored = false; });
  wrap('scissor', (a) => { box = a; });
  const draw = () => {
    if (offscreen) seen.offscreen++;
    else if (!scissored) seen.unscissored++;
    else boxes.add(box.join(','));
  };
  for (const name of ['drawArrays', 'drawElements', 'clear']) wrap(name, draw);
  const frame = () => {
    for (const b of boxes) { const [, , w, h] = b.split(',').map(Number); seen.scissoredPixels += w * h; }
    boxes = new Set();
    seen.frames++;
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
  return true;
})()"""

# QUILLMERE_CHECK_SHOTS for the page's game, set in its environment before
# main: each screenshot of a patched frame comes with the frame drawn whole.
CHECK_SHOTS = """Object.defineProperty(window, 'Module', {
  configurable: true,
  get() { return this.__module; },
  set(module) {
    if (!module.__checkShots) {
      module.__checkShots = true;
      module.preRun = [].concat(module.preRun || [], () => { ENV.QUILLMERE_CHECK_SHOTS = '1'; });
    }
    this.__module = module;
  },
});"""

READ_FILE = """(() => { try { const b = Module.FS.readFile(%r); let s = '';
  for (const c of b) s += String.fromCharCode(c); return btoa(s); } catch (e) { return null; } })()"""


def drawing(browser):
    return browser.eval("Module.pageState().drawing")


def at_rest_on_level_1(browser):
    game = Game(browser)
    browser.open(page_url(level=1))
    game.wait_running()
    game.turn_hints_away(game.wait_scene("level"))
    game.settle()
    game.frames(30)
    return game


def test_a_level_at_rest_draws_only_what_changed_into_the_kept_drawing_buffer():
    for scale in (1, 2):
        with phone(scale) as browser:
            game = at_rest_on_level_1(browser)
            assert browser.eval("GLctx.getContextAttributes().preserveDrawingBuffer")
            browser.eval(WATCH_DRAWS)
            before = drawing(browser)
            game.frames(120)
            seen, after = browser.eval("window.__draws"), drawing(browser)
            presents, whole = after["presents"] - before["presents"], after["whole"] - before["whole"]
            pixels = after["pixels"] - before["pixels"]
            canvas = PHONE[0] * scale * PHONE[1] * scale
            where = f"at {scale}x: {seen}, {presents} presents, {whole} whole, {pixels} pixels drawn"
            # The portals sparkle and the bunny idles: the level at rest still changes every frame or so.
            assert presents >= 60 and whole == 0, where
            # No picture drawn aside, nothing drawn outside the changed rectangles.
            assert seen["offscreen"] == 0 and seen["unscissored"] == 0, where
            # A tenth of the canvas or so changes a frame, in the engine's count and in WebGL's.
            assert 0 < pixels < presents * canvas * 0.25, where
            assert 0 < seen["scissoredPixels"] < seen["frames"] * canvas * 0.25, where
            assert not browser.errors, browser.errors


def shot_and_whole(browser, game, name):
    """The next frame as the canvas holds it and the same frame drawn whole."""
    before = drawing(browser)
    game.call("quillmere_screenshot", None, ["string"], [f"/tmp/{name}.png"])
    pictures = []
    for path in (f"/tmp/{name}.png", f"/tmp/{name}-whole.png"):
        data = browser.wait_for(READ_FILE % path, 10)
        pictures.append(Image.open(io.BytesIO(base64.b64decode(data))).convert("RGB"))
    after = drawing(browser)
    assert after["whole"] == before["whole"], f"{name}: the frame shot was drawn whole, not patched"
    return pictures


def assert_same(patched, whole, name):
    difference = ImageChops.difference(patched, whole)
    if difference.getbbox() is not None:
        folder = f"/tmp/quillmere-drawing-{name.replace(' ', '-')}"
        os.makedirs(folder, exist_ok=True)
        patched.save(f"{folder}/patched.png")
        whole.save(f"{folder}/whole.png")
        raise AssertionError(f"{name}: the patched picture differs from the whole one in {difference.getbbox()}, "
                             f"mean {sum(ImageStat.Stat(difference).mean) / 3:.3f} (pictures in {folder})")
    # A picture, not an empty canvas.
    assert max(ImageStat.Stat(patched).stddev) > 20, f"{name}: the canvas is flat"


def test_the_picture_patched_frame_after_frame_is_the_frame_drawn_whole():
    with phone() as browser:
        browser.send("Page.addScriptToEvaluateOnNewDocument", source=CHECK_SHOTS)
        game = at_rest_on_level_1(browser)
        # Five seconds of frames patched one on the other.
        before = drawing(browser)
        game.frames(300)
        after = drawing(browser)
        assert after["presents"] - before["presents"] >= 150 and after["whole"] == before["whole"], (before, after)
        assert_same(*shot_and_whole(browser, game, "rest"), "at rest")

        # A resize and the size back: the canvas's buffer is made anew, and the picture drawn whole.
        width, height = PHONE
        for size in ((width, height - 100), (width, height)):
            before = drawing(browser)
            browser.send("Emulation.setDeviceMetricsOverride", width=size[0], height=size[1], deviceScaleFactor=1,
                         mobile=True)
            game.frames(30)
            assert drawing(browser)["whole"] > before["whole"], f"not drawn whole after the resize to {size}"
        game.frames(120)
        assert_same(*shot_and_whole(browser, game, "resized"), "after a resize")

        # The tab hidden and shown again: drawn whole again, then patched.
        before = drawing(browser)
        other = browser.send("Target.createTarget", url="about:blank")["targetId"]
        browser.wait_for("document.hidden")
        time.sleep(0.5)
        browser.send("Target.closeTarget", targetId=other)
        browser.send("Page.bringToFront")
        browser.wait_for("!document.hidden")
        game.frames(120)
        assert drawing(browser)["whole"] > before["whole"], "not drawn whole once the tab was shown again"
        assert_same(*shot_and_whole(browser, game, "shown"), "once shown again")
        assert not browser.errors, browser.errors
