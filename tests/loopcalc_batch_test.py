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

CP = ["--kphi", "5E-3", "--kvco", "50E6", "--n", "1000"]
CP_DESIGN = ["design", *CP, "--bandwidth", "10E3", "--phase-margin", "50", "--t31", ".5"]
CP_SWEEP = ["sweep", *CP, "--c1", "10.9426E-9", "--c2", "168.761E-9", "--r2", "262.915",
            "--c3", "1.41904E-9", "--r3", "1903.97", "--from", "100", "--to", "1E6",
            "--per-decade", "10"]
CP_DESIGN_COLUMNS = ["c1", "c2", "c3", "r2", "r3", "t1", "t2", "t3", "crossover_hz",
                     "phase_margin_deg"]

DESIGN_ROW = "0.012071068,0.0020000003,0.00041421351,12071.068,2000.0004,2.0710672e-07,159.15457"
SWEEP_ROWS = ["100,38.03633,-176.40631,-37.926968,40.10941",
              "1000,-0.30551413,-148.94525,5.5604973,45.25503",
              "10000,-26.547897,-130.3783,0.26296502,13.715116"]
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
                   "crossover_hz,phase_margin_deg,phase_crossover_hz,gain_margin_db,"
                   "bandwidth_3db_hz,peaking_db\n"
                   "979.3433,30.571564,,,1509.965,5.254985\n")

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
            "margins": {"crossover_hz": 979.3433, "phase_margin_deg": 30.571564,
                        "phase_crossover_hz": None, "gain_margin_db": None,
                        "bandwidth_3db_hz": 1509.965, "peaking_db": 5.254985}})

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
                   "            100         38.03633       -176.40631       -37.926968"
                   "         40.10941\n"
                   "           1000      -0.30551413       -148.94525        5.5604973"
                   "         45.25503\n"
                   "          10000       -26.547897        -130.3783       0.26296502"
                   "        13.715116\n"
                   "\n"
                   "Gain crossover (0 dB) at 979.3433 Hz: phase margin 30.571564 degrees.\n"
                   "The phase does not cross -180 degrees within the swept range: "
                   "no gain margin.\n"
                   "Closed-loop 3 dB bandwidth 1509.965 Hz; peaking 5.254985 dB.\n")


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
        # The design's 45 degrees at its crossover.
        self.assertAlmostEqual(gain, -2.433e-05, places=7)
        self.assertAlmostEqual(phase, -135.0003, places=4)
        self.assertAlmostEqual(error, 2.32266, places=5)
        self.assertAlmostEqual(closed, 42.32268, places=5)

    def test_components_give_the_same_rows_as_their_time_constants(self):
        by_r = loopcalc(*without(SWEEP, "--t"), "--r", "1000,100,1E-6,1E-7")
        self.assertEqual(by_r.status, 0, by_r.err)
        self.assertEqual(by_r.out, loopcalc(*SWEEP).out)


