"""The built page served on a free port of 127.0.0.1 as scripts/web_server.py
serves it (gzip, each file's type), so the tests see what a real host sends."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))

import web_server  # noqa: E402


class QuietHandler(web_server.PageHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    """A running server of `folder`; its address is http://127.0.0.1:<server.server_address[1]>/."""
    return web_server.serve(folder, 0, QuietHandler)
