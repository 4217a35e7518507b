"""The player's progress kept by the browser in IndexedDB: there whole after a
win, back after a reload, not lost when a save lands while a write runs, nor
when two tabs win at once, nor when the page is left right after a win; and a
browser that refuses IndexedDB or a write still lets the game play."""

import json

from game import Game, page_url, phone
from test_play import PLAY_ON_LEVEL_PAGE, go_to_level, solution

FOLDER = "/home/web_user/.local/share/quillmere"

# What the browser holds: every file IDBFS stored for the settings folder,
# as {path: text}.
STORED_FILES = f"""new Promise((resolve, reject) => {{
  const open = indexedDB.open({json.dumps(FOLDER)});
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {{
    const files = {{}};
    const store = open.result.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA');
    const cursor = store.openCursor();
    cursor.onsuccess = () => {{
      const c = cursor.result;
      if (!c) {{ open.result.close(); resolve(files); return; }}
      if (c.value.contents) files[c.key] = new TextDecoder().decode(c.value.contents);
      c.continue();
    }};
  }};
}})"""

# Holds the end of every IndexedDB write until released: the write has
# stored its files, but the page is not told it is done.
HOLD_WRITES = """
window.heldWrites = [];
window.holdWrites = false;
const transaction = IDBDatabase.prototype.transaction;
IDBDatabase.prototype.transaction = function (names, mode) {
  const t = transaction.apply(this, arguments);
  if (mode !== 'readwrite') return t;
  let handler = null;
  Object.defineProperty(t, 'oncomplete', { set(f) { handler = f; }, get() { return handler; } });
  t.addEventListener('complete', (e) => {
    const end = () => handler && handler(e);
    if (window.holdWrites) window.heldWrites.push(end); else end();
  });
  return t;
};
window.releaseWrites = () => { window.holdWrites = false; window.heldWrites.splice(0).forEach((end) => end()); };
"""

# Every write aborted while failWrites is set, as a full quota aborts one.
ABORT_WRITES = """
window.failWrites = false;
const put = IDBObjectStore.prototype.put;
IDBObjectStore.prototype.put = function () {
  const request = put.apply(this, arguments);
  if (window.failWrites) this.transaction.abort();
  return request;
};
"""

# IndexedDB refused outright, as in a private window of some browsers.
REFUSE_INDEXEDDB = """
IDBFactory.prototype.open = function () { throw new DOMException('refused for this test', 'SecurityError'); };
"""


def before_each_page(browser, script):
    browser.send("Page.addScriptToEvaluateOnNewDocument", source=script)


def progress(browser):
    return browser.eval("Module.quillmereProgress")


def wait_written(browser, writes):
    browser.wait_for(f"!Module.quillmereProgress.writing && Module.quillmereProgress.writes >= {writes}")


def save_a_note(browser, name, text):
    """A save as the engine makes one: a file landed in the folder, then the
    page asked to keep it."""
    browser.eval(f"FS.writeFile({json.dumps(FOLDER + '/' + name)}, {json.dumps(text)});"
                 " Module.quillmereKeepProgress(); true")


PENDING_KEY = "quillmere-pending-settings"


def pending_copy(browser):
    return browser.eval(f"localStorage.getItem({json.dumps(PENDING_KEY)})")


def progress_lines(browser):
    return [line for line in browser.console if line.startswith("progress:")]


def stored_progress(browser):
    """What IndexedDB holds of the progress: (unlocked level, stars, best scores)."""
    stored = browser.eval(STORED_FILES)
    settings = json.loads(stored.get(FOLDER + "/settings.json", "{}"))
    return (settings.get("unlockedLevels"), [int(n) for n in settings.get("StarValues", "").split(",") if n],
            [int(n) for n in settings.get("BestScores", "").split(",") if n])


def open_level(game, level):
    """A level opened by the page's address, with its solution's seed and cannon."""
    seed, cannon, script = solution(level)
    game.open(seed=seed, cannon=cannon, level=level)
    game.wait_scene("level")
    assert progress(game.browser)["storage"] == "kept", progress(game.browser)
    return script


