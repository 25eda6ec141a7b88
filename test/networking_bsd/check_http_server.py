"""Checks the local web server that the test runs under Wine on 127.0.0.1 with clients that share
no code with it: Debian's curl and Python's http.client on the Linux side (Wine's sockets are the
host's). Status lines, headers and bodies are compared byte for byte."""
import asyncio
import base64
import concurrent.futures
import gzip
import hashlib
import http.client
import os
import re
import socket
import ssl
import subprocess
import sys
import tempfile
import threading
import time

import wine_test_server


LARGE_FILE_SIZE = 256 * 1024 * 1024
MIB = 1024 * 1024


def make_root(folder):
    root = os.path.join(folder, "root")
    os.makedirs(os.path.join(root, "sub"))
    files = {
        "data.bin": bytes(i % 251 for i in range(1000)),
        "app.js": ("function answer() { return 42; }\n" * 80).encode(),
        "style.css": ("body { color: black; }\n" * 40).encode(),
        "archive.zip": bytes((i * 7) % 256 for i in range(500)),
    }
    # Past the length a range is copied below: such ranges are streamed from their first byte.
    files["wide.bin"] = bytes((i * 13 + i // 4099) % 256 for i in range(12 * 1024 * 1024))
    for name, data in files.items():
        with open(os.path.join(root, name), "wb") as file:
            file.write(data)
    # Sparse: what the answer of a file of this size costs the server is followed, not its bytes.
    with open(os.path.join(root, "large.bin"), "wb") as file:
        file.truncate(LARGE_FILE_SIZE)
    with open(os.path.join(folder, "secret.txt"), "wb") as file:
        file.write(b"outside the root")
    return files


class checker:
    def __init__(self, port, files):
        self.port = port
        self.files = files
        self.failures = []

    def expect(self, condition, text):
        if not condition:
            self.failures.append(text)

    def get(self, path, headers=None, method="GET"):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=30)
        connection.request(method, path, headers=headers or {})
        response = connection.getresponse()
        body = response.read()
        connection.close()
        return response, body

    def under_load(self):
        load(lambda: http.client.HTTPConnection("127.0.0.1", self.port, timeout=30), "/files/style.css", self.files["style.css"], "load", self.failures)
        # ApacheBench closes as soon as an answer is in, which is what ended Wine's server.
        for requests, clients in ((1000, 50), (3000, 150)):
            self.ab(requests, clients)
        # A burst larger than the server's open connections: the rest wait in the listen queue.
        answered = burst(self.port, "/files/style.css", self.files["style.css"], 150, 3000)
        self.expect(answered == 3000, f"burst: {answered} of 3000 requests from 150 clients at once were answered whole")
        response, body = self.get("/files/style.css")
        self.expect(response.status == 200 and body == self.files["style.css"], f"a GET after the load: {response.status}")

    def ab(self, requests, clients):
        run = subprocess.run(["ab", "-q", "-r", "-n", str(requests), "-c", str(clients), f"http://127.0.0.1:{self.port}/files/style.css"],
                             capture_output=True, text=True, timeout=200)
        problems = ab_problems(run, requests)
        self.expect(not problems, f"ab -c {clients}: {problems} {run.stdout[-400:]!r} {run.stderr[-200:]!r}")

    def whole_file_and_head(self):
        data = self.files["data.bin"]
        response, body = self.get("/files/data.bin")
        self.expect(response.status == 200 and response.reason == "OK", f"GET: {response.status} {response.reason}")
        self.expect(body == data, "GET: the body is not the file")
        self.expect(response.getheader("content-length") == "1000", f"GET: content-length {response.getheader('content-length')}")
        self.expect(response.getheader("x-fstype") == "file", "GET: no x-fstype file")
        response, body = self.get("/files/data.bin", method="HEAD")
        self.expect(response.status == 200 and body == b"", f"HEAD: {response.status}, {len(body)} body bytes")
        self.expect(response.getheader("content-length") == "1000", "HEAD: not the GET's content-length")
        with socket.create_connection(("127.0.0.1", self.port), timeout=30) as raw:
            raw.sendall(f"HEAD /files/data.bin HTTP/1.1\r\nHost: 127.0.0.1:{self.port}\r\n\r\n".encode())
            answer = b""
            while True:
                chunk = raw.recv(65536)
                if not chunk:
                    break
                answer += chunk
            self.expect(answer.endswith(b"\r\n\r\n") and answer.count(b"\r\n\r\n") == 1, f"HEAD: bytes after the head: {answer[-40:]!r}")

    def ranges(self):
        data = self.files["data.bin"]
        for header, first, last in (("bytes=0-99", 0, 99), ("bytes=500-", 500, 999), ("bytes=-500", 500, 999), ("bytes=900-5000", 900, 999)):
            response, body = self.get("/files/data.bin", {"Range": header})
            self.expect(response.status == 206 and response.reason == "Partial Content", f"{header}: {response.status} {response.reason}")
            self.expect(response.getheader("content-range") == f"bytes {first}-{last}/1000", f"{header}: content-range {response.getheader('content-range')}")
            self.expect(body == data[first:last + 1], f"{header}: the body is not bytes {first}-{last}")
        wide = self.files["wide.bin"]
        for header, first, last in (("bytes=1-", 1, len(wide) - 1), ("bytes=3000000-9000000", 3000000, 9000000), ("bytes=-5000000", len(wide) - 5000000, len(wide) - 1)):
            response, body = self.get("/files/wide.bin", {"Range": header})
            self.expect(response.status == 206 and response.getheader("content-range") == f"bytes {first}-{last}/{len(wide)}", f"wide.bin {header}: {response.status} {response.getheader('content-range')}")
            self.expect(response.getheader("content-length") == str(last - first + 1) and body == wide[first:last + 1], f"wide.bin {header}: {len(body)} bytes, not bytes {first}-{last}")
        response, body = self.get("/files/data.bin", {"Range": "bytes=2000-"})
        self.expect(response.status == 416 and response.reason == "Range Not Satisfiable", f"bytes=2000-: {response.status} {response.reason}")
        self.expect(response.getheader("content-range") == "bytes */1000" and body == b"", f"bytes=2000-: {response.getheader('content-range')}, {len(body)} bytes")
        expected = b""
        for first, last in ((0, 9), (20, 29)):
            expected += f"--THIS_STRING_SEPARATES\r\nContent-range: bytes {first}-{last}/1000\r\nContent-Transfer-Encoding: base64\r\n\r\n".encode()
            expected += base64.b64encode(data[first:last + 1]) + b"\r\n"
        expected += b"--THIS_STRING_SEPARATES--\r\n\r\n"
        response, body = self.get("/files/data.bin", {"Range": "bytes=0-9,20-29"})
        self.expect(response.status == 206, f"two ranges: {response.status}")
        self.expect(response.getheader("content-type") == "multipart/x-byteranges; boundary=THIS_STRING_SEPARATES", f"two ranges: {response.getheader('content-type')}")
        self.expect(body == expected, f"two ranges: {body!r}")

    def private_bytes(self):
        response, body = self.get("/private-bytes")
        return int(body)

    # A client that asks for a large file and stops reading after 1 MiB costs the server about
    # a block of it, not the file: the private bytes are followed until they pass the margin or
    # a few seconds have gone.
    def stalled_readers(self):
        for header in ({}, {"Range": "bytes=1-"}):
            idle = self.private_bytes()
            with socket.create_connection(("127.0.0.1", self.port), timeout=30) as raw:
                lines = "".join(f"{name}: {value}\r\n" for name, value in header.items())
                raw.sendall(f"GET /files/large.bin HTTP/1.1\r\nHost: 127.0.0.1:{self.port}\r\n{lines}\r\n".encode())
                received = 0
                while received < MIB:
                    chunk = raw.recv(65536)
                    if not chunk:
                        break
                    received += len(chunk)
                self.expect(received >= MIB, f"large.bin {header}: the answer ended after {received} bytes")
                peak = idle
                for _ in range(20):
                    time.sleep(0.25)
                    peak = max(peak, self.private_bytes())
                    if peak - idle > 64 * MIB:
                        break
                self.expect(peak - idle <= 64 * MIB, f"large.bin {header}: a reader stopped after 1 MiB costs the server {(peak - idle) // MIB} MiB")

    def compression_and_digest(self):
        script = self.files["app.js"]
        response, body = self.get("/files/app.js", {"Accept-Encoding": "gzip, deflate"})
        self.expect(response.getheader("content-encoding") == "gzip", f"gzip: content-encoding {response.getheader('content-encoding')}")
        self.expect(response.getheader("content-type") == "text/javascript", f"gzip: content-type {response.getheader('content-type')}")
        self.expect(gzip.decompress(body) == script and response.getheader("content-length") == str(len(body)), "gzip: the body does not inflate to the file")
        response, body = self.get("/files/style.css", {"Accept-Encoding": "deflate"})
        self.expect(response.getheader("content-encoding") is None and body == self.files["style.css"], "deflate only: the answer was changed")
        self.expect(response.getheader("content-type") == "text/css", f"style.css: {response.getheader('content-type')}")
        response, body = self.get("/files/archive.zip.md5")
        self.expect(body == hashlib.md5(self.files["archive.zip"]).hexdigest().upper().encode(), f"md5: {body!r}")
        self.expect(response.getheader("content-type") == "text/plain", "md5: not text/plain")

    def confinement(self):
        for path in ("/files/../secret.txt", "/files/sub/../../secret.txt", "/files/C:/windows/win.ini", "/files/..%5csecret.txt", "/files/missing.txt"):
            response, body = self.get(path)
            self.expect(response.status == 404 and b"outside" not in body, f"{path}: {response.status} {body[:40]!r}")
        response, body = self.get("/files/sub")
        self.expect(response.status == 200 and response.getheader("x-fstype") == "directory" and body == b"", f"folder: {response.status} {response.getheader('x-fstype')} {body[:40]!r}")

    def connection_handling(self):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=30)
        connection.request("GET", "/files/style.css", headers={"Connection": "keep-alive"})
        response = connection.getresponse()
        body = response.read()
        self.expect(body == self.files["style.css"], "keep-alive: first answer")
        self.expect(response.getheader("connection") == "close", f"keep-alive: connection {response.getheader('connection')}")
        self.expect(response.will_close, "keep-alive: the client expects more on the connection")
        connection.close()
        with socket.create_connection(("127.0.0.1", self.port), timeout=30) as raw:
            raw.sendall(f"GET /files/data.bin HTTP/1.1\r\nHost: 127.0.0.1:{self.port}\r\n".encode())
            try:
                for i in range(2000):
                    raw.sendall(f"X-Filler-{i}: {'y' * 60}\r\n".encode())
            except OSError:
                pass
            answer = b""
            try:
                while True:
                    chunk = raw.recv(65536)
                    if not chunk:
                        break
                    answer += chunk
            except OSError:
                pass
            self.expect(answer.startswith(b"HTTP/1.1 431 Request Header Fields Too Large\r\n"), f"endless head: {answer[:80]!r}")
        response, body = self.get("/files/data.bin", {"Host": f"rebound.example:{self.port}"})
        self.expect(response.status == 403, f"foreign host: {response.status}")

    def curl(self):
        url = f"http://127.0.0.1:{self.port}/files/"
        run = subprocess.run(["curl", "-s", "-D", "-", "-o", "-", url + "data.bin"], capture_output=True, timeout=60)
        head, _, body = run.stdout.partition(b"\r\n\r\n")
        self.expect(run.returncode == 0 and head.startswith(b"HTTP/1.1 200 OK\r\n") and body == self.files["data.bin"], f"curl GET: {run.returncode} {head!r}")
        run = subprocess.run(["curl", "-s", "-r", "0-99", url + "data.bin"], capture_output=True, timeout=60)
        self.expect(run.stdout == self.files["data.bin"][:100], f"curl -r 0-99: {len(run.stdout)} bytes")
        run = subprocess.run(["curl", "-s", "-r", "-500", url + "data.bin"], capture_output=True, timeout=60)
        self.expect(run.stdout == self.files["data.bin"][500:], f"curl -r -500: {len(run.stdout)} bytes")
        run = subprocess.run(["curl", "-s", "--compressed", url + "app.js"], capture_output=True, timeout=60)
        self.expect(run.stdout == self.files["app.js"], "curl --compressed: not the file")
        run = subprocess.run(["curl", "-s", "-I", url + "data.bin"], capture_output=True, timeout=60)
        self.expect(b"content-length: 1000\r\n" in run.stdout.lower() and run.stdout.startswith(b"HTTP/1.1 200 OK\r\n"), f"curl -I: {run.stdout!r}")


