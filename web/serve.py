#!/usr/bin/env python3
"""Serves the built site on 127.0.0.1 only, gzip-compressed as a static
server sends it, with the headers the site builder wrote into its _headers
file, until stopped.

    serve.py SITE_DIR [--port 8080] [--log FILE] [--idle SECONDS]

--log appends one line per response: the path, the status and the bytes of
the body sent (after compression), which the size benchmark adds up.  A
connection that sends nothing for --idle seconds (10) is closed.
"""

import argparse
import email.utils
import gzip
import http.server
import io
import os
import sys
import urllib.parse
from functools import partial

# Compressed when the browser accepts gzip: text and the WebAssembly module;
# pictures and fonts are compressed already.
COMPRESSED_TYPES = ("text/", "application/javascript", "application/wasm", "application/json",
                    "application/manifest+json", "image/svg+xml")


def accepts_gzip(header):
    """Whether an Accept-Encoding value allows gzip: named, or covered by
    "*", with a quality above 0."""
    qualities = {}
    for part in header.split(","):
        name, _, params = part.strip().partition(";")
        quality = 1.0
        for param in params.split(";"):
            key, _, value = param.strip().partition("=")
            if key.strip().lower() == "q":
                try:
                    quality = float(value)
                except ValueError:
                    quality = 0.0
        if name.strip():
            qualities[name.strip().lower()] = quality
    return qualities.get("gzip", qualities.get("*", 0.0)) > 0


def read_headers(site):
    """The headers of _headers: those for every path ("/*"), and those added
    for single paths, by path."""
    every, single, current = [], {}, None
    path = os.path.join(site, "_headers")
    if not os.path.isfile(path):
        return every, single
    with open(path, encoding="utf-8") as f:
        for line in f:
            if not line.strip():
                continue
            if not line[0].isspace():
                current = every if line.strip() == "/*" else single.setdefault(line.strip(), [])
                continue
            name, _, value = line.strip().partition(":")
            current.append((name.strip(), value.strip()))
    return every, single


class Handler(http.server.SimpleHTTPRequestHandler):
    # Connections are kept open between requests, as any real server does;
    # every response carries its length.
    protocol_version = "HTTP/1.1"
    server_version = "korvelix-serve"
    sys_version = ""
    timeout = 10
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
    every_path = []
    by_path = {}
    # gzip'ed bodies by path and modification time, so repeated requests
    # cost no compression.
    cache = {}

    def end_headers(self):
        # A request line too broken to parse leaves no path.
        path = urllib.parse.urlsplit(getattr(self, "path", "")).path
        for name, value in self.every_path + self.by_path.get(path, []):
            self.send_header(name, value)
        if path not in self.by_path:
            # Always revalidated: a rebuilt site is seen at the next load,
            # and an unchanged file costs a 304 without a body.
            self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def version_string(self):
        return self.server_version

    def send_head(self):
        # A path the file system cannot hold (a NUL, a broken escape) is the
        # client's error.
        raw = urllib.parse.urlsplit(self.path).path
        try:
            decoded = urllib.parse.unquote(raw, errors="strict")
        except UnicodeDecodeError:
            decoded = "\0"
        if "\0" in decoded or not raw.startswith("/"):
            self.send_error(400)
            return None
        if os.path.basename(decoded) == "_headers":
            self.send_error(404)
            return None
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            index = os.path.join(path, "index.html")
            if os.path.isfile(index) and raw.endswith("/"):
                path = index
            else:
                return super().send_head()
        ctype = self.guess_type(path)
        accepts = accepts_gzip(self.headers.get("Accept-Encoding", ""))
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
        # The body is sent by do_GET only; HEAD gets the headers alone.
        return io.BytesIO(body)

    def list_directory(self, path):
        self.send_error(404)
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
        # of the server's; an idle connection ends at its timeout.
        try:
            super().handle()
        except (BrokenPipeError, ConnectionResetError, TimeoutError):
            pass

    def log_message(self, format, *args):
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site")
    parser.add_argument("--port", type=int, default=int(os.environ.get("KORVELIX_WEB_PORT", "8080")))
    parser.add_argument("--log")
    parser.add_argument("--idle", type=float, default=10)
    parser.add_argument("--quiet", action="store_true")
    args = parser.parse_args()
    Handler.log_file = args.log
    Handler.timeout = args.idle
    Handler.every_path, Handler.by_path = read_headers(args.site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), partial(Handler, directory=args.site))
    server.daemon_threads = True
    if not args.quiet:
        print(f"KORVELIX web edition: http://127.0.0.1:{server.server_address[1]}/  (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
