"""The page as a phone player expects it: sound after the first tap, one
finger at a time, a hidden tab paused, the full-screen button, the back
button as the game's back key (in a level: the pause menu), a mouse that
hovers and clicks, and the host's pages in a new tab."""

import base64
import io
import time

from PIL import Image, ImageChops

from browser import Browser
from game import Game, page_url, phone
from test_play import PLAY_ON_TITLE, go_to_level

# Places on the title with nothing under them, and its privacy button, in
# the game's units.
TITLE_EMPTY = (700, 880)
TITLE_PRIVACY = (384, 182)
# Above the cannon in level 1: a touch there aims and its release fires.
LEVEL_AIM = (300, 700)
# Over level 1, the pause menu's leave button and the leave question's yes.
PAUSE_LEAVE = (274, 372)
LEAVE_YES = (259, 602)


def page_state(browser):
    return browser.eval("Module.pageState()")


def on_title(browser):
    game = Game(browser)
    game.open()
    game.wait_scene("title")
    game.settle()
    return game


def test_sound_starts_on_the_first_tap():
    with phone() as browser:
        game = on_title(browser)
        # The title's music is asked for once it has downloaded (after the
        # title), and waits for the player.
        browser.wait_for("Module.pageState().musicPlaying", 20)
        state = page_state(browser)
        assert state["audio"] == "suspended" and state["musicPlaying"], state
        # The loudest sample the game hands the sound card from now on.
        browser.eval("""(() => {
            window.loudest = 0;
            const node = Module.SDL2.audio.scriptProcessorNode, play = node.onaudioprocess;
            node.onaudioprocess = function (e) {
              play.call(this, e);
              for (const x of e.outputBuffer.getChannelData(0)) loudest = Math.max(loudest, Math.abs(x));
            };
            return true; })()""")
        game.tap(*TITLE_EMPTY)
        browser.wait_for("Module.pageState().audio === 'running'", 5)
        browser.wait_for("loudest > 0.05", 5)
        assert game.state()["scene"] == "title"
        assert not browser.errors, browser.errors


def test_a_second_finger_neither_fires_aims_nor_taps():
    with phone() as browser:
        game = Game(browser)
        game.open(seed=1, cannon="1,2")
        moves = go_to_level(game, 1)["moves"]
        game.settle()
        touches = page_state(browser)["touches"]
        x, y = game.to_page(*LEVEL_AIM)
        sx, sy = game.to_page(200, 500)
        # A second finger comes, moves and goes while the first aims: no shot.
        # (A touch event names the fingers still down; the one left out lifts.)
        browser.touch("touchStart", [(x, y, 0)])
        browser.touch("touchStart", [(x, y, 0), (sx, sy, 1)])
        browser.touch("touchMove", [(x, y, 0), (sx + 40, sy - 30, 1)])
        browser.touch("touchMove", [(x, y, 0)])
        game.frames(10)
        assert game.state()["moves"] == moves
        # The first finger's release fires, once.
        browser.touch("touchMove", [(x + 10, y, 0)])
        browser.touch("touchEnd", [])
        game.frames(2)
        game.settle()
        assert game.state()["moves"] == moves - 1
        # A finger still down after the first lifted does nothing, nor does
        # one that joins it then.
        browser.touch("touchStart", [(x, y, 2)])
        browser.touch("touchStart", [(x, y, 2), (sx, sy, 3)])
        browser.touch("touchMove", [(sx, sy, 3)])
        browser.touch("touchMove", [(sx + 20, sy, 3)])
        browser.touch("touchStart", [(sx + 20, sy, 3), (x, y, 4)])
        browser.touch("touchMove", [(x, y, 4)])
        browser.touch("touchEnd", [])
        game.frames(10)
        game.settle()
        assert game.state()["moves"] == moves - 2
        state = page_state(browser)
        # Two of those touches were the game's; a finger leaves no hovering pointer.
        assert state["touches"] == touches + 2 and not state["pointer"], state
        assert not browser.errors, browser.errors


