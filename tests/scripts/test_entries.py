#!/usr/bin/env python3
"""Every test of the build's GoogleTest programs runs in exactly one CTest entry.

usage: test_entries.py <ctest> <build folder>

Reads the build's CTest entries and, for each entry that starts a test program of the build (test_*), the
tests it runs: the program's tests under the entry's filter, its --gtest_filter argument or else the
GTEST_FILTER of its environment (an argument wins over the environment). Entries that split one filter into
shards (GTEST_TOTAL_SHARDS) must hold every shard; each runs the tests of its own shard (GTEST_SHARD_INDEX), as
the test program deals them out in listed order, so that two entries of one filter and shard are two runs. A
test may run once more on a virtual X display (through run_test_on_x_display.sh), where its windows are those of
a real window system. A test that runs in two entries of one display, or in none of the offscreen ones, is
named with its entries and fails the check.
"""
import json
import os
import subprocess
import sys


def environment_of(test):
    env = {}
    for prop in test.get("properties", []):
        if prop.get("name") == "ENVIRONMENT":
            for item in prop.get("value", []):
                name, _, value = item.partition("=")
                env[name] = value
    return env


def program_of(command, build):
    for arg in command:
        if (os.path.isabs(arg) and os.path.basename(arg).startswith("test_") and os.path.isfile(arg)
                and os.access(arg, os.X_OK) and os.path.realpath(arg).startswith(os.path.realpath(build) + os.sep)):
            return arg
    return None


def listed(program, gtest_filter, cache):
    key = (program, gtest_filter)
    if key not in cache:
        env = {k: v for k, v in os.environ.items() if not k.startswith("GTEST_")}
        env["QT_QPA_PLATFORM"] = "offscreen"
        out = subprocess.run([program, "--gtest_list_tests", "--gtest_filter=" + gtest_filter], env=env,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, timeout=120, check=True)
        tests, suite = [], ""
        for line in out.stdout.splitlines():
            if not line.strip():
                continue
            if line.startswith(" "):
                tests.append(suite + line.split("#")[0].strip())
            else:
                suite = line.split("#")[0].strip()
        cache[key] = tests
    return cache[key]


def main():
    ctest, build = sys.argv[1], sys.argv[2]
    shown = subprocess.run([ctest, "--show-only=json-v1"], cwd=build, stdout=subprocess.PIPE, text=True, check=True)
    groups = {}  # (program, filter, shards, display) -> [(entry, shard index), ...]
    for test in json.loads(shown.stdout).get("tests", []):
        command = test.get("command") or []
        program = program_of(command, build)
        if not program:
            continue
        env = environment_of(test)
        gtest_filter = env.get("GTEST_FILTER", "*")
        for arg in command:
            if arg.startswith("--gtest_filter="):
                gtest_filter = arg[len("--gtest_filter="):]
        shards = int(env.get("GTEST_TOTAL_SHARDS", "1"))
        display = "X display" if any(os.path.basename(arg) == "run_test_on_x_display.sh" for arg in command) \
            else "offscreen"
        groups.setdefault((program, gtest_filter, shards, display), []).append(
            (test["name"], int(env.get("GTEST_SHARD_INDEX", "0"))))

    if not groups:
        print("no CTest entry starts a test program of the build")
        return 1
    cache = {}
    runs = {}  # (program, test, display) -> the entries that run it
    faults = []
    for (program, gtest_filter, shards, display), entries in sorted(groups.items()):
        missing = set(range(shards)) - {index for _, index in entries}
        if missing:
            faults.append("%s: no entry runs shard %s of %d" % (
                "/".join(sorted(name for name, _ in entries)), ", ".join(map(str, sorted(missing))), shards))
        # The program deals the tests its filter lists to the shards in turn; an entry runs those of its shard.
        for position, test in enumerate(listed(program, gtest_filter, cache)):
            for name, index in entries:
                if position % shards == index:
                    runs.setdefault((program, test, display), []).append(name)
    programs = sorted({group[0] for group in groups})
    total = 0
    for program in programs:
        for test in listed(program, "*", cache):
            total += 1
            for display, least in (("offscreen", 1), ("X display", 0)):
                entries = runs.get((program, test, display), [])
                if not least <= len(entries) <= 1:
                    faults.append("%s (%s) runs in %d %s entries%s" % (
                        test, os.path.basename(program), len(entries), display,
                        ": " + ", ".join(entries) if entries else ""))
    for fault in faults:
        print(fault)
    print("%d tests of %d programs in %d entries" % (total, len(programs), sum(map(len, groups.values()))))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
