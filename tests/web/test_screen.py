"""The page around the canvas: the canvas over the whole visible screen within
the game's shapes, its backing store at the screen's ratio up to 2, the card
a phone on its side gets, and the loading screen with what stops the game."""

import os
import tempfile
import threading

from PIL import Image

from browser import Browser
from game import Game, page_url

CANVAS = """(() => {
  const c = Module.canvas, r = c.getBoundingClientRect();
  return { left: r.left, top: r.top, width: r.width, height: r.height, backingWidth: c.width, backingHeight: c.height,
           hidden: getComputedStyle(c).visibility === 'hidden',
           card: getComputedStyle(document.getElementById('turn')).display !== 'none',
           loading: !document.getElementById('loading').hidden };
})()"""


def canvas_on(width, height, scale=1, phone=True):
    with Browser(width, height, phone=phone, scale=scale) as browser:
        game = Game(browser)
        game.open()
        game.wait_scene("title")
        browser.wait_for("document.getElementById('loading').hidden")
        return browser.eval(CANVAS)


def test_canvas_fills_a_phone_with_its_backing_capped():
    for width, height in ((390, 844), (360, 640), (432, 768)):
        for scale in (1, 2, 3):
            canvas = canvas_on(width, height, scale)
            where = f"{width}x{height} at {scale}x: {canvas}"
            # Every shape of these phones is one the game takes: no bars.
            assert (canvas["left"], canvas["top"], canvas["width"], canvas["height"]) == (0, 0, width, height), where
            ratio = min(scale, 2)
            assert (canvas["backingWidth"], canvas["backingHeight"]) == (width * ratio, height * ratio), where
            assert not canvas["hidden"] and not canvas["card"] and not canvas["loading"], where


def test_a_tall_phone_gets_the_picture_to_its_edges():
    # A 9:16 picture on a 390x844 canvas would leave 75 px of black above and below it
    # (the title's darkest rows, its hills at the bottom, are still above 8 of 255).
    with Browser(390, 844, phone=True) as browser:
        game = Game(browser)
        game.open()
        game.wait_scene("title")
        browser.wait_for("document.getElementById('loading').hidden")
        game.frames(10)
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "page.png")
            browser.screenshot(path)
            picture = Image.open(path).convert("L")
        for y in (2, 60, 783, 841):
            row = [picture.getpixel((x, y)) for x in range(0, 390, 5)]
            assert max(row) > 8, f"row {y} is black: the picture does not reach the screen's edge"


def test_landscape_phone_gets_the_card_and_a_desktop_window_the_bars():
    phone = canvas_on(844, 390, 3)
    assert phone["card"] and phone["hidden"], phone
    # Behind the card the game keeps the phone's upright shape, for when it is turned.
    assert (phone["width"], phone["height"]) == (390, 844), phone
    desktop = canvas_on(1280, 720, 1, phone=False)
    assert not desktop["card"] and not desktop["hidden"], desktop
    # The widest shape the game takes, 3:4, between bars.
    assert (desktop["width"], desktop["height"], desktop["left"]) == (540, 720, 370), desktop


def test_no_webgl_says_so_and_downloads_nothing():
    with Browser(390, 844, phone=True, flags=("--disable-webgl", "--disable-3d-apis")) as browser:
        browser.open(page_url())
        message = browser.wait_for("document.querySelector('#loading.failed #loading-message')?.textContent")
        assert "WebGL" in message, message
        assert browser.eval("document.getElementById('loading-retry').hidden")
        fetched = browser.eval("performance.getEntriesByType('resource').map((e) => e.name)")
        assert not any("quillmere." in name for name in fetched), fetched


def hold_wasm(browser):
    """Holds the wasm's request back; returns a list that gets its request id."""
    held = []
    arrived = threading.Event()

    def paused(params):
        held.append(params["requestId"])
        arrived.set()

    browser.on("Fetch.requestPaused", paused)
    browser.send("Fetch.enable", patterns=[{"urlPattern": "*quillmere.wasm"}])
    return held, arrived


LOADING = """(() => {
  const bar = document.getElementById('loading-bar');
  return { shown: !document.getElementById('loading').hidden, title: document.querySelector('#loading .title').textContent,
           role: bar.getAttribute('role'), now: bar.getAttribute('aria-valuenow'), text: bar.getAttribute('aria-valuetext'),
           barShown: getComputedStyle(bar).display !== 'none',
           message: document.getElementById('loading-message').textContent,
           retry: !document.getElementById('loading-retry').hidden };
})()"""


def test_loading_screen_shows_until_the_game_draws():
    with Browser(390, 844, phone=True, scale=2) as browser:
        held, arrived = hold_wasm(browser)
        browser.open(page_url())
        assert arrived.wait(20), "the page asked for no wasm"
        # The script and the data (0.65 MB together) come in while the wasm is
        # held: counted, but the bar waits for the wasm's size.
        browser.wait_for("parseFloat(document.getElementById('loading-bar').getAttribute('aria-valuetext') || '0')"
                         " >= 0.6")
        loading = browser.eval(LOADING)
        assert loading["shown"] and loading["barShown"] and "Quillmere" in loading["title"], loading
        assert loading["role"] == "progressbar" and loading["now"] is None, loading
        assert loading["message"].startswith("Downloading") and not loading["retry"], loading
        assert not browser.eval("Module.calledRun === true")
        browser.send("Fetch.continueRequest", requestId=held[0])
        Game(browser).wait_scene("title")
        browser.wait_for("document.getElementById('loading').hidden")
        assert browser.eval("document.getElementById('loading-bar').getAttribute('aria-valuenow')") == "100"


def test_loading_screen_says_when_the_wasm_is_missing():
    with Browser(390, 844, phone=True) as browser:
        held, arrived = hold_wasm(browser)
        browser.open(page_url())
        assert arrived.wait(20), "the page asked for no wasm"
        browser.send("Fetch.fulfillRequest", requestId=held[0], responseCode=404, body="")
        browser.wait_for("document.getElementById('loading').classList.contains('failed')")
        loading = browser.eval(LOADING)
        assert loading["shown"] and not loading["barShown"] and loading["retry"], loading
        assert "404" in loading["message"] and "try again" in loading["message"], loading
        # Another try loads the page again, the wasm let through this time.
        browser.send("Fetch.disable")
        browser.eval("document.getElementById('loading-retry').click()")
        Game(browser).wait_scene("title", 30)
