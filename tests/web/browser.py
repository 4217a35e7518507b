"""Debian's chromium, headless, driven over the DevTools protocol.

One Browser is one chromium with a fresh profile and one page (`new_tab`
gives another page of the same chromium, driven the same way). Taps, touches
and keys are given in CSS pixels of the page; what the page logs is kept in
`console`, its uncaught exceptions in `errors`.

    with Browser(width=432, height=768, phone=True) as b:
        b.open("http://127.0.0.1:8080/")
        b.wait_for("typeof Module !== 'undefined' && Module.calledRun")
        b.tap(216, 400)
        b.screenshot("page.png")
"""

import base64
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time
import urllib.request

import websocket  # Debian's python3-websocket

CHROMIUM = os.environ.get("CHROMIUM", "chromium")


class BrowserError(RuntimeError):
    pass


class Browser:
    def __init__(self, width=450, height=800, phone=False, scale=1, flags=(), _tab_of=None):
        """scale: the screen's device pixel ratio; flags: more of chromium's
        command-line switches (--disable-webgl)."""
        self.width, self.height, self.phone, self.scale = width, height, phone, scale
        self.console = []
        self.errors = []
        # The protocol's events of the methods watch() named, as (method, params), in order.
        self.events = []
        self._watched = set()
        # What each protocol event is handed to, by its method: on(method, handler).
        self._handlers = {}
        self._replies = {}
        self._next_id = 0
        self._lock = threading.Condition()
        self._closed = False
        self._listeners = {}
        # A tab of another Browser shares its chromium: (that Browser, the tab's target id).
        self._tab_of = _tab_of
        if _tab_of:
            owner, target = _tab_of
            self._port = owner._port
            address = f"ws://127.0.0.1:{self._port}/devtools/page/{target}"
        else:
            self._profile = tempfile.mkdtemp(prefix="quillmere-chromium-")
            self._process = subprocess.Popen(
                [CHROMIUM, "--headless", "--no-sandbox", "--use-gl=swiftshader", "--enable-unsafe-swiftshader",
                 "--no-first-run", "--no-default-browser-check", "--remote-debugging-port=0",
                 f"--user-data-dir={self._profile}", f"--window-size={width},{height}", *flags, "about:blank"],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            if not _tab_of:
                address = self._page_socket()
            self._socket = websocket.create_connection(address, timeout=None, enable_multithread=True)
            self._reader = threading.Thread(target=self._read, daemon=True)
            self._reader.start()
            self.send("Runtime.enable")
            self.send("Page.enable")
            # Headless chromium keeps a window of at least 500 px wide: the page gets the size asked.
            self.send("Emulation.setDeviceMetricsOverride", width=width, height=height,
                      deviceScaleFactor=scale, mobile=phone)
            if phone:
                self.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        except BaseException:
            self.close()
            raise

    def new_tab(self):
        """Another tab of this chromium, with the same profile (and so the same
        storage), in front of this one; closed with it or by its own close()."""
        target = self.send("Target.createTarget", url="about:blank")["targetId"]
        return Browser(self.width, self.height, self.phone, self.scale, _tab_of=(self, target))

    @property
    def pid(self):
        """The process of this chromium's browser (a tab's is its owner's)."""
        return self._tab_of[0].pid if self._tab_of else self._process.pid

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # --- the protocol --------------------------------------------------------

    def _page_socket(self):
        # Port 0: chromium picks a free one and writes it into the profile.
        active = os.path.join(self._profile, "DevToolsActivePort")
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            if self._process.poll() is not None:
                raise BrowserError(f"chromium ended at start with status {self._process.returncode}")
            try:
                with open(active) as f:
                    self._port = int(f.readline())
                with urllib.request.urlopen(f"http://127.0.0.1:{self._port}/json/list", timeout=2) as r:
                    pages = [t for t in json.load(r) if t.get("type") == "page"]
                if pages:
                    return pages[0]["webSocketDebuggerUrl"]
            except (OSError, ValueError):
                pass
            time.sleep(0.1)
        raise BrowserError("chromium did not open its DevTools port")

    def _read(self):
        while True:
            try:
                message = json.loads(self._socket.recv())
            except Exception:
                with self._lock:
                    self._closed = True
                    self._lock.notify_all()
                return
            if "id" in message:
                with self._lock:
                    self._replies[message["id"]] = message
                    self._lock.notify_all()
            elif message.get("method") in self._handlers:
                # On a thread of its own: a handler may send and wait for replies.
                threading.Thread(target=self._handlers[message["method"]], args=(message["params"],),
                                 daemon=True).start()
            elif message.get("method") == "Runtime.consoleAPICalled":
                args = message["params"]["args"]
                self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))
            elif message.get("method") == "Runtime.exceptionThrown":
                details = message["params"]["exceptionDetails"]
                self.errors.append(details.get("exception", {}).get("description", details.get("text")))
            if message.get("method") in self._watched:
                with self._lock:
                    self.events.append((message["method"], message["params"]))
                    self._lock.notify_all()
            for listener in self._listeners.get(message.get("method"), ()):
                listener(message["params"])

    def listen(self, method, listener):
        """Calls listener(params) for each event of this method (its domain
        must be enabled), on the reading thread."""
        self._listeners.setdefault(method, []).append(listener)

    def on(self, method, handler):
        """Hands each event of this method (Fetch.requestPaused) to handler(params)."""
        self._handlers[method] = handler

    def send(self, method, **params):
        with self._lock:
            self._next_id += 1
            ident = self._next_id
        self._socket.send(json.dumps({"id": ident, "method": method, "params": params}))
        with self._lock:
            while ident not in self._replies:
                if self._closed:
                    raise BrowserError(f"chromium went away during {method}")
                self._lock.wait(1)
            reply = self._replies.pop(ident)
        if "error" in reply:
            raise BrowserError(f"{method}: {reply['error'].get('message')}")
        return reply.get("result", {})

    def watch(self, *methods):
        """Keeps the events of these methods in self.events from now on."""
        self._watched.update(methods)

    def wait_event(self, method, test=lambda params: True, timeout=20.0):
        """The params of the first kept event of `method` that passes `test`."""
        deadline = time.monotonic() + timeout
        with self._lock:
            while True:
                for name, params in self.events:
                    if name == method and test(params):
                        return params
                left = deadline - time.monotonic()
                if left <= 0 or self._closed:
                    raise BrowserError(f"no {method} event came in {timeout} s")
                self._lock.wait(min(left, 1))

    # --- the page ------------------------------------------------------------

    def open(self, url):
        self.send("Page.navigate", url=url)

    def reload(self):
        self.send("Page.reload", ignoreCache=True)

    def eval(self, expression):
        """The value of a JavaScript expression (a promise is waited for)."""
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            raise BrowserError(details.get("exception", {}).get("description", details.get("text")))
        return result.get("result", {}).get("value")

    def wait_for(self, expression, timeout=20.0, every=0.05):
        """Waits until the expression is truthy and returns its value."""
        deadline = time.monotonic() + timeout
        while True:
            try:
                value = self.eval(expression)
            except BrowserError:
                value = None  # the page is still loading
            if value:
                return value
            if time.monotonic() > deadline:
                raise BrowserError(f"timed out after {timeout} s waiting for {expression}")
            time.sleep(every)

    # --- touches, the mouse and keys ------------------------------------------

    def tap(self, x, y, hold=0.05):
        if self.phone:
            self.touch("touchStart", [(x, y)])
            time.sleep(hold)
            self.touch("touchEnd", [])
        else:
            self.mouse("mouseMoved", x, y)
            self.mouse("mousePressed", x, y)
            time.sleep(hold)
            self.mouse("mouseReleased", x, y)

    def touch(self, kind, points):
        """A touch event: kind is touchStart, touchMove, touchEnd or touchCancel;
        points are the fingers still down, as (x, y), or (x, y, id) to name
        which finger each is (else its place in the list)."""
        self.send("Input.dispatchTouchEvent", type=kind,
                  touchPoints=[{"x": p[0], "y": p[1], "id": p[2] if len(p) > 2 else i}
                               for i, p in enumerate(points)])

    def mouse(self, kind, x, y):
        extra = {"button": "left", "clickCount": 1} if kind != "mouseMoved" else {}
        self.send("Input.dispatchMouseEvent", type=kind, x=x, y=y, **extra)

    def key(self, key, code=None, key_code=0):
        code = code or key
        for kind in ("rawKeyDown", "keyUp"):
            self.send("Input.dispatchKeyEvent", type=kind, key=key, code=code, windowsVirtualKeyCode=key_code)

    # --- pictures ------------------------------------------------------------

    def screenshot(self, path):
        data = self.send("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def close(self):
        socket = getattr(self, "_socket", None)
        if socket:
            try:
                socket.close()
            except Exception:
                pass
        if self._tab_of:
            owner, target = self._tab_of
            try:
                owner.send("Target.closeTarget", targetId=target)
            except BrowserError:
                pass  # the chromium is closed already
            return
        if self._process.poll() is None:
            self._process.terminate()
            try:
                self._process.wait(10)
            except subprocess.TimeoutExpired:
                self._process.kill()
                self._process.wait()
        shutil.rmtree(self._profile, ignore_errors=True)
