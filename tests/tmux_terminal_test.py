"""mixchart and loopcalc in a real terminal under tmux: the full-screen front end shows the screens
exactly (at 80x25, at 80x24 with the chart's last two rows merged, centred in a larger window, in
ASCII where the locale is not UTF-8), edits typed lines on screen, prints the screen as it is
seen, waits while the window is too small, and leaves the terminal as it found it on every way
out (own end, Ctrl-C in every state, SIGTERM), with the last screen still visible.

What the terminal must show is taken from the same answers run in the stream front end, whose
transcript is exactly what the screen receives.

Usage: tmux_terminal_test.py <path to mixchart> <path to loopcalc>
"""
import os
import signal
import sys
import unittest

import mixchart_texts
from e2e_support import lines, run
from tmux_support import TOO_SMALL, open_pane, screen, terminal_rows

BINARIES = {}

MAIN_MENU = terminal_rows(mixchart_texts.MAIN_MENU)
PLOT_MENU = terminal_rows(mixchart_texts.PRINT_PLOT_MENU)
BREAK = "*Break*\nHit any key to return to system\n"

# Answers that lead to the screens, as typed; "" is Enter alone.
TO_A_CHART = ["1", "1", "10", "2", "6", "1", "50", "150", "100", "0", ""]
TO_A_BIG_CHART = ["1", "1", "10", "2", "20", "1", "50", "150", "100", "0", ""]  # 380 lines
TO_A_REPORT = ["1", "1", "10", "2", "20", "2", "100", "10000", "1"]
TO_A_KEY_WAIT = ["1", "1", "10", "3", "2"]  # the smaller order not below the larger
TO_LOOP_RESULTS = ["L", "1E6,.5,45,1000,1E-6,100"]
TO_A_LONG_SWEEP = ["S", "T", ".001,.0001,.00001", "1E6,.5,100", "1E-9,1E-9,1E6", "1,1E6,100000"]


def model_screen(transcript):
    """The 25 rows of the text screen once a stream transcript has been written to it: "\\f"
    clears, "\\n" ends a line, a character beyond column 80 wraps, rows 1-24 scroll."""
    rows = [[" "] * 80 for _ in range(25)]
    row, column = 1, 1

    def line_end():
        nonlocal row, column
        column = 1
        if row >= 24:
            rows[:24] = rows[1:24] + [[" "] * 80]
            row = 24
        else:
            row += 1

    for ch in transcript:
        if ch == "\f":
            rows = [[" "] * 80 for _ in range(25)]
            row, column = 1, 1
        elif ch == "\n":
            line_end()
        else:
            if column > 80:
                line_end()
            rows[row - 1][column - 1] = ch
            column += 1
    return ["".join(r).rstrip() for r in rows]


def stream_screen(binary, answers):
    """The text screen as it stands when the program waits after the answers."""
    out = run(binary, lines(*answers)).out
    return model_screen(out.removesuffix(BREAK))


def stream_chart(binary, answers, env_extra=None):
    """The 25 rows of the chart that the answers draw, from the stream front end's dump."""
    out = run(binary, lines(*answers, "x"), env_extra=env_extra).out
    start = out.index("\f", out.index("START PLOT")) + 1
    return [row.rstrip() for row in out[start:].split("\n")[:25]]


def merged_chart(rows):
    """The chart's 25 rows as a window of 24 rows shows them: rows 1-23, then row 25, with row 24
    in the legend's columns 1-17 where row 25 is blank in all of them."""
    last = rows[24]
    if last[:17].strip() == "":
        last = (rows[23][:17].ljust(17) + last[17:]).rstrip()
    return rows[:23] + [last]


class TerminalCase(unittest.TestCase):
    def start(self, program="mixchart", **pane):
        self.pane = open_pane(self, BINARIES[program], **pane)
        return self.pane

    def answer(self, answers):
        for text in answers:
            self.pane.answer(text)

    def assert_terminal_sane(self):
        before, after = self.pane.file("before.txt"), self.pane.file("after.txt")
        self.assertTrue(before)
        self.assertEqual(before, after)

    def wait_printed(self, *screens):
        """Waits until the printer file starts with the rows of the screens, in order."""
        expected = b"".join("".join(row + "\r\n" for row in rows).encode() for rows in screens)
        self.pane.wait_for(lambda: (self.pane.file("lpt1.txt") or b"").startswith(expected),
                           "the printed screen")


