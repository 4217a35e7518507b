"""The game in a page, as the browser tests see it: positions in the game's
own units (768 wide, y upwards from the bottom of the picture), its state
line, and the headless script's waits done in the page's own frames."""

import json
import os

from browser import Browser

DESIGN_WIDTH = 768.0
PAGE_URL = os.environ.get("QUILLMERE_PAGE_URL", "http://127.0.0.1:8080/")
# The phone the tests play on: its screen in CSS pixels, 9:16.
PHONE = (432, 768)
# Where a tap turns a level's hint card away.
HINT_CARD = (384, 600)


def phone(scale=1):
    """A chromium with a phone's screen and touch, at `scale` device pixels to the CSS pixel."""
    return Browser(*PHONE, phone=True, scale=scale)


def page_url(**arguments):
    query = "&".join(f"{k}={v}" for k, v in arguments.items())
    return PAGE_URL + ("?" + query if query else "")


class Game:
    def __init__(self, browser: Browser):
        self.browser = browser

    def open(self, **arguments):
        self.browser.open(page_url(**arguments))
        self.wait_running()

    def reload(self):
        self.browser.reload()
        self.wait_running()

    def wait_running(self, timeout=30):
        self.browser.wait_for("typeof Module !== 'undefined' && Module.calledRun === true", timeout)

    def call(self, name, returns="number", types=(), args=()):
        return self.browser.eval(
            f"Module.ccall({json.dumps(name)}, {json.dumps(returns)}, {json.dumps(list(types))}, {json.dumps(list(args))})")

    def state(self):
        return json.loads(self.call("quillmere_state", "string"))

    def frame(self):
        return int(self.call("quillmere_frame"))

    def wait_scene(self, scene, timeout=20):
        """Waits for a screen by its name; returns its state line."""
        self.browser.wait_for(
            f"JSON.parse(Module.ccall('quillmere_state', 'string', [], [])).scene === {json.dumps(scene)}", timeout)
        return self.state()

    def turn_hints_away(self, state):
        """A new player's level opens under a card for each thing it brings
        first, the level standing still (never idle) until a tap turns each
        away once the level has faded in. Returns the level's state line."""
        if "hint" in state:
            self.frames(40)
        while "hint" in state:
            self.tap(*HINT_CARD)
            self.frames(2)
            state = self.state()
        return state

    def frames(self, count, timeout=60):
        """Waits until the game has taken `count` more steps."""
        target = self.frame() + count
        self.browser.wait_for(f"Module.ccall('quillmere_frame', 'number', [], []) >= {target}", timeout)

    def settle(self, quiet_frames=6, timeout=30):
        """Waits, as the headless script's `settle`, until the board has been
        idle for some frames in a row."""
        settled = self.browser.eval(f"""new Promise((resolve) => {{
            let quiet = 0, last = -1;
            const end = performance.now() + {timeout * 1000};
            const look = () => {{
              const frame = Module.ccall('quillmere_frame', 'number', [], []);
              if (frame !== last) {{
                quiet = Module.ccall('quillmere_idle', 'number', [], []) ? quiet + (last < 0 ? 1 : frame - last) : 0;
                last = frame;
              }}
              if (quiet >= {quiet_frames}) resolve(true);
              else if (performance.now() > end) resolve(false);
              else requestAnimationFrame(look);
            }};
            requestAnimationFrame(look);
          }})""")
        assert settled, f"the board did not settle within {timeout} s"

    # --- where things are on the page -----------------------------------------

    def to_page(self, x, y):
        """CSS pixels of the page for a point of the game."""
        r = self.browser.eval("(() => { const r = Module.canvas.getBoundingClientRect();"
                              " return [r.left, r.bottom, r.width]; })()")
        left, bottom, width = r
        scale = width / DESIGN_WIDTH
        return left + x * scale, bottom - y * scale

    def tap(self, x, y):
        self.browser.tap(*self.to_page(x, y))

    def run_script(self, text):
        """The touches and waits of a headless script (tap, shoot, frames,
        settle; state lines are not printed)."""
        for line in text.splitlines():
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            command, rest = words[0], words[1:]
            if command in ("tap", "shoot"):
                self.tap(float(rest[0]), float(rest[1]))
                self.frames(1)
                if command == "shoot":
                    self.settle()
            elif command == "frames":
                self.frames(int(rest[0]))
            elif command == "settle":
                self.settle()
            elif command == "state":
                pass
            else:
                raise ValueError(f"script command not played in the page: {line}")
