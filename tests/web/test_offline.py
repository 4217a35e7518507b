"""A page kept by its service worker: a second visit plays with the network
gone, and a new build replaces the kept one whole, never a mix of two
builds' script and wasm. Each test serves the page, or copies of it, on a
server of its own, which it can stop or deploy into."""

import hashlib
import os
import re
import shutil
import subprocess
import tempfile
import time

from game import Game, phone
from page_server import serve
from test_play import go_to_level, solution

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
PAGE_DIR = os.environ.get("QUILLMERE_PAGE_DIR", os.path.join(ROOT, "build", "web"))
FIRST_FILES = "index.html;quillmere.js;quillmere.wasm;quillmere.data;manifest.webmanifest"
# Set before a page's scripts run: the build mark of the wasm it compiles.
WATCH_WASM = """
for (const name of ['instantiate', 'instantiateStreaming']) {
  const original = WebAssembly[name];
  WebAssembly[name] = function () {
    return original.apply(this, arguments).then((made) => {
      const marks = WebAssembly.Module.customSections(made.module, 'quillmere-test-build');
      window.wasmBuild = marks.length ? new TextDecoder().decode(marks[0]) : 'none';
      return made;
    });
  };
}"""


def fetched_hash(browser, name):
    """The SHA-256 of a file of the page's folder as the page gets it now."""
    return browser.eval(f"""fetch({name!r}).then((r) => r.arrayBuffer())
      .then((body) => crypto.subtle.digest('SHA-256', body))
      .then((d) => Array.from(new Uint8Array(d), (x) => x.toString(16).padStart(2, '0')).join(''))""")


def url_of(server):
    return f"http://127.0.0.1:{server.server_address[1]}/"


def wait_kept(browser, timeout=60):
    browser.wait_for("Module.offline.state === 'ready'", timeout)


def test_a_second_visit_plays_with_the_network_gone():
    seed, cannon, script = solution(1)
    server = serve(PAGE_DIR)
    address = f"{url_of(server)}?seed={seed}&cannon={cannon}"
    with phone() as browser:
        game = Game(browser)
        browser.open(address)
        game.wait_running()
        wait_kept(browser)
        server.shutdown()
        server.server_close()
        browser.send("Network.enable")
        browser.send("Network.clearBrowserCache")
        browser.send("Network.emulateNetworkConditions", offline=True, latency=0, downloadThroughput=-1,
                     uploadThroughput=-1)
        browser.open(address)
        game.wait_running()
        assert browser.eval("navigator.onLine") is False
        assert go_to_level(game, 1)["level"] == 1
        game.run_script(script)
        state = game.wait_scene("result")
        assert (state["result"], state["unlocked"]) == ("won", 2), state
        assert not browser.errors, browser.errors


# --- Builds of our own ---------------------------------------------------------

def make_build(folder, mark):
    """A copy of the built page whose script and wasm carry `mark`, with its
    own service worker: another build, as the build writes it."""
    shutil.copytree(PAGE_DIR, folder)
    with open(os.path.join(folder, "quillmere.js"), "a") as f:
        f.write(f"\nwindow.jsBuild = '{mark}';\n")
    name, payload = b"quillmere-test-build", mark.encode()
    body = bytes([len(name)]) + name + payload  # a custom section (both lengths under 128)
    with open(os.path.join(folder, "quillmere.wasm"), "ab") as f:
        f.write(bytes([0, len(body)]) + body)
    subprocess.run(["cmake", f"-DPAGE_DIR={folder}", f"-DTEMPLATE={ROOT}/app/web/service_worker.js",
                    f"-DFIRST_FILES={FIRST_FILES}", "-P", f"{ROOT}/app/web/write_service_worker.cmake"], check=True)
    with open(os.path.join(folder, "service-worker.js")) as f:
        return re.search(r"const build = '([0-9a-f]+)'", f.read())[1]