class ChargePumpLoopsAndParts(unittest.TestCase):
    def record(self, *args):
        r = loopcalc(*args)
        self.assertEqual((r.status, r.err), (0, ""))
        header, row = r.out.splitlines()
        return dict(zip(header.split(","), row.split(",")))

    def test_worked_design(self):
        record = self.record(*CP_DESIGN)
        self.assertEqual(list(record), CP_DESIGN_COLUMNS)
        for name, expected in (("c1", 10.9426e-9), ("c2", 168.761e-9), ("c3", 1.41904e-9),
                               ("r2", 262.915), ("r3", 1903.97), ("crossover_hz", 1e4),
                               ("phase_margin_deg", 50)):
            self.assertAlmostEqual(float(record[name]) / expected, 1, places=5, msg=name)

    def test_second_order_design_leaves_the_third_parts_empty(self):
        record = self.record(*with_option(CP_DESIGN, "--order", "2"))
        self.assertEqual([record[name] for name in ("c3", "r3", "t3")], ["", "", ""])
        self.assertAlmostEqual(float(record["phase_margin_deg"]), 50, places=9)

    def test_sweep_of_the_worked_parts(self):
        record = self.record(*CP_SWEEP, "--margins")
        self.assertAlmostEqual(float(record["crossover_hz"]) / 1e4, 1, places=5)
        self.assertAlmostEqual(float(record["phase_margin_deg"]), 50, places=3)
        r = loopcalc(*CP_SWEEP, "--format", "json")
        self.assertEqual(r.status, 0, r.err)
        document = json.loads(r.out)
        self.assertEqual(len(document["results"]), 41)
        self.assertEqual(list(document["margins"]), ["crossover_hz", "phase_margin_deg",
                                                     "phase_crossover_hz", "gain_margin_db",
                                                     "bandwidth_3db_hz", "peaking_db"])

    def test_sweep_of_the_design_is_the_sweep_of_its_parts(self):
        design = self.record(*CP_DESIGN)
        parts = ["--c1", design["c1"], "--c2", design["c2"], "--r2", design["r2"],
                 "--c3", design["c3"], "--r3", design["r3"]]
        tail = ["--from", "100", "--to", "1E6", "--per-decade", "10", "--margins"]
        by_parts = loopcalc("sweep", *CP, *parts, *tail)
        by_design = loopcalc("sweep", *CP, "--bandwidth", "10E3", "--phase-margin", "50",
                             "--t31", ".5", *tail)
        self.assertEqual(by_parts.out, by_design.out)

    def test_parts_rounded_to_a_series(self):
        r = loopcalc(*CP_DESIGN, "--series", "E24")
        self.assertEqual(r.status, 0, r.err)
        header, exact, rounded = r.out.splitlines()
        self.assertEqual(header, "parts," + ",".join(CP_DESIGN_COLUMNS))
        self.assertTrue(exact.startswith("exact,1.09426"), exact)
        self.assertTrue(rounded.startswith("E24,1.1e-08,1.6e-07,1.5e-09,270,2000,,,,"), rounded)

    def test_active_parts_rounded_to_a_series(self):
        r = loopcalc(*DESIGN, "--series", "E12")
        self.assertEqual(r.status, 0, r.err)
        header, exact, rounded = r.out.splitlines()
        self.assertEqual(header, "parts,t1,t2,t3,r1,r2,c2,bandwidth_hz,crossover_hz,"
                         "phase_margin_deg")
        self.assertTrue(exact.startswith("exact," + DESIGN_ROW + ","), exact)
        # R1 12071 -> 12000, R2 2000 -> 2200, C2 2.07E-7 -> 2.2E-7; C1 stays 1E-6.
        self.assertTrue(rounded.startswith("E12,0.012,0.0021999999999999997,0.000484,12000,2200,"
                                           "2.2e-07,159.15457,"), rounded)

    def test_spread_without_tolerance_is_the_rounded_loop(self):
        rounded = loopcalc(*CP_DESIGN, "--series", "E24").out.splitlines()[2].split(",")
        r = loopcalc(*CP_DESIGN, "--series", "E24", "--part-tolerance", "R=0%,C=0%")
        self.assertEqual(r.status, 0, r.err)
        self.assertEqual(r.out.splitlines(), [
            "quantity,min,p05,median,p95,max",
            ",".join(["crossover_hz"] + [rounded[-2]] * 5),
            ",".join(["phase_margin_deg"] + [rounded[-1]] * 5)])

    def test_the_same_seed_gives_the_same_spread(self):
        spread = CP_DESIGN + ["--series", "E24", "--part-tolerance", "R=1%,C=5%", "--trials", "200"]
        first, again = loopcalc(*spread, "--seed", "42"), loopcalc(*spread, "--seed", "42")
        other = loopcalc(*spread, "--seed", "43")
        self.assertEqual((first.status, first.err), (0, ""))
        self.assertEqual(first.out, again.out)
        self.assertNotEqual(first.out, other.out)
        # JSON: the parts and the spread beside them; text: the spread table after the parts.
        document = json.loads(loopcalc(*spread, "--seed", "42", "--format", "json").out)
        self.assertEqual([row["parts"] for row in document["results"]], ["exact", "E24"])
        self.assertEqual(list(document["spread"]), ["crossover_hz", "phase_margin_deg"])
        self.assertEqual(list(document["spread"]["crossover_hz"]),
                         ["min", "p05", "median", "p95", "max"])
        text = loopcalc(*spread, "--seed", "42", "--format", "text").out
        self.assertIn("\nSpread over 200 trials:\n", text)

    def test_no_such_filter(self):
        r = loopcalc(*with_option(CP_DESIGN, "--t31", "1"))
        self.assertEqual((r.status, r.out), (1, ""))
        self.assertEqual(r.err, "loopcalc design: no such filter: C3 is 0 with t31 = 1 (T3 = T1)\n")