def test_a_hidden_tab_pauses_the_game_and_its_sound():
    with phone() as browser:
        game = on_title(browser)
        game.tap(*TITLE_EMPTY)
        browser.wait_for("Module.pageState().audio === 'running'", 5)
        other = browser.send("Target.createTarget", url="about:blank")["targetId"]
        browser.wait_for("document.hidden")
        state = page_state(browser)
        assert state["background"] and state["musicPaused"], state
        browser.wait_for("Module.pageState().audio === 'suspended'", 5)
        time.sleep(1.5)
        browser.send("Target.closeTarget", targetId=other)
        browser.send("Page.bringToFront")
        browser.wait_for("!document.hidden")
        game.frames(30)
        state = page_state(browser)
        assert not state["background"] and not state["veiled"] and not state["musicPaused"], state
        # No burst of steps for the time away.
        assert state["stepsOnReturn"] <= 1, state
        browser.wait_for("Module.pageState().audio === 'running'", 5)
        assert not browser.errors, browser.errors


def test_losing_focus_veils_the_game():
    with phone() as browser:
        game = on_title(browser)
        browser.eval("window.dispatchEvent(new FocusEvent('blur')), true")
        browser.wait_for("Module.pageState().veiled")
        assert page_state(browser)["background"]
        browser.eval("window.dispatchEvent(new FocusEvent('focus')), true")
        browser.wait_for("!Module.pageState().veiled")
        frame = game.frame()
        game.frames(5)
        assert game.frame() > frame


def test_the_full_screen_button():
    # A landscape window: the picture stands between bars, the button over the right one.
    with Browser(width=800, height=450) as browser:
        game = on_title(browser)
        box = browser.eval("(() => { const b = document.getElementById('fullscreen').getBoundingClientRect();"
                           " const c = Module.canvas.getBoundingClientRect();"
                           " return [b.left, b.top, b.right, b.bottom, c.right]; })()")
        left, top, right, bottom, picture_right = box
        assert right <= 800 and top >= 0 and bottom <= 60 and left >= picture_right, box
        touches = page_state(browser)["touches"]
        browser.tap((left + right) / 2, (top + bottom) / 2)
        browser.wait_for("document.fullscreenElement !== null", 5)
        browser.wait_for("document.getElementById('fullscreen').hidden", 5)
        # The button's tap is the page's, not the game's.
        assert page_state(browser)["touches"] == touches
        assert game.state()["scene"] == "title"
        browser.eval("document.exitFullscreen().then(() => true)")
        browser.wait_for("!document.getElementById('fullscreen').hidden", 5)


def test_the_full_screen_keys_are_left_to_the_browser():
    # F11 and Alt+Enter are the desktop window's; a page neither asks for the
    # full screen from them nor remembers it for the next visit.
    with phone() as browser:
        game = on_title(browser)
        browser.key("F11", "F11", 122)
        browser.send("Input.dispatchKeyEvent", type="rawKeyDown", key="Enter", code="Enter",
                     windowsVirtualKeyCode=13, modifiers=1)
        browser.send("Input.dispatchKeyEvent", type="keyUp", key="Enter", code="Enter",
                     windowsVirtualKeyCode=13, modifiers=1)
        game.tap(*TITLE_EMPTY)  # a gesture, which a request made from the keys would wait for
        game.frames(10)
        assert browser.eval("document.fullscreenElement") is None
        settings = browser.eval("(() => { try { return Module.FS.readFile("
                                "'/home/web_user/.local/share/quillmere/settings.json', { encoding: 'utf8' }); }"
                                " catch (e) { return '{}'; } })()")
        assert "fullscreen" not in settings, settings
        assert game.state()["scene"] == "title"


def test_the_back_button_is_the_games_back_key():
    with phone() as browser:
        game = on_title(browser)
        game.tap(*PLAY_ON_TITLE)
        game.wait_scene("planetMap")
        game.settle()
        browser.eval("history.back(), true")
        game.wait_scene("title")
        game.settle()
        # Back on the title ends the game: the browser goes back to what came before.
        game.tap(*TITLE_EMPTY)
        browser.wait_for("Module.pageState().onGameEntry")
        browser.eval("history.back(), true")
        browser.wait_for("location.href === 'about:blank'", 10)
        assert not browser.errors, browser.errors


