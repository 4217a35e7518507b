"""The page as a phone player expects it: sound after the first tap, one
finger at a time, a hidden tab paused, the full screen (the page's button
beside the picture, reached by Tab, or the options' switch), the back button
as the game's back key (in a level: the pause menu) that never leaves the
site by two backs, the waiting bubble swapped by a finger near it, a mouse
that hovers and clicks, and the host's pages in a new tab."""

import base64
import io
import time

from PIL import Image, ImageChops

from browser import Browser
from game import DESIGN_WIDTH, Game, page_url, phone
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
# The title's options button, and the options' full-screen switch.
OPTIONS_ON_TITLE = (184, 560)
FULL_SCREEN_SWITCH = (533, 688)
# Level 1's target counter in the top right corner: left, then its top and
# bottom below the picture's top edge, and right.
LEVEL_COUNTER = (528, 0, 738, 57)
# The waiting bubble beside the cannon, where the solutions tap to swap.
WAITING_BUBBLE = (256.5, 250)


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


def rect_of(browser, element):
    return browser.eval(f"(() => {{ const r = {element}.getBoundingClientRect();"
                        " return [r.left, r.top, r.right, r.bottom]; })()")


def apart(a, b):
    return a[2] <= b[0] or b[2] <= a[0] or a[3] <= b[1] or b[3] <= a[1]


def test_the_full_screen_button_stands_beside_the_picture_never_over_the_counter():
    # A phone's picture takes its whole screen: no room for the button there
    # (the options offer the full screen). A landscape window has bars.
    for (width, height), shown in (((432, 768), False), ((390, 844), False), ((800, 450), True),
                                   ((1024, 768), True)):
        with Browser(width=width, height=height, phone=True) as browser:
            game = Game(browser)
            game.open(level=1)
            game.wait_scene("level")
            game.settle()
            button = rect_of(browser, "document.getElementById('fullscreen')")
            hidden = browser.eval("document.getElementById('fullscreen').hidden")
            assert hidden == (not shown), (width, height, button)
            if shown:
                picture = rect_of(browser, "Module.canvas")
                units = (picture[3] - picture[1]) * DESIGN_WIDTH / (picture[2] - picture[0])
                left, top = game.to_page(LEVEL_COUNTER[0], units - LEVEL_COUNTER[1])
                right, bottom = game.to_page(LEVEL_COUNTER[2], units - LEVEL_COUNTER[3])
                assert apart(button, [left, top, right, bottom]), (width, height, button)
                assert apart(button, picture), (width, height, button)
                assert button[2] - button[0] >= 44 and button[3] - button[1] >= 44, button
                assert 0 <= button[0] and button[2] <= width and 0 <= button[1] and button[3] <= height, button


def test_the_full_screen_button():
    with Browser(width=800, height=450) as browser:
        game = on_title(browser)
        left, top, right, bottom = rect_of(browser, "document.getElementById('fullscreen')")
        touches = page_state(browser)["touches"]
        browser.tap((left + right) / 2, (top + bottom) / 2)
        browser.wait_for("document.fullscreenElement !== null", 5)
        browser.wait_for("document.getElementById('fullscreen').hidden", 5)
        # The button's tap is the page's, not the game's.
        assert page_state(browser)["touches"] == touches
        assert game.state()["scene"] == "title"
        browser.eval("document.exitFullscreen().then(() => true)")
        browser.wait_for("!document.getElementById('fullscreen').hidden", 5)


def test_tab_reaches_the_full_screen_button_and_then_the_game():
    with Browser(width=800, height=450) as browser:
        game = on_title(browser)
        focused = "document.activeElement && document.activeElement.id"
        browser.key("Tab", "Tab", 9)
        assert browser.eval(focused) == "fullscreen"
        # Enter presses it, and the game does not hear the key.
        for kind in ("keyDown", "keyUp"):
            browser.send("Input.dispatchKeyEvent", type=kind, key="Enter", code="Enter", windowsVirtualKeyCode=13,
                         text="\r" if kind == "keyDown" else "")
        browser.wait_for("document.fullscreenElement !== null", 5)
        browser.eval("document.exitFullscreen().then(() => true)")
        browser.wait_for("!document.getElementById('fullscreen').hidden", 5)
        browser.eval("document.getElementById('fullscreen').focus(), true")
        game.frames(5)
        assert game.state()["scene"] == "title"
        # From the button Tab goes on to the game, which then keeps Tab.
        browser.key("Tab", "Tab", 9)
        assert browser.eval(focused) == "canvas"
        browser.key("Tab", "Tab", 9)
        assert browser.eval(focused) == "canvas"
        assert not browser.errors, browser.errors


def test_the_options_offer_the_full_screen_on_a_phone():
    with phone() as browser:
        game = on_title(browser)
        assert browser.eval("document.getElementById('fullscreen').hidden")
        game.tap(*OPTIONS_ON_TITLE)
        game.wait_scene("options")
        game.settle()
        game.tap(*FULL_SCREEN_SWITCH)
        browser.wait_for("document.fullscreenElement !== null", 5)
        game.frames(5)
        game.tap(*FULL_SCREEN_SWITCH)
        browser.wait_for("document.fullscreenElement === null", 5)
        assert game.state()["scene"] == "options"
        assert not browser.errors, browser.errors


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


def test_the_back_button_never_leaves_the_site_by_two_backs():
    with phone() as browser:
        game = on_title(browser)
        game.tap(*PLAY_ON_TITLE)
        game.wait_scene("planetMap")
        game.settle()
        browser.wait_for("Module.pageState().gameEntries === 2")
        # Two backs in a row, no touch between: the planet map closes, and the
        # title stays, saying how to leave.
        browser.eval("history.back(), true")
        game.wait_scene("title")
        game.settle()
        browser.eval("history.back(), true")
        browser.wait_for("Module.pageState().leaveNote", 5)
        game.frames(10)
        assert browser.eval("location.href").startswith(page_url()) and game.state()["scene"] == "title"
        # The note gone, a back after a touch asks again.
        browser.wait_for("!Module.pageState().leaveNote", 5)
        game.tap(*TITLE_EMPTY)
        browser.wait_for("Module.pageState().gameEntries === 2")
        browser.eval("history.back(), true")
        browser.wait_for("Module.pageState().leaveNote", 5)
        assert game.state()["scene"] == "title"
        # A back while it shows leaves, past the page's own entries.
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
            browser.wait_for("Module.pageState().gameEntries > 0")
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


def test_a_tap_near_the_waiting_bubble_swaps_it_and_a_tap_further_off_does_nothing():
    with phone() as browser:
        game = Game(browser)
        game.open(seed=1, cannon="1,2,3")
        playing = go_to_level(game, 1)
        game.settle()
        x, y = WAITING_BUBBLE
        # 42 units off its centre, past the bubble's own square (56 across):
        # some 24 CSS px on this phone, inside the 48-unit reach (54 px across).
        # Farther off, below the touch line, nothing happens.
        for (dx, dy), swaps in (((-30, -30), True), ((30, 30), True), ((47, 0), True), ((-44, -44), False),
                                ((0, 60), False)):
            before = game.state()
            game.tap(x + dx, y + dy)
            game.frames(2)
            game.settle()
            after = game.state()
            assert after["moves"] == playing["moves"], (dx, dy, after)
            assert (after["cannon"] == before["cannon"][::-1]) == swaps, (dx, dy, before["cannon"], after["cannon"])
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
