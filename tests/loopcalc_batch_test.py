"""loopcalc's batch commands as whole processes: the whole output of a small case in each form,
the worked examples, every bad input (one line on stderr, status 2, nothing on stdout), a fault
deep in a formula (status 1), --help, and an output that cannot be written (a closed pipe: 141,
quietly; a full disk: status 1 and one line)."""
import json
import struct
import subprocess
import unittest

from e2e_support import main, run

BINARY = []

DESIGN = ["design", "--k1", "1E6", "--k2", ".5", "--phase-margin", "45", "--w0", "1000",
          "--c1", "1E-6", "--n", "100"]
SWEEP = ["sweep", "--t", ".001,.0001,.00001", "--k1", "6283185", "--k2", ".5", "--n", "100",
         "--t0", "1E-9", "--t4", "1E-9", "--a0", "1E6", "--from", "100", "--to", "10000",
         "--per-decade", "1"]

DESIGN_ROW = "0.012071068,0.0020000003,0.00041421351,12071.068,2000.0004,2.0710672e-07,159.15457"
SWEEP_ROWS = ["100,38.032745,-176.76474,-37.923294,40.109497",
              "1000,-0.55627483,-151.45364,6.346895,45.79067",
              "10000,-27.35709,-131.18857,0.243956,12.886912"]
SWEEP_COLUMNS = ["freq_hz", "gain_db", "phase_deg", "error_db", "closed_loop_db"]


def loopcalc(*args):
    return run(BINARY[0], args=args)


def with_option(args, option, value):
    """args with option's value replaced, or the option added."""
    args = list(args)
    if option in args:
        args[args.index(option) + 1] = value
    else:
        args += [option, value]
    return args


def without(args, option):
    args = list(args)
    at = args.index(option)
    del args[at:at + 2]
    return args


class WholeOutputs(unittest.TestCase):
    def check(self, args, expected):
        r = loopcalc(*args)
        self.assertEqual((r.status, r.err), (0, ""))
        self.assertEqual(r.out, expected)

    def test_design_csv(self):
        self.check(DESIGN, "t1,t2,t3,r1,r2,c2,bandwidth_hz\n" + DESIGN_ROW + "\n")

    def test_design_json(self):
        r = loopcalc(*DESIGN, "--format", "json")
        self.assertEqual(r.status, 0)
        self.assertEqual(json.loads(r.out), {
            "program": "loopcalc", "command": "design",
            "inputs": {"k1": 1e6, "k2": 0.5, "phase_margin": 45, "w0": 1000, "c1": 1e-6,
                       "n": 100},
            "results": [dict(zip(["t1", "t2", "t3", "r1", "r2", "c2", "bandwidth_hz"],
                                 map(float, DESIGN_ROW.split(","))))]})
        # Numbers in their shortest form, as in the CSV.
        self.assertIn('"t1":0.012071068,', r.out)

    def test_design_text(self):
        self.check(DESIGN + ["--format", "text"],
                   "loopcalc design\n"
                   "  k1           = 1e+06\n"
                   "  k2           = 0.5\n"
                   "  phase_margin = 45\n"
                   "  w0           = 1000\n"
                   "  c1           = 1e-06\n"
                   "  n            = 100\n"
                   "\n"
                   "             t1               t2               t3               r1"
                   "               r2               c2     bandwidth_hz\n"
                   "    0.012071068     0.0020000003    0.00041421351        12071.068"
                   "        2000.0004    2.0710672e-07        159.15457\n")

    def test_sweep_csv_and_margins(self):
        self.check(SWEEP, ",".join(SWEEP_COLUMNS) + "\n" + "\n".join(SWEEP_ROWS) + "\n")
        self.check(SWEEP + ["--margins"],
                   "crossover_hz,phase_margin_deg,phase_crossover_hz,gain_margin_db\n"
                   "963.62024,27.728165,,\n")

    def test_sweep_json(self):
        r = loopcalc(*SWEEP, "--format", "json")
        self.assertEqual(r.status, 0)
        self.assertEqual(json.loads(r.out), {
            "program": "loopcalc", "command": "sweep",
            "inputs": {"t1": 0.001, "t2": 0.0001, "t3": 1e-05, "k1": 6283185, "k2": 0.5,
                       "n": 100, "t0": 1e-09, "t4": 1e-09, "a0": 1e6, "from": 100,
                       "to": 10000, "per_decade": 1},
            "results": [dict(zip(SWEEP_COLUMNS, map(float, row.split(","))))
                        for row in SWEEP_ROWS],
            "margins": {"crossover_hz": 963.62024, "phase_margin_deg": 27.728165,
                        "phase_crossover_hz": None, "gain_margin_db": None}})

    def test_sweep_text(self):
        self.check(SWEEP + ["--format", "text"],
                   "loopcalc sweep\n"
                   "  t1         = 0.001\n"
                   "  t2         = 1e-04\n"
                   "  t3         = 1e-05\n"
                   "  k1         = 6283185\n"
                   "  k2         = 0.5\n"
                   "  n          = 100\n"
                   "  t0         = 1e-09\n"
                   "  t4         = 1e-09\n"
                   "  a0         = 1e+06\n"
                   "  from       = 100\n"
                   "  to         = 10000\n"
                   "  per_decade = 1\n"
                   "\n"
                   "        freq_hz          gain_db        phase_deg         error_db"
                   "   closed_loop_db\n"
                   "            100        38.032745       -176.76474       -37.923294"
                   "        40.109497\n"
                   "           1000      -0.55627483       -151.45364         6.346895"
                   "         45.79067\n"
                   "          10000        -27.35709       -131.18857         0.243956"
                   "        12.886912\n"
                   "\n"
                   "Gain crossover (0 dB) at 963.62024 Hz: phase margin 27.728165 degrees.\n"
                   "The phase does not cross -180 degrees within the swept range: "
                   "no gain margin.\n")