def win_level_1(game):
    seed, cannon, script = solution(1)
    game.open(seed=seed, cannon=cannon)
    go_to_level(game, 1)
    game.run_script(script)
    state = game.wait_scene("result")
    assert (state["result"], state["unlocked"]) == ("won", 2), state


def test_a_win_saved_while_a_write_runs_is_kept_whole():
    with phone() as browser:
        before_each_page(browser, HOLD_WRITES)
        game = Game(browser)
        seed, cannon, script = solution(1)
        game.open(seed=seed, cannon=cannon)
        assert progress(browser)["storage"] == "kept", progress(browser)
        go_to_level(game, 1)
        # The hint card tapped away on the way in is written first.
        wait_written(browser, 1)
        written = progress(browser)["writes"]
        # A first write, held after it has stored what the folder held then.
        browser.eval("window.holdWrites = true")
        save_a_note(browser, "note", "first")
        browser.wait_for("window.heldWrites.length === 1 && Module.quillmereProgress.writing")
        game.run_script(script)
        state = game.wait_scene("result")
        assert (state["result"], state["unlocked"]) == ("won", 2), state
        assert progress(browser)["writes"] == written
        browser.eval("window.releaseWrites()")
        wait_written(browser, written + 2)

        stored = browser.eval(STORED_FILES)
        assert stored.get(FOLDER + "/note") == "first", stored.keys()
        assert not [p for p in stored if ".tmp-" in p], stored.keys()
        settings = json.loads(stored[FOLDER + "/settings.json"])
        assert settings["unlockedLevels"] == 2, settings
        stars = settings["StarValues"].split(",")
        assert len(stars) == 360 and stars[0] == str(state["stars"]), settings["StarValues"][:40]
        assert len(settings["BestScores"].split(",")) == 360

        game.reload()
        assert go_to_level(game, 2)["level"] == 2
        assert progress_lines(browser) == [], progress_lines(browser)
        assert not browser.errors, browser.errors


def test_a_refused_indexeddb_still_plays_with_one_warning():
    with phone() as browser:
        before_each_page(browser, REFUSE_INDEXEDDB)
        game = Game(browser)
        win_level_1(game)  # saved for the visit
        assert progress(browser)["storage"] == "visit"
        lines = progress_lines(browser)
        assert len(lines) == 1 and "kept for this visit only" in lines[0], lines
        assert "SecurityError" in lines[0], lines
        assert not browser.errors, browser.errors


def a_write_failed(browser):
    """The title, with a note saved whose write to IndexedDB was aborted."""
    before_each_page(browser, ABORT_WRITES)
    game = Game(browser)
    game.open()
    game.wait_scene("title")
    browser.eval("window.failWrites = true")
    save_a_note(browser, "a", "1")
    browser.wait_for("Module.quillmereProgress.failures === 1 && !Module.quillmereProgress.writing")


def test_a_failed_write_is_said_once_and_tried_again_with_the_next_save():
    with phone() as browser:
        a_write_failed(browser)
        save_a_note(browser, "b", "2")
        browser.wait_for("Module.quillmereProgress.failures === 2 && !Module.quillmereProgress.writing")
        lines = progress_lines(browser)
        assert len(lines) == 1 and "tried again with the next save" in lines[0], lines
        assert browser.eval(STORED_FILES) == {}

        browser.eval("window.failWrites = false")
        save_a_note(browser, "c", "3")
        wait_written(browser, 1)
        stored = browser.eval(STORED_FILES)
        assert {p[len(FOLDER) + 1:]: t for p, t in stored.items()} == {"a": "1", "b": "2", "c": "3"}, stored
        assert len(progress_lines(browser)) == 2 and "again" in progress_lines(browser)[1], progress_lines(browser)
        assert not [line for line in browser.console if "in flight" in line], browser.console
        assert not browser.errors, browser.errors


