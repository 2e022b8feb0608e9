#!/usr/bin/env python3
"""Runs scripts/check-file-by-file on compile databases written here, in a temporary folder.

The sound tree has three sources that share a precompiled header (each includes <map>, <string>
and <vector>), one of them with a header of its own. Each probe breaks one thing and must make
the run fail with a message that names the file or the cause.
usage: check_file_by_file_test.py PATH_OF_THE_SCRIPT
"""
import importlib.machinery
import importlib.util
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT = None

SOUND_HEADER = """#pragma once
#include <string>
inline std::string greeting() { return "hello"; }
"""
# Uses std::string but leaves it to whoever includes it first.
BARE_HEADER = """#pragma once
inline std::string greeting() { return "hello"; }
"""
OWNER = """#include "greeting.h"
#include <map>
#include <string>
#include <vector>
int owner() { return int(greeting().size()); }
"""
OTHER = """#include <map>
#include <string>
#include <vector>
std::map<std::string, std::vector<int>> %s;
"""


class Tree:
    """A source folder and a build folder with its compile database."""

    def __init__(self, root, header=SOUND_HEADER):
        self.src = os.path.join(root, "src")
        self.build = os.path.join(root, "build")
        os.makedirs(self.src)
        os.makedirs(self.build)
        self.write("greeting.h", header)
        self.write("owner.cpp", OWNER)
        self.write("first.cpp", OTHER % "first")
        self.write("second.cpp", OTHER % "second")
        self.entries = [self.entry(name) for name in ("owner.cpp", "first.cpp", "second.cpp")]
        self.save()

    def write(self, name, text):
        with open(os.path.join(self.src, name), "w", encoding="utf-8") as f:
            f.write(text)

    def entry(self, name, directory=None):
        path = os.path.join(self.src, name)
        return {"directory": directory or self.build, "file": path,
                "command": f"/usr/bin/c++ -I{self.src} -std=c++20 -o {name}.o -c {path}"}

    def save(self):
        with open(os.path.join(self.build, "compile_commands.json"), "w", encoding="utf-8") as f:
            json.dump(self.entries, f)

    def run(self, **env):
        full = dict(os.environ, JOBS="2", **env)
        return subprocess.run([sys.executable, SCRIPT, self.build], env=full,
                              capture_output=True, text=True, timeout=240)


class CheckFileByFile(unittest.TestCase):
    """The whole script on the trees above."""

    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="check-file-by-file-test-")
        self.addCleanup(shutil.rmtree, self.root)

    def assertFailsNaming(self, run, *texts):
        out = run.stdout + run.stderr
        self.assertNotEqual(run.returncode, 0, out)
        self.assertNotIn("Traceback", out)
        for t in texts:
            self.assertIn(t, out)

    def test_sound_tree_passes_with_every_file_checked(self):
        run = Tree(self.root).run()
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        self.assertIn("4 files (3 sources, 1 project headers on their own), 4 checked, 0 failed, "
                      "0 not checked, 0 errors", run.stdout)
        # The three sources did share a header: the probe below goes through that road.
        self.assertIn("1 shared headers", run.stdout)

    def test_header_without_its_include_fails_with_the_shared_header_too(self):
        tree = Tree(self.root, BARE_HEADER)
        for pch in ("1", "0"):
            with self.subTest(CHECK_PCH=pch):
                run = tree.run(CHECK_PCH=pch)
                self.assertFailsNaming(run, "greeting.h: does not compile on its own")

    def test_compiler_that_cannot_be_started_fails_naming_it(self):
        for pch in ("1", "0"):
            with self.subTest(CHECK_PCH=pch):
                run = Tree(os.path.join(self.root, pch)).run(CHECK_PCH=pch,
                                                             CLANGXX="/nonexistent/clang++")
                self.assertFailsNaming(run, "the compiler /nonexistent/clang++ cannot be started")

    def test_missing_compile_folder_fails_naming_it(self):
        tree = Tree(self.root)
        gone = os.path.join(self.root, "gone")
        tree.write("third.cpp", OTHER % "third")
        tree.entries.append(tree.entry("third.cpp", gone))
        tree.save()
        for pch in ("1", "0"):
            with self.subTest(CHECK_PCH=pch):
                run = tree.run(CHECK_PCH=pch)
                self.assertFailsNaming(run, f"third.cpp: not checked: its compile folder {gone} "
                                            "is missing", "1 not checked")


class Workers(unittest.TestCase):
    """The script's worker pool: a task that raises is named, and the others still run."""

    def test_a_task_that_raises_is_reported_and_the_rest_run(self):
        loader = importlib.machinery.SourceFileLoader("check_file_by_file", SCRIPT)
        spec = importlib.util.spec_from_loader(loader.name, loader)
        script = importlib.util.module_from_spec(spec)
        loader.exec_module(script)
        failed, ran = [], []
        pool = script.Pool(2, lambda name, e: failed.append((name, str(e))))

        def broken():
            raise OSError("no such folder")

        pool.put(0, "broken.cpp", broken)
        for name in ("a.cpp", "b.cpp", "c.cpp"):
            pool.put(1, name, lambda n=name: ran.append(n))
        pool.run()
        self.assertEqual(failed, [("broken.cpp", "no such folder")])
        self.assertEqual(sorted(ran), ["a.cpp", "b.cpp", "c.cpp"])


if __name__ == "__main__":
    SCRIPT = sys.argv.pop(1)
    if not shutil.which("clang++"):
        print("clang++ is not installed (scripts/install-deps installs it)")
        sys.exit(77)
    unittest.main(verbosity=2)