class BadInput(unittest.TestCase):
    def test_every_bad_input(self):
        cases = [
            (["design"] + DESIGN[3:], "loopcalc design: --k1 is required"),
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
            (with_option(SWEEP, "--a0", "0"), "loopcalc sweep: --a0: 0 is not above 0"),
            (with_option(SWEEP, "--t0", "-1E-9"), "loopcalc sweep: --t0: -1e-09 is below 0"),
            (with_option(SWEEP, "--t4", "-1"), "loopcalc sweep: --t4: -1 is below 0"),
            (without(SWEEP, "--t0"), "loopcalc sweep: --t0 is required"),
            (CP_SWEEP + ["--k1", "1E6"],
             "loopcalc sweep: --k1 is an option of the active loop, not of a charge-pump loop "
             "(--kphi)"),
            (CP_SWEEP + ["--t", "1,2,3"],
             "loopcalc sweep: --t is an option of the active loop, not of a charge-pump loop "
             "(--kphi)"),
            (CP_DESIGN + ["--k2", ".5"],
             "loopcalc design: --k2 is an option of the active loop, not of a charge-pump loop "
             "(--kphi)"),
            (SWEEP + ["--kvco", "1E6"],
             "loopcalc sweep: --kvco is an option of a charge-pump loop, which --kphi selects"),
            (DESIGN + ["--gamma", "2"],
             "loopcalc design: --gamma is an option of a charge-pump loop, which --kphi selects"),
            (without(CP_SWEEP, "--r3"), "loopcalc sweep: --c3 needs --r3"),
            (without(CP_SWEEP, "--c3"), "loopcalc sweep: --r3 needs --c3"),
            (without(CP_SWEEP, "--c2"), "loopcalc sweep: --c2 is required"),
            (with_option(CP_SWEEP, "--c1", "0"), "loopcalc sweep: --c1: 0 is not above 0"),
            (with_option(CP_SWEEP, "--r3", "-5"), "loopcalc sweep: --r3: -5 is not above 0"),
            (with_option(CP_SWEEP, "--kphi", "0"), "loopcalc sweep: --kphi: 0 is not above 0"),
            (with_option(CP_SWEEP, "--kvco", "-1"), "loopcalc sweep: --kvco: -1 is not above 0"),
            (with_option(CP_SWEEP, "--n", "0"), "loopcalc sweep: --n: 0 is not above 0"),
            (CP_SWEEP + ["--bandwidth", "1E4"],
             "loopcalc sweep: --c1: the parts are designed from --bandwidth; give the one or "
             "the other"),
            (SWEEP + ["--phase-margin", "45"],
             "loopcalc sweep: --phase-margin: the filter is given by --t; give the one or the "
             "other"),
            (with_option(CP_DESIGN, "--order", "4"), "loopcalc design: --order: 4 is not 2 or 3"),
            (with_option(CP_DESIGN, "--gamma", "0"), "loopcalc design: --gamma: 0 is not above 0"),
            (with_option(CP_DESIGN, "--t31", "-.5"), "loopcalc design: --t31: -0.5 is not above 0"),
            (with_option(CP_DESIGN, "--phase-margin", "90"),
             "loopcalc design: --phase-margin: 90 is not between 0 and 90 (both excluded)"),
            (without(CP_DESIGN, "--bandwidth"), "loopcalc design: --bandwidth is required"),
            (CP_DESIGN + ["--series", "E5"],
             "loopcalc design: --series: 'E5' is not E6, E12, E24, E48 or E96"),
            (DESIGN + ["--series", "e24"],
             "loopcalc design: --series: 'e24' is not E6, E12, E24, E48 or E96"),
            (CP_DESIGN + ["--part-tolerance", "R=1"],
             "loopcalc design: --part-tolerance: 'R=1' is not R=x%, C=x% or both, "
             "with 0 <= x < 100"),
            (CP_DESIGN + ["--part-tolerance", "R=100%"],
             "loopcalc design: --part-tolerance: 'R=100%' is not R=x%, C=x% or both, "
             "with 0 <= x < 100"),
            (CP_DESIGN + ["--part-tolerance", "L=1%"],
             "loopcalc design: --part-tolerance: 'L=1%' is not R=x%, C=x% or both, "
             "with 0 <= x < 100"),
            (CP_DESIGN + ["--part-tolerance", "R=1%", "--trials", "0"],
             "loopcalc design: --trials: '0' is not a whole number from 1 to 1000000"),
            (CP_DESIGN + ["--part-tolerance", "R=1%", "--trials", "1000001"],
             "loopcalc design: --trials: '1000001' is not a whole number from 1 to 1000000"),
            (CP_DESIGN + ["--part-tolerance", "R=1%", "--seed", "-1"],
             "loopcalc design: --seed: '-1' is not a whole number from 0 to "
             "18446744073709551615"),
            (CP_DESIGN + ["--trials", "10"],
             "loopcalc: --trials requires --part-tolerance (try --help)"),
            (CP_DESIGN + ["--c1", "1E-9"],
             "loopcalc design: --c1: a charge-pump design computes its parts"),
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
        # No T1: the gain divides by zero.
        r = loopcalc(*with_option(SWEEP, "--t", "0,.0001,.00001"))
        self.assertEqual((r.status, r.err), (1, "loopcalc sweep: Division by zero\n"))
        # No picture is left of a sweep that ended with a fault.
        r = loopcalc(*with_option(SWEEP, "--t", "0,.0001,.00001"), "--image", "bode.png")
        self.assertEqual((r.status, r.err), (1, "loopcalc sweep: Division by zero\n"))
        self.assertNotIn("bode.png", r.files)

    def test_help(self):
        r = loopcalc("--help")
        self.assertEqual(r.status, 0)
        self.assertIn("loopcalc design --k1 K1", r.out)
        self.assertIn("loopcalc sweep (--t T1,T2,T3 | --r R1,R2,C1,C2)", r.out)
        self.assertIn("loopcalc design --kphi AMPS", r.out)
        # loopcalc's screens have no charts, so the print-screen key saves no pictures.
        self.assertNotIn("chart", r.out)
        self.assertIn("Print screen: the text screen goes to the printer.\n", r.out)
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
