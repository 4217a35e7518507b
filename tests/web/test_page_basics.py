"""What any web page owes its visitor: a language, a description, a game
canvas that says what it is, a clean load, and about and privacy pages that
fit a phone, may be zoomed, and whose links all lead somewhere."""

import html.parser
import urllib.parse
import urllib.request

from game import Game, page_url, phone


def fetch(address):
    with urllib.request.urlopen(address, timeout=10) as reply:
        return reply.status, reply.read().decode("utf-8")


class PageParts(html.parser.HTMLParser):
    """The tags of a page with their attributes, in order."""

    def __init__(self, text):
        super().__init__()
        self.tags = []
        self.feed(text)

    def handle_starttag(self, tag, attrs):
        self.tags.append((tag, dict(attrs)))

    def first(self, tag, **attrs):
        return next((a for t, a in self.tags if t == tag and all(a.get(k) == v for k, v in attrs.items())), None)


def test_the_game_page_has_a_language_a_description_and_a_labelled_canvas():
    status, text = fetch(page_url())
    page = PageParts(text)
    assert status == 200
    assert page.first("html")["lang"] == "en"
    assert len(page.first("meta", name="description")["content"]) > 40
    canvas = page.first("canvas", id="canvas")
    assert canvas["role"] == "application" and "Quillmere" in canvas["aria-label"], canvas


def test_a_clean_load_logs_no_error():
    with phone() as browser:
        # The browser's own log (a failed request, a refused call), beside the page's console.
        logged = []
        browser.listen("Log.entryAdded", lambda p: p["entry"]["level"] == "error" and logged.append(p["entry"]))
        browser.send("Log.enable")
        game = Game(browser)
        game.open()
        game.wait_scene("title")
        game.settle()
        game.tap(700, 880)  # the first touch starts the sound
        game.frames(30)
        assert logged == [], logged
        assert not browser.errors, browser.errors
        assert browser.console == [], browser.console


def test_the_about_and_privacy_pages_fit_a_phone_and_their_links_resolve():
    for name in ("about.html", "privacy.html"):
        address = urllib.parse.urljoin(page_url(), name)
        status, text = fetch(address)
        page = PageParts(text)
        assert status == 200, name
        assert page.first("html")["lang"] == "en", name
        viewport = page.first("meta", name="viewport")["content"]
        assert "width=device-width" in viewport and "user-scalable" not in viewport \
            and "maximum-scale" not in viewport, (name, viewport)
        assert page.first("meta", name="description"), name
        links = [a["href"] for t, a in page.tags if t == "a" and "href" in a]
        assert links, name
        for link in links:
            assert fetch(urllib.parse.urljoin(address, link))[0] == 200, (name, link)
    # The font's licence, shipped beside them as the about page says.
    status, licence = fetch(urllib.parse.urljoin(page_url(), "Quicksand-OFL.txt"))
    assert status == 200 and "SIL OPEN FONT LICENSE" in licence.upper()
