#!/usr/bin/env python3
"""Tells the page the sizes of its first download, for its progress
(app/web/download_progress.js): appends them to the linked quillmere.js.

    scripts/web_first_download.py PAGE_DIR
"""
import json
import os
import sys


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    page = sys.argv[1]
    sizes = {"wasm": os.path.getsize(os.path.join(page, "quillmere.wasm")),
             "data": os.path.getsize(os.path.join(page, "quillmere.data"))}
    with open(os.path.join(page, "quillmere.js"), "a") as f:
        f.write(f"\nModule.firstDownloadBytes = {json.dumps(sizes, separators=(',', ':'))};\n")


if __name__ == "__main__":
    main()
