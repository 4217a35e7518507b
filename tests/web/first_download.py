"""What the page downloads before the title's first frame, read from the
DevTools network events: each response's bytes as the page got them after
decoding (the files' own size, whatever the host compressed) and as they
crossed the network."""

# Set before the page's own scripts run: the time of the first animation
# frame after the title screen came, from the navigation's start and as wall time.
TITLE_WATCH = """
window.__titleAt = null;
(function look() {
  try {
    if (Module.calledRun &&
        JSON.parse(Module.ccall('quillmere_state', 'string', [], [])).scene === 'title') {
      requestAnimationFrame(() => {
        window.__titleWall = performance.timeOrigin + performance.now();
        window.__titleAt = performance.now();
      });
      return;
    }
  } catch (e) {}
  requestAnimationFrame(look);
})();
"""

# DevTools' "Slow 4G": 150 ms round trip, 1.6 Mbit/s down, 750 kbit/s up.
SLOW_4G = {"latency": 150, "downloadThroughput": 1.6e6 / 8, "uploadThroughput": 750e3 / 8}

NETWORK_EVENTS = ("Network.requestWillBeSent", "Network.dataReceived", "Network.loadingFinished",
                  "Network.loadingFailed")


def open_watched(browser, url, network=None):
    """Opens the page with its network and its title's first frame watched."""
    browser.watch(*NETWORK_EVENTS)
    browser.send("Network.enable")
    browser.send("Network.setCacheDisabled", cacheDisabled=True)
    if network:
        browser.send("Network.emulateNetworkConditions", offline=False, **network)
    browser.send("Page.addScriptToEvaluateOnNewDocument", source=TITLE_WATCH)
    browser.open(url)


def before_title(browser, timeout=60):
    """Seconds from the navigation's start to the title's first frame, and
    each request sent before it: {url: (decoded bytes, bytes on the network)},
    once all of them have finished."""
    title_at = browser.wait_for("window.__titleAt", timeout) / 1000
    title_wall = browser.eval("window.__titleWall") / 1000
    sent = {p["requestId"]: p["request"]["url"] for m, p in list(browser.events)
            if m == "Network.requestWillBeSent" and p["wallTime"] < title_wall}
    for ident in sent:
        browser.wait_event("Network.loadingFinished", lambda p, i=ident: p["requestId"] == i, timeout)
    decoded = {i: 0 for i in sent}
    encoded = {}
    for method, params in list(browser.events):
        ident = params.get("requestId")
        if ident not in sent:
            continue
        if method == "Network.dataReceived":
            decoded[ident] += params["dataLength"]
        elif method == "Network.loadingFinished":
            encoded[ident] = params["encodedDataLength"]
    return title_at, {sent[i]: (decoded[i], encoded[i]) for i in sent}
