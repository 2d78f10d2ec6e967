#!/usr/bin/env python3
"""Launches the start-up cases alternately and compares them; run.sh calls it.

Every case is one command with a folder of its own that serves as its HOME
and XDG folders. A run's time is taken from just before the process is
started (time.monotonic_ns, CLOCK_MONOTONIC) to the first-paint time the
process prints on the same clock, so it includes starting the process;
its memory is the VmHWM it prints. The first case is the yardstick; every
other case is compared with it. The cases run in turn, so that a change in
the machine's load falls on all of them alike.

    measure.py [--runs N] [--bound B] [--expect-title TEXT]
               --case NAME FOLDER COMMAND [--case NAME FOLDER COMMAND ...]

COMMAND is split as the shell would (shlex). The exit status is 1 when a
median ratio of a case exceeds the bound, 2 when a run fails.
"""

import argparse
import os
import shlex
import statistics
import subprocess
import sys
import time


def case_env(folder):
    env = dict(os.environ)
    env.update(
        HOME=os.path.join(folder, "home"),
        XDG_CONFIG_HOME=os.path.join(folder, "config"),
        XDG_DATA_HOME=os.path.join(folder, "data"),
        XDG_CACHE_HOME=os.path.join(folder, "cache"),
        XDG_RUNTIME_DIR=os.path.join(folder, "runtime"),
        QT_QPA_PLATFORM="xcb",
    )
    return env


def run_once(case):
    # The program's single-instance lock: the previous run ended with
    # _exit() and left it behind, and a normal start finds none.
    lock = os.path.join(case["folder"], "runtime", "quillo.lock")
    if os.path.exists(lock):
        os.remove(lock)
    t0 = time.monotonic_ns()
    try:
        proc = subprocess.run(case["command"], env=case["env"], stdin=subprocess.DEVNULL,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
    except subprocess.TimeoutExpired:
        # A message box (a refused deck, another instance) waits for a click.
        sys.stderr.write("%s: nothing painted within 60 s\n" % case["name"])
        sys.exit(2)
    fields = {}
    for line in proc.stdout.decode("utf-8", "replace").splitlines():
        if line.startswith("title="):
            fields["title"] = line[len("title="):]
            continue
        for item in line.split():
            key, _, value = item.partition("=")
            fields[key] = value
    if proc.returncode != 0 or "first_paint_ns" not in fields:
        sys.stderr.write("%s: no first paint reported (exit %d)\n%s" % (
            case["name"], proc.returncode, proc.stderr.decode("utf-8", "replace")))
        sys.exit(2)
    if case["expect_title"] and case["expect_title"] not in fields.get("title", ""):
        sys.stderr.write("%s: the deck window shows \"%s\", not the deck \"%s\"\n" % (
            case["name"], fields.get("title", ""), case["expect_title"]))
        sys.exit(2)
    return (int(fields["first_paint_ns"]) - t0) / 1e6, int(fields["vm_hwm_kb"]) / 1024.0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--bound", type=float, default=1.3)
    parser.add_argument("--expect-title", default="",
                        help="text the deck window's caption must contain (cases after the first)")
    parser.add_argument("--case", nargs=3, action="append", required=True,
                        metavar=("NAME", "FOLDER", "COMMAND"))
    args = parser.parse_args()

    cases = []
    for i, (name, folder, command) in enumerate(args.case):
        cases.append(dict(name=name, folder=folder, command=shlex.split(command), env=case_env(folder),
                          expect_title=args.expect_title if i > 0 else "", times=[], memory=[]))

    # One run of each that is not counted: disk cache, font cache.
    for case in cases:
        run_once(case)
    for _ in range(args.runs):
        for case in cases:
            ms, mib = run_once(case)
            case["times"].append(ms)
            case["memory"].append(mib)

    width = max(len(c["name"]) for c in cases)
    print("Process start to first paint, and peak RSS (VmHWM); %d runs each, alternating" % args.runs)
    print("%-*s  %10s %10s  %10s %10s" % (width, "", "time ms", "", "peak MiB", ""))
    print("%-*s  %10s %10s  %10s %10s" % (width, "case", "median", "min", "median", "min"))
    for c in cases:
        print("%-*s  %10.1f %10.1f  %10.1f %10.1f" % (width, c["name"], statistics.median(c["times"]),
                                                      min(c["times"]), statistics.median(c["memory"]),
                                                      min(c["memory"])))
    base = cases[0]
    print()
    print("Ratio to %s (bound %.2f on the medians)" % (base["name"], args.bound))
    print("%-*s  %10s %10s  %10s %10s" % (width, "case", "time med", "time min", "mem med", "mem min"))
    failed = False
    for c in cases[1:]:
        rt = statistics.median(c["times"]) / statistics.median(base["times"])
        rm = statistics.median(c["memory"]) / statistics.median(base["memory"])
        over = [what for what, ratio in (("time", rt), ("memory", rm)) if ratio > args.bound]
        verdict = "over the bound: " + ", ".join(over) if over else "ok"
        failed = failed or bool(over)
        print("%-*s  %10.2f %10.2f  %10.2f %10.2f  %s" % (
            width, c["name"], rt, min(c["times"]) / min(base["times"]), rm,
            min(c["memory"]) / min(base["memory"]), verdict))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
