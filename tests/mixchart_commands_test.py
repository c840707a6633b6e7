"""mixchart's batch commands, table and chart, as whole processes: the whole output of a small case
in each form, the worked examples of the mixer model and the report, every product by default
and the screens' set with --screen-products, the chart's letters past Z, every refused input, and the exit statuses."""
import json
import os
import shutil
import struct
import subprocess
import tempfile
import unittest

from e2e_support import main, run

BINARY = []

# The screens' products, as the report and the chart on the screen show them.
MIXER = ["--type", "1", "--fixed", "out=10", "--orders", "2-3", "--screen-products"]
TABLE = ["table", *MIXER, "--at", "100", "--delta", "100"]
CHART = ["chart", *MIXER, "--from", "50", "--to", "150", "--delta", "100"]

# Type 1 with the output fixed at 10, at 100 (the LO at 90): the report's six rows.
TABLE_CSV = ("n,m,offset,spur_freq,zero_offset_freq,parallel\n"
             "-2,1,-60,40,-20,false\n"
             "-1,1,-20,80,,true\n"
             "-1,2,70,170,30,false\n"
             "1,-2,90,190,10,false\n"
             "1,-1,0,100,,true\n"
             "2,-1,-50,50,0,false\n")

# The same mixer charted from 50 to 150: (-1, 2) and (1, -2) leave through the top.
CHART_CSV = ("label,n,m,x1,offset1,x2,offset2\n"
             "A,-2,1,50,-35,150,-85\n"
             "B,-1,1,50,-20,150,-20\n"
             "C,-1,2,50,20,130,100\n"
             "D,1,-2,50,40,110,100\n"
             "E,1,-1,50,0,150,0\n"
             "F,2,-1,50,-25,150,-75\n")

MIXER_INPUTS = {"type": 1, "fixed": "out", "fixed_freq": 10, "min_order": 2, "max_order": 3,
                "delta": 100, "products": "screen"}


def command(*args):
    r = run(BINARY[0], args=args)
    return r.status, r.out, r.err


def csv_rows(text):
    lines = text.splitlines()
    names = lines[0].split(",")
    return [dict(zip(names, line.split(","))) for line in lines[1:]]


def text_table(inputs, columns, rows):
    """A text table as the commands write it: the inputs, a blank line, right-aligned columns
    at least 15 wide, two blanks apart."""
    width = max(len(name) for name, _ in inputs)
    head = "".join("  %s = %s\n" % (name.ljust(width), value) for name, value in inputs)
    widths = [max(15, len(c)) for c in columns]
    body = [columns] + rows
    return head + "\n" + "".join(
        "  ".join(cell.rjust(w) for cell, w in zip(row, widths)) + "\n" for row in body)


