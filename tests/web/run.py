"""The browser tests: every test_* function of every tests/web/test_*.py,
each run against the page of PAGE_DIR served on a free port of 127.0.0.1.

    /usr/bin/python3 tests/web/run.py [PAGE_DIR] [-k PART_OF_A_NAME]

PAGE_DIR defaults to build/web. QUILLMERE_NATIVE names the native program
for the tests that compare with it. Exits 1 when a test fails."""

import argparse
import importlib
import os
import sys
import time
import traceback

from page_server import serve

HERE = os.path.dirname(os.path.abspath(__file__))


def tests(pattern):
    sys.path.insert(0, HERE)
    for file in sorted(os.listdir(HERE)):
        if file.startswith("test_") and file.endswith(".py"):
            module = importlib.import_module(file[:-3])
            for name in sorted(vars(module)):
                if name.startswith("test_") and callable(getattr(module, name)) and pattern in f"{file}:{name}":
                    yield f"{file[:-3]}.{name}", getattr(module, name)


def main():
    parser = argparse.ArgumentParser(description="Runs the browser tests against the built page.")
    parser.add_argument("page_dir", nargs="?", default="build/web")
    parser.add_argument("-k", dest="pattern", default="", help="only the tests whose name holds this")
    options = parser.parse_args()
    if not os.path.isfile(os.path.join(options.page_dir, "index.html")):
        sys.exit(f"run.py: no page in {options.page_dir}; build it with scripts/web.sh build")
    server = serve(os.path.abspath(options.page_dir))
    os.environ["QUILLMERE_PAGE_URL"] = f"http://127.0.0.1:{server.server_address[1]}/"
    # For the tests that serve the page, or copies of it, on servers of their own.
    os.environ["QUILLMERE_PAGE_DIR"] = os.path.abspath(options.page_dir)
    failed = []
    found = list(tests(options.pattern))
    if not found:
        sys.exit(f"run.py: no browser test matches '{options.pattern}'")
    for name, test in found:
        began = time.monotonic()
        try:
            test()
            print(f"PASS {name} ({time.monotonic() - began:.1f} s)", flush=True)
        except Exception:
            failed.append(name)
            print(f"FAIL {name} ({time.monotonic() - began:.1f} s)", flush=True)
            traceback.print_exc()
    server.shutdown()
    print(f"{len(found) - len(failed)} of {len(found)} browser tests passed", flush=True)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
