"""Makes a tree with Unix folder links (which a program under Wine cannot make, but sees as
linked folders and follows), runs the Windows tests that need it on that tree, and then reads
what the copy made with Python's own file functions."""
import os
import subprocess
import sys
import tempfile

TESTS = "FileContextCopy.AFolderLinkLeadingBackUpTheSourceIsNotFollowed:FileOperation.IsExistingFileNamesThePathItCannotTellAbout"


def main():
    program = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory(prefix=f"linked_tree_{os.getpid()}_") as folder:
        os.makedirs(os.path.join(folder, "src", "sub"))
        with open(os.path.join(folder, "src", "a.txt"), "w") as file:
            file.write("a")
        with open(os.path.join(folder, "src", "sub", "b.txt"), "w") as file:
            file.write("b")
        os.symlink("..", os.path.join(folder, "src", "sub", "up"))
        os.symlink("loop", os.path.join(folder, "loop"))
        environment = dict(os.environ, VESTREL_LINKED_TREE=folder)
        run = subprocess.run(["wine", program, "--gtest_filter=" + TESTS], env=environment,
                             capture_output=True, text=True, stdin=subprocess.DEVNULL, timeout=280)
        output = run.stdout + run.stderr
        if run.returncode != 0 or "[  PASSED  ] 2 tests." not in output or "SKIPPED" in output:
            failures.append("the program's tests failed or were skipped:\n" + output)
        copied = []
        for root, folders, files in os.walk(os.path.join(folder, "dst")):
            copied += [os.path.relpath(os.path.join(root, name), folder) for name in files]
            copied += [os.path.relpath(os.path.join(root, name), folder) + "/" for name in folders]
        if sorted(copied) != ["dst/a.txt", "dst/sub/", "dst/sub/b.txt"]:
            failures.append(f"the copy holds {len(copied)} entries: {sorted(copied)[:8]!r}")
        if not os.path.islink(os.path.join(folder, "src", "sub", "up")):
            failures.append("the source's link is gone")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
