"""The browser build's figures, measured in Debian's headless chromium with
a phone's screen (432x768, touch):
  - everything: the page's files and all its packs, each gzip -9;
  - first download: what the page downloads before the title's first frame,
    as the files are and as scripts/web_server.py sent them (gzip), from the
    DevTools network events;
  - load to title: from the navigation's start until the title screen's first
    frame is drawn (median of RUNS fresh loads), on localhost and on
    DevTools' slow 4G (150 ms round trip, 1.6 Mbit/s down);
  - frames over 20 ms: gaps between the page's animation frames above 20 ms
    in 30 s of play (a level played by taps: shots aimed left and right), on
    screens of 1, 2 and 3 device pixels to the CSS pixel;
  - wasm heap: the game's memory after each play;
  - at rest: the CPU time all of chromium's processes take in 20 s of level 1
    left alone (opened, its hint card turned away, nothing touched), at 1 and
    3 device pixels to the CSS pixel (median of RUNS, at least 3), with what
    the game drew in that time.
    /usr/bin/python3 bench/web_figures.py [PAGE_DIR] [RUNS] [SLOWDOWN] [rest]   (after scripts/web.sh build)
`rest` measures the figures at rest alone.
SLOWDOWN runs chromium's CPU that many times slower (DevTools' throttling), as
a phone slower than this machine would; long tasks (over 50 ms) are counted too.
"""

import gzip
import json
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))

from game import Game, phone  # noqa: E402
from first_download import SLOW_4G, before_title, open_watched  # noqa: E402
from page_server import serve  # noqa: E402

PLAY_SECONDS = 30
MIB = 1024 * 1024


def download(folder):
    sizes = {}
    packs = sorted(os.path.join("packs", n) for n in os.listdir(os.path.join(folder, "packs")))
    for name in ["index.html", "quillmere.js", "quillmere.wasm", "quillmere.data"] + packs:
        with open(os.path.join(folder, name), "rb") as f:
            raw = f.read()
        sizes[name] = (len(raw), len(gzip.compress(raw, 9)))
    return sizes


def slowed_phone(slowdown, scale=1):
    browser = phone(scale)
    if slowdown > 1:
        browser.send("Emulation.setCPUThrottlingRate", rate=slowdown)
    return browser


def load_to_title(url, slowdown, network=None):
    """Seconds to the title's first frame, and the bytes downloaded before it
    (as the files are, as they crossed the network)."""
    with slowed_phone(slowdown) as browser:
        open_watched(browser, url, network)
        seconds, requests = before_title(browser, 120)
        return seconds, sum(d for d, _ in requests.values()), sum(e for _, e in requests.values())


FRAME_WATCH = """
window.__gaps = [];
window.__longTasks = 0;
new PerformanceObserver((list) => { window.__longTasks += list.getEntries().length; })
  .observe({ entryTypes: ['longtask'] });
(function () {
  let last = null;
  const tick = (t) => { if (last !== null) window.__gaps.push(t - last); last = t; requestAnimationFrame(tick); };
  requestAnimationFrame(tick);
})();
"""


# The progress of a player who has come as far as level 8: the address
# opens only an unlocked level.
UNLOCKED_TO_8 = """(() => {
  FS.writeFile('/home/web_user/.local/share/quillmere/settings.json', JSON.stringify({ unlockedLevels: 8 }));
  Module.quillmereKeepProgress();
  return true; })()"""


def play(url, slowdown, scale):
    with slowed_phone(slowdown, scale) as browser:
        game = Game(browser)
        browser.open(url)
        game.wait_running()
        browser.eval(UNLOCKED_TO_8)
        browser.wait_for("!Module.quillmereProgress.writing && Module.quillmereProgress.writes >= 1")
        browser.open(url + "?seed=7&level=8")
        game.wait_running()
        game.wait_scene("level")
        game.settle()
        browser.eval(FRAME_WATCH)
        began = time.monotonic()
        shots = 0
        while time.monotonic() - began < PLAY_SECONDS:
            x = 150 if shots % 2 == 0 else 620
            game.tap(x, 900 + 40 * (shots % 5))
            shots += 1
            time.sleep(0.9)
        gaps = browser.eval("window.__gaps")
        heap = browser.eval("Module.HEAP8.length")
        long_tasks = browser.eval("window.__longTasks")
        scene = game.state()["scene"]
        backing = browser.eval("[Module.canvas.width, Module.canvas.height]")
        return gaps, heap, shots, scene, long_tasks, backing