def ab_problems(run, requests):
    """Every failure ApacheBench counts: fewer requests complete, failed ones (connect, receive,
    length, exceptions), answers other than 2xx and write errors."""
    counts = dict(re.findall(r"^(Complete requests|Failed requests|Non-2xx responses|Write errors):\s+(\d+)", run.stdout, re.M))
    problems = [] if run.returncode == 0 else [f"exit {run.returncode}"]
    if counts.get("Complete requests") != str(requests):
        problems.append(f"complete {counts.get('Complete requests')}")
    problems += [f"{name} {counts[name]}" for name in ("Failed requests", "Non-2xx responses", "Write errors") if counts.get(name, "0") != "0"]
    return problems


def burst(port, path, expected, clients, requests):
    """As an event-loop client: the clients connect at once, each opening a new connection as its
    answer is in; answers the number of answers that came whole."""
    async def one_client(count):
        whole = 0
        for _ in range(count):
            try:
                reader, writer = await asyncio.wait_for(asyncio.open_connection("127.0.0.1", port), 60)
                writer.write(f"GET {path} HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\n\r\n".encode())
                answer = await asyncio.wait_for(reader.read(), 60)
                writer.close()
                head, _, body = answer.partition(b"\r\n\r\n")
                whole += head.startswith(b"HTTP/1.1 200 OK\r\n") and body == expected
            except (OSError, asyncio.TimeoutError):
                pass
        return whole

    async def all_clients():
        return sum(await asyncio.gather(*(one_client(requests // clients) for _ in range(clients))))

    return asyncio.run(all_clients())


def watch_close(connection, opened, closing):
    """Records what the connection read and after how long, once the server closes it."""
    try:
        closing["answer"] = connection.recv(100)
    except OSError as error:
        closing["error"] = error
    closing["waited"] = time.monotonic() - opened


def close_problem(closing, label):
    if "error" in closing or "waited" not in closing:
        return f"{label}: {closing.get('error', 'not closed')!r}"
    if closing["answer"] != b"" or not 25 < closing["waited"] < 50:
        return f"{label}: {closing['answer']!r} after {closing['waited']:.0f} s"
    return None


def load(connect, path, expected, label, failures):
    """Twenty clients at once for a few hundred requests, then one more: the server keeps running
    and answers each of them whole."""
    def one(_):
        try:
            connection = connect()
            connection.request("GET", path)
            response = connection.getresponse()
            body = response.read()
            connection.close()
            return response.status == 200 and body == expected
        except OSError:
            return False
    with concurrent.futures.ThreadPoolExecutor(max_workers=20) as pool:
        answered = sum(pool.map(one, range(400)))
    if answered != 400:
        failures.append(f"{label}: {answered} of 400 requests from 20 clients at once were answered")
    if not one(None):
        failures.append(f"{label}: no 200 for a GET after the load")


def check_tls(program, failures):
    with tempfile.TemporaryDirectory(prefix="http_server_tls_") as folder:
        process, port = wine_test_server.start(program, "LocalWebServer.OutsideClientsReachTheServerOverTls", "VESTREL_HTTP_SERVER_DIR", folder)
        if port is None:
            failures.append("the TLS server did not start")
            return
        ca = os.path.join(folder, "ca.pem")
        # A handshake left half way: the header of a 255-byte record and 20 bytes of it.
        stalled = socket.create_connection(("127.0.0.1", int(port)), timeout=60)
        stalled.sendall(bytes.fromhex("16030100ff") + bytes(20))
        opened = time.monotonic()
        # Read beside the other clients: under load they take longer than the server's wait,
        # and the close must be timed when it comes, not when it is looked at.
        closing = {}
        watcher = threading.Thread(target=watch_close, args=(stalled, opened, closing), daemon=True)
        watcher.start()
        try:
            run = subprocess.run(["curl", "-s", "-D", "-", "--cacert", ca, f"https://localhost:{port}/api"], capture_output=True, timeout=60)
            if run.returncode != 0 or not run.stdout.startswith(b"HTTP/1.1 200 OK\r\n") or not run.stdout.endswith(b"\r\n\r\nhandled"):
                failures.append(f"curl --cacert: {run.returncode} {run.stdout[-200:]!r} {run.stderr[-200:]!r}")
            request = f"GET /api HTTP/1.1\r\nHost: localhost:{port}\r\n\r\n"
            run = subprocess.run(["openssl", "s_client", "-connect", f"127.0.0.1:{port}", "-CAfile", ca, "-verify_return_error",
                                  "-verify_hostname", "localhost", "-servername", "localhost", "-quiet"],
                                 input=request.encode(), capture_output=True, timeout=60)
            if not run.stdout.startswith(b"HTTP/1.1 200 OK\r\n") or not run.stdout.endswith(b"handled"):
                failures.append(f"s_client: {run.stdout[-200:]!r} {run.stderr[-300:]!r}")
            def brief(*options):
                run = subprocess.run(["openssl", "s_client", "-connect", f"127.0.0.1:{port}", "-CAfile", ca, "-verify_return_error",
                                      "-servername", "localhost", "-brief", *options], input=b"", capture_output=True, timeout=60)
                return run.returncode, (run.stdout + run.stderr).decode(errors="replace")
            code, output = brief("-tls1_2")
            if code != 0 or "Protocol version: TLSv1.2" not in output or "Ciphersuite: ECDHE-" not in output or "GCM" not in output and "CHACHA20" not in output:
                failures.append(f"s_client -tls1_2: no ECDHE AEAD suite: {output!r}")
            code, output = brief("-tls1_2", "-cipher", "ECDHE-ECDSA-AES128-SHA")
            if code == 0 and "Ciphersuite: ECDHE-ECDSA-AES128-SHA" in output:
                failures.append("a SHA-1 CBC suite was accepted")
            context = ssl.create_default_context(cafile=ca)
            load(lambda: http.client.HTTPSConnection("localhost", int(port), timeout=30, context=context), "/api", b"handled", "TLS load", failures)
            run = subprocess.run(["openssl", "s_client", "-connect", f"127.0.0.1:{port}", "-tls1_2", "-cipher", "RC4-SHA:DES-CBC3-SHA", "-brief"],
                                 input=b"", capture_output=True, timeout=60)
            if b"Protocol version" in run.stdout + run.stderr:
                failures.append("a handshake with RC4 or 3DES only succeeded")
            watcher.join(timeout=90)
            problem = close_problem(closing, "a stalled handshake")
            if problem:
                failures.append(problem)
            stalled.close()
        finally:
            open(os.path.join(folder, "checked"), "w").close()
        if wine_test_server.finish(process) != 0:
            failures.append(f"the TLS server test failed; its output ends: {wine_test_server.log_tail(folder)!r}")


def timed_steps(check):
    """The steps beside an idle head and a slowly growing one, whose closes are timed."""
    # A head that is never finished: the server closes the idle connection after 30 s.
    idle = socket.create_connection(("127.0.0.1", check.port), timeout=60)
    idle.sendall(f"GET /files/data.bin HTTP/1.1\r\nHost: 127.0.0.1:{check.port}\r\nX-Unfinished: 1\r\n".encode())
    opened = time.monotonic()
    # A head that grows by a line every 4 s is never idle: it is closed when the whole head
    # has taken 30 s. The close is timed when it comes, beside the other steps.
    slow = socket.create_connection(("127.0.0.1", check.port), timeout=60)
    slow.sendall(f"GET /files/data.bin HTTP/1.1\r\nHost: 127.0.0.1:{check.port}\r\n".encode())
    slow_closing = {}
    slow_watcher = threading.Thread(target=watch_close, args=(slow, time.monotonic(), slow_closing), daemon=True)
    slow_watcher.start()
    def feed_slow():
        for i in range(20):
            time.sleep(4)
            if "waited" in slow_closing:
                return
            try:
                slow.sendall(f"X-Slow-{i}: 1\r\n".encode())
            except OSError:
                return
    slow_feeder = threading.Thread(target=feed_slow, daemon=True)
    slow_feeder.start()
    for step in (check.whole_file_and_head, check.ranges, check.stalled_readers, check.compression_and_digest, check.confinement, check.connection_handling, check.curl):
        try:
            step()
        except Exception as error:
            check.failures.append(f"{step.__name__}: {error!r}")
    try:
        answer = idle.recv(100)
        waited = time.monotonic() - opened
        check.expect(answer == b"" and 25 < waited < 50, f"unfinished head: {answer!r} after {waited:.0f} s")
    except OSError as error:
        check.failures.append(f"unfinished head: {error!r}")
    idle.close()
    slow_watcher.join(timeout=90)
    problem = close_problem(slow_closing, "a head growing by a line every 4 s")
    if problem:
        check.failures.append(problem)
    slow.close()


def slow_head(port, stop):
    """A client sending its head a line every 5 s, opening again each time the server closes it,
    until told to stop (at most 20 connections, a minute each)."""
    for _ in range(20):
        if stop.is_set():
            return
        try:
            connection = socket.create_connection(("127.0.0.1", port), timeout=10)
        except OSError:
            stop.wait(0.2)
            continue
        with connection:
            try:
                connection.sendall(f"GET /files/data.bin HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\n".encode())
                connection.settimeout(5)
                for i in range(12):
                    try:
                        if connection.recv(100) == b"":
                            break
                    except socket.timeout:
                        pass
                    if stop.is_set():
                        return
                    connection.sendall(f"X-Slow-{i}: 1\r\n".encode())
            except OSError:
                pass


def slow_heads(check):
    """More slow heads than the server keeps open: a complete request is still answered within
    5 s, each of three in turn."""
    stop = threading.Event()
    clients = [threading.Thread(target=slow_head, args=(check.port, stop), daemon=True) for _ in range(140)]
    for client in clients:
        client.start()
    try:
        time.sleep(3)
        for attempt in range(3):
            try:
                connection = http.client.HTTPConnection("127.0.0.1", check.port, timeout=5)
                connection.request("GET", "/files/style.css")
                response = connection.getresponse()
                body = response.read()
                connection.close()
                check.expect(response.status == 200 and body == check.files["style.css"], f"beside 140 slow heads, GET {attempt}: {response.status}")
            except OSError as error:
                check.failures.append(f"beside 140 slow heads, GET {attempt} got no answer within 5 s: {error!r}")
    finally:
        stop.set()
        for client in clients:
            client.join(timeout=20)


def main():
    program = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory(prefix="http_server_") as folder:
        files = make_root(folder)
        process, port = wine_test_server.start(program, "LocalWebServer.OutsideClientsGetFilesRangesAndCompressedText", "VESTREL_HTTP_SERVER_DIR", folder)
        if port is None:
            print("the server did not start")
            return 1
        check = checker(int(port), files)
        try:
            check.under_load()
        except Exception as error:
            check.failures.append(f"under_load: {error!r}")
        try:
            timed_steps(check)
            slow_heads(check)
        except OSError as error:
            check.failures.append(f"the server takes no connection: {error!r}")
        finally:
            open(os.path.join(folder, "checked"), "w").close()
        code = wine_test_server.finish(process)
        if code != 0:
            check.failures.append(f"the server test failed: {'it did not end' if code is None else code}")
        if check.failures:
            check.failures.append(f"the server's output ends: {wine_test_server.log_tail(folder)!r}")
        failures += check.failures
    check_tls(program, failures)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
