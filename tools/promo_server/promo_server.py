#!/usr/bin/env python3
"""Reference promotion server for local runs and tests.

Answers the game's promotion request (POST /Brenmar/BrenmarWL) and serves the promotion
pictures (GET /images/<name>) from a configuration folder:

    <root>/config.xml    the configuration sent in "data" (read again for every request)
    <root>/reply.json    when present, sent as the reply body instead, byte for byte
    <root>/images/       the pictures

Every "{host}" in config.xml reads as this server's address (http://127.0.0.1:<port>), so that
picture addresses follow the port. The reply is {"rc": 0, "msg": "ok", "data": <config.xml>} unless the request's AdsWLVersion
already names the configuration's <id>, which gets {"rc": 1, "msg": "up to date", "data": ""}.
It listens on loopback only.
"""

import argparse
import http.server
import json
import pathlib
import sys
import threading
import xml.etree.ElementTree as ET

ENDPOINT = "/Brenmar/BrenmarWL"
MAX_REQUEST_BYTES = 1 << 20


class Handler(http.server.BaseHTTPRequestHandler):
    server_version = "PromoServer/1"
    protocol_version = "HTTP/1.1"

    def log_message(self, format, *args):
        if not self.server.quiet:
            sys.stderr.write("promo_server: " + (format % args) + "\n")

    def send_body(self, status, body, content_type):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def record(self, body):
        if not self.server.record:
            return
        entry = {"method": self.command, "path": self.path,
                 "headers": {k: v for k, v in self.headers.items()},
                 "body": body.decode("utf-8", "replace")}
        with self.server.record_lock, open(self.server.record, "a", encoding="utf-8") as f:
            f.write(json.dumps(entry) + "\n")

    def do_POST(self):
        length = int(self.headers.get("Content-Length") or 0)
        if length < 0 or length > MAX_REQUEST_BYTES:
            self.send_body(413, b'{"rc": 2, "msg": "request too large", "data": ""}', "application/json")
            return
        body = self.rfile.read(length)
        self.record(body)
        if self.path != ENDPOINT:
            self.send_body(404, b"not found", "text/plain")
            return
        root = self.server.root
        override = root / "reply.json"
        if override.is_file():
            self.send_body(200, override.read_bytes(), "application/json")
            return
        try:
            request = json.loads(body.decode("utf-8"))
            held = str(request["AdsWLVersion"])
        except (ValueError, KeyError, TypeError):
            self.send_body(400, b'{"rc": 2, "msg": "bad request", "data": ""}', "application/json")
            return
        host = "http://127.0.0.1:%d" % self.server.server_address[1]
        config = (root / "config.xml").read_text(encoding="utf-8").replace("{host}", host)
        version = config_id(config)
        if version is not None and version == held:
            reply = {"rc": 1, "msg": "up to date", "data": ""}
        else:
            reply = {"rc": 0, "msg": "ok", "data": config}
        self.send_body(200, json.dumps(reply).encode("utf-8"), "application/json")

    def do_GET(self):
        self.record(b"")
        prefix = "/images/"
        name = self.path[len(prefix):] if self.path.startswith(prefix) else ""
        # Only plain names inside the pictures folder.
        if not name or "/" in name or "\\" in name or name in (".", ".."):
            self.send_body(404, b"not found", "text/plain")
            return
        picture = self.server.root / "images" / name
        if not picture.is_file():
            self.send_body(404, b"not found", "text/plain")
            return
        content_type = "image/png" if name.endswith(".png") else "image/jpeg"
        self.send_body(200, picture.read_bytes(), content_type)


def config_id(config):
    try:
        element = ET.fromstring(config).find("id")
    except ET.ParseError:
        return None
    return element.text.strip() if element is not None and element.text else None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", type=pathlib.Path, required=True, help="configuration folder")
    parser.add_argument("--port", type=int, default=8642, help="port on 127.0.0.1 (0: any free port)")
    parser.add_argument("--port-file", type=pathlib.Path, help="write the port here once listening")
    parser.add_argument("--record", type=pathlib.Path, help="append every request here as a JSON line")
    parser.add_argument("--quiet", action="store_true", help="no request log on stderr")
    args = parser.parse_args()

    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    server.daemon_threads = True
    server.root = args.root
    server.record = args.record
    server.record_lock = threading.Lock()
    server.quiet = args.quiet
    port = server.server_address[1]
    if args.port_file:
        tmp = args.port_file.with_suffix(".tmp")
        tmp.write_text(str(port))
        tmp.replace(args.port_file)
    print(f"promo_server: listening on http://127.0.0.1:{port}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
