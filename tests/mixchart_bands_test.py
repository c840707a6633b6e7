"""mixchart's band commands, free and plan, as whole processes: the whole output of a small case
in each form, with and without a spur table, the summary alone, the plan's ranking, every
refused input and the help."""
import json
import os
import shutil
import tempfile
import unittest

from e2e_support import main, run

BINARY = []

# Type 4 (Fout = Fin + Flo) with the LO at 300, the output swept over the band 50 to 200 of the
# filter 100:150 (geometric edges 50 and 200). The spur frequency is N*x + (M - N)*300: (2, 2) is
# 2x, in the band up to x = 100; (2, 1) is 2x - 300, in it from 175; nothing else reaches it.
MIXER = ["--type", "4", "--orders", "2-4", "--from", "50", "--to", "200", "--filter", "100:150"]
FREE = ["free", "--fixed", "lo=300", *MIXER]
PLAN = ["plan", "--fixed", "lo=250:300:25", *MIXER]

FREE_CSV = ("x1,x2,free,intruders,worst_level_dbc,lowest_order\n"
            "50,100,false,2:2,,4\n"
            "100,175,true,,,\n"
            "175,200,false,2:1,,3\n")

# At LO 275 (2, 1) enters at 162.5; at 250 at 150, and (3, 1), 3x - 500, from 183.3.
PLAN_CSV = ("fixed,free_fraction,worst_level_dbc,lowest_order,intruders\n"
            "300,0.5,,3,2\n"
            "275,0.4166666666666667,,3,2\n"
            "250,0.3333333333333333,,3,3\n")

INPUTS = {"type": 4, "fixed": "lo", "fixed_freq": 300, "min_order": 2, "max_order": 4,
          "products": "all", "from": 50, "to": 200, "filter_center": 100, "bandwidth": 150}

# A small spur table: (2, 1) 60 dB below the wanted output, (2, 2) 64, row 3 unknown.
TABLE = "# signal_dbm=-10\nN\\M,0,1,2\n1,,0,30\n2,70,60,64\n"


def command(*args):
    r = run(BINARY[0], args=args)
    return r.status, r.out, r.err


def text_table(title, inputs, columns, least, rows, paragraph=None):
    """A text table as the band commands write it: the inputs, a blank line, right-aligned
    columns at least as wide as their names and the least widths, two blanks apart, and the
    closing paragraph."""
    width = max(len(name) for name, _ in inputs)
    head = "".join("  %s = %s\n" % (name.ljust(width), value) for name, value in inputs)
    widths = [max(w, len(c)) for c, w in zip(columns, least)]
    body = "".join("  ".join(cell.rjust(w) for cell, w in zip(row, widths)) + "\n"
                   for row in [columns] + rows)
    return title + "\n" + head + "\n" + body + ("\n" + paragraph + "\n" if paragraph else "")


def csv_cells(text):
    return [line.split(",") for line in text.splitlines()]


class Levels(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="rfcalc-bands-")
        self.table = os.path.join(self.folder, "table.csv")
        with open(self.table, "w") as handle:
            handle.write(TABLE)

    def tearDown(self):
        shutil.rmtree(self.folder, ignore_errors=True)

    def test_free_with_levels_and_a_threshold(self):
        self.assertEqual(command(*FREE, "--levels", self.table), (0, (
            "x1,x2,free,intruders,worst_level_dbc,lowest_order\n"
            "50,100,false,2:2,-64,4\n"
            "100,175,true,,,\n"
            "175,200,false,2:1,-60,3\n"), ""))
        # -62 leaves out (2, 2) at -64: the free interval reaches down to 50.
        self.assertEqual(command(*FREE, "--levels", self.table, "--threshold", "-62"), (0, (
            "x1,x2,free,intruders,worst_level_dbc,lowest_order\n"
            "50,175,true,,,\n"
            "175,200,false,2:1,-60,3\n"), ""))
        # 10 dB more signal brings the second harmonics 10 dB nearer.
        status, out, _ = command(*FREE, "--levels", self.table, "--signal-dbm", "0",
                                 "--summary", "--format", "json")
        self.assertEqual(status, 0)
        self.assertEqual(json.loads(out)["inputs"],
                         {**INPUTS, "levels": self.table, "signal_dbm": 0, "table_dbm": -10,
                          "threshold": None})

    def test_plan_with_levels(self):
        # (3, 1) of LO 250 is outside the table: the worst known level stays -60.
        self.assertEqual(command(*PLAN, "--levels", self.table), (0, (
            "fixed,free_fraction,worst_level_dbc,lowest_order,intruders\n"
            "300,0.5,-60,3,2\n"
            "275,0.4166666666666667,-60,3,2\n"
            "250,0.3333333333333333,-60,3,3\n"), ""))
        # Above -61 only (2, 1) counts; LO 250 keeps (3, 1), of unknown level.
        status, out, _ = command(*PLAN, "--levels", self.table, "--threshold", "-61")
        self.assertEqual((status, csv_cells(out)[1:]), (0, [
            ["300", "0.8333333333333334", "-60", "3", "1"],
            ["275", "0.75", "-60", "3", "1"],
            ["250", "0.6666666666666666", "-60", "3", "2"]]))


