"""Fault runs: a printer that cannot be opened or written, a full disk, and a terminal that is
closed under the program.

Usage: fault_test.py <path to mixchart> <path to loopcalc>
"""
import os
import sys
import time
import unittest

import mixchart_texts
from e2e_support import lines, run
from tmux_support import TOO_SMALL, Pane, screen, terminal_rows

MIXCHART = []
LOOPCALC = []

MAIN_MENU = terminal_rows(mixchart_texts.MAIN_MENU)

# Type 1, fixed output 10, orders 2 to 3, a report at 100 with delta 100 to the printer.
REPORT_TO_PRINTER = lines("1", "1", "10", "2", "3", "2", "100", "100", "2")

PRINTERS = [
    ("/nonexistent-folder/lpt1.txt", "Device unavailable"),
    ("/dev/null/lpt1.txt", "Device unavailable"),
    ("/dev/full", "Out of paper"),
]


class PrinterFaults(unittest.TestCase):
    def test_report_to_a_faulty_printer(self):
        for path, message in PRINTERS:
            r = run(MIXCHART[0], REPORT_TO_PRINTER, env_extra={"LPT1": path})
            self.assertEqual(r.status, 1, path)
            self.assertTrue(r.out.endswith(
                "TYPE 1 TO PRINT TO SCREEN, 2 TO PRINT TO PRINTER 2\n\n%s in the spur report at "
                "one frequency\n\nHit any key to return to system\n" % message), r.out[-300:])

    def test_loopcalc_log_on_a_faulty_printer(self):
        for path, message in PRINTERS:
            r = run(LOOPCALC[0], "", env_extra={"LPT1": path})
            self.assertEqual(r.status, 1, path)
            self.assertIn("\n%s in " % message, r.out)
            self.assertTrue(r.out.endswith("\nHit any key to return to system\n"), r.out)


class ClosedTerminal(unittest.TestCase):
    def test_hangup_ends_the_program_without_spinning(self):
        # A sanitizer build's leak scan at exit can take seconds on a busy machine; it is not the
        # program's own doing, so it is left out here (the tmux server passes this on).
        saved = os.environ.get("ASAN_OPTIONS")
        os.environ["ASAN_OPTIONS"] = "detect_leaks=0"
        try:
            pane = Pane(MIXCHART[0])
        finally:
            if saved is None:
                del os.environ["ASAN_OPTIONS"]
            else:
                os.environ["ASAN_OPTIONS"] = saved
        self.addCleanup(pane.close)
        pane.wait_screen(screen(MAIN_MENU))
        pid = pane.program_pid()
        pane.tmux("kill-server")  # the terminal goes away: SIGHUP, then reads fail
        deadline = time.monotonic() + 10
        while os.path.exists("/proc/%d" % pid) and time.monotonic() < deadline:
            time.sleep(0.02)
        self.assertFalse(os.path.exists("/proc/%d" % pid), "still running after the hang-up")

    def test_resize_while_a_chart_is_shown(self):
        pane = Pane(MIXCHART[0])
        self.addCleanup(pane.close)
        pane.wait_screen(screen(MAIN_MENU))
        for answer in ["1", "1", "10", "2", "3", "1", "50", "150", "100", "0", ""]:
            pane.type(answer)
            pane.keys("Enter")
        pane.wait_for(lambda: "(X AXIS FREQ)" in pane.rows()[22], "the chart")
        chart = pane.rows()
        pane.tmux("resize-window", "-t", "main", "-x", "60", "-y", "20")
        pane.wait_for(lambda: TOO_SMALL in "".join(pane.rows()), "the too-small message")
        pane.tmux("resize-window", "-t", "main", "-x", "80", "-y", "25")
        pane.wait_for(lambda: pane.rows() == chart, "the chart again")
        pane.keys("x")
        pane.wait_row(0, "          PLOT MENU")
        pane.type("1")
        pane.keys("Enter")
        pane.wait_screen(screen(MAIN_MENU))
        pane.type("6")
        pane.keys("Enter")
        self.assertEqual(pane.status(), 0)


if __name__ == "__main__":
    MIXCHART.append(os.path.abspath(sys.argv[1]))
    LOOPCALC.append(os.path.abspath(sys.argv[2]))
    unittest.main(argv=sys.argv[:1])
