"""Runs the client socket tests under Wine against the HTTP server of
http_test_server.py on the Linux side (Wine's sockets are the host's), then checks what
the server received."""
import base64
import email.parser
import email.policy
import hashlib
import json
import os
import subprocess
import sys
import tempfile

import http_test_server


USER_AGENT = "Mozilla/5.0 (Windows NT 6.1; Win64; x64) AppleWebKit/537.36 (zv8, like Gecko) zv8/1.0"


# Uploads: the declared length is what arrived, the bytes are the test's pattern, and the
# content type is sent only once a response has given one.
PUTS = {"/put-big": 70000, "/put-empty": 0, "/put-path": 40000, "/put-nothing": 0, "/put-typed": 3, "/put-over": 3}


def check_put(request, headers, port, failures):
    path = request["path"]
    if path == "/put-short":
        if headers.get("content-length") != "70000" or request["body_length"] >= 70000:
            failures.append(f"/put-short: content-length {headers.get('content-length')!r}, {request['body_length']} bytes")
        return
    size = PUTS[path]
    pattern = b"abc" if path == "/put-typed" else bytes((i * 7) % 256 for i in range(size))
    if request["method"] != "PUT" or headers.get("host") != f"127.0.0.1:{port}":
        failures.append(f"{path}: {request['method']} host {headers.get('host')!r}")
    if headers.get("content-length") != str(size) or request["body_length"] != size:
        failures.append(f"{path}: content-length {headers.get('content-length')!r}, {request['body_length']} bytes")
    if request["body_sha256"] != hashlib.sha256(pattern).hexdigest():
        failures.append(f"{path}: the bytes differ")
    if request["extra_length"] != 0:
        failures.append(f"{path}: {request['extra_length']} bytes past the declared length")
    if headers.get("user-agent") != USER_AGENT:
        failures.append(f"{path}: user-agent {headers.get('user-agent')!r}")
    if headers.get("content-type") != ("text/x" if path == "/put-typed" else None):
        failures.append(f"{path}: content-type {headers.get('content-type')!r}")


def check_multipart(request, headers, failures):
    body = base64.b64decode(request["body"])
    message = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(
        b"content-type: " + headers["content-type"].encode() + b"\r\n\r\n" + body)
    parts = {part.get_param("name", header="content-disposition"): part for part in message.iter_parts()}
    if request["path"] == "/post-boundary":
        if list(parts) != ["only"] or parts["only"].get_content() != "field":
            failures.append(f"/post-boundary: parts {list(parts)}")
        return
    large = bytes((i * 7) % 256 for i in range(100000))
    if list(parts) != ["first", "second", "small", "large"] or parts["small"].get_filename() != "small.txt":
        failures.append(f"/post-multipart: parts {list(parts)}")
    elif parts["first"].get_payload() != "one" or parts["small"].get_payload(decode=True) != b"xyz" \
            or parts["large"].get_payload(decode=True) != large:
        failures.append("/post-multipart: a part's bytes differ")


def check_post(request, headers, port, failures):
    path = request["path"]
    if request["method"] != "POST" or headers.get("host") != f"127.0.0.1:{port}":
        failures.append(f"{path}: {request['method']} host {headers.get('host')!r}")
    if "user_agent" in headers:
        failures.append(f"{path}: a user_agent line")
    declared = int(headers.get("content-length", "-1"))
    if path == "/post-cut":
        if request["body_length"] >= declared:
            failures.append(f"/post-cut: a cut part arrived as a whole body of {request['body_length']}")
        return
    if declared != request["body_length"] or request["extra_length"] != 0:
        failures.append(f"{path}: content-length {declared}, {request['body_length']} bytes and {request['extra_length']} more")
    if path in ("/post-multipart", "/post-boundary"):
        check_multipart(request, headers, failures)


# One connection carries each session's requests, each marked to keep it.
SESSIONS = [["/session-gzip", "/session-second", "/session-chunked"], ["/session-put", "/session-post", "/session-last"], ["/session-after-connect"], ["/session-halves", "/session-after-halves"]]


