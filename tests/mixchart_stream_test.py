"""mixchart in the stream front end: the menus up to the PRINT/PLOT DATA MENU, the end of
input, print screen, input clean-up and the arguments."""
import unittest

from e2e_support import lines, main, run

BINARY = []

MAIN_MENU = (
    "\f                    MIXCHART PROGRAM\n"
    "\n"
    "****************  CONVERSION TYPE MENU  ******************\n"
    "\n"
    "   1 = LOW SIDE INJECTION, DOWN CONVERTER:   Fin>LO>Fout\n"
    "   2 = HIGH SIDE INJECTION, DOWN CONVERTER:  LO>Fin>Fout\n"
    "   3 = LOW SIDEBAND, UP CONVERTER:           LO>Fout>Fin\n"
    "   4 = LOW SIDE INJECTION, UP CONVERTER:     Fout>Fin>LO\n"
    "   5 = HIGH SIDE INJECTION, UP CONVERTER:    Fout>LO>Fin\n"
    "   6 = EXIT PROGRAM\n"
    "   7 = PROGRAM INFORMATION\n"
    "\n"
    "\n"
    "NOTE: USE THE SAME UNITS FOR ALL FREQUENCIES ENTERED, KHZ, MHZ, ETC.\n"
    "\n"
    "TYPE YOUR SELECTION AND PRESS RETURN")

FIXED_MENU = (
    "\f               DOWNCONVERTER: Fin>LO>Fout\n"
    "\n"
    "        PLEASE INDICATE BELOW WHICH OF THE INDICATED\n"
    "        PARAMETERS IS A FIXED FREQUENCY\n"
    "\n"
    "        TYPE IN YOUR CHOICE AND PRESS RETURN OR ENTER\n"
    "\n"
    "        1=FIXED OUTPUT 2=FIXED LO  3=FIXED INPUT ")

ORDER_RANGE = (
    "\fTHE ORDER OF THE SPUR = M+N, WHERE +/-N*(Fspur)-/+M*(Flo)=Fout\n"
    "THE PERMISSABLE RANGE OF THE ORDER IS 2 MIN AND 20 MAX\n"
    "        ENTER ONLY A WHOLE NUMBER\n"
    "\n")

PLOT_MENU = (
    "\f>>>>>>>>>>>>>> PRINT/PLOT DATA MENU <<<<<<<<<<<<<<<<<<<\n"
    "\n"
    "           1 = CALCULATE AND PLOT DATA\n"
    "           2 = CALCULATE AND PRINT DATA AT ONE FREQ\n"
    "           3 = START PROGRAM AT BEGINNING\n"
    "TYPE IN YOUR CHOICE, AND PRESS RETURN? ")

MIN = "        MINIMUM ORDER SPUR=?? "
MAX = "        MAXIMUM ORDER SPUR=?? "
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