class WorkedExamples(unittest.TestCase):
    def design(self, *args):
        r = loopcalc("design", *args)
        self.assertEqual(r.status, 0, r.err)
        return [float(v) for v in r.out.splitlines()[1].split(",")]

    def test_loop_calculation(self):
        t1, t2, t3, r1, r2, c2, bw = self.design(
            "--k1", "6283185", "--k2", ".5", "--phase-margin", "45", "--w0", "6283.185",
            "--c1", "1E-6", "--n", "100")
        for value, expected in ((t1, 1.92117e-3), (t2, 3.1831e-4), (t3, 6.592413e-5),
                                (r1, 1921.17), (r2, 318.31), (c2, 2.071067e-7), (bw, 999.9977)):
            self.assertAlmostEqual(value / expected, 1, places=6)

    def test_bandwidth_stands_for_w0(self):
        # W0 = 6.2832 x HZ, stored as a float: the design of that W0, and exactly HZ back.
        def single(value):
            return struct.unpack("f", struct.pack("f", value))[0]

        w0 = single(single(6.2832) * 1000)
        by_bandwidth = self.design("--k1", "1E6", "--k2", ".5", "--phase-margin", "45",
                                   "--bandwidth", "1000", "--c1", "1E-6", "--n", "100")
        by_w0 = self.design("--k1", "1E6", "--k2", ".5", "--phase-margin", "45",
                            "--w0", "%.9g" % w0, "--c1", "1E-6", "--n", "100")
        self.assertEqual(by_bandwidth, by_w0)
        self.assertEqual(by_bandwidth[6], 1000)

    def test_sweep_at_one_kilohertz(self):
        r = loopcalc("sweep", "--t", "1.92117E-03,3.1831E-04,6.592413E-05", "--k1", "6283185",
                     "--k2", ".5", "--n", "100", "--t0", "1E-9", "--t4", "1E-9", "--a0", "1E6",
                     "--from", "100", "--to", "10000", "--per-decade", "5")
        self.assertEqual(r.status, 0, r.err)
        rows = r.out.splitlines()[1:]
        self.assertEqual(len(rows), 11)
        f, gain, phase, error, closed = map(float, rows[5].split(","))
        self.assertEqual(f, 1000)
        self.assertAlmostEqual(gain, -1.354, places=3)
        self.assertAlmostEqual(phase, -139.07, places=2)
        self.assertAlmostEqual(error, 3.572, places=3)
        self.assertAlmostEqual(closed, 42.22, places=2)

    def test_components_give_the_same_rows_as_their_time_constants(self):
        by_r = loopcalc(*without(SWEEP, "--t"), "--r", "1000,100,1E-6,1E-7")
        self.assertEqual(by_r.status, 0, by_r.err)
        self.assertEqual(by_r.out, loopcalc(*SWEEP).out)


