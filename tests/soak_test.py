"""Soak run: both programs in the stream front end, fed hundreds of random but plausible scripts.
Every run must end in time with status 0, 1 or 130, print nothing on stderr (no sanitizer
report), and leave a printer file whose every line ends in CR LF."""
import os
import random
import subprocess
import sys
import unittest
from concurrent.futures import ThreadPoolExecutor

from e2e_support import run

MIXCHART = []
LOOPCALC = []
RUNS_PER_PROGRAM = 300
TIMEOUT = 10
SEED = 20261222


def number(rng):
    kind = rng.random()
    if kind < 0.45:
        return str(rng.randint(0, 8))
    if kind < 0.6:
        return str(rng.choice([2, 3, 5, 10, 20, 21, 50, 100, 150, 1000, -1, -10, 0.5, 1.5, 2.5]))
    if kind < 0.8:
        return "%g" % (rng.uniform(-1, 1) * 10 ** rng.randint(-12, 12))
    return rng.choice(["1E38", "-1E38", "3.4E38", "1E39", "1E-45", "-0", "&HFFFF", "&O777",
                       ".", "+", "1E", "1D3", ",", "", "  7  "])


def junk(rng):
    return rng.choice(["abc", "L", "S", "T", "R", "A", "l", "s", "x" * 300, "9" * 300,
                       "\x10", "\x10", "\t\x07\x1b[A", '"quoted"', "1,2,3,4,5,6,7", "1 2"])


def mixchart_script(rng):
    lines = []
    for _ in range(rng.randint(1, 80)):
        lines.append(junk(rng) if rng.random() < 0.1 else number(rng))
    if rng.random() < 0.5:
        lines.append("6")  # often end at the main menu; otherwise the input just runs out
    return lines


def loopcalc_script(rng):
    lines = [rng.choice(["L", "S", "x", "", "l"])]
    for _ in range(rng.randint(1, 40)):
        roll = rng.random()
        if roll < 0.3:
            lines.append(rng.choice(["L", "S", "T", "R", "A", "s", ""]))
        elif roll < 0.8:
            count = rng.choice([3, 3, 4, 6, 2])
            values = [number(rng) for _ in range(count)]
            if count == 3:
                # The third of three values may be the steps per decade: keep sweeps bounded.
                values[2] = str(rng.choice([1, 2, 5, 10, 0, -3, 100]))
            lines.append(",".join(values))
        else:
            lines.append(junk(rng))
    return lines


def run_one(binary, lines):
    script = "".join(line + "\n" for line in lines).encode("latin-1")
    if lines and random.Random(len(script)).random() < 0.2:
        script = script[:-1]  # a last line without its line feed
    try:
        done = run(binary, script, timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        return "timed out"
    problems = []
    if done.status not in (0, 1, 130):
        problems.append("status %d" % done.status)
    if done.stderr:
        problems.append("stderr: " + done.stderr.decode(errors="replace")[:2000])
    printed = done.printer
    if printed and not printed.endswith(b"\r\n"):
        problems.append("printer file ends without CR LF")
    if any(b"\r" in piece or b"\n" in piece for piece in printed.split(b"\r\n")):
        problems.append("a printer line ends without CR LF")
    return "; ".join(problems)


class Soak(unittest.TestCase):
    def soak(self, binary, make_script):
        rng = random.Random(SEED)
        scripts = [make_script(rng) for _ in range(RUNS_PER_PROGRAM)]
        with ThreadPoolExecutor(max_workers=max(2, os.cpu_count() or 2)) as pool:
            results = list(pool.map(lambda s: run_one(binary, s), scripts))
        failures = [(r, s) for r, s in zip(results, scripts) if r]
        for result, script in failures[:3]:
            print("FAILED: %s\nscript: %r" % (result, script), file=sys.stderr)
        self.assertEqual(len(failures), 0)

    def test_mixchart(self):
        self.soak(MIXCHART[0], mixchart_script)

    def test_loopcalc(self):
        self.soak(LOOPCALC[0], loopcalc_script)


if __name__ == "__main__":
    MIXCHART.append(os.path.abspath(sys.argv[1]))
    LOOPCALC.append(os.path.abspath(sys.argv[2]))
    unittest.main(argv=sys.argv[:1])
