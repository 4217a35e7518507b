"""The page's address as a player may type it: a level out of range or not
a number (or another value the game would refuse) gives the title with one
warning, and a level the player has not unlocked is never opened."""

import json

from game import Game, phone
from test_progress import save_a_note, wait_written


def warnings_about(browser, words):
    return [line for line in browser.console if words in line]


def test_a_value_the_game_would_refuse_gives_the_title_with_one_warning():
    cases = [("level", v) for v in ("0", "361", "999", "abc", "-1", "1.5", "")] + \
        [("seed", "4294967296"), ("cannon", "1,9")]
    with phone() as browser:
        game = Game(browser)
        for name, value in cases:
            browser.console.clear()
            game.open(**{name: value})
            assert game.wait_scene("title")["scene"] == "title", value
            game.frames(10)
            assert warnings_about(browser, "page address") == [f"page address: ignoring {name}={value}"], \
                (value, browser.console)
        assert not browser.errors, browser.errors


def test_a_level_opens_by_the_address_only_once_unlocked():
    with phone() as browser:
        game = Game(browser)
        game.open(level=5)
        game.wait_scene("title")
        game.frames(10)
        assert len(warnings_about(browser, "is not unlocked")) == 1, browser.console
        # Unlocked up to level 5, as wins leave it: 5 opens, 6 does not, 1 does.
        save_a_note(browser, "settings.json", json.dumps({"unlockedLevels": 5}))
        wait_written(browser, 1)
        for level, opens in ((5, True), (6, False), (1, True)):
            browser.console.clear()
            game.open(level=level)
            state = game.wait_scene("level" if opens else "title")
            assert state.get("level", level) == level, state
            game.frames(10)
            assert len(warnings_about(browser, "is not unlocked")) == (0 if opens else 1), (level, browser.console)
        assert not browser.errors, browser.errors