def test_the_back_button_in_a_level_opens_the_pause_menu():
    with phone() as browser:
        game = Game(browser)
        game.open(seed=1, cannon="1,2")
        go_to_level(game, 1)
        game.settle()
        playing = game.state()

        def back():
            browser.wait_for("Module.pageState().onGameEntry")
            browser.eval("history.back(), true")
            game.frames(5)

        def as_it_was():
            state = game.state()
            return all(state[k] == playing[k] for k in ("scene", "moves", "score", "grid"))

        # Each tap at the leave button's place would fire a shot were the menu
        # closed: open, it asks whether to leave.
        back()
        game.tap(*PAUSE_LEAVE)
        game.frames(5)
        assert as_it_was(), game.state()
        back()  # from the question back to the menu's choices
        game.tap(*PAUSE_LEAVE)
        game.frames(5)
        assert as_it_was(), game.state()
        back()
        back()  # the menu closes, and the level plays on
        game.tap(*LEVEL_AIM)
        game.frames(2)
        game.settle()
        assert game.state()["moves"] == playing["moves"] - 1
        back()
        game.tap(*PAUSE_LEAVE)
        game.tap(*LEAVE_YES)
        game.wait_scene("levelPage")
        assert not browser.errors, browser.errors


def game_picture(game, browser):
    """The game's own frame, as F12 would save it."""
    game.call("quillmere_screenshot", None, ["string"], ["/tmp/hover.png"])
    data = browser.wait_for("(() => { try { const b = Module.FS.readFile('/tmp/hover.png');"
                            " Module.FS.unlink('/tmp/hover.png');"
                            " let s = ''; for (const c of b) s += String.fromCharCode(c); return btoa(s); }"
                            " catch (e) { return null; } })()")
    return Image.open(io.BytesIO(base64.b64decode(data))).convert("L")


def test_a_mouse_aims_by_hovering_and_fires_by_a_click():
    with Browser(width=450, height=800) as browser:
        game = Game(browser)
        game.open(seed=1, cannon="1,2")
        moves = go_to_level(game, 1)["moves"]
        game.settle()
        # Below the touch line the pointer shows no line; above it, the line
        # runs from the cannon (384, 315) toward it, across the empty sky.
        browser.mouse("mouseMoved", *game.to_page(600, 200))
        browser.wait_for("Module.pageState().pointer", 5)
        game.frames(10)
        without = game_picture(game, browser)
        browser.mouse("mouseMoved", *game.to_page(*LEVEL_AIM))
        game.frames(10)
        along = game_picture(game, browser)
        assert game.state()["moves"] == moves, "hovering fires nothing"
        scale = without.size[0] / 768
        sky = (round(310 * scale), without.size[1] - round(620 * scale),
               round(370 * scale), without.size[1] - round(400 * scale))
        # The dots there: some 120 pixels lit (seen when written); the sky alone changes none.
        lit = sum(1 for p in ImageChops.difference(along.crop(sky), without.crop(sky)).getdata() if p > 64)
        assert lit > 40, f"no aim line between the cannon and the pointer ({lit} pixels lit)"
        x, y = game.to_page(*LEVEL_AIM)
        browser.mouse("mousePressed", x, y)
        browser.mouse("mouseReleased", x, y)
        game.frames(2)
        game.settle()
        assert game.state()["moves"] == moves - 1, "a click fires"
        assert not browser.errors, browser.errors


def test_the_privacy_page_opens_in_a_new_tab():
    with phone() as browser:
        game = on_title(browser)
        game.tap(*TITLE_PRIVACY)
        address = page_url().split("?")[0] + "privacy.html"

        def opened():
            return [t for t in browser.send("Target.getTargets")["targetInfos"]
                    if t["type"] == "page" and t["url"] == address]

        deadline = time.monotonic() + 10
        while not opened() and time.monotonic() < deadline:
            time.sleep(0.1)
        assert opened(), browser.send("Target.getTargets")
        # The page goes on in its own tab.
        assert game.state()["scene"] == "title"
        assert browser.eval(f"fetch({address!r}).then(r => r.ok)")
