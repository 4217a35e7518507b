#!/usr/bin/env python3
"""Serves the built page as a web host should: gzip for the browsers that take
it, each file's own Content-Type, and the packs (named by their content) kept
by the browser for good.

    scripts/web_server.py FOLDER [PORT]    (127.0.0.1, PORT 8080 by default)

Python's http.server alone compresses nothing: the wasm and the packs would
cross the network at full size."""

import functools
import gzip
import http.server
import io
import os
import sys
import threading

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".json": "application/json",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".pack": "application/octet-stream",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".webmanifest": "application/manifest+json",
}
# Already compressed inside: gzip would only cost time.
STORED = {".png", ".jpg", ".jpeg", ".ogg", ".woff2"}


class Compressed:
    """Each file's gzip form, made once per version of the file."""

    def __init__(self):
        self._made = {}
        self._lock = threading.Lock()

    def body(self, path, raw):
        key = (path, os.stat(path).st_mtime_ns, len(raw))
        with self._lock:
            if key not in self._made:
                self._made[key] = gzip.compress(raw, 9)
            return self._made[key]


class PageHandler(http.server.SimpleHTTPRequestHandler):
    compressed = Compressed()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?", 1)[0].endswith("/"):
                return super().send_head()  # the redirect to the folder's address
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404, "File not found")
            return None
        with open(path, "rb") as f:
            raw = f.read()
        extension = os.path.splitext(path)[1].lower()
        accepts = self.headers.get("Accept-Encoding", "")
        gzipped = extension not in STORED and "gzip" in [p.split(";")[0].strip() for p in accepts.split(",")]
        body = self.compressed.body(path, raw) if gzipped else raw
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(extension) or self.guess_type(path))
        if gzipped:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(body)))
        # A pack's name changes with its content; everything else is asked again.
        immutable = "/packs/" in path.replace(os.sep, "/")
        self.send_header("Cache-Control", "public, max-age=31536000, immutable" if immutable else "no-cache")
        self.end_headers()
        return io.BytesIO(body)


def serve(folder, port, handler=PageHandler):
    """A running server of `folder` on 127.0.0.1:port (0: a free port)."""
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(handler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    port = int(sys.argv[2]) if len(sys.argv) == 3 else 8080
    server = serve(sys.argv[1], port)
    print(f"web_server: serving {sys.argv[1]} on http://127.0.0.1:{port}/", flush=True)
    try:
        threading.Event().wait()
    except KeyboardInterrupt:
        server.shutdown()


if __name__ == "__main__":
    main()