class WholeOutputs(unittest.TestCase):
    def test_free_csv(self):
        self.assertEqual(command(*FREE), (0, FREE_CSV, ""))

    def test_free_summary_alone(self):
        self.assertEqual(command(*FREE, "--summary"),
                         (0, "free_fraction,widest_free_x1,widest_free_x2\n0.5,100,175\n", ""))

    def test_free_json(self):
        status, out, err = command(*FREE, "--format", "json")
        self.assertEqual((status, err), (0, ""))
        self.assertEqual(json.loads(out), {
            "program": "mixchart", "command": "free", "inputs": INPUTS,
            "results": [
                {"x1": 50, "x2": 100, "free": False, "intruders": [[2, 2]],
                 "worst_level_dbc": None, "lowest_order": 4},
                {"x1": 100, "x2": 175, "free": True, "intruders": [],
                 "worst_level_dbc": None, "lowest_order": None},
                {"x1": 175, "x2": 200, "free": False, "intruders": [[2, 1]],
                 "worst_level_dbc": None, "lowest_order": 3}],
            "band": {"lower": 50, "upper": 200},
            "summary": {"free_fraction": 0.5, "widest_free_x1": 100, "widest_free_x2": 175}})

    def test_free_text(self):
        status, out, _ = command(*FREE, "--format", "text")
        self.assertEqual(status, 0)
        rows = csv_cells(FREE_CSV)
        inputs = [(k, "false" if v is False else str(v)) for k, v in INPUTS.items()]
        self.assertEqual(out, text_table(
            "mixchart free", inputs, rows[0], [24, 24, 5, 24, 24, 0], rows[1:],
            "free_fraction 0.5 of the range 50 to 200; the widest free interval runs from 100 "
            "to 175."))

    def test_nothing_free(self):
        # The screens' products only, LO 10: (2, -1), (1, -1) and (1, -2) cover the band.
        status, out, _ = command("free", "--fixed", "lo=10", *MIXER[:2], "--orders", "2-3",
                                 *MIXER[4:], "--screen-products", "--format", "text")
        self.assertEqual(status, 0)
        self.assertTrue(out.endswith(
            "\nfree_fraction 0 of the range 50 to 200; nothing in it is free.\n"), out)
        self.assertEqual(command("free", "--fixed", "lo=10", *MIXER[:2], "--orders", "2-3",
                                 *MIXER[4:], "--screen-products", "--summary")[1],
                         "free_fraction,widest_free_x1,widest_free_x2\n0,,\n")

    def test_plan_csv(self):
        self.assertEqual(command(*PLAN), (0, PLAN_CSV, ""))

    def test_plan_json(self):
        status, out, err = command(*PLAN, "--format", "json")
        self.assertEqual((status, err), (0, ""))
        inputs = {k: v for k, v in INPUTS.items() if k != "fixed_freq"}
        inputs = {**dict(list(inputs.items())[:2]), "fixed_from": 250, "fixed_to": 300,
                  "fixed_step": 25, **dict(list(inputs.items())[2:])}
        rows = [dict(zip(csv_cells(PLAN_CSV)[0], cells)) for cells in csv_cells(PLAN_CSV)[1:]]
        self.assertEqual(json.loads(out), {
            "program": "mixchart", "command": "plan", "inputs": inputs,
            "results": [{"fixed": float(r["fixed"]), "free_fraction": float(r["free_fraction"]),
                         "worst_level_dbc": None, "lowest_order": int(r["lowest_order"]),
                         "intruders": int(r["intruders"])} for r in rows]})
        self.assertEqual(list(json.loads(out)["inputs"]), list(inputs))

    def test_plan_text(self):
        status, out, _ = command(*PLAN, "--format", "text")
        self.assertEqual(status, 0)
        rows = csv_cells(PLAN_CSV)
        inputs = [("type", "4"), ("fixed", "lo"), ("fixed_from", "250"), ("fixed_to", "300"),
                  ("fixed_step", "25"), ("min_order", "2"), ("max_order", "4"),
                  ("products", "all"), ("from", "50"), ("to", "200"), ("filter_center", "100"),
                  ("bandwidth", "150")]
        self.assertEqual(out, text_table("mixchart plan", inputs, rows[0], [24, 24, 24, 0, 0],
                                         rows[1:]))

    def test_plan_candidates_reach_b(self):
        # Ten steps of the float 0.1 pass 1 by more than 1e-9 of it: the last one is still taken.
        status, out, _ = command("plan", "--fixed", "in=0:1:0.1", *MIXER)
        self.assertEqual(status, 0)
        fixed = sorted(float(cells[0]) for cells in csv_cells(out)[1:])
        self.assertEqual(len(fixed), 11)
        self.assertEqual(fixed[-1], 1.0000000149011612)


