#!/usr/bin/env python3
"""Start-up to the first menu of mixchart in a real xterm (as a VT340, under Xvfb), with the
terminal graphics detection and, for comparison, with RFCALC_GRAPHICS=braille (no queries).

The time runs from the moment a wrapper shell execs the program to the moment the program first
waits for a key in ppoll() (read from /proc). Each run then types 6 and Enter and checks that the
program ends with status 0 at once: an answer of the terminal that reached the program as typed
keys would have made the menu refuse the line.

Usage: bench/graphics_startup_bench.py [build/bin] [runs]
"""
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))
from xterm_support import Xterm  # noqa: E402

BIN = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/bin")
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 10
PPOLL = 271  # x86-64
LIMIT_MS = 150


def program_pid(term):
    """The program's process: the child of xterm's shell that runs the binary."""
    def find():
        for pid in os.listdir("/proc"):
            if not pid.isdigit():
                continue
            try:
                with open("/proc/%s/environ" % pid, "rb") as f:
                    if ("LPT1=" + term.folder).encode() not in f.read():
                        continue
                with open("/proc/%s/comm" % pid) as f:
                    if f.read().strip() == "mixchart":
                        return int(pid)
            except OSError:
                continue
        return None
    return term.wait_for(find, "the program's process", deadline=10)


def waiting_in_ppoll(pid):
    try:
        with open("/proc/%d/syscall" % pid) as f:
            return f.read().split()[0] == str(PPOLL)
    except (OSError, IndexError):
        return False


def one_run(env_extra):
    # The wrapper writes the clock (CLOCK_MONOTONIC, as Python's) just before it execs.
    wrapper = ("python3 -c 'import time,os,sys; open(\"start.txt\",\"w\").write(repr(time.monotonic())); "
               "os.execv(sys.argv[1], sys.argv[1:])' " + os.path.join(BIN, "mixchart"))
    term = Xterm(os.path.join(BIN, "mixchart"), env_extra=env_extra, command=wrapper)
    try:
        pid = program_pid(term)
        while not waiting_in_ppoll(pid):
            pass
        ready = time.monotonic()
        with open(os.path.join(term.folder, "start.txt")) as f:
            start = float(f.read())
        term.type("6\n")
        status = term.status()
        return (ready - start) * 1000, status
    finally:
        term.close()


def measure(name, env_extra):
    runs = [one_run(env_extra) for _ in range(RUNS)]
    times = [t for t, _ in runs]
    statuses = {s for _, s in runs}
    print("%-44s median %7.2f ms  worst %7.2f ms  exit statuses %s"
          % (name, statistics.median(times), max(times), sorted(statuses)))
    return max(times), statuses


worst, statuses = measure("xterm -ti vt340, with the detection", {})
measure("xterm -ti vt340, RFCALC_GRAPHICS=braille", {"RFCALC_GRAPHICS": "braille"})
if worst >= LIMIT_MS or statuses != {0}:
    print("FAILED: start-up must stay under %d ms and every run end with status 0" % LIMIT_MS)
    sys.exit(1)
