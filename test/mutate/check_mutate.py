#!/usr/bin/env python3
"""scripts/mutate over a small tree of its own: a caught fault, a survivor, a fault that hangs
its test (caught by the time limit), a repeatable sample, and neither the caller's tree nor the
work tree left changed, even when the run is interrupted mid-test."""

import os
import re
import signal
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

MUTATE = Path(__file__).resolve().parents[2] / "scripts" / "mutate"

FIXTURE_SOURCE = """#include "fixture.h"


int clamp_to_ten(int i)
{

   if (i > 10)
   {

      return 10;

   }

   return i;

}


int count_down(int i)
{

   int n = 0;

   while (i != 0)
   {

      i -= 1;

      n++;

   }

   return n;

}


bool untested_flag(int i)
{

   return i == 3;

}


bool both_below_five(int a, int b)
{

   return a < 5 && b < 5;

}


extern "C" int puts(const char * psz);


void greet()
{

   puts("a (quoted) call; and == in it");

}


template < typename TYPE >
struct box
{

   TYPE m_value;

};


bool box_above_four(const box < int > & b)
{

   return static_cast < int > (b.m_value) > 4;

}


int first_of(const int * pi)
{

   if (auto p = pi)
   {

      return *p;

   }

   return 0;

}


extern "C" void _Exit(int iStatus);


void end_if_one(int i)
{

   if (i == 1)
   {

      _Exit(0);

   }

}
"""

FIXTURE_HEADER = """#pragma once

int clamp_to_ten(int i);
int count_down(int i);
bool untested_flag(int i);
bool both_below_five(int a, int b);
void end_if_one(int i);
"""

FIXTURE_TEST = """#include "fixture.h"

#include <gtest/gtest.h>

TEST(Fixture, ClampsAndCounts)
{
   EXPECT_EQ(clamp_to_ten(11), 10);
   EXPECT_EQ(clamp_to_ten(3), 3);
   EXPECT_EQ(count_down(3), 3);
   EXPECT_TRUE(both_below_five(1, 1));
   EXPECT_FALSE(both_below_five(7, 7));
   end_if_one(2);
}
"""

FIXTURE_CMAKE = """cmake_minimum_required(VERSION 3.25)
project(fixture CXX)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
find_package(GTest REQUIRED)
add_library(fixture src/fixture.cpp)
target_include_directories(fixture PUBLIC src)
add_executable(fixture_test test/fixture_test.cpp)
target_link_libraries(fixture_test PRIVATE fixture GTest::gtest_main)
# Closed once a test has run while the gate file is there: the tree no longer builds at all.
add_custom_target(gate COMMAND sh -c "test ! -e @GATE@ || test ! -e ../mutate-test-output.txt" VERBATIM)
add_dependencies(fixture_test gate)
"""

FIXTURE_PRESETS = """{
  "version": 6,
  "configurePresets": [
    { "name": "native", "generator": "Ninja", "binaryDir": "${sourceDir}/build/native",
      "cacheVariables": { "CMAKE_BUILD_TYPE": "Debug" } }
  ],
  "testPresets": [
    { "name": "native", "configurePreset": "native", "environment": { "FIXTURE_LANE": "native" } }
  ]
}
"""


def git(tree, *args):
    return subprocess.run(["git", *args], cwd=tree, check=True, capture_output=True, text=True).stdout


def program_name(pid):
    # A listed process (a compiler of the build, say) may end before its link is read.
    try:
        return Path(f"/proc/{pid}/exe").resolve(strict=True).name
    except OSError:
        return ""


