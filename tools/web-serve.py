#!/usr/bin/env python3
"""Serves the browser build's site on 127.0.0.1: the right types for the program and the manifest,
the gzip copy of a file to browsers that take it, and no caching of the page and its worker (the
archives and the program are revalidated, so a new build reaches the page)."""
import argparse
import functools
import http.server
import os
import socketserver

TYPES = {'.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json', '.js': 'text/javascript',
         '.svg': 'image/svg+xml'}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES, '': 'application/octet-stream'}

    def log_message(self, fmt, *args):
        if os.environ.get('CQ_WEB_LOG'):
            super().log_message(fmt, *args)

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        packed = path + '.gz'
        if 'gzip' in self.headers.get('Accept-Encoding', '') and os.path.isfile(packed) and os.path.isfile(path):
            with open(packed, 'rb') as f:
                data = f.read()
            self.send_response(200)
            self.send_header('Content-Type', self.guess_type(path))
            self.send_header('Content-Encoding', 'gzip')
            self.send_header('Content-Length', str(len(data)))
            self.send_header('Cache-Control', 'no-cache')
            self.end_headers()
            return _Body(data)
        return super().send_head()

    def end_headers(self):
        if not any(h.lower().startswith(b'cache-control') for h in getattr(self, '_headers_buffer', [])):
            self.send_header('Cache-Control', 'no-cache')
        super().end_headers()


class _Body:
    def __init__(self, data):
        self.data = data

    def read(self, *_):
        d, self.data = self.data, b''
        return d

    def close(self):
        pass


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument('--site', required=True)
    ap.add_argument('--port', type=int, default=8540)
    a = ap.parse_args()
    server = Server(('127.0.0.1', a.port), functools.partial(Handler, directory=a.site))
    print('cragmoor: the game is served at http://127.0.0.1:%d/' % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
