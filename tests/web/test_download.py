"""The first download and the packs after it: the title comes after at most
2 MiB (the files' own sizes, as a plain static host sends them); a screen or
a level whose pack has not arrived waits under a "Loading" card and then
opens; a pack that fails to download says so and a tap tries again."""

from first_download import before_title, open_watched
from game import Game, page_url, phone

MIB = 1024 * 1024
FIRST_DOWNLOAD_GOAL = 2 * MIB
PLAY_ON_TITLE = (384, 818)
PLAY_PACK = "*/packs/play-*.pack"


def test_the_title_comes_after_at_most_2_mib_and_the_packs_after_it():
    with phone() as browser:
        game = Game(browser)
        open_watched(browser, page_url())
        _, requests = before_title(browser)
        total = sum(decoded for decoded, _ in requests.values())
        assert total <= FIRST_DOWNLOAD_GOAL, f"{total / MIB:.2f} MiB before the title: {requests}"
        assert any(url.endswith("quillmere.wasm") for url in requests), requests
        assert not any("/packs/" in url for url in requests), requests
        # Every pack follows once the title shows, and the planet map opens at once.
        for pack in ("play", "music", "planet1", "planet6"):
            browser.wait_event("Network.loadingFinished", lambda p, name=pack: any(
                m == "Network.requestWillBeSent" and e["requestId"] == p["requestId"] and f"/packs/{name}-" in
                e["request"]["url"] for m, e in list(browser.events)), 60)
        game.settle()
        game.tap(*PLAY_ON_TITLE)
        assert "packWait" not in game.wait_scene("planetMap")
        assert not [c for c in browser.console if "not found" in c or "resource pack" in c], browser.console


def held(browser, pattern):
    """Pauses the page's requests for files matching pattern; the paused
    request's id, once the page has asked."""
    browser.watch("Fetch.requestPaused")
    browser.send("Fetch.enable", patterns=[{"urlPattern": pattern}])
    return lambda: browser.wait_event("Fetch.requestPaused")["requestId"]


def wait_words(game, words, timeout=20):
    game.browser.wait_for(
        f"(JSON.parse(Module.ccall('quillmere_state', 'string', [], [])).packWait || '').includes({words!r})", timeout)
    return game.state()


def play_with_its_pack_held(browser):
    """Opens the page with the play pack held back and taps Play on the
    title; the game, the held request's id, and the state under the
    "Loading" card; and a way to wait for the page's next request of it."""
    game = Game(browser)
    request = held(browser, PLAY_PACK)
    game.open()
    game.wait_scene("title")
    held_id = request()
    game.settle()
    game.tap(*PLAY_ON_TITLE)
    return game, held_id, wait_words(game, "Loading"), request


def test_a_screen_waits_for_its_pack_then_opens():
    with phone() as browser:
        game, held_id, state, _ = play_with_its_pack_held(browser)
        assert state["scene"] == "title", state
        # Still waiting a while later, the dots going round; a second tap adds no second card.
        game.frames(30)
        game.tap(*PLAY_ON_TITLE)
        assert game.state()["scene"] == "title"
        browser.send("Fetch.continueRequest", requestId=held_id)
        state = game.wait_scene("planetMap", 30)
        assert "packWait" not in state, state
        assert not browser.errors, browser.errors


def test_a_failed_pack_says_so_and_a_tap_tries_again():
    with phone() as browser:
        game, first, _, request = play_with_its_pack_held(browser)
        browser.events.clear()
        browser.send("Fetch.failRequest", requestId=first, errorReason="InternetDisconnected")
        wait_words(game, "could not")
        # The game still runs under the message, and a tap on it asks again.
        game.frames(10)
        assert game.state()["scene"] == "title"
        game.tap(*PLAY_ON_TITLE)
        again = request()
        assert wait_words(game, "Loading")["scene"] == "title"
        browser.send("Fetch.continueRequest", requestId=again)
        assert "packWait" not in game.wait_scene("planetMap", 30)
        assert not browser.errors, browser.errors
        assert any("resource pack play" in c for c in browser.console), browser.console


def test_a_level_started_before_its_pack_arrived_waits_then_plays():
    with phone() as browser:
        game = Game(browser)
        request = held(browser, PLAY_PACK)
        game.open(level=1)
        held_id = request()
        state = wait_words(game, "Loading")
        assert state["scene"] == "loading", state
        browser.send("Fetch.continueRequest", requestId=held_id)
        state = game.wait_scene("level", 30)
        assert state["level"] == 1 and "packWait" not in state, state
        assert not browser.errors, browser.errors
