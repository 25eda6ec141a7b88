#!/usr/bin/env python3
"""Every path and script that README.md names, and every page of docs/ it links, is in the
tree; so is every path those pages name. A path is a word that starts with one of the tree's
top folders (source/, test/, scripts/, ...); the part before a placeholder such as
"<component>" or "*" must exist. Paths the tree's .gitignore names (build/, fuzz/crashes/) are
made by running the scripts and are left out.

   check_named_paths.py CHECKOUT
"""
import pathlib
import re
import sys

TOP_FOLDERS = ("source", "test", "bench", "fuzz", "cmake", "scripts", "matter", "docs", ".ci", "build")
# A word of path characters starting at a top folder, not inside another word or a URL.
PATH_WORD = re.compile(r"(?<![\w./:-])((?:%s)(?:/[\w.<>*+-]*)*)" % "|".join(re.escape(f) for f in TOP_FOLDERS))
LINK = re.compile(r"\]\(([^)\s#]+)")


def named_paths(text):
    """(line number, path) of each path named in a text, links included."""
    for number, line in enumerate(text.splitlines(), 1):
        words = {m.group(1) for m in PATH_WORD.finditer(line)}
        words |= {m.group(1) for m in LINK.finditer(line) if "://" not in m.group(1)}
        for word in sorted(words):
            if "/" in word or word in ("scripts", "docs"):
                yield number, word


def checked_part(word):
    """The part of a named path that must exist: up to its first placeholder, without the
    trailing punctuation a sentence puts after it."""
    for mark in "<*":
        if mark in word:
            word = word[:word.index(mark)]
    word = word.rstrip(".,;:")
    return word.rstrip("/") or None


def made_by_running(root):
    """The folders and files .gitignore names, as paths from the top of the tree."""
    ignored = (root / ".gitignore").read_text(encoding="utf-8").splitlines()
    return tuple(line.strip().strip("/") for line in ignored if line.strip() and not line.startswith("#"))


def missing_in(root, page):
    text = (root / page).read_text(encoding="utf-8")
    made = made_by_running(root)
    for number, word in named_paths(text):
        part = checked_part(word)
        if not part or any(part == m or part.startswith(m + "/") for m in made):
            continue
        if not (root / part).exists():
            yield f"{page}:{number}: names {word}, which is not in the tree"


def linked_pages(root, page):
    text = (root / page).read_text(encoding="utf-8")
    return sorted({m.group(1) for m in LINK.finditer(text)
                   if m.group(1).startswith("docs/") and m.group(1).endswith(".md")})


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    root = pathlib.Path(sys.argv[1])
    pages = ["README.md"] + [p for p in linked_pages(root, "README.md") if (root / p).is_file()]
    problems = list(missing_in(root, "README.md"))
    for page in pages[1:]:
        problems += missing_in(root, page)
    if len(pages) == 1:
        problems.append("README.md links no page of docs/")
    for problem in problems:
        print(problem)
    print(f"{len(pages)} pages checked, {len(problems)} missing paths")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