def test_a_hidden_page_writes_what_a_failed_write_left():
    with phone() as browser:
        a_write_failed(browser)
        browser.eval("window.failWrites = false")
        # Another tab in front hides this one.
        other = browser.send("Target.createTarget", url="about:blank")["targetId"]
        browser.wait_for("document.visibilityState === 'hidden'")
        wait_written(browser, 1)
        browser.send("Target.closeTarget", targetId=other)
        assert browser.eval(STORED_FILES) == {FOLDER + "/a": "1"}
        assert not browser.errors, browser.errors


# The result page's button that goes on, where the level's page has its play button.
NEXT_ON_RESULT = PLAY_ON_LEVEL_PAGE


def test_wins_in_two_tabs_are_both_kept_and_shown_in_both():
    with phone() as first:
        before_each_page(first, HOLD_WRITES)
        one = Game(first)
        # Level 2 unlocked, as a win of level 1 in an earlier visit left it:
        # the address opens only unlocked levels.
        one.open()
        save_a_note(first, "settings.json", json.dumps({"unlockedLevels": 2}))
        wait_written(first, 1)
        script_1 = open_level(one, 1)
        with first.new_tab() as second:
            two = Game(second)
            script_2 = open_level(two, 2)  # before the first tab saved anything
            # Level 1 won in the first tab; its write stored, then held before it ends.
            first.send("Page.bringToFront")
            first.eval("window.holdWrites = true")
            one.run_script(script_1)
            won_1 = one.wait_scene("result")
            assert won_1["result"] == "won", won_1
            first.wait_for("window.heldWrites.length === 1")
            # Level 2 won in the second tab, saved over what it read before that win.
            second.send("Page.bringToFront")
            two.run_script(script_2)
            won_2 = two.wait_scene("result")
            assert won_2["result"] == "won", won_2
            first.eval("window.releaseWrites()")
            wait_written(first, 1)
            wait_written(second, 1)
            second.wait_for("!Module.quillmereProgress.writing")

            unlocked, stars, scores = stored_progress(second)
            kept = (unlocked, stars[:3], scores[:3])
            assert kept == (3, [won_1["stars"], won_2["stars"], 0], [won_1["score"], won_2["score"], 0]), kept

            # The first tab shows the second tab's win when it next reads the progress.
            first.send("Page.bringToFront")
            first.wait_for("!Module.quillmereProgress.writing")
            one.settle()
            one.tap(*NEXT_ON_RESULT)
            one.wait_scene("levelPage")
            one.settle()
            first.eval("history.back(), true")
            assert one.wait_scene("planetMap")["unlocked"] == 3
            assert progress_lines(first) == [] and progress_lines(second) == []
            assert not first.errors and not second.errors, (first.errors, second.errors)


def win_then_leave(browser, delay_ms):
    """Level 1 won, and the page left for another of the site `delay_ms` after
    the win's save landed; True when, the game opened again and done writing,
    IndexedDB holds the win and no pending copy is left."""
    game = Game(browser)
    script = open_level(game, 1)
    leave_for = page_url().split("?")[0] + "privacy.html"
    browser.eval(f"""(() => {{
        const keep = Module.quillmereKeepProgress;
        Module.quillmereKeepProgress = () => {{
          keep();
          setTimeout(() => {{ location.href = {json.dumps(leave_for)}; }}, {delay_ms});
        }};
        return true;
      }})()""")
    # The last shot wins; the page is left while the game plays on from there.
    lines = script.splitlines()
    last_shot = max(i for i, line in enumerate(lines) if line.startswith("shoot"))
    game.run_script("\n".join(lines[:last_shot]))
    game.tap(*map(float, lines[last_shot].split()[1:3]))
    browser.wait_for(f"location.href === {json.dumps(leave_for)} && document.readyState === 'complete'", 30)
    game.open()
    browser.wait_for("!Module.quillmereProgress.writing")
    unlocked, stars, scores = stored_progress(browser)
    return unlocked == 2 and stars[0] > 0 and scores[0] > 0 and pending_copy(browser) is None


