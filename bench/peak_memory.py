#!/usr/bin/env python3
"""Peak memory (largest resident set) of the game in a level and of the tests.

    python3 bench/peak_memory.py [BUILD_DIR] [--jobs N] [--top N]

The game: the headless driver opens a level with a full board, plays a chain
and draws the level with the software renderer (which decodes its pictures),
then the same without drawing. The tests: every test CTest knows, run on its
own as CTest runs it, largest first.
"""

import argparse
import concurrent.futures
import json
import os
import resource
import subprocess
import sys
import tempfile

LEVEL_SCRIPT = """advance 4
open-level 26
advance 6
drag-cells 0 1 2
advance 3
{draw}advance 1
"""


def peak_kib(command, cwd=None, env=None, timeout=600):
    """Runs a command in a child of its own; its largest resident set in KiB and its exit status."""
    # ru_maxrss of RUSAGE_CHILDREN is the largest child waited for so far, so
    # each command is measured from a fresh interpreter.
    probe = (
        "import resource, subprocess, sys\n"
        "status = subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode\n"
        "print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss, status)\n"
    )
    out = subprocess.run([sys.executable, "-c", probe, *command], cwd=cwd, env=env, capture_output=True, text=True,
                         timeout=timeout)
    kib, status = out.stdout.split()
    return int(kib), int(status)


def game_in_level(build):
    results = []
    with tempfile.TemporaryDirectory() as scratch:
        for label, draw in (("drawn by the software renderer", f"screenshot {scratch}/level.png\n"),
                            ("logic only", "")):
            script = os.path.join(scratch, "level.txt")
            with open(script, "w") as f:
                f.write(LEVEL_SCRIPT.format(draw=draw))
            command = [os.path.join(build, "host", "ludora-run"), "--assets", os.path.join(build, "assets"),
                       "--script", script]
            kib, status = peak_kib(command)
            results.append((label, kib, status))
    return results


def ctest_tests(build):
    listing = subprocess.run(["ctest", "--test-dir", build, "-N", "--show-only=json-v1"], capture_output=True,
                             text=True, check=True)
    for test in json.loads(listing.stdout)["tests"]:
        props = {p["name"]: p["value"] for p in test.get("properties", [])}
        env = dict(os.environ)
        for pair in props.get("ENVIRONMENT", []):
            key, _, value = pair.partition("=")
            env[key] = value
        yield test["name"], test["command"], props.get("WORKING_DIRECTORY"), env


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--top", type=int, default=5)
    args = parser.parse_args()
    build = os.path.abspath(args.build)

    for label, kib, status in game_in_level(build):
        print(f"game in a level, {label}: {kib / 1024:.1f} MiB" + ("" if status == 0 else f" (exit {status})"))

    tests = list(ctest_tests(build))
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        peaks = list(pool.map(lambda t: (t[0], *peak_kib(t[1], cwd=t[2], env=t[3])), tests))
    peaks.sort(key=lambda p: p[1], reverse=True)
    print(f"tests: {len(peaks)}, largest first:")
    for name, kib, status in peaks[:args.top]:
        print(f"  {kib / 1024:.1f} MiB  {name}" + ("" if status == 0 else f" (exit {status})"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