def check_session(requests, failures):
    for paths in SESSIONS:
        ports = {request["client_port"] for request in requests if request["path"] in paths}
        if len(ports) != 1:
            failures.append(f"the session of {paths[0]} used {len(ports)} connections")
    for request in requests:
        headers = dict(request["headers"])
        if headers.get("connection") != "Keep-Alive":
            failures.append(f"{request['path']}: connection {headers.get('connection')!r}")
        if request["method"] == "GET" and ("content-length" in headers or "content-type" in headers):
            failures.append(f"{request['path']}: a GET declaring a body")
        if request["path"] == "/session-put" and request["body_sha256"] != hashlib.sha256(b"put body").hexdigest():
            failures.append("/session-put: the bytes differ")


def main():
    program = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory(prefix="http_client_") as folder:
        server, port = http_test_server.start(folder)
        try:
            run = subprocess.run(["wine", program, "--gtest_filter=HttpClientSocketOnLoopback.*:HttpGetSocketOnLoopback.*:HttpPutSocketOnLoopback.*:HttpPostSocketOnLoopback.*:HttpSessionOnLoopback.*"],
                                 env=dict(os.environ, VESTREL_HTTP_TEST_PORT=port), stdin=subprocess.DEVNULL,
                                 capture_output=True, text=True, timeout=240)
            sys.stdout.write(run.stdout[-20000:])
            if run.returncode != 0 or "[  PASSED  ]" not in run.stdout or "SKIPPED" in run.stdout:
                failures.append(f"the Wine tests failed ({run.returncode})")
            requests = [json.loads(line) for line in open(os.path.join(folder, "requests.jsonl"))]
        finally:
            server.kill()
            server.wait()
    paths = sorted(request["path"] for request in requests if request["path"] != "/post-cut")
    expected = sorted(["/hello", "/nolength", "/gzip-upper", "/deflate", "/gzip-br", "/bad-gzip", "/redirect", "/cookies",
                       "/request-line", "/early", "/interim-one-write", "/interim-two-writes", "/many-headers", "/long-header-line", "/get-minimal-absent", "/get-minimal-true", "/get-default", "/get-preset",
                       "/moved", "/cookies", "/cookies", "/large-plain", "/large-chunked", "/large-gzip", "/large-plain", "/nolength", "/put-big", "/put-empty", "/put-path", "/put-nothing", "/put-typed", "/put-over", "/put-short",
                       "/post-form", "/post-form-defaults", "/post-multipart", "/post-boundary", "/post-boundary",
                       "/session-gzip", "/session-second", "/session-chunked", "/session-put", "/session-post", "/session-last", "/session-after-connect",
                       "/session-halves", "/session-after-halves"])
    if paths != expected:
        failures.append(f"the server received {paths}")
    check_session([request for request in requests if request["path"].startswith("/session-")], failures)
    for request in requests:
        headers = dict(request["headers"])
        if request["path"].startswith("/session-"):
            continue
        if request["path"].startswith("/post-"):
            check_post(request, headers, port, failures)
            continue
        if request["path"].startswith("/put-"):
            check_put(request, headers, port, failures)
            continue
        if request["method"] != "GET" or request["version"] != "HTTP/1.1":
            failures.append(f"request line {request['method']} {request['version']}")
        if headers.get("host") != f"127.0.0.1:{port}":
            failures.append(f"host {headers.get('host')!r}")
        if "user_agent" in headers:
            failures.append(f"{request['path']}: a user_agent line")
        defaults = {"/get-default": "gzip,deflate", "/get-preset": "identity"}
        if request["path"] in defaults:
            if headers.get("accept-encoding") != defaults[request["path"]]:
                failures.append(f"{request['path']}: accept-encoding {headers.get('accept-encoding')!r}")
            if headers.get("user-agent") != USER_AGENT:
                failures.append(f"{request['path']}: user-agent {headers.get('user-agent')!r}")
            continue
        # Without "minimal_headers" false no default header is added.
        for name in ("user-agent", "accept-encoding"):
            if name in headers:
                failures.append(f"{request['path']}: unexpected {name}")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
