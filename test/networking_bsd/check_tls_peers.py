"""Checks the program's TLS against Debian's openssl, which shares no code with it: `s_client`
connects to the server the test runs under Wine on 127.0.0.1, and the program's client socket
connects to an `s_server` run here (Wine's sockets are the host's)."""
import os
import socket
import subprocess
import sys
import tempfile

import wine_test_server


def s_client(folder, port, *options):
    run = subprocess.run(["openssl", "s_client", "-connect", f"127.0.0.1:{port}", "-CAfile", os.path.join(folder, "ca.pem"),
                          "-verify_return_error", "-verify_hostname", "localhost", "-servername", "localhost", "-brief", *options],
                         input="hello from the host\n", capture_output=True, text=True, timeout=60)
    return run.returncode, run.stdout + run.stderr


def check_server(program, failures):
    with tempfile.TemporaryDirectory(prefix="tls_peer_server_") as folder:
        process, port = wine_test_server.start(program, "TlsOutsidePeer.TheHostsClientVerifiesTheServer", "VESTREL_TLS_PEER_DIR", folder)
        if port is None:
            failures.append("the server did not start")
            return
        code, output = s_client(folder, port)
        for line in ("Protocol version: TLSv1.3", "Verification: OK"):
            if code != 0 or line not in output:
                failures.append(f"s_client: no {line!r} in {output!r}")
        code, output = s_client(folder, port, "-tls1_2")
        if code != 0 or "Protocol version: TLSv1.2" not in output or "Ciphersuite: ECDHE-" not in output or "GCM" not in output and "CHACHA20" not in output:
            failures.append(f"s_client -tls1_2: {output!r}")
        code, output = s_client(folder, port, "-tls1_1", "-cipher", "DEFAULT@SECLEVEL=0")
        if code == 0 and "Protocol version: TLSv1.1" in output:
            failures.append("TLS 1.1 was accepted")
        code, output = s_client(folder, port, "-tls1_2", "-cipher", "ECDHE-ECDSA-AES128-SHA")
        if code == 0 and "Ciphersuite: ECDHE-ECDSA-AES128-SHA" in output:
            failures.append("a SHA-1 CBC suite was accepted")
        open(os.path.join(folder, "checked"), "w").close()
        if process.wait(timeout=300) != 0:
            failures.append("the server test failed")


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def make_certificates(folder):
    def openssl(*arguments):
        subprocess.run(["openssl", *arguments], check=True, capture_output=True, cwd=folder)
    openssl("req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout", "ca.key",
            "-out", "ca.pem", "-subj", "/CN=Vestrel Host Root", "-days", "2",
            "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    openssl("req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout", "server.key",
            "-out", "server.csr", "-subj", "/CN=localhost")
    with open(os.path.join(folder, "server.ext"), "w") as extensions:
        extensions.write("subjectAltName=DNS:localhost,IP:127.0.0.1\nbasicConstraints=critical,CA:FALSE\n")
    openssl("x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
            "-out", "server.pem", "-days", "2", "-extfile", "server.ext")


def check_client(program, failures):
    with tempfile.TemporaryDirectory(prefix="tls_peer_client_") as folder:
        make_certificates(folder)
        port = free_port()
        server = subprocess.Popen(["openssl", "s_server", "-accept", f"127.0.0.1:{port}", "-cert", "server.pem", "-key", "server.key", "-www"],
                                  cwd=folder, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL, text=True)
        try:
            if not any("ACCEPT" in server.stdout.readline() for _ in range(10)):
                failures.append("s_server did not start")
                return
            with open(os.path.join(folder, "port"), "w") as file:
                file.write(str(port))
            environment = dict(os.environ, VESTREL_TLS_PEER_DIR=folder)
            run = subprocess.run(["wine", program, "--gtest_filter=TlsOutsidePeer.TheClientVerifiesTheHostsServerAndResumes"], env=environment,
                                 capture_output=True, text=True, stdin=subprocess.DEVNULL, timeout=300)
            if run.returncode != 0 or "[  PASSED  ] 1 test" not in run.stdout:
                failures.append("the client test failed:\n" + run.stdout[-4000:])
        finally:
            server.kill()
            server.wait()


def main():
    program = sys.argv[1]
    failures = []
    check_server(program, failures)
    check_client(program, failures)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