class BadInput(unittest.TestCase):
    def test_every_bad_input(self):
        cases = [
            (["design"] + DESIGN[3:], "loopcalc: --k1 is required (try --help)"),
            (with_option(DESIGN, "--k1", "abc"), "loopcalc design: --k1: 'abc' is not a number"),
            (with_option(DESIGN, "--k1", "1E39"),
             "loopcalc design: --k1: '1E39' is beyond the float range"),
            (with_option(DESIGN, "--k1", "0x10"),
             "loopcalc design: --k1: '0x10' is not a number"),
            (with_option(DESIGN, "--k1", "\x1b[31m"),
             "loopcalc design: --k1: '\\e[31m' is not a number"),
            (with_option(DESIGN, "--k1", "0"), "loopcalc design: --k1: 0 is not above 0"),
            (with_option(DESIGN, "--k2", "-1"), "loopcalc design: --k2: -1 is not above 0"),
            (with_option(DESIGN, "--phase-margin", "0"),
             "loopcalc design: --phase-margin: 0 is not between 0 and 90 (both excluded)"),
            (with_option(DESIGN, "--phase-margin", "90"),
             "loopcalc design: --phase-margin: 90 is not between 0 and 90 (both excluded)"),
            (with_option(DESIGN, "--w0", "-5"), "loopcalc design: --w0: -5 is not above 0"),
            (with_option(without(DESIGN, "--w0"), "--bandwidth", "0"),
             "loopcalc design: --bandwidth: 0 is not above 0"),
            (without(DESIGN, "--w0"), "loopcalc design: --w0 or --bandwidth is required"),
            (with_option(DESIGN, "--bandwidth", "10"),
             "loopcalc: --w0 excludes --bandwidth (try --help)"),
            (with_option(DESIGN, "--c1", "0"), "loopcalc design: --c1: 0 is not above 0"),
            (with_option(DESIGN, "--n", "-1"), "loopcalc design: --n: -1 is not above 0"),
            (with_option(DESIGN, "--format", "xml"),
             "loopcalc design: --format: 'xml' is not csv, json or text"),
            (DESIGN + ["--frob\x07"],
             "loopcalc: The following argument was not expected: --frob\\x07 (try --help)"),
            (DESIGN + ["--n"], "loopcalc: --n: 1 required NUMBER missing (try --help)"),
            (without(SWEEP, "--t"), "loopcalc sweep: --t or --r is required"),
            (SWEEP + ["--r", "1,2,3,4"], "loopcalc: --t excludes --r (try --help)"),
            (with_option(SWEEP, "--t", "1,2"),
             "loopcalc sweep: --t: '1,2' must be 3 numbers separated by commas"),
            (with_option(SWEEP, "--t", "1,,2"),
             "loopcalc sweep: --t: '1,,2' must be 3 numbers separated by commas"),
            (with_option(without(SWEEP, "--t"), "--r", "1,2,x,4"),
             "loopcalc sweep: --r: 'x' is not a number"),
            (with_option(SWEEP, "--k1", "-1"), "loopcalc sweep: --k1: -1 is not above 0"),
            (with_option(SWEEP, "--k2", "0"), "loopcalc sweep: --k2: 0 is not above 0"),
            (with_option(SWEEP, "--n", "0"), "loopcalc sweep: --n: 0 is not above 0"),
            (with_option(SWEEP, "--from", "0"), "loopcalc sweep: --from: 0 is not above 0"),
            (with_option(SWEEP, "--to", "50"), "loopcalc sweep: --to: 50 is below --from 100"),
            (with_option(SWEEP, "--per-decade", "-1"),
             "loopcalc sweep: --per-decade: -1 is not above 0"),
            (with_option(SWEEP, "--per-decade", "5000001"),
             "loopcalc sweep: --per-decade: the sweep would have more than 10000000 rows"),
            (with_option(SWEEP, "--per-decade", "1E30"),
             "loopcalc sweep: --per-decade: the sweep would have more than 10000000 rows"),
            (SWEEP + ["--image", "bode.jpg"],
             "loopcalc sweep: --image: 'bode.jpg' does not end in .svg, .pdf or .png"),
            (SWEEP + ["--image", "bode.png", "--size", "0x600"],
             "loopcalc sweep: --size: '0x600' is not WIDTHxHEIGHT with whole sides from 1 to 16384"),
            (SWEEP + ["--image", "bode.svg", "--size", "800"],
             "loopcalc sweep: --size: '800' is not WIDTHxHEIGHT with whole sides from 1 to 16384"),
            (SWEEP + ["--size", "800x600"], "loopcalc: --size requires --image (try --help)"),
            (SWEEP + ["--image", ""], "loopcalc sweep: --image: '' is empty"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                r = loopcalc(*args)
                self.assertEqual(r.status, 2)
                self.assertEqual(r.out, "")
                self.assertEqual(r.err, message + "\n")


class Faults(unittest.TestCase):
    def test_fault_deep_in_a_formula(self):
        r = loopcalc(*with_option(SWEEP, "--a0", "0"))
        self.assertEqual((r.status, r.err), (1, "loopcalc sweep: Division by zero\n"))
        # No picture is left of a sweep that ended with a fault.
        r = loopcalc(*with_option(SWEEP, "--a0", "0"), "--image", "bode.png")
        self.assertEqual((r.status, r.err), (1, "loopcalc sweep: Division by zero\n"))
        self.assertNotIn("bode.png", r.files)

    def test_help(self):
        r = loopcalc("--help")
        self.assertEqual(r.status, 0)
        self.assertIn("loopcalc design --k1 K1", r.out)
        self.assertIn("loopcalc sweep (--t T1,T2,T3 | --r R1,R2,C1,C2)", r.out)
        for command in ("design", "sweep"):
            r = loopcalc(command, "--help")
            self.assertEqual((r.status, r.err), (0, ""))
            self.assertIn("Usage: loopcalc " + command, r.out)
            self.assertIn("--format FORM", r.out)

    def test_closed_pipe_ends_quietly(self):
        process = subprocess.Popen([BINARY[0], *with_option(SWEEP, "--per-decade", "100000")],
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        process.stdout.read(10)
        process.stdout.close()
        err = process.stderr.read()
        process.stderr.close()
        self.assertEqual(process.wait(timeout=20), 141)
        self.assertEqual(err, b"")

    def test_a_picture_that_cannot_be_written(self):
        r = loopcalc(*SWEEP, "--image", "/nonexistent/bode.svg")
        self.assertEqual((r.status, r.out), (1, ""))
        self.assertEqual(r.err, "loopcalc sweep: --image: cannot write '/nonexistent/bode.svg': "
                         "No such file or directory\n")

    def test_full_disk(self):
        with open("/dev/full", "wb") as full:
            done = subprocess.run([BINARY[0], *SWEEP], stdout=full, stderr=subprocess.PIPE,
                                  timeout=20)
        self.assertEqual(done.returncode, 1)
        self.assertEqual(done.stderr,
                         b"loopcalc sweep: cannot write the output: No space left on device\n")


if __name__ == "__main__":
    main(BINARY)