class WholeOutputs(unittest.TestCase):
    def test_table_csv(self):
        self.assertEqual(command(*TABLE), (0, TABLE_CSV, ""))

    def test_table_json(self):
        status, out, err = command(*TABLE, "--format", "json")
        self.assertEqual((status, err), (0, ""))
        self.assertEqual(json.loads(out), {
            "program": "mixchart", "command": "table", "inputs": {**MIXER_INPUTS, "at": 100},
            "results": [
                {"n": -2, "m": 1, "offset": -60, "spur_freq": 40, "zero_offset_freq": -20,
                 "parallel": False},
                {"n": -1, "m": 1, "offset": -20, "spur_freq": 80, "zero_offset_freq": None,
                 "parallel": True},
                {"n": -1, "m": 2, "offset": 70, "spur_freq": 170, "zero_offset_freq": 30,
                 "parallel": False},
                {"n": 1, "m": -2, "offset": 90, "spur_freq": 190, "zero_offset_freq": 10,
                 "parallel": False},
                {"n": 1, "m": -1, "offset": 0, "spur_freq": 100, "zero_offset_freq": None,
                 "parallel": True},
                {"n": 2, "m": -1, "offset": -50, "spur_freq": 50, "zero_offset_freq": 0,
                 "parallel": False}]})

    def test_table_text(self):
        status, out, _ = command(*TABLE, "--format", "text")
        self.assertEqual(status, 0)
        rows = [line.split(",") for line in TABLE_CSV.splitlines()]
        inputs = [("type", "1"), ("fixed", "out"), ("fixed_freq", "10"), ("min_order", "2"),
                  ("max_order", "3"), ("delta", "100"), ("products", "screen"), ("at", "100")]
        self.assertEqual(out, "mixchart table\n" + text_table(inputs, rows[0], rows[1:]))

    def test_chart_csv(self):
        self.assertEqual(command(*CHART), (0, CHART_CSV, ""))

    def test_chart_json_has_the_outlines_and_the_secondary_scale(self):
        status, out, _ = command(*CHART, "--filter", "100:10:20", "--format", "json")
        self.assertEqual(status, 0)
        result = json.loads(out)
        self.assertEqual(result["inputs"], {**MIXER_INPUTS, "from": 50, "to": 150,
                                            "filter_center": 100, "bandwidth1": 10,
                                            "bandwidth2": 20})
        self.assertEqual(result["results"],
                         [{k: v if k == "label" else float(v) for k, v in row.items()}
                          for row in csv_rows(CHART_CSV)])
        # The band edges lie about 100 geometrically: lower * upper = 100 * 100.
        self.assertEqual(len(result["filters"]), 2)
        for outline, bandwidth in zip(result["filters"], (10, 20)):
            lower, upper = outline["lower"], outline["upper"]
            self.assertEqual(outline["bandwidth"], bandwidth)
            self.assertAlmostEqual(upper - lower, bandwidth, places=4)
            self.assertAlmostEqual(lower * upper, 10000, places=1)
            self.assertEqual(outline["corners"], [[lower, bandwidth], [upper, 0],
                                                  [upper, -bandwidth], [lower, 0]])
        # The LO at each end of the axis: x - 10.
        self.assertEqual(result["secondary_scale"], {"frequency": "lo", "left": 40, "right": 140})
        self.assertEqual(list(result)[-2:], ["filters", "secondary_scale"])

    def test_chart_text(self):
        status, out, _ = command(*CHART, "--format", "text")
        self.assertEqual(status, 0)
        rows = [line.split(",") for line in CHART_CSV.splitlines()]
        inputs = [("type", "1"), ("fixed", "out"), ("fixed_freq", "10"), ("min_order", "2"),
                  ("max_order", "3"), ("delta", "100"), ("products", "screen"), ("from", "50"),
                  ("to", "150"), ("filter_center", ""), ("bandwidth1", ""), ("bandwidth2", "")]
        self.assertEqual(out, "mixchart chart\n" + text_table(inputs, rows[0], rows[1:]))


def table(*args):
    status, out, err = command("table", *args)
    assert status == 0, err
    return {(int(r["n"]), int(r["m"])): r for r in csv_rows(out)}


def chart(*args):
    status, out, err = command("chart", *args)
    assert status == 0, err
    return csv_rows(out)