class Pictures(unittest.TestCase):
    def test_free_draws_the_chart_of_the_range(self):
        for name, head in (("free.png", b"\x89PNG"), ("free.svg", b"<?xml"), ("free.pdf", b"%PDF")):
            r = run(BINARY[0], args=[*FREE, "--image", name])
            self.assertEqual((r.status, r.err, r.out), (0, "", FREE_CSV), name)
            self.assertEqual(r.files[name][:len(head)], head, name)

    def test_bad_pictures(self):
        r = run(BINARY[0], args=[*FREE, "--image", "free.gif"])
        self.assertEqual((r.status, r.out, r.err), (
            2, "", "mixchart free: --image: 'free.gif' does not end in .svg, .pdf or .png\n"))
        r = run(BINARY[0], args=[*FREE, "--image", "/nonexistent/free.svg"])
        self.assertEqual((r.status, r.out), (1, ""))


class RefusedInputs(unittest.TestCase):
    def test_each_bad_input_is_one_line_and_status_2(self):
        f = ["free", "--fixed", "lo=300", *MIXER[:8]]
        p = ["plan", *MIXER]
        cases = [
            ([*f], "mixchart: --filter is required (try --help)"),
            ([*f, "--filter", "100"], "mixchart free: --filter: '100' must be CENTER:BW"),
            ([*f, "--filter", "100:150:10"],
             "mixchart free: --filter: '100:150:10' must be CENTER:BW"),
            ([*f, "--filter", "100:"], "mixchart free: --filter: '' is empty"),
            ([*f, "--filter", "1000:10"],
             "mixchart free: --filter: '1000:10' has its band 995.0124999218759 to "
             "1005.0124999218759, which misses --from 50 to --to 200"),
            ([*f, "--filter", "200:0"],
             "mixchart free: --filter: '200:0' has its band 200 to 200, which misses --from 50 "
             "to --to 200"),
            ([*f, "--filter", "100:150", "--delta", "5"],
             "mixchart: The following arguments were not expected: 5 --delta (try --help)"),
            (["free", "--fixed", "lo=300", *MIXER[:4], "--from", "200", "--to", "50",
              "--filter", "100:150"],
             "mixchart free: --from: '200' must be below --to (50)"),
            ([*f, "--filter", "100:150", "--threshold", "-60"],
             "mixchart free: --threshold: '-60' needs --levels FILE"),
            ([*p, "--fixed", "lo=300"],
             "mixchart plan: --fixed: 'lo=300' must be WHICH=A:B:STEP with WHICH out, lo or in"),
            ([*p, "--fixed", "up=1:2:1"],
             "mixchart plan: --fixed: 'up=1:2:1' must be WHICH=A:B:STEP with WHICH out, lo or in"),
            ([*p, "--fixed", "lo=1:2:1:4"],
             "mixchart plan: --fixed: 'lo=1:2:1:4' must be WHICH=A:B:STEP with WHICH out, lo or "
             "in"),
            ([*p, "--fixed", "lo=a:2:1"], "mixchart plan: --fixed: 'a' is not a number"),
            ([*p, "--fixed", "lo=300:200:1"],
             "mixchart plan: --fixed: 'lo=300:200:1' must not have B below A"),
            ([*p, "--fixed", "lo=300:400:0"],
             "mixchart plan: --fixed: 'lo=300:400:0' must have a STEP above 0"),
            ([*p, "--fixed", "lo=300:400:-1"],
             "mixchart plan: --fixed: 'lo=300:400:-1' must have a STEP above 0"),
            ([*p, "--fixed", "lo=0:1E6:1"],
             "mixchart plan: --fixed: 'lo=0:1E6:1' makes more than 100000 candidates"),
            (["plan", *MIXER[:8], "--fixed", "lo=300:300:1", "--filter", "100:10:20"],
             "mixchart plan: --filter: '100:10:20' must be CENTER:BW"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                self.assertEqual(command(*args), (2, "", message + "\n"))

    def test_the_most_candidates_are_taken(self):
        status, out, _ = command("plan", "--fixed", "lo=1:100000:1", *MIXER)
        self.assertEqual((status, len(out.splitlines())), (0, 100001))


class Help(unittest.TestCase):
    def test_help_names_the_band_commands(self):
        status, out, _ = command("--help")
        self.assertEqual(status, 0)
        self.assertIn("  mixchart free --type T", out)
        self.assertIn("  mixchart plan --type T", out)
        for name in ("free", "plan"):
            status, out, err = command(name, "--help")
            self.assertEqual((status, err), (0, ""))
            for option in ("--filter", "--levels", "--threshold", "--screen-products"):
                self.assertIn(option, out)


if __name__ == "__main__":
    main(BINARY)