class TerminalFrontEnd(TerminalCase):
    def setUp(self):
        self.start()
        self.pane.wait_screen(screen(MAIN_MENU))

    def test_main_menu_appears_exactly(self):
        self.assertEqual(self.pane.cursor(), (36, 15))
        self.assertEqual(self.pane.value("alternate_on"), "1")

    def test_walk_to_the_print_plot_menu_with_line_editing(self):
        p = self.pane
        # Ctrl-P prints the screen and is not typed; during a line entry the screen printed is the
        # one seen, with the characters typed so far.
        p.keys("C-p")
        self.wait_printed(MAIN_MENU)
        p.type("x1")
        p.wait_row(15, "TYPE YOUR SELECTION AND PRESS RETURNx1")
        p.keys("C-p")
        self.wait_printed(screen(MAIN_MENU), MAIN_MENU[:15] + [MAIN_MENU[15] + "x1"])
        p.keys("Left", "BSpace")
        p.wait_row(15, "TYPE YOUR SELECTION AND PRESS RETURN1")
        self.assertEqual(p.cursor(), (36, 15))  # on the "1", where the x was deleted
        p.keys("End", "Enter")
        p.wait_row(7, "        1=FIXED OUTPUT 2=FIXED LO  3=FIXED INPUT")
        p.answer("1")
        p.wait_row(9, "        TYPE IN THE OUTPUT FREQ:")
        p.answer("10")
        p.wait_row(4, "        MINIMUM ORDER SPUR=??")
        p.answer("2")
        p.wait_row(5, "        MAXIMUM ORDER SPUR=??")
        p.answer("20")
        p.wait_screen(screen(PLOT_MENU))
        self.assertEqual(p.cursor(), (39, 5))
        p.answer("3")
        p.wait_screen(screen(MAIN_MENU))
        p.answer("6")
        self.assertEqual(p.status(), 0)

    def test_exit_restores_the_terminal_and_leaves_the_screen(self):
        p = self.pane
        p.answer("6")
        self.assertEqual(p.status(), 0)
        self.assert_terminal_sane()
        self.assertEqual(p.value("alternate_on"), "0")
        self.assertEqual(p.rows()[:16], MAIN_MENU[:15] + [MAIN_MENU[15] + "6"])

    def test_sigterm_ends_quietly_with_the_terminal_restored(self):
        if not os.path.exists("/proc/self/task/%d/children" % os.getpid()):
            self.skipTest("no /proc children lists to find the program by")
        os.kill(self.pane.program_pid(), signal.SIGTERM)
        self.assertEqual(self.pane.status(), 143)
        self.assert_terminal_sane()

    def test_a_small_window_waits_for_a_resize(self):
        p = self.pane
        for width, height in ((79, 25), (80, 23)):
            p.tmux("resize-window", "-t", "main", "-x", str(width), "-y", str(height))
            p.wait_row(0, TOO_SMALL)
            p.type("6")  # ignored while nothing can be seen
            p.keys("Enter")
        # A larger window shows the screen centred, the odd row and column below and right.
        p.tmux("resize-window", "-t", "main", "-x", "91", "-y", "31")
        centred = [""] * 3 + [(" " * 5 + row).rstrip() for row in screen(MAIN_MENU)] + [""] * 3
        p.wait_for(lambda: p.rows() == centred, "the main menu centred")
        self.assertEqual(p.cursor(), (5 + 36, 3 + 15))
        p.answer("6")
        self.assertEqual(p.status(), 0)