class Mutate(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.temporary = tempfile.TemporaryDirectory()
        base = Path(cls.temporary.name)
        cls.tree = base / "tree"
        cls.work = base / "work"
        files = {"src/fixture.cpp": FIXTURE_SOURCE, "src/fixture.h": FIXTURE_HEADER,
                 "test/fixture_test.cpp": FIXTURE_TEST, "CMakeLists.txt": FIXTURE_CMAKE.replace("@GATE@", str(base / "gate")),
                 "CMakePresets.json": FIXTURE_PRESETS, ".gitignore": "build/\n"}
        for name, text in files.items():
            (cls.tree / name).parent.mkdir(parents=True, exist_ok=True)
            (cls.tree / name).write_text(text)
        git(cls.tree, "init", "-q")
        git(cls.tree, "add", ".")
        git(cls.tree, "-c", "user.name=t", "-c", "user.email=t@t", "commit", "-qm", "fixture")
        cls.site_ids = cls.list_sites()

    @classmethod
    def tearDownClass(cls):
        cls.temporary.cleanup()

    @classmethod
    def mutate(cls, *args, work=None, **kwargs):
        command = [sys.executable, str(MUTATE), "--lane", "native", "--target", "fixture_test",
                   "--work", str(work or cls.work), *args, "src/fixture.cpp"]
        return subprocess.run(command, cwd=cls.tree, capture_output=True, text=True, timeout=280, **kwargs)

    @classmethod
    def list_sites(cls):
        listing = cls.mutate("--list").stdout
        sites = {}
        for line in listing.splitlines():
            found = re.match(r"(\S+#[0-9a-f]{10}) src/fixture.cpp:(\d+) (\w+) `(.*)` -> `(.*)`", line)
            if found:
                sites[(int(found.group(2)), found.group(3), found.group(4), found.group(5))] = found.group(1)
        return sites

    def site(self, line, kind, before, after):
        self.assertIn((line, kind, before, after), self.site_ids)
        return self.site_ids[(line, kind, before, after)]

    def assert_trees_unchanged(self):
        self.assertEqual(git(self.tree, "status", "--porcelain"), "")
        self.assertEqual((self.tree / "src/fixture.cpp").read_text(), FIXTURE_SOURCE)
        slot = self.work / "tree-native-0"
        self.assertEqual(git(slot, "status", "--porcelain", "--untracked-files=no"), "")
        self.assertEqual((slot / "src/fixture.cpp").read_text(), FIXTURE_SOURCE)

    def test_sites_only_where_the_pattern_is_unique_on_its_line(self):
        on_both_below = {key for key in self.site_ids if key[0] == 49}
        self.assertIn((49, "logic", "&&", "||"), on_both_below)
        self.assertFalse([key for key in on_both_below if key[1] in ("flip", "bound")], on_both_below)
        self.assertIn((49, "return", "a < 5 && b < 5", "!(a < 5 && b < 5)"), on_both_below)

    def test_a_tree_that_stops_building_stops_the_run_and_blames_no_fault(self):
        caught = self.site(7, "flip", ">", "<=")
        chosen = self.work.parent / "gated.txt"
        chosen.write_text(caught + "\n")
        ledger = self.work.parent / "gated.md"
        gate = self.work.parent / "gate"
        (self.work / "tree-native-0" / "build" / "mutate-test-output.txt").unlink(missing_ok=True)
        gate.write_text("")
        try:
            run = self.mutate("--only-from", str(chosen), "--timeout", "10", "--ledger", str(ledger))
        finally:
            gate.unlink()
        self.assertEqual(run.returncode, 2, run.stdout + run.stderr)
        self.assertIn("no longer builds", run.stderr)
        self.assertIn("- did not build: 0", ledger.read_text())
        self.assert_trees_unchanged()

    def test_an_edit_keeps_the_literals_it_spans(self):
        self.site(60, "call", 'puts("a (quoted) call; and == in it");', "(void) 0;")
        self.assertFalse([key for key in self.site_ids if key[0] == 60 and key[1] != "call"])

    def test_a_template_argument_list_is_no_comparison(self):
        self.assertFalse([key for key in self.site_ids if key[0] in (65, 74) and key[1] in ("flip", "bound")])
        self.assertFalse([key for key in self.site_ids if key[0] == 77 and key[2] == "<"])
        compared = self.site(77, "flip", ">", "<=")
        chosen = self.work.parent / "template.txt"
        chosen.write_text(compared + "\n")
        ledger = self.work.parent / "template.md"
        run = self.mutate("--only-from", str(chosen), "--timeout", "10", "--ledger", str(ledger))
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        text = ledger.read_text()
        self.assertIn("- planted and built: 1", text)
        self.assertIn("- did not build: 0", text)

    def test_a_declared_condition_is_forced_after_its_declaration(self):
        forced = self.site(85, "condition", "auto p = pi", "auto p = pi; true")
        self.site(85, "condition", "auto p = pi", "auto p = pi; false")
        chosen = self.work.parent / "declared.txt"
        chosen.write_text(forced + "\n")
        ledger = self.work.parent / "declared.md"
        run = self.mutate("--only-from", str(chosen), "--timeout", "10", "--ledger", str(ledger))
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        self.assertIn("- planted and built: 1", ledger.read_text())

    def test_the_seed_repeats_the_sample(self):
        first = self.mutate("--list", "--seed", "7", "--sample", "3").stdout
        self.assertEqual(first, self.mutate("--list", "--seed", "7", "--sample", "3").stdout)
        self.assertIn("3 sites", first)

    def test_survivor_caught_and_hanging_faults_are_told_apart(self):
        caught = self.site(7, "flip", ">", "<=")
        survivor = self.site(41, "flip", "==", "!=")
        hanging = self.site(27, "constant", "1", "2")
        chosen = self.work.parent / "chosen.txt"
        chosen.write_text(f"{caught}\n{survivor}\n{hanging}\n")
        equivalent = self.work.parent / "equivalent.txt"
        ledger = self.work.parent / "ledger.md"
        run = self.mutate("--only-from", str(chosen), "--timeout", "10", "--ledger", str(ledger))
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        self.assertRegex(run.stdout, rf"SURVIVED src/fixture.cpp:41: `==` -> `!=` \(flip\) {re.escape(survivor)}")
        text = ledger.read_text()
        self.assertIn("- planted and built: 3", text)
        self.assertIn("- caught: 2 (by the time limit: 1)", text)
        sections = dict(re.findall(r"^## (.+?)\n(.*?)(?=^## |\Z)", text, re.M | re.S))
        self.assertIn(survivor, sections["Survivors"])
        self.assertIn(hanging, sections["Caught by the time limit"])
        self.assertIn(caught, sections["Caught"])
        self.assertIn("Fixture.ClampsAndCounts", sections["Caught"])
        self.assert_trees_unchanged()
        # Listed as equivalent, the survivor no longer counts as open.
        equivalent.write_text(f"{survivor} nothing calls it\n")
        again = self.mutate("--only-from", str(equivalent), "--equivalent", str(equivalent), "--ledger", str(ledger))
        self.assertEqual(again.returncode, 0, again.stdout + again.stderr)
        self.assertIn(f"equivalent src/fixture.cpp:41", again.stdout)
        self.assertIn("(listed as equivalent: 1, open: 0)", ledger.read_text())

    def test_a_run_that_ends_part_way_with_status_0_counts_as_caught(self):
        # As a test program dying under Wine can: no failure printed, no end line.
        ending = self.site(self.line_of("   if (i == 1)"), "flip", "==", "!=")
        chosen = self.work.parent / "chosen_ending.txt"
        chosen.write_text(f"{ending}\n")
        ledger = self.work.parent / "ledger_ending.md"
        run = self.mutate("--only-from", str(chosen), "--timeout", "10", "--ledger", str(ledger))
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        self.assertNotIn("SURVIVED", run.stdout)
        self.assertIn("- caught: 1", ledger.read_text())
        self.assert_trees_unchanged()

    @staticmethod
    def line_of(text):
        return FIXTURE_SOURCE.split("\n").index(text) + 1

    def test_a_work_folder_reached_through_a_link_plants_its_sites(self):
        caught = self.site(7, "flip", ">", "<=")
        chosen = self.work.parent / "linked.txt"
        chosen.write_text(caught + "\n")
        ledger = self.work.parent / "linked.md"
        linked = self.work.parent / "linked-work"
        linked.mkdir(exist_ok=True)
        (linked / "tree-native-0").unlink(missing_ok=True)
        (linked / "tree-native-0").symlink_to(self.work / "tree-native-0")
        run = self.mutate("--only-from", str(chosen), "--timeout", "10", "--ledger", str(ledger), work=linked)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        self.assertNotIn("left out", run.stdout)
        self.assertIn("- caught: 1 ", ledger.read_text())
        self.assert_trees_unchanged()

    def test_an_interrupted_run_leaves_both_trees_unchanged(self):
        hanging = self.site(27, "constant", "1", "2")
        chosen = self.work.parent / "hanging.txt"
        chosen.write_text(hanging + "\n")
        command = [sys.executable, str(MUTATE), "--lane", "native", "--target", "fixture_test",
                   "--work", str(self.work), "--timeout", "120", "--only-from", str(chosen), "src/fixture.cpp"]
        run = subprocess.Popen(command, cwd=self.tree, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        slot_file = self.work / "tree-native-0" / "src/fixture.cpp"
        deadline = time.monotonic() + 200
        while time.monotonic() < deadline and not self.hanging_test_runs(slot_file):
            time.sleep(0.2)
        self.assertTrue(self.hanging_test_runs(slot_file), "the planted test never started")
        run.send_signal(signal.SIGINT)
        output = run.communicate(timeout=60)[0]
        self.assertEqual(run.returncode, 130, output)
        self.assertIn("interrupted", output)
        self.assert_trees_unchanged()

    def hanging_test_runs(self, slot_file):
        if not slot_file.exists() or "i -= 2;" not in slot_file.read_text():
            return False
        listing = subprocess.run(["pgrep", "-f", str(self.work / "tree-native-0" / "build")],
                                 capture_output=True, text=True).stdout
        return any(program_name(pid) == "fixture_test" for pid in listing.split())


if __name__ == "__main__":
    unittest.main()