def test_a_win_just_before_the_page_is_left_is_kept():
    # 0 ms: left in the very task after the save; bench/web_leaving.py
    # measures the whole range.
    for delay_ms in (0, 10, 100):
        with phone() as browser:
            assert win_then_leave(browser, delay_ms), f"the win was lost when the page was left {delay_ms} ms after it"
            assert not browser.errors, browser.errors


HOLD_AFTER_THE_LOAD = """
let readwrites = 0;
const held = IDBDatabase.prototype.transaction;
IDBDatabase.prototype.transaction = function (names, mode) {
  if (mode === 'readwrite' && ++readwrites === 2) window.holdWrites = true;
  return held.apply(this, arguments);
};
"""


def load_again(game):
    """The page loaded again and running: not the old page answering."""
    game.browser.eval("window.oldPage = true")
    game.browser.reload()
    game.browser.wait_for("!window.oldPage && typeof Module !== 'undefined' && Module.calledRun === true", 30)


def levels(values):
    return ",".join(map(str, values + [0] * (360 - len(values))))


def test_a_pending_copy_is_merged_in_and_dropped_once_written():
    stored = {"unlockedLevels": 4, "StarValues": levels([3, 1, 2]), "BestScores": levels([900, 100, 500]),
              "musicOn": True}
    pending = {"unlockedLevels": 2, "StarValues": levels([1, 3]), "BestScores": levels([400, 700]),
               "musicOn": False}
    with phone() as browser:
        before_each_page(browser, HOLD_WRITES)
        game = Game(browser)
        game.open()
        save_a_note(browser, "settings.json", json.dumps(stored))
        wait_written(browser, 1)
        browser.eval(f"localStorage.setItem({json.dumps(PENDING_KEY)}, {json.dumps(json.dumps(pending))}), true")
        # The next load's write held (its read, IDBFS's first readwrite
        # transaction, is not): the pending copy stays until it is done.
        before_each_page(browser, HOLD_AFTER_THE_LOAD)
        load_again(game)
        # What the game read as it started: the merged file in its folder.
        read = json.loads(browser.eval(f"FS.readFile({json.dumps(FOLDER + '/settings.json')}, {{encoding: 'utf8'}})"))
        assert (read["unlockedLevels"], read["musicOn"]) == (4, False), read
        browser.wait_for("window.heldWrites.length === 1")
        assert pending_copy(browser) is not None
        browser.eval("window.releaseWrites()")
        wait_written(browser, 1)
        assert pending_copy(browser) is None
        unlocked, stars, scores = stored_progress(browser)
        assert (unlocked, stars[:3], scores[:3]) == (4, [3, 3, 2], [900, 700, 500]), (unlocked, stars[:3], scores[:3])
        settings = json.loads(browser.eval(STORED_FILES)[FOLDER + "/settings.json"])
        assert settings["musicOn"] is False, settings
        assert progress_lines(browser) == [], progress_lines(browser)
        assert not browser.errors, browser.errors


def test_a_pending_copy_that_is_not_valid_is_dropped_with_one_warning():
    stored = json.dumps({"unlockedLevels": 3})
    with phone() as browser:
        game = Game(browser)
        game.open()
        save_a_note(browser, "settings.json", stored)
        wait_written(browser, 1)
        for warnings, text in enumerate(["{\"unlockedLevels\": 9", "[1, 2]", "\"text\"", "null", ""], 1):
            browser.eval(f"localStorage.setItem({json.dumps(PENDING_KEY)}, {json.dumps(text)}), true")
            load_again(game)
            browser.wait_for("!Module.quillmereProgress.writing")
            assert pending_copy(browser) is None, text
            assert progress(browser)["writes"] == 0, text
            assert browser.eval(STORED_FILES)[FOLDER + "/settings.json"] == stored, text
            lines = progress_lines(browser)
            assert len(lines) == warnings and "not valid" in lines[-1], (text, lines)
        assert not browser.errors, browser.errors
