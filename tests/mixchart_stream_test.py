"""mixchart in the stream front end: the menus up to the PRINT/PLOT DATA MENU, the end of
input, print screen, input clean-up and the arguments."""
import unittest

from e2e_support import lines, main, run
from mixchart_texts import FIXED_MENU, MAIN_MENU, MAX_PROMPT, MIN_PROMPT, ORDER_RANGE
from mixchart_texts import PRINT_PLOT_MENU as PLOT_MENU

BINARY = []

MIN = MIN_PROMPT
MAX = MAX_PROMPT
BREAK = "*Break*\nHit any key to return to system\n"


class Spine(unittest.TestCase):
    def test_walk_to_the_menu_and_exit(self):
        r = run(BINARY[0], lines("x", "1", "1", "10", "1.9", "5", "5", "", "2", "20.5", "20",
                                 "4", "3", "6"))
        self.assertEqual(r.status, 0)
        expected = (
            MAIN_MENU + "x\n\nRedo from start\nTYPE YOUR SELECTION AND PRESS RETURN1\n"
            + FIXED_MENU + "1\n\n        TYPE IN THE OUTPUT FREQ: 10\n"
            + ORDER_RANGE + MIN + "1.9\n"
            + ORDER_RANGE + MIN + "5\n" + MAX + "5\n"
            + "THE MINIMUM ORDER MUST BE LESS THAN THE MAXIMUM ORDER\n"
            + "PRESS ANY KEY TO CONTINUE...\n"
            + ORDER_RANGE + MIN + "2\n" + MAX + "20.5\n" + MAX + "20\n"
            + PLOT_MENU + "4\n\f" + PLOT_MENU + "3\n\f" + MAIN_MENU + "6\n")
        self.assertEqual(r.out, expected)
        self.assertEqual(r.printer, b"")

    def test_end_of_input_is_a_break(self):
        r = run(BINARY[0], lines("1"))
        self.assertEqual(r.status, 130)
        self.assertEqual(r.out, MAIN_MENU + "1\n" + FIXED_MENU + BREAK)

    def test_print_screen_line_and_input_clean_up(self):
        r = run(BINARY[0], b"\x10\n9\x07\r\n6")
        self.assertEqual(r.status, 0)
        # The bell became a blank; the CR before the LF was dropped; the last line has no LF.
        self.assertEqual(r.out, MAIN_MENU + "9 \n" + MAIN_MENU + "6\n")
        rows = MAIN_MENU[1:].split("\n")
        expected = "".join(row.rstrip() + "\r\n" for row in rows)
        expected += "\r\n" * (25 - len(rows))
        self.assertEqual(r.printer.decode(), expected)

    def test_arguments(self):
        r = run(BINARY[0], "", args=["--help"])
        self.assertEqual((r.status, r.out.split("\n")[0]), (0, "Usage: mixchart [--help | --version]"))
        r = run(BINARY[0], "", args=["--version"])
        self.assertEqual((r.status, r.out), (0, "mixchart 1.0.0\n"))
        r = run(BINARY[0], "", args=["-x"])
        self.assertEqual((r.status, r.out), (2, ""))
        self.assertEqual(r.err.count("\n"), 1)

    def test_printer_that_cannot_be_opened_is_a_fatal_error(self):
        # Nothing prints in the menus, so only print screen reaches the printer here.
        r = run(BINARY[0], lines("\x10", ""), env_extra={"LPT1": "/dev/null/x"})
        self.assertEqual(r.status, 1)
        self.assertEqual(r.out, MAIN_MENU + "\nDevice unavailable in the main menu\n\n"
                         "Hit any key to return to system\n")


if __name__ == "__main__":
    main(BINARY)
