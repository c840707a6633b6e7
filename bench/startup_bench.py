#!/usr/bin/env python3
"""Start-up and memory without the picture libraries, in one run: mixchart to its main menu and
out (stream front end) against a C++ program that links only ncursesw and libpng, runs taken in
turn so that both see the same machine; and the peak resident memory of the chart command (orders
2 to 20, two filters, no picture) and of a sweep of 100,000 rows through the screens. Each figure
is checked against its limit (start-up at most 1.3 times the yardstick's, memory under 6 MB); the
script ends with status 1 when one is over. The same chart drawn through the screens is shown
beside them, without a limit: its display list is kept for pictures and print screen.

Usage: bench/startup_bench.py [build/bin] [runs]
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

BIN = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/bin")
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 200

MAIN_MENU_AND_OUT = "6\n"
CHART = "1\n1\n10\n2\n20\n1\n50\n150\n100\n2\n100\n10\n20\n\nk\n1\n6\n"
SWEEP = "S\nT\n1.92117E-03,3.1831E-04,6.592413E-05\n6283185,.5,100\n1E-9,1E-9,1E6\n10,1E5,24999.75\n"
CHART_COMMAND = ["chart", "--type", "1", "--fixed", "out=10", "--orders", "2-20", "--from", "50",
                 "--to", "150", "--delta", "1E6", "--filter", "100:10:20"]
MAX_RATIO = 1.3
MAX_PEAK_MB = 6.0


def environment(folder):
    return {"LPT1": os.path.join(folder, "lpt1.txt"), "PATH": os.environ.get("PATH", "")}


def once(program, script, folder, args=()):
    """Wall time and CPU time (ms) of one run."""
    with tempfile.TemporaryFile() as stdin:
        stdin.write(script.encode())
        stdin.seek(0)
        start = time.perf_counter()
        child = subprocess.Popen([os.path.join(BIN, program), *args], stdin=stdin,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                 env=environment(folder), cwd=folder)
        _, _, usage = os.wait4(child.pid, 0)
        wall = (time.perf_counter() - start) * 1000
    child.returncode = 0  # reaped above
    return wall, (usage.ru_utime + usage.ru_stime) * 1000


def peak_mb(program, script, folder, args=()):
    """Peak resident memory, from GNU time: a child forked straight from this script would count
    the script's own memory before its exec."""
    report = os.path.join(folder, "time.txt")
    subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report, os.path.join(BIN, program), *args],
                   input=script.encode(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   env=environment(folder), cwd=folder, check=False)
    with open(report) as handle:
        return int(handle.read().split()[-1]) / 1024


def main():
    failed = False
    with tempfile.TemporaryDirectory() as folder:
        runs = {"mixchart": [], "startup_baseline": []}
        for _ in range(RUNS):
            for program in runs:
                runs[program].append(once(program, MAIN_MENU_AND_OUT, folder))
        medians = {}
        for program, figures in runs.items():
            wall = statistics.median(f[0] for f in figures)
            cpu = statistics.median(f[1] for f in figures)
            medians[program] = wall
            print("%-44s median %6.2f ms wall  %6.2f ms CPU  best %6.2f ms  peak %4.2f MB"
                  % (program + " to its main menu and out" if program == "mixchart"
                     else "ncursesw + libpng yardstick", wall, cpu, min(f[0] for f in figures),
                     peak_mb(program, MAIN_MENU_AND_OUT, folder)))
        ratio = medians["mixchart"] / medians["startup_baseline"]
        over = ratio > MAX_RATIO
        failed |= over
        print("%-44s %.2f (limit %.1f)%s" % ("start-up against the yardstick", ratio, MAX_RATIO,
                                             "  OVER" if over else ""))
        for name, program, script, args, limited in (
                ("chart command (2..20, two filters), csv", "mixchart", "", CHART_COMMAND, True),
                ("the same, all signs, json", "mixchart", "",
                 CHART_COMMAND + ["--all-signs", "--format", "json"], True),
                ("sweep of 100,000 rows through the screens", "loopcalc", SWEEP, [], True),
                ("chart session through the screens (2..20)", "mixchart", CHART, [], False)):
            wall, _ = once(program, script, folder, args)
            peak = peak_mb(program, script, folder, args)
            over = limited and peak >= MAX_PEAK_MB
            failed |= over
            print("%-44s %6.1f ms wall  peak %4.2f MB%s%s"
                  % (name, wall, peak, " (limit %.0f MB)" % MAX_PEAK_MB if limited else "",
                     "  OVER" if over else ""))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
