"""The page as an app a phone keeps: installable with no error, every file
it asks for there, and the icons its manifest and links name of the sizes
they claim (the maskable one with its picture inside the safe circle)."""

import io
import json
import re
import urllib.parse
import urllib.request

from PIL import Image, ImageStat

from game import PAGE_URL, Game, phone


def fetch(url):
    with urllib.request.urlopen(url, timeout=10) as response:
        return response.read()


def picture(url):
    image = Image.open(io.BytesIO(fetch(url)))
    assert image.format == "PNG", url
    return image.convert("RGBA")


def test_a_clean_load_is_installable_and_misses_nothing():
    with phone() as browser:
        missing = []
        browser.listen("Network.responseReceived",
                       lambda p: p["response"]["status"] >= 400 and missing.append(p["response"]["url"]))
        browser.listen("Network.loadingFailed", lambda p: missing.append(p.get("errorText")))
        browser.send("Network.enable")
        game = Game(browser)
        game.open()
        game.wait_scene("title")
        browser.wait_for("Module.offline.state === 'ready'", 60)
        assert browser.send("Page.getInstallabilityErrors")["installabilityErrors"] == []
        manifest = browser.send("Page.getAppManifest")
        assert manifest["url"] == PAGE_URL + "manifest.webmanifest" and manifest["errors"] == [], manifest
        assert not missing, missing
        assert not browser.errors, browser.errors
        assert not [line for line in browser.console if "offline" in line], browser.console


def test_the_icons_are_of_the_sizes_they_claim():
    manifest = json.loads(fetch(PAGE_URL + "manifest.webmanifest"))
    assert (manifest["start_url"], manifest["scope"], manifest["orientation"]) == ("./", "./", "portrait")
    purposes = set()
    for entry in manifest["icons"]:
        image = picture(urllib.parse.urljoin(PAGE_URL, entry["src"]))
        width, height = map(int, entry["sizes"].split("x"))
        assert image.size == (width, height), entry
        purposes.add((entry["purpose"], width))
        if entry["purpose"] == "any":
            assert image.getpixel((0, 0))[3] == 0 and image.getpixel((width // 2, height // 2))[3] == 255, entry
        else:
            assert_safe_zone(image)
    assert {("any", 192), ("any", 512), ("maskable", 512)} <= purposes, purposes
    page = fetch(PAGE_URL).decode()
    for rel in ("icon", "apple-touch-icon"):
        link = re.search(rf'<link rel="{rel}"[^>]* sizes="(\d+)x(\d+)" href="([^"]+)"', page)
        assert link, rel
        assert picture(PAGE_URL + link[3]).size == (int(link[1]), int(link[2])), link[0]


def assert_safe_zone(image):
    """A maskable icon fills its square, and outside the middle circle of 80%
    of its width (what every mask keeps) shows only its background, a
    gradient from top to bottom: each row the same colour there."""
    width, height = image.size
    assert ImageStat.Stat(image.getchannel("A")).extrema[0][0] == 255, "a maskable icon has clear pixels"
    safe = 0.4 * width
    for y in range(0, height, 4):
        outside = [image.getpixel((x, y))[:3] for x in range(width)
                   if (x - width / 2) ** 2 + (y - height / 2) ** 2 > (safe + 2) ** 2]
        if outside:
            for channel in range(3):
                values = [p[channel] for p in outside]
                assert max(values) - min(values) <= 3, f"the picture reaches past the safe circle on row {y}"
