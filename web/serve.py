#!/usr/bin/env python3
"""Serves the built site on 127.0.0.1 only, gzip-compressed as a static
server sends it, until stopped.

    serve.py SITE_DIR [--port 8080] [--log FILE]

--log appends one line per response: the path, the status and the bytes of
the body sent (after compression), which the size benchmark adds up.
"""

import argparse
import email.utils
import gzip
import http.server
import os
import sys
from functools import partial

# Compressed when the browser accepts gzip: text and the WebAssembly module;
# pictures and fonts are compressed already.
COMPRESSED_TYPES = ("text/", "application/javascript", "application/wasm", "application/json",
                    "application/manifest+json", "image/svg+xml")


class Handler(http.server.SimpleHTTPRequestHandler):
    # Connections are kept open between requests, as any real server does;
    # every response carries its length.
    protocol_version = "HTTP/1.1"
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".mjs": "text/javascript",
        ".js": "text/javascript",
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".woff2": "font/woff2",
        ".HLP": "text/html; charset=utf-8",
        ".html": "text/html; charset=utf-8",
        ".css": "text/css; charset=utf-8",
        ".txt": "text/plain; charset=utf-8",
    }
    log_file = None
    # gzip'ed bodies by path and modification time, so repeated requests
    # cost no compression.
    cache = {}

    def end_headers(self):
        # Always revalidated: a rebuilt site is seen at the next load, and an
        # unchanged file costs a 304 without a body.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            index = os.path.join(path, "index.html")
            if os.path.isfile(index) and self.path.split("?")[0].endswith("/"):
                path = index
            else:
                return super().send_head()
        ctype = self.guess_type(path)
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        if not accepts or not ctype.startswith(COMPRESSED_TYPES) or not os.path.isfile(path):
            return super().send_head()
        stat = os.stat(path)
        since = self.headers.get("If-Modified-Since")
        if since and "If-None-Match" not in self.headers:
            try:
                if int(stat.st_mtime) <= email.utils.parsedate_to_datetime(since).timestamp():
                    self.send_response(304)
                    self.send_header("Content-Length", "0")
                    self.end_headers()
                    return None
            except (TypeError, ValueError, OverflowError):
                pass
        key = (path, stat.st_mtime_ns)
        body = self.cache.get(key)
        if body is None:
            with open(path, "rb") as f:
                body = gzip.compress(f.read(), compresslevel=6, mtime=0)
            self.cache[key] = body
        self.send_response(200)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", self.date_time_string(stat.st_mtime))
        self.end_headers()
        self.wfile.write(body)
        self.record(200, len(body))
        return None

    def copyfile(self, source, outputfile):
        data = source.read()
        outputfile.write(data)
        self.record(200, len(data))

    def record(self, status, size):
        if self.log_file:
            with open(self.log_file, "a", encoding="utf-8") as log:
                log.write(f"{self.path} {status} {size}\n")

    def handle(self):
        # A browser that stops a download (a reload, a closed tab) is no error
        # of the server's.
        try:
            super().handle()
        except (BrokenPipeError, ConnectionResetError):
            pass

    def log_message(self, format, *args):
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site")
    parser.add_argument("--port", type=int, default=int(os.environ.get("KORVELIX_WEB_PORT", "8080")))
    parser.add_argument("--log")
    parser.add_argument("--quiet", action="store_true")
    args = parser.parse_args()
    Handler.log_file = args.log
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), partial(Handler, directory=args.site))
    if not args.quiet:
        print(f"KORVELIX web edition: http://127.0.0.1:{server.server_address[1]}/  (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
