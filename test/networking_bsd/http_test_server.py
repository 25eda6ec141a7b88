"""An HTTP server on 127.0.0.1 for the client socket tests: each path gives one kind of answer,
and every request it receives is written as a JSON line to <folder>/requests.jsonl."""
import gzip
import hashlib
import http.server
import json
import os
import sys
import zlib


def answer(handler, status, headers, body):
    handler.send_response_only(status)
    for name, value in headers:
        handler.send_header(name, value)
    handler.end_headers()
    handler.wfile.write(body)


class handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *arguments):
        pass

    def record(self, body=b""):
        with open(os.path.join(self.server.folder, "requests.jsonl"), "a") as log:
            log.write(json.dumps({"method": self.command, "path": self.path, "version": self.request_version,
                                  "headers": [[name.lower(), value] for name, value in self.headers.items()],
                                  "body_length": len(body), "body_sha256": hashlib.sha256(body).hexdigest()}) + "\n")

    def do_PUT(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length) if length > 0 else b""
        self.record(body)
        self.close_connection = True
        answer(self, 201, [("Content-Type", "text/plain"), ("Content-Length", "7")], b"created")

    def do_GET(self):
        self.record()
        self.close_connection = True
        path = self.path
        if path == "/hello":
            answer(self, 200, [("Content-Length", "5")], b"hello")
        elif path == "/nolength":
            answer(self, 200, [("Content-Type", "text/plain"), ("Connection", "close")], b"until the end")
        elif path == "/gzip-upper":
            body = gzip.compress(b"hello")
            answer(self, 200, [("Content-Encoding", "GZIP"), ("Content-Length", str(len(body)))], body)
        elif path == "/deflate":
            body = zlib.compress(b"hello")
            answer(self, 200, [("Content-Encoding", "deflate"), ("Content-Length", str(len(body)))], body)
        elif path == "/gzip-br":
            body = gzip.compress(b"hello")
            answer(self, 200, [("Content-Encoding", "gzip, br"), ("Content-Length", str(len(body)))], body)
        elif path == "/bad-gzip":
            answer(self, 200, [("Content-Encoding", "gzip"), ("Content-Length", "16")], b"this is not gzip")
        elif path.startswith("/get-"):
            answer(self, 200, [("Content-Length", "5")], b"hello")
        elif path == "/moved":
            answer(self, 301, [("Location", "/hello"), ("Content-Length", "5")], b"moved")
        elif path == "/redirect":
            answer(self, 302, [("Location", "/hello"), ("Content-Length", "5")], b"moved")
        elif path == "/cookies":
            answer(self, 200, [("Set-Cookie", "first=1; Path=/"), ("Set-Cookie", "second=2; Path=/"), ("Content-Length", "0")], b"")
        elif path == "/request-line":
            self.wfile.write(b"GET / HTTP/1.1\r\nHost: x\r\n\r\n")
        elif path == "/early":
            self.send_response_only(200)
            self.send_header("Content-Length", "100")
            self.end_headers()
            self.wfile.write(b"0123456789")
        else:
            answer(self, 404, [("Content-Length", "0")], b"")


def main():
    folder = sys.argv[1]
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    server.folder = folder
    with open(os.path.join(folder, "port.tmp"), "w") as file:
        file.write(str(server.server_address[1]))
    os.replace(os.path.join(folder, "port.tmp"), os.path.join(folder, "port"))
    server.serve_forever()


if __name__ == "__main__":
    main()