REST_SECONDS = 20
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(root):
    """The user and system time of a process and of all its descendants, and
    of those that are chromium's GPU process (where swiftshader draws), in seconds."""
    parents, ticks, gpu = {}, {}, set()
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open(f"/proc/{name}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            with open(f"/proc/{name}/cmdline", "rb") as f:
                command = f.read()
        except OSError:
            continue  # gone meanwhile
        # From the state on (the line's 3rd field): ppid is the 4th, utime and stime the 14th and 15th.
        parents[int(name)] = int(fields[1])
        ticks[int(name)] = int(fields[11]) + int(fields[12])
        if b"--type=gpu-process" in command:
            gpu.add(int(name))
    tree, grown = {root}, True
    while grown:
        more = {pid for pid, parent in parents.items() if parent in tree} - tree
        tree |= more
        grown = bool(more)
    return (sum(ticks.get(pid, 0) for pid in tree) / CLOCK_TICKS,
            sum(ticks.get(pid, 0) for pid in tree & gpu) / CLOCK_TICKS)


def at_rest(url, scale):
    """Chromium's CPU seconds (all, and its GPU process's) over REST_SECONDS
    of level 1 at rest, and what the game presented and drew meanwhile."""
    with phone(scale) as browser:
        game = Game(browser)
        browser.open(url + "?level=1")
        game.wait_running()
        game.turn_hints_away(game.wait_scene("level"))
        game.settle()
        game.frames(60)
        drawn = "Module.pageState().drawing || {}"
        (before, gpu_before), drew_before = cpu_seconds(browser.pid), browser.eval(drawn)
        time.sleep(REST_SECONDS)
        (after, gpu_after), drew_after = cpu_seconds(browser.pid), browser.eval(drawn)
        assert not game.state().get("hint"), "a hint card came up at rest"
        canvas = browser.eval("Module.canvas.width * Module.canvas.height")
        drew = {k: drew_after[k] - drew_before.get(k, 0) for k in drew_after}
        return after - before, gpu_after - gpu_before, drew, canvas


def rest_figures(url, runs):
    """Never slowed: DevTools' throttling slows the page's scripts, not the GPU process."""
    for scale in (1, 3):
        measured = [at_rest(url, scale) for _ in range(max(runs, 3))]
        seconds = [m[0] for m in measured]
        gpu = statistics.median(m[1] for m in measured)
        line = (f"at rest at {scale}x: chromium's CPU {statistics.median(seconds):.1f} s in {REST_SECONDS} s, median "
                f"of {len(seconds)} (each: {', '.join(f'{s:.1f}' for s in seconds)}), {gpu:.1f} s of it the GPU "
                f"process's")
        _, _, drew, canvas = measured[0]
        if drew.get("presents"):
            line += (f"; {drew['presents']} presents, {drew['whole']} of them whole, each drawing "
                     f"{100 * drew['pixels'] / drew['presents'] / canvas:.1f}% of the canvas's pixels")
        print(line, flush=True)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "build/web"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    slowdown = float(sys.argv[3]) if len(sys.argv) > 3 else 1
    if sys.argv[4:] == ["rest"]:
        server = serve(os.path.abspath(folder))
        rest_figures(f"http://127.0.0.1:{server.server_address[1]}/", runs)
        server.shutdown()
        return
    sizes = download(folder)
    total = sum(z for _, z in sizes.values())
    for name, (raw, zipped) in sizes.items():
        print(f"{name:36} {raw / 1000:9.1f} kB   gzip -9 {zipped / 1000:9.1f} kB")
    print(f"everything, compressed: {total / MIB:.2f} MiB")
    server = serve(os.path.abspath(folder))
    url = f"http://127.0.0.1:{server.server_address[1]}/"
    if slowdown > 1:
        print(f"CPU {slowdown:g} times slower")
    loads = [load_to_title(url, slowdown) for _ in range(runs)]
    _, first, first_sent = loads[0]
    print(f"first download (before the title): {first / MIB:.2f} MiB, {first_sent / MIB:.2f} MiB sent (gzip)")
    times = [t for t, _, _ in loads]
    print(f"load to title: median {statistics.median(times):.2f} s of {runs} "
          f"(each: {', '.join(f'{t:.2f}' for t in times)})")
    slow = [load_to_title(url, slowdown, SLOW_4G)[0] for _ in range(runs)]
    print(f"load to title on slow 4G: median {statistics.median(slow):.2f} s of {runs} "
          f"(each: {', '.join(f'{t:.2f}' for t in slow)})")
    for scale in (1, 2, 3):
        gaps, heap, shots, scene, long_tasks, backing = play(url, slowdown, scale)
        over = [g for g in gaps if g > 20]
        print(f"play at {scale}x (canvas {backing[0]}x{backing[1]}): {len(gaps)} frames in {PLAY_SECONDS} s, "
              f"{shots} shots, ended on {scene}; frame gap median {statistics.median(gaps):.1f} ms, "
              f"longest {max(gaps):.1f} ms, over 20 ms: {len(over)}; long tasks: {long_tasks}; "
              f"wasm heap {heap / MIB:.1f} MiB")
    rest_figures(url, runs)
    server.shutdown()


if __name__ == "__main__":
    main()