class ScreensInEveryWindow(TerminalCase):
    def test_80x24_shows_the_text_screens_of_both_programs(self):
        cases = [("mixchart", TO_A_REPORT), ("mixchart", ["1", "1", "10", "2", "20"]),
                 ("loopcalc", TO_LOOP_RESULTS), ("loopcalc", [])]
        for program, answers in cases:
            with self.subTest(program=program, answers=answers):
                expected = stream_screen(BINARIES[program], answers)
                self.assertEqual(expected[24], "")  # no text screen writes row 25
                p = self.start(program, height=24)
                self.answer(answers)
                p.wait_for(lambda: p.rows()[:24] == expected[:24], "the screen in 24 rows")
                p.close()

    def test_80x24_merges_the_charts_last_two_rows(self):
        for answers in (TO_A_CHART, TO_A_BIG_CHART):  # the legend on row 24; "OUT OF SPACE!"
            with self.subTest(answers=answers):
                expected = merged_chart(stream_chart(BINARIES["mixchart"], answers))
                p = self.start(height=24)
                p.wait_screen(screen(MAIN_MENU[:24]))
                self.answer(answers)
                p.wait_for(lambda: p.rows()[:24] == expected, "the chart in 24 rows")
                p.close()

    def test_120x40_centres_the_screen(self):
        p = self.start(width=120, height=40)
        centred = [""] * 7 + [(" " * 20 + row).rstrip() for row in screen(MAIN_MENU)] + [""] * 8
        p.wait_for(lambda: p.rows() == centred, "the main menu centred")
        self.assertEqual(p.cursor(), (20 + 36, 7 + 15))
        expected = stream_chart(BINARIES["mixchart"], TO_A_CHART)
        self.answer(TO_A_CHART)
        p.wait_for(lambda: p.rows()[7:32] == [(" " * 20 + row).rstrip() for row in expected],
                   "the chart centred")

    def test_the_chart_in_either_character_set(self):
        # In a locale that is not UTF-8 the chart is ASCII, the stream front end's ASCII form; in
        # UTF-8 it is braille, which the stream front end writes whatever the locale.
        for locale, stream_env in (("C", {"RFCALC_GRAPHICS": "ascii"}), ("C.UTF-8", {"LC_ALL": "C"})):
            with self.subTest(locale=locale):
                expected = stream_chart(BINARIES["mixchart"], TO_A_BIG_CHART, stream_env)
                p = self.start(locale=locale)
                p.wait_screen(screen(MAIN_MENU))
                self.answer(TO_A_BIG_CHART)
                p.wait_for(lambda: p.rows() == expected, "the chart")
                if locale == "C":
                    self.assertFalse(any("?" in row for row in expected))
                    self.assertTrue(all(ch < "\x7f" for row in expected for ch in row))
                    self.assertIn("*", expected[3])  # labels past code 126
                p.close()

    def test_the_setting_chooses_braille_in_any_locale(self):
        expected = stream_chart(BINARIES["mixchart"], TO_A_CHART)
        p = self.start(locale="C", env_extra={"RFCALC_GRAPHICS": "braille"})
        p.wait_screen(screen(MAIN_MENU))
        self.answer(TO_A_CHART)
        # Braille cannot be shown in the C locale: such cells show as "?", text cells as text.
        p.wait_for(lambda: p.rows()[0] == expected[0] and "?" in p.rows()[5], "the chart")


class CtrlCInEveryState(TerminalCase):
    """Ctrl-C gives the break report and status 130 wherever the program is, with the terminal
    restored."""

    def test_each_state(self):
        def showing(text):
            return lambda rows: text in rows

        cases = [
            # (program, answers, what the screen shows when Ctrl-C is typed)
            ("mixchart", [], showing(MAIN_MENU[15])),  # a line entry
            ("mixchart", TO_A_KEY_WAIT, showing("PRESS ANY KEY TO CONTINUE...")),  # a key wait
            ("mixchart", TO_A_CHART, lambda rows: "(X AXIS FREQ)" in rows[22]),  # the chart
            ("loopcalc", TO_A_LONG_SWEEP, lambda rows: len(rows[23].split()) == 5),  # a sweep
        ]
        for program, answers, shown in cases:
            with self.subTest(program=program, answers=answers):
                p = self.start(program)
                self.answer(answers)
                p.wait_for(lambda: shown(p.rows()), "the state")
                p.keys("C-c")
                p.wait_for(lambda: any("*Break*" in row for row in p.rows()), "the break report")
                # On the chart, the report's text is written over the lines.
                p.wait_for(lambda: any(row.startswith("Hit any key to return to system")
                                       for row in p.rows()), "its key wait")
                p.type("x")
                self.assertEqual(p.status(), 130)
                self.assert_terminal_sane()
                p.close()

    def test_while_the_window_is_too_small(self):
        # The report is written but not waited for: nothing could end the wait.
        p = self.start("loopcalc", height=23)
        p.wait_row(0, TOO_SMALL)
        p.keys("C-c")
        self.assertEqual(p.status(), 130)
        self.assert_terminal_sane()
        # The last screen, left behind at exit, holds the report.
        p.wait_for(lambda: "? *Break*" in p.rows(), "the report left behind")


if __name__ == "__main__":
    BINARIES["mixchart"] = os.path.abspath(sys.argv[1])
    BINARIES["loopcalc"] = os.path.abspath(sys.argv[2])
    unittest.main(argv=sys.argv[:1] + sys.argv[3:])