class WorkedExamples(unittest.TestCase):
    def test_fixed_output_parallel_products_and_a_genuine_zero(self):
        rows = table(*MIXER, "--at", "100", "--delta", "1000")
        self.assertEqual(rows[(1, -1)]["parallel"], "true")   # the wanted product
        self.assertEqual(float(rows[(1, -1)]["offset"]), 0)
        self.assertEqual((rows[(-1, 1)]["offset"], rows[(-1, 1)]["parallel"]), ("-20", "true"))
        self.assertEqual((rows[(1, -2)]["offset"], rows[(1, -2)]["zero_offset_freq"]), ("90", "10"))
        # (2, -1): DELTAFx = -x/2, zero at x = 0, which is not the mark of a parallel product.
        self.assertEqual((rows[(2, -1)]["offset"], rows[(2, -1)]["zero_offset_freq"],
                          rows[(2, -1)]["parallel"]), ("-50", "0", "false"))

    def test_a_narrower_delta_keeps_the_two_parallel_rows(self):
        self.assertEqual(sorted(table(*MIXER, "--at", "100", "--delta", "30")), [(-1, 1), (1, -1)])

    def test_fixed_lo_down_converter(self):
        rows = table("--type", "1", "--fixed", "lo=90", "--orders", "2-3", "--at", "100",
                     "--delta", "100")
        self.assertEqual((rows[(-1, 1)]["offset"], rows[(-1, 1)]["zero_offset_freq"]), ("-20", "90"))

    def test_fixed_lo_up_converter_spurs_at_zero_are_never_listed(self):
        rows = table("--type", "4", "--fixed", "lo=100", "--orders", "2-3", "--at", "150",
                     "--delta", "1E6")
        self.assertNotIn((2, -1), rows)
        self.assertNotIn((-2, 1), rows)
        self.assertEqual((rows[(-1, 2)]["offset"], rows[(-1, 2)]["zero_offset_freq"]), ("0", "150"))
        # Its chart from 150: (2, -1) starts at DELTAFx -150, the case FXDLO2.
        lines = {(int(r["n"]), int(r["m"])): r for r in chart(
            "--type", "4", "--fixed", "lo=100", "--orders", "2-3", "--from", "150", "--to", "200",
            "--delta", "1000")}
        self.assertEqual((lines[(2, -1)]["x1"], lines[(2, -1)]["offset1"]), ("150", "-150"))

    def test_types_2_and_3_with_a_fixed_lo_take_different_cases(self):
        scales = []
        for conversion in ("2", "3"):
            status, out, _ = command("chart", "--type", conversion, "--fixed", "lo=100",
                                     "--orders", "2-3", "--from", "10", "--to", "20", "--delta",
                                     "100", "--format", "json")
            scales.append(json.loads(out)["secondary_scale"]["frequency"])
        self.assertEqual(scales, ["out", "in"])

    def test_orders_to_20_run_n_from_minus_19_to_19_and_letter_past_255(self):
        lines = chart("--type", "1", "--fixed", "out=10", "--orders", "2-20", "--from", "50",
                      "--to", "150", "--delta", "1E+06", "--screen-products")
        self.assertEqual(len(lines), 380)
        self.assertEqual((lines[0]["n"], lines[-1]["n"], lines[-1]["m"]), ("-19", "19", "-1"))
        labels = [line["label"] for line in lines]
        # A to Z, the codes 91 to 126 as they are, 127 to 255 as code page 437, then "*".
        self.assertEqual(labels[0] + labels[25] + labels[26] + labels[61], "AZ[~")
        self.assertEqual(labels[62:65], ["\u2302", "\u00c7", "\u00fc"])
        self.assertEqual(labels[190], "\u00a0")
        self.assertEqual(set(labels[191:]), {"*"})

    def test_fixed_input_leaves_out_negative_spurs(self):
        # Type 4 with the input fixed at 100: at 200 the LO is 100, (-2, 1) lies at -100.
        pairs = [(r["n"], r["m"]) for r in chart("--type", "4", "--fixed", "in=100", "--orders",
                                                  "2-3", "--from", "150", "--to", "250",
                                                  "--delta", "1000", "--screen-products")]
        self.assertEqual(pairs, [("-1", "1"), ("-1", "2"), ("1", "-1"), ("2", "-1")])

    def test_numbers_read_as_on_the_screen(self):
        expected = command(*TABLE)
        for at, delta in (("1E2", "1D2"), ("&H64", "100"), (" 100", "1e2")):
            self.assertEqual(command("table", *MIXER, "--at", at, "--delta", delta), expected)


class EveryProduct(unittest.TestCase):
    def test_sum_products_follow_in_the_same_order(self):
        args = ["--type", "4", "--fixed", "lo=100", "--orders", "2-3", "--at", "150",
                "--delta", "1000"]
        status, plain, _ = command("table", *args, "--screen-products")
        status_all, fuller, _ = command("table", *args)
        self.assertEqual((status, status_all), (0, 0))
        self.assertTrue(fuller.startswith(plain))
        # --all-signs, the earlier way to ask for every product, changes nothing.
        self.assertEqual(command("table", *args, "--all-signs"), (0, fuller, ""))
        # The up-converter's wanted product (1, 1) at its own frequency: parallel, offset 0.
        self.assertEqual(fuller[len(plain):],
                         "1,1,0,150,,true\n1,2,100,250,,true\n2,1,50,200,100,false\n")

    def test_chart_lines_of_both_signs(self):
        plain = chart(*CHART[1:])
        fuller = chart(*[a for a in CHART[1:] if a != "--screen-products"])
        self.assertEqual(fuller[:len(plain)], plain)
        self.assertEqual([(r["label"], r["n"], r["m"]) for r in fuller[len(plain):]],
                         [("G", "1", "1"), ("H", "2", "1")])  # (1, 2) misses the square

    def test_the_product_set_is_echoed(self):
        every = [a for a in TABLE if a != "--screen-products"]
        for extra, products in (([], "all"), (["--all-signs"], "all"),
                                (["--screen-products"], "screen"),
                                (["--screen-products", "--all-signs"], "screen")):
            with self.subTest(extra=extra):
                status, out, _ = command(*every, *extra, "--format", "json")
                self.assertEqual(status, 0)
                self.assertEqual(json.loads(out)["inputs"]["products"], products)


