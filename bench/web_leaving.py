"""How often a win survives the page being left right after it: level 1 won
in the browser page, then the page left for another page of the site a
delay after the win's save landed, spread evenly over 0 to 100 ms; then
the game opened again and, once it is done writing, what IndexedDB holds is
read (the win, and no pending copy left in localStorage).

    /usr/bin/python3 bench/web_leaving.py PAGE_DIR [RUNS] [AT_ONCE]

RUNS defaults to 100, AT_ONCE (chromiums side by side) to 4. Prints each
loss and then how many of the runs kept the win."""

import os
import sys
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))

from page_server import serve  # noqa: E402


def main():
    page_dir = sys.argv[1] if len(sys.argv) > 1 else "build/web"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 100
    at_once = int(sys.argv[3]) if len(sys.argv) > 3 else 4
    server = serve(os.path.abspath(page_dir))
    os.environ["QUILLMERE_PAGE_URL"] = f"http://127.0.0.1:{server.server_address[1]}/"
    # The tests read the page's address as they are imported.
    from game import phone
    from test_progress import win_then_leave

    def run(index):
        delay_ms = round(100 * index / max(1, runs - 1))
        with phone() as browser:
            kept = win_then_leave(browser, delay_ms)
        if not kept:
            print(f"lost: left {delay_ms} ms after the win", flush=True)
        return kept

    with ThreadPoolExecutor(at_once) as pool:
        kept = sum(pool.map(run, range(runs)))
    server.shutdown()
    print(f"the win kept in {kept} of {runs} runs (left 0 to 100 ms after it)")


if __name__ == "__main__":
    main()
