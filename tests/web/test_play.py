"""A player's first visit on a phone: the title, level 1 won by touch, and
level 2 still open after the page is loaded again."""

import os

from game import Game, phone

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SOLUTIONS = os.path.join(ROOT, "assets", "levelData", "solutions")

# Buttons on the way to a level, in the game's units.
PLAY_ON_TITLE = (384, 818)
FIRST_PLANET = (480, 418)
LEVEL_BUTTONS = {1: (128, 1134), 2: (297, 1134)}
PLAY_ON_LEVEL_PAGE = (382, 386)


def solution(level):
    """The seed and cannon of a level's solution replay, and its script."""
    name = os.path.join(SOLUTIONS, f"level{level:03d}")
    with open(name + ".args") as f:
        words = f.read().split()
    with open(name + ".txt") as f:
        return words[words.index("--seed") + 1], words[words.index("--cannon") + 1], f.read()


def go_to_level(game, level):
    game.wait_scene("title")
    game.settle()
    game.tap(*PLAY_ON_TITLE)
    game.wait_scene("planetMap")
    game.settle()
    game.tap(*FIRST_PLANET)
    game.wait_scene("levelPage")
    game.settle()
    game.tap(*LEVEL_BUTTONS[level])
    assert game.wait_scene("intro")["level"] == level  # the level's own page, before it starts
    game.settle()
    game.tap(*PLAY_ON_LEVEL_PAGE)
    return game.turn_hints_away(game.wait_scene("level"))


def test_level_1_won_by_touch_and_level_2_open_after_a_reload():
    seed, cannon, script = solution(1)
    with phone() as browser:
        game = Game(browser)
        game.open(seed=seed, cannon=cannon)
        state = go_to_level(game, 1)
        assert state["level"] == 1, state
        game.run_script(script)
        state = game.wait_scene("result")
        assert (state["result"], state["unlocked"]) == ("won", 2), state
        game.reload()
        state = go_to_level(game, 2)
        assert state["level"] == 2, state
        assert not browser.errors, browser.errors
