"""Runs the store's file test into a folder and reads the file it keeps with Debian's sqlite3,
which shares no code with the program, while the program still has it open and after it ended."""
import os
import subprocess
import sys
import tempfile
import time


def sqlite3(path, sql):
    run = subprocess.run(["sqlite3", path, sql], capture_output=True, text=True)
    return run.stdout.strip() if run.returncode == 0 else "error: " + run.stderr.strip()


def wait_for(path, process):
    for _ in range(1200):
        if os.path.exists(path) or process.poll() is not None:
            return os.path.exists(path)
        time.sleep(0.1)
    return False


EXPECTED_ROWS = "\n".join([
    "bin|0001FF",
    "cfg/window|78",
    "empty|",
    "quote'key\"|6F27627269656E",
])


def main():
    program = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory(prefix="simpledb_store_") as folder:
        path = os.path.join(folder, "Halvern", "VestrelPro", "app.sqlite")
        environment = dict(os.environ, VESTREL_SQLITE_DIR=folder)
        process = subprocess.Popen(["wine", program, "--gtest_filter=SimpledbOutsideReader.*"], env=environment,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
        if not wait_for(os.path.join(folder, "written"), process):
            process.kill()
            print("the program wrote nothing")
            return 1
        # While the program still runs and has the file open.
        if sqlite3(path, "PRAGMA integrity_check") != "ok":
            failures.append("integrity while running: " + sqlite3(path, "PRAGMA integrity_check"))
        schema = sqlite3(path, "select sql from sqlite_master where tbl_name = 'blobtable' order by type desc")
        for line in ("CREATE TABLE 'blobtable' (id TEXT primary key, value BLOB)",
                     "CREATE INDEX primary_unique ON blobtable(id)"):
            if line not in schema:
                failures.append(f"schema lacks {line!r}: {schema!r}")
        rows = sqlite3(path, "select id, hex(value) from blobtable order by id")
        if rows != EXPECTED_ROWS:
            failures.append(f"rows while running: {rows!r}")
        if sqlite3(path, "select typeof(value) from blobtable where id = 'empty'") != "blob":
            failures.append("the empty value is not an empty blob")
        open(os.path.join(folder, "checked"), "w").close()
        if process.wait(timeout=300) != 0:
            failures.append("the program's test failed")
        # After the end: the value saved last was written before the program ended.
        if sqlite3(path, "PRAGMA integrity_check") != "ok":
            failures.append("integrity after the end")
        if sqlite3(path, "select hex(value) from blobtable where id = 'late'") != "6C617374":
            failures.append("the value saved just before the end is missing")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