def deploy(source, host, names):
    for name in names:
        shutil.copyfile(os.path.join(source, name), os.path.join(host, name) + ".new")
        os.replace(os.path.join(host, name) + ".new", os.path.join(host, name))


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def builds_cached(browser):
    """The builds whose caches the page's origin holds."""
    names = browser.eval("caches.keys()")
    return sorted(n.rsplit(" ", 1)[1] for n in names if not n.endswith(" pages"))


def running(browser):
    return browser.eval("[window.jsBuild, window.wasmBuild]")


def open_page(browser, address):
    browser.open(address)
    Game(browser).wait_running()
    wait_kept(browser)


def update(browser):
    """Has the worker look for a new build now; what became of it."""
    return browser.eval("""(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
      const worker = registration.installing || registration.waiting;
      if (!worker) return 'none';
      return new Promise((resolve) => {
        const look = () => { if (['redundant', 'activated'].includes(worker.state)) resolve(worker.state); };
        worker.addEventListener('statechange', look);
        look();
      });
    })()""")


def test_a_new_build_replaces_the_kept_one_whole():
    with tempfile.TemporaryDirectory(prefix="quillmere-builds-") as scratch:
        a, b, host = (os.path.join(scratch, n) for n in ("a", "b", "host"))
        build_a, build_b = make_build(a, "A"), make_build(b, "B")
        assert build_a != build_b
        shutil.copytree(a, host)
        server = serve(host)
        address = url_of(server)
        try:
            with phone() as browser:
                # The page of A is a tab of its own, to be closed while the browser goes on.
                first = browser.new_tab()
                first.send("Page.addScriptToEvaluateOnNewDocument", source=WATCH_WASM)
                open_page(first, address)  # the first visit: A is kept
                open_page(first, address)  # and now served by the worker
                assert running(first) == ["A", "A"] and builds_cached(first) == [build_a]

                # Halfway through a deploy: B's worker and script, A's wasm.
                deploy(b, host, ["service-worker.js", "quillmere.js"])
                assert update(first) == "redundant"
                assert builds_cached(first) == [build_a]
                open_page(first, address)
                assert running(first) == ["A", "A"]

                # The rest of B: B takes over, and the open page of A keeps
                # getting A's files (as it would a data pack it loads late).
                # (Its folders, the icons and the packs, are A's own.)
                deploy(b, host, sorted(set(os.listdir(b)) - {"icons", "packs"}))
                assert update(first) == "activated"
                assert builds_cached(first) == sorted([build_a, build_b])
                assert fetched_hash(first, "quillmere.js") == sha256(os.path.join(a, "quillmere.js"))

                browser.send("Page.addScriptToEvaluateOnNewDocument", source=WATCH_WASM)
                open_page(browser, address)
                assert running(browser) == ["B", "B"]
                assert builds_cached(browser) == sorted([build_a, build_b])  # the first tab still runs A

                # A's cache goes once no page of it is open (and its pin's grace is over).
                first.close()
                time.sleep(11)
                open_page(browser, address)
                assert running(browser) == ["B", "B"]
                assert builds_cached(browser) == [build_b]
                assert not browser.errors and not first.errors, browser.errors + first.errors
        finally:
            server.shutdown()
            server.server_close()


def test_a_browser_that_allows_no_worker_plays_from_the_network():
    # As where the site's storage is blocked: asking for the worker throws.
    refuse = """Object.defineProperty(Navigator.prototype, 'serviceWorker',
      { get() { throw new DOMException('workers are blocked', 'SecurityError'); } });"""
    server = serve(PAGE_DIR)
    try:
        with phone() as browser:
            browser.send("Page.addScriptToEvaluateOnNewDocument", source=refuse)
            game = Game(browser)
            browser.open(url_of(server))
            game.wait_running()
            game.wait_scene("title")
            assert browser.eval("Module.offline.state") == "off"
            assert browser.eval("caches.keys()") == []
            assert not browser.errors, browser.errors
    finally:
        server.shutdown()
        server.server_close()
