"""An HTTP server on 127.0.0.1 for the client socket tests: each path gives one kind of answer,
and every request it receives is written as a JSON line to <folder>/requests.jsonl."""
import base64
import contextlib
import gzip
import hashlib
import http.server
import json
import os
import random
import select
import sys
import time
import zlib


# The benchmarks' 100 MiB body: 4 bits of noise per byte, so gzip halves it; made on first use.
BENCH_BODY_SIZE = 100 * 1024 * 1024
bench_bodies = {}


LARGE_BODY_SIZE = 3 * 1024 * 1024


def noise_block():
    if "block" not in bench_bodies:
        bench_bodies["block"] = bytes(0x40 | (b & 0x0F) for b in random.Random(1).randbytes(1024 * 1024))
    return bench_bodies["block"]


# "plain" or "gzip" of the benchmarks' body, or of the tests' 3 MiB one ("large-plain", "large-gzip").
def bench_body(kind):
    if kind not in bench_bodies:
        size = LARGE_BODY_SIZE if kind.startswith("large") else BENCH_BODY_SIZE
        plain = noise_block() * (size // len(noise_block()))
        bench_bodies[kind] = gzip.compress(plain, compresslevel=1) if kind.endswith("gzip") else plain
    return bench_bodies[kind]


def answer(handler, status, headers, body):
    handler.send_response_only(status)
    for name, value in headers:
        handler.send_header(name, value)
    handler.end_headers()
    handler.wfile.write(body)


class handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    # The head and the body go in separate writes: without this, small kept-alive answers wait
    # for the client's delayed acknowledgement.
    disable_nagle_algorithm = True

    def log_message(self, *arguments):
        pass

    def record(self, body=b"", extra=0):
        with open(os.path.join(self.server.folder, "requests.jsonl"), "a") as log:
            log.write(json.dumps({"method": self.command, "path": self.path, "version": self.request_version,
                                  "headers": [[name.lower(), value] for name, value in self.headers.items()],
                                  "body_length": len(body), "body_sha256": hashlib.sha256(body).hexdigest(),
                                  "body": base64.b64encode(body if len(body) <= 262144 else b"").decode(), "extra_length": extra,
                                  "client_port": self.client_address[1]}) + "\n")

    def read_body(self):
        length = int(self.headers.get("Content-Length", "0"))
        return self.rfile.read(length) if length > 0 else b""

    # Bytes the client wrote beyond its declared length: read until it goes quiet.
    def read_extra(self):
        self.connection.settimeout(0.3)
        try:
            return len(self.rfile.read1(65536))
        except OSError:
            return 0

    # Requests on /session-* paths keep the connection; every other one closes it.
    def keep_alive(self):
        kept = self.path.startswith("/session-")
        self.close_connection = not kept
        return kept

    def do_PUT(self):
        body = self.read_body()
        extra = 0 if self.keep_alive() else self.read_extra()
        self.record(body, extra)
        answer(self, 201, [("Content-Type", "text/plain"), ("Content-Length", "7")], b"created")

    # The answer echoes what arrived: the header lines, a blank line, then the body.
    def do_POST(self):
        body = self.read_body()
        extra = 0 if self.keep_alive() else self.read_extra()
        self.record(body, extra)
        echo = "".join(f"{name.lower()}: {value}\r\n" for name, value in self.headers.items()).encode() + b"\r\n" + body
        try:
            answer(self, 200, [("Content-Type", "text/plain"), ("Content-Length", str(len(echo)))], echo)
        except OSError:
            pass

    def do_GET(self):
        self.record()
        path = self.path
        if self.keep_alive():
            self.session_answer(path)
        elif path.startswith("/bench-") or path.startswith("/large-"):
            self.bench_answer(path)
        elif path == "/hello":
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
        elif path == "/interim-one-write":
            self.wfile.write(b"HTTP/1.1 103 Early Hints\r\nLink: </s.css>; rel=preload\r\n\r\n"
                             b"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok")
        elif path == "/interim-two-writes":
            self.send_response_only(103)
            self.send_header("Link", "</s.css>; rel=preload")
            self.end_headers()
            time.sleep(0.2)
            answer(self, 200, [("Content-Length", "2")], b"ok")
        elif path == "/many-headers":
            with contextlib.suppress(OSError):
                answer(self, 200, [(f"X-Distinct-Header-{i}", "some value") for i in range(2000)] + [("Content-Length", "2")], b"ok")
        elif path == "/long-header-line":
            with contextlib.suppress(OSError):
                answer(self, 200, [("X-Long", "l" * (70 * 1024)), ("Content-Length", "2")], b"ok")
        elif path == "/early":
            self.send_response_only(200)
            self.send_header("Content-Length", "100")
            self.end_headers()
            self.wfile.write(b"0123456789")
        else:
            answer(self, 404, [("Content-Length", "0")], b"")

    def bench_answer(self, path):
        prefix = "large-" if path.startswith("/large-") else ""
        if path.endswith("-chunked"):
            body = memoryview(bench_body(prefix + "plain"))
            answer(self, 200, [("Transfer-Encoding", "chunked")], b"")
            for i in range(0, len(body), 65536):
                piece = body[i:i + 65536]
                self.wfile.write(b"%x\r\n" % len(piece) + piece + b"\r\n")
            self.wfile.write(b"0\r\n\r\n")
            return
        kind = "gzip" if path.endswith("-gzip") else "plain"
        headers = [("Content-Encoding", "gzip")] if kind == "gzip" else []
        body = bench_body(prefix + kind)
        answer(self, 200, headers + [("Content-Length", str(len(body)))], body)

    def session_answer(self, path):
        if path == "/session-gzip":
            body = gzip.compress(b"packed")
            answer(self, 200, [("Content-Encoding", "gzip"), ("Content-Length", str(len(body)))], body)
        elif path == "/session-chunked":
            answer(self, 200, [("Transfer-Encoding", "chunked")], b"3\r\nchu\r\n4\r\nnked\r\n0\r\n\r\n")
        elif path == "/session-halves":
            # The second half waits for the client's next request, or a second without one.
            answer(self, 200, [("Content-Type", "text/plain"), ("Content-Length", "10")], b"first")
            self.wfile.flush()
            select.select([self.connection], [], [], 1.0)
            self.wfile.write(b"-half")
        else:
            body = path[len("/session-"):].encode()
            answer(self, 200, [("Content-Type", "text/plain"), ("Content-Length", str(len(body)))], body)


# Starts this server in another process, writing into the folder; answers it and its port.
def start(folder):
    import subprocess
    import time
    server = subprocess.Popen([sys.executable, os.path.abspath(__file__), folder], stdin=subprocess.DEVNULL)
    for _ in range(300):
        if os.path.exists(os.path.join(folder, "port")) or server.poll() is not None:
            break
        time.sleep(0.1)
    return server, open(os.path.join(folder, "port")).read().strip()


# For the download benchmarks: a server in a folder of its own, its bodies made before any timed
# run; yields its port and stops it after.
@contextlib.contextmanager
def running_for_bench():
    import tempfile
    import urllib.request
    with tempfile.TemporaryDirectory(prefix="http_bench_") as folder:
        server, port = start(folder)
        try:
            for path in ("/bench-plain", "/bench-gzip"):
                urllib.request.urlopen(f"http://127.0.0.1:{port}{path}").read()
            yield port
        finally:
            server.kill()
            server.wait()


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
