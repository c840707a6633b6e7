#!/usr/bin/env python3
"""Whole-process figures: in the stream front end start-up to the first menu, a scripted chart
session (orders 2 to 20, two filters) and a sweep of 100,000 rows; the chart command over the same
chart; each with its peak memory.

Usage: bench/process_bench.py [build/bin] [runs]
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

BIN = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/bin")
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 20

CHART = "1\n1\n10\n2\n20\n1\n50\n150\n100\n2\n100\n10\n20\n\nk\n1\n6\n"
# The same chart as a command, the screens' products: all 380 lines cross it (570 lines when every
# product is taken, the commands' default).
CHART_COMMAND = ["chart", "--type", "1", "--fixed", "out=10", "--orders", "2-20", "--from", "50",
                 "--to", "150", "--delta", "1E6", "--filter", "100:10:20", "--screen-products"]
SWEEP = "S\nT\n1.92117E-03,3.1831E-04,6.592413E-05\n6283185,.5,100\n1E-9,1E-9,1E6\n10,1E5,24999.75\n"


def environment(folder):
    return {"LPT1": os.path.join(folder, "lpt1.txt"), "PATH": os.environ.get("PATH", "")}


def wall_ms(program, script, folder, args=()):
    start = time.perf_counter()
    subprocess.run([os.path.join(BIN, program), *args], input=script.encode(),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=environment(folder),
                   cwd=folder)
    return (time.perf_counter() - start) * 1000


def peak_mb(program, script, folder, args=()):
    """Peak resident memory, from GNU time (whose own few hundred KB are below the programs')."""
    report = os.path.join(folder, "time.txt")
    subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report, os.path.join(BIN, program), *args],
                   input=script.encode(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   env=environment(folder), cwd=folder)
    with open(report) as handle:
        return int(handle.read().split()[-1]) / 1024


def measure(name, program, script, runs, args=()):
    with tempfile.TemporaryDirectory() as folder:
        times = [wall_ms(program, script, folder, args) for _ in range(runs)]
        memory = peak_mb(program, script, folder, args)
    print("%-40s median %8.2f ms  best %8.2f ms  peak memory %4.1f MB"
          % (name, statistics.median(times), min(times), memory))


measure("mixchart start-up and exit at 6", "mixchart", "6\n", RUNS)
measure("loopcalc start-up to the first menu", "loopcalc", "", RUNS)
measure("mixchart chart session (2..20)", "mixchart", CHART, RUNS)
measure("mixchart chart command (2..20), csv", "mixchart", "", RUNS, CHART_COMMAND)
measure("mixchart chart command, every product, json", "mixchart", "", RUNS,
        [a for a in CHART_COMMAND if a != "--screen-products"] + ["--format", "json"])
measure("loopcalc sweep of 100,000 rows", "loopcalc", SWEEP, max(1, RUNS // 4))
