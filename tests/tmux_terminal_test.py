"""mixchart in a real terminal under tmux: the full-screen front end shows the screens exactly,
edits typed lines on screen, waits while the window is too small, and leaves the terminal as it
found it on every way out (own end, Ctrl-C, SIGTERM), with the last screen still visible.

Usage: tmux_terminal_test.py <path to mixchart>
"""
import os
import shutil
import signal
import sys
import unittest

import mixchart_texts
from tmux_support import TOO_SMALL, Pane, screen, terminal_rows

BINARY = []

MAIN_MENU = terminal_rows(mixchart_texts.MAIN_MENU)
PLOT_MENU = terminal_rows(mixchart_texts.PRINT_PLOT_MENU)


class TerminalFrontEnd(unittest.TestCase):
    def setUp(self):
        if shutil.which("tmux") is None:
            self.skipTest("tmux is not installed")
        self.pane = Pane(BINARY[0])
        self.addCleanup(self.pane.close)
        self.pane.wait_screen(screen(MAIN_MENU))

    def assert_terminal_sane(self):
        before, after = self.pane.file("before.txt"), self.pane.file("after.txt")
        self.assertTrue(before)
        self.assertEqual(before, after)

    def test_main_menu_appears_exactly(self):
        self.assertEqual(self.pane.cursor(), (36, 15))
        self.assertEqual(self.pane.value("alternate_on"), "1")

    def test_walk_to_the_print_plot_menu_with_line_editing(self):
        p = self.pane
        # Ctrl-P prints the screen and is not typed.
        p.keys("C-p")
        self.wait_printed(MAIN_MENU)
        p.type("x1")
        p.keys("Left", "BSpace")
        p.wait_row(15, "TYPE YOUR SELECTION AND PRESS RETURN1")
        self.assertEqual(p.cursor(), (36, 15))  # on the "1", where the x was deleted
        p.keys("End", "Enter")
        p.wait_row(7, "        1=FIXED OUTPUT 2=FIXED LO  3=FIXED INPUT")
        p.type("1")
        p.keys("Enter")
        p.wait_row(9, "        TYPE IN THE OUTPUT FREQ:")
        p.type("10")
        p.keys("Enter")
        p.wait_row(4, "        MINIMUM ORDER SPUR=??")
        p.type("2")
        p.keys("Enter")
        p.wait_row(5, "        MAXIMUM ORDER SPUR=??")
        p.type("20")
        p.keys("Enter")
        p.wait_screen(screen(PLOT_MENU))
        self.assertEqual(p.cursor(), (39, 5))
        p.type("3")
        p.keys("Enter")
        p.wait_screen(screen(MAIN_MENU))
        p.type("6")
        p.keys("Enter")
        self.assertEqual(p.status(), 0)

    def wait_printed(self, rows):
        expected = "".join(row + "\r\n" for row in rows).encode()
        self.pane.wait_for(lambda: (self.pane.file("lpt1.txt") or b"").startswith(expected),
                           "the printed screen")

    def test_exit_restores_the_terminal_and_leaves_the_screen(self):
        p = self.pane
        p.type("6")
        p.keys("Enter")
        self.assertEqual(p.status(), 0)
        self.assert_terminal_sane()
        self.assertEqual(p.value("alternate_on"), "0")
        self.assertEqual(p.rows()[:16], MAIN_MENU[:15] + [MAIN_MENU[15] + "6"])

    def test_ctrl_c_is_a_break(self):
        p = self.pane
        p.type("12")
        p.keys("C-c")
        p.wait_row(15, "TYPE YOUR SELECTION AND PRESS RETURN*Break*")
        p.wait_row(16, "Hit any key to return to system")
        p.type("x")
        self.assertEqual(p.status(), 130)
        self.assert_terminal_sane()

    def test_sigterm_ends_quietly_with_the_terminal_restored(self):
        if not os.path.exists("/proc/self/task/%d/children" % os.getpid()):
            self.skipTest("no /proc children lists to find the program by")
        os.kill(self.pane.program_pid(), signal.SIGTERM)
        self.assertEqual(self.pane.status(), 143)
        self.assert_terminal_sane()

    def test_a_small_window_waits_for_a_resize(self):
        p = self.pane
        p.tmux("resize-window", "-t", "main", "-x", "79", "-y", "25")
        p.wait_row(0, TOO_SMALL)
        p.type("6")  # ignored while nothing can be seen
        p.keys("Enter")
        p.tmux("resize-window", "-t", "main", "-x", "90", "-y", "30")
        p.wait_for(lambda: p.rows()[:25] == screen(MAIN_MENU), "the main menu again")
        self.assertEqual(p.cursor(), (36, 15))
        p.type("6")
        p.keys("Enter")
        self.assertEqual(p.status(), 0)


if __name__ == "__main__":
    BINARY.append(os.path.abspath(sys.argv[1]))
    unittest.main(argv=sys.argv[:1] + sys.argv[2:])