EXAMPLE_TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "examples",
                             "spur-table.csv")


class Levels(unittest.TestCase):
    """--levels with a small table whose level is given by --table-dbm: (2, 1) at 60 dB below the
    wanted output, (1, 1) the wanted product, (1, 2) empty, so unknown."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="rfcalc-levels-")
        cls.file = os.path.join(cls.folder, "spurs.csv")
        with open(cls.file, "w") as handle:
            handle.write("# made up\nN\\M,1,2\n2,60\n1,0,\n")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def levels(self, *extra):
        return ["--levels", self.file, "--table-dbm", "-10", "--signal-dbm", "-5", *extra]

    def test_table_csv_with_levels_scaled_to_the_signal(self):
        # At 5 dB more signal than the table's, (2, 1) comes 5 dB closer to the wanted output.
        levels = ["-55", "0", "", "", "0", "-55"]
        lines = TABLE_CSV.splitlines()
        expected = "".join(line + "," + level + "\n"
                           for line, level in zip(lines, ["level_dbc"] + levels))
        self.assertEqual(command(*TABLE, *self.levels()), (0, expected, ""))

    def test_json_levels_are_null_when_unknown_and_the_inputs_are_echoed(self):
        status, out, _ = command(*TABLE, *self.levels(), "--format", "json")
        self.assertEqual(status, 0)
        result = json.loads(out)
        self.assertEqual(result["inputs"], {**MIXER_INPUTS, "at": 100, "levels": self.file,
                                            "signal_dbm": -5, "table_dbm": -10,
                                            "threshold": None})
        self.assertEqual([row["level_dbc"] for row in result["results"]],
                         [-55, 0, None, None, 0, -55])

    def test_the_threshold_keeps_unknown_levels(self):
        rows = table(*MIXER, "--at", "100", "--delta", "100", *self.levels("--threshold", "-50"))
        self.assertEqual(sorted(rows), [(-1, 1), (-1, 2), (1, -2), (1, -1)])
        rows = table(*MIXER, "--at", "100", "--delta", "100", *self.levels("--threshold", "-55"))
        self.assertEqual(len(rows), 6)

    def test_chart_lines_left_out_take_no_letter(self):
        lines = chart(*CHART[1:], *self.levels("--threshold", "-50"))
        self.assertEqual([(r["label"], r["n"], r["m"], r["level_dbc"]) for r in lines],
                         [("A", "-1", "1", "0"), ("B", "-1", "2", ""), ("C", "1", "-2", ""),
                          ("D", "1", "-1", "0")])
        # The lines keep their ends.
        full = {(r["n"], r["m"]): r for r in csv_rows(CHART_CSV)}
        for r in lines:
            self.assertEqual(r["x2"], full[(r["n"], r["m"])]["x2"])

    def test_the_shipped_example_table(self):
        # It states its own level, -10 dBm.
        rows = table(*MIXER, "--at", "100", "--delta", "100", "--levels", EXAMPLE_TABLE)
        self.assertEqual((rows[(2, -1)]["level_dbc"], rows[(1, -1)]["level_dbc"]), ("-60", "0"))
        rows = table(*MIXER, "--at", "100", "--delta", "100", "--levels", EXAMPLE_TABLE,
                     "--signal-dbm", "0")
        self.assertEqual(rows[(-2, 1)]["level_dbc"], "-50")

    def test_the_picture_has_a_legend_of_the_bands(self):
        r = run(BINARY[0], args=[*CHART, *self.levels(), "--image", "chart.pdf"])
        self.assertEqual((r.status, r.err), (0, ""))
        with tempfile.NamedTemporaryFile(suffix=".pdf") as pdf:
            pdf.write(r.files["chart.pdf"])
            pdf.flush()
            text = subprocess.run(["pdftotext", pdf.name, "-"], capture_output=True,
                                  text=True).stdout
        for name in ("level, dBc", "0 to -10", "-40 and below", "unknown"):
            self.assertIn(name, text)
        self.assertNotIn("-10 to -20", text)  # no line lies in that band

    def test_bad_levels(self):
        bad = os.path.join(self.folder, "bad.csv")
        with open(bad, "w") as handle:
            handle.write("N,1,2\n2,60\n3,x\n")
        cases = [
            (["--threshold", "-70"], "--threshold: '-70' needs --levels FILE"),
            (["--signal-dbm", "-5"], "--signal-dbm: '-5' needs --levels FILE"),
            (["--table-dbm", "-5"], "--table-dbm: '-5' needs --levels FILE"),
            (["--levels", self.file], "--levels: '%s' states no signal level: give --table-dbm "
             "or a line '# signal_dbm=P0' before the header" % self.file),
            (["--levels", EXAMPLE_TABLE, "--table-dbm", "-10"],
             "--table-dbm: '-10' the table '%s' states its own level (signal_dbm=-10)"
             % EXAMPLE_TABLE),
            (["--levels", "/nonexistent/t.csv", "--table-dbm", "0"],
             "--levels: '/nonexistent/t.csv' cannot be read: No such file or directory"),
            (["--levels", bad, "--table-dbm", "0"],
             "--levels: '%s' line 3: a cell that is not a number: 'x'" % bad),
            (self.levels("--threshold", "low"), "--threshold: 'low' is not a number"),
        ]
        for name, base in (("table", TABLE), ("chart", CHART)):
            for extra, message in cases:
                with self.subTest(command=name, extra=extra):
                    self.assertEqual(command(*base, *extra),
                                     (2, "", "mixchart %s: %s\n" % (name, message)))


class Pictures(unittest.TestCase):
    def test_the_picture_is_the_one_print_screen_saves(self):
        # The command draws the screen's own chart: its SVG is, byte for byte, the picture that
        # Ctrl-P saves beside its PNG while the same chart is shown.
        screen = run(BINARY[0], "1\n1\n10\n2\n3\n1\n50\n150\n100\n0\n\n\x10\nx\n")
        r = run(BINARY[0], args=[*CHART, "--image", "chart.svg"])
        self.assertEqual((r.status, r.err, r.out), (0, "", CHART_CSV))
        self.assertEqual(r.files["chart.svg"], screen.files["lpt1-001.svg"])

    def test_formats_and_sizes(self):
        for name, size, head in (("c.pdf", [], b"%PDF"), ("c.png", [], b"\x89PNG"),
                                 ("c.PNG", ["--size", "800x800"], b"\x89PNG")):
            r = run(BINARY[0], args=[*CHART, "--image", name, *size])
            self.assertEqual(r.status, 0, name)
            data = r.files[name]
            self.assertEqual(data[:len(head)], head, name)
            if head == b"\x89PNG":
                want = (800, 800) if size else (1600, 1000)
                self.assertEqual(struct.unpack(">II", data[16:24]), want, name)

    def test_bad_pictures(self):
        r = run(BINARY[0], args=[*CHART, "--image", "chart.gif"])
        self.assertEqual((r.status, r.out), (2, ""))
        self.assertEqual(r.err,
                         "mixchart chart: --image: 'chart.gif' does not end in .svg, .pdf or .png\n")
        r = run(BINARY[0], args=[*CHART, "--image", "chart.svg", "--size", "1600x0"])
        self.assertEqual((r.status, r.out), (2, ""))
        r = run(BINARY[0], args=[*CHART, "--image", "/nonexistent/chart.svg"])
        self.assertEqual((r.status, r.out), (1, ""))
        self.assertEqual(r.err, "mixchart chart: --image: cannot write '/nonexistent/chart.svg': "
                         "No such file or directory\n")


class RefusedInputs(unittest.TestCase):
    def test_each_bad_input_is_one_line_and_status_2(self):
        t = ["table", "--type", "1", "--fixed", "out=10", "--orders", "2-3", "--at", "100"]
        c = ["chart", "--type", "1", "--fixed", "out=10", "--orders", "2-3", "--delta", "5"]
        cases = [
            (["table", "--type", "1"], "mixchart: --fixed is required (try --help)"),
            (t, "mixchart: --delta is required (try --help)"),
            ([*t, "--delta", "5", "--bogus"],
             "mixchart: The following argument was not expected: --bogus (try --help)"),
            ([*t, "--delta", "5x"], "mixchart table: --delta: '5x' is not a number"),
            ([*t, "--delta", ""], "mixchart table: --delta: '' is empty"),
            ([*t, "--delta", "1E39"], "mixchart table: --delta: '1E39' is beyond the float range"),
            ([*t, "--delta", "0"], "mixchart table: --delta: '0' must be above 0"),
            ([*t, "--delta", "-1"], "mixchart table: --delta: '-1' must be above 0"),
            ([*t[:2], "6", *t[3:], "--delta", "5"],
             "mixchart table: --type: '6' must be 1, 2, 3, 4 or 5"),
            ([*t[:2], "0", *t[3:], "--delta", "5"],
             "mixchart table: --type: '0' must be 1, 2, 3, 4 or 5"),
            ([*t[:2], "1.5", *t[3:], "--delta", "5"],
             "mixchart table: --type: '1.5' must be 1, 2, 3, 4 or 5"),
            ([*t[:4], "up=10", *t[5:], "--delta", "5"],
             "mixchart table: --fixed: 'up=10' must be WHICH=FREQ with WHICH out, lo or in"),
            ([*t[:4], "out", *t[5:], "--delta", "5"],
             "mixchart table: --fixed: 'out' must be WHICH=FREQ with WHICH out, lo or in"),
            ([*t[:4], "lo=ten", *t[5:], "--delta", "5"],
             "mixchart table: --fixed: 'ten' is not a number"),
            ([*t[:6], "1-5", *t[7:], "--delta", "5"],
             "mixchart table: --orders: '1-5' must be whole numbers from 2 to 20"),
            ([*t[:6], "2-21", *t[7:], "--delta", "5"],
             "mixchart table: --orders: '2-21' must be whole numbers from 2 to 20"),
            ([*t[:6], "2.5-4", *t[7:], "--delta", "5"],
             "mixchart table: --orders: '2.5-4' must be whole numbers from 2 to 20"),
            ([*t[:6], "5-3", *t[7:], "--delta", "5"],
             "mixchart table: --orders: '5-3' must not have MIN above MAX"),
            ([*t[:6], "5", *t[7:], "--delta", "5"], "mixchart table: --orders: '5' must be MIN-MAX"),
            ([*t[:-1], "0", "--delta", "5"], "mixchart table: --at: '0' must be above 0"),
            ([*t[:-1], "-100", "--delta", "5"], "mixchart table: --at: '-100' must be above 0"),
            ([*t, "--delta", "5", "--format", "xml"],
             "mixchart table: --format: 'xml' is not csv, json or text"),
            ([*c, "--from", "1", "--to", "2", "--image", ""], "mixchart chart: --image: '' is empty"),
            ([*c, "--from", "10", "--to", "10"], "mixchart chart: --from: '10' must be below --to (10)"),
            ([*c, "--from", "20", "--to", "10"], "mixchart chart: --from: '20' must be below --to (10)"),
            ([*c, "--from", "1", "--to", "2", "--filter", "100"],
             "mixchart chart: --filter: '100' must be CENTER:BW1[:BW2]"),
            ([*c, "--from", "1", "--to", "2", "--filter", "100:1:2:3"],
             "mixchart chart: --filter: '100:1:2:3' must be CENTER:BW1[:BW2]"),
            ([*c, "--from", "1", "--to", "2", "--filter", "100:"],
             "mixchart chart: --filter: '' is empty"),
            ([*c, "--from", "1", "--to", "2", "--filter", "a:1"],
             "mixchart chart: --filter: 'a' is not a number"),
            ([*c, "--from", "1", "--to", "2", "--filter", ""],
             "mixchart chart: --filter: '' is empty"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                self.assertEqual(command(*args), (2, "", message + "\n"))


class Statuses(unittest.TestCase):
    def test_help_lists_the_commands(self):
        status, out, _ = command("--help")
        self.assertEqual(status, 0)
        self.assertIn("  mixchart table --type T", out)
        self.assertIn("  mixchart chart --type T", out)
        for name in ("table", "chart"):
            status, out, err = command(name, "--help")
            self.assertEqual((status, err), (0, ""))
            self.assertIn("--all-signs", out)
            self.assertIn("--screen-products", out)

    def test_an_overflow_deep_in_a_formula_is_status_1(self):
        self.assertEqual(command("chart", "--type", "1", "--fixed", "out=3E38", "--orders", "2-3",
                                 "--from", "3E38", "--to", "3.4E38", "--delta", "1"),
                         (1, "", "mixchart chart: Overflow\n"))

    def test_a_closed_pipe_ends_quietly_with_141(self):
        reader, writer = os.pipe()
        os.close(reader)
        try:
            done = subprocess.run([BINARY[0], "chart", "--type", "1", "--fixed", "out=10",
                                   "--orders", "2-20", "--from", "50", "--to", "150", "--delta",
                                   "1E6", "--all-signs"], stdout=writer, stderr=subprocess.PIPE,
                                  timeout=20)
        finally:
            os.close(writer)
        self.assertEqual((done.returncode, done.stderr), (141, b""))


if __name__ == "__main__":
    main(BINARY)
