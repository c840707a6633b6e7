"""mixchart in the stream front end: the spur report at one frequency on the screen and on the
printer, its re-run menu, and a long report over orders 2 to 20."""
import unittest

from e2e_support import lines, main, run
from mixchart_texts import FIXED_MENU, MAIN_MENU, ORDER_RANGE
from mixchart_texts import PRINT_PLOT_MENU as PLOT_MENU

BINARY = []


def to_report(max_order):
    """Answers and transcript from program start to the report: type 1, fixed output 10,
    orders 2 to max_order, then choice 2 of the PRINT/PLOT DATA MENU (which clears)."""
    answers = ["1", "1", "10", "2", max_order, "2"]
    transcript = (MAIN_MENU + "1\n" + FIXED_MENU + "1\n\n        TYPE IN THE OUTPUT FREQ: 10\n"
                  + ORDER_RANGE + "        MINIMUM ORDER SPUR=?? 2\n"
                  + "        MAXIMUM ORDER SPUR=?? " + max_order + "\n"
                  + PLOT_MENU + "2\n\f")
    return answers, transcript


def entry_screens(freq, delta, destination):
    return ("\f>>>>>>>> SPUR DATA FOR ONE FREQUENCY <<<<<<<<<<<<\n\n"
            "PLEASE ENTER THE INPUT FREQUENCY AT WHICH TO CALCULATE\n"
            " THE SPURIOUS RESPONSES.\n"
            "FREQ= ? " + freq + "\n"
            "\fNOW PLEASE SPECIFIY THE MAXIMUM FREQUENCY DIFFERENCE BETWEEN\n"
            " THE SPUR FREQUENCY AND THE OPERATING FREQUENCY. THIS DELTA\n"
            " WILL BE THE PLUS AND MINUS LIMITS OF THE DELTA FX OVER WHICH\n"
            " SPURIOUS PRODUCTS WILL BE PRINTED.\n"
            "MAXIMUM DELTA FX IN MHZ=?? " + delta + "\n\n"
            "TYPE 1 TO PRINT TO SCREEN, 2 TO PRINT TO PRINTER " + destination + "\n")


def heading(max_field):
    return ["    SPURIOUS DATA AT AN INPUT FREQ OF 100.00",
            "     FIXED FREQUENCY OUT=  10 ",
            "     LOW SIDE INJECTION, DOWN-CONVERTER: FIN>LO>FOUT",
            "     SPUR: MIN=  2 MAX= " + max_field,
            "     TYPE OF CALCULATION: N*Fx + M*Flo = Fout",
            "",
            "      N       M       DELTAFx    INPUT FREQ",
            "                      @Fin      @DELTAFx=0",
            ""]


NOTE = " If DELTAFx in 3rd column is 0, spurious is at Fin or Fout freq."
SCREEN_NOTES = ["", NOTE, " If Fin or Fout=0 @ DELTAFx=0, spurious is at a fixed delta Fx"]
PRINTER_NOTES = ["", NOTE, " If Fin or Fout=0 @ DELTATFX=0, spurious is at a fixed delta Fx"]
RERUN = "1=RE-RUN WITH NEW DATA, 2=PLOT MENU, 3=MAIN MENU? "

ROWS_DELTA_100 = [
    "     -2       1       -60.000      -20.000",
    "     -1       1       -20.000       +0.000",
    "     -1       2       +70.000      +30.000",
    "      1      -2       +90.000      +10.000",
    "      1      -1        +0.000       +0.000",
    "      2      -1       -50.000       +0.000",
]
ROWS_DELTA_30 = [
    "     -1       1       -20.000       +0.000",
    "      1      -1        +0.000       +0.000",
]


def screen_lines(rows):
    return "".join(row + "\n" for row in rows)


def printer_lines(rows):
    return "".join(row + "\r\n" for row in rows).encode()


class Report(unittest.TestCase):
    def test_screen_and_printer_reports_and_the_rerun_menu(self):
        answers, expected = to_report("3")
        answers += ["100", "100", "1", "1",   # screen report, then re-run
                    "100", "30", "2", "5",    # printer report, then the PRINT/PLOT DATA MENU
                    "2", "100", "30", "1", "3",  # screen report again, then the main menu
                    "6"]
        r = run(BINARY[0], lines(*answers))
        self.assertEqual(r.status, 0, r.out)
        table_100 = heading(" 3") + ROWS_DELTA_100
        table_30 = heading(" 3") + ROWS_DELTA_30
        expected += (entry_screens("100", "100", "1") + "\f"
                     + screen_lines(table_100 + SCREEN_NOTES) + RERUN + "1\n"
                     + entry_screens("100", "30", "2") + RERUN + "5\n"
                     + PLOT_MENU + "2\n\f"
                     + entry_screens("100", "30", "1") + "\f"
                     + screen_lines(table_30 + SCREEN_NOTES) + RERUN + "3\n"
                     + MAIN_MENU + "6\n")
        self.assertEqual(r.out, expected)
        self.assertEqual(r.printer, printer_lines(table_30 + PRINTER_NOTES))

    def test_orders_2_to_20_list_every_product(self):
        # With the LO at 90 every one of the 380 products lies above 0 and within 10000.
        answers, _ = to_report("20")
        answers += ["100", "10000", "2", "1", "100", "10000", "1", "3", "6"]
        r = run(BINARY[0], lines(*answers))
        self.assertEqual(r.status, 0, r.out)
        printed = r.printer.decode().split("\r\n")
        self.assertEqual(printed[:9], heading("20"))
        self.assertEqual(printed[-4:], PRINTER_NOTES + [""])
        rows = printed[9:-4]
        self.assertEqual(len(rows), 380)
        # (-19, 1) lies at 80/19, (19, -1) at 100/19; their x(0) are -10/9 and 0.
        self.assertEqual(rows[0], "     -19       1       -95.789       -1.111")
        self.assertEqual(rows[-1], "      19      -1       -94.737       +0.000")
        screen = r.out.split("\n")
        start = screen.index(heading("20")[-2]) + 2
        self.assertEqual(screen[start:start + 380], rows)
        self.assertEqual(screen[start + 380:start + 383], SCREEN_NOTES)

    def test_printer_that_cannot_be_opened_ends_the_program(self):
        answers, expected = to_report("3")
        r = run(BINARY[0], lines(*answers, "100", "30", "2", ""),
                env_extra={"LPT1": "/dev/null/x"})
        self.assertEqual(r.status, 1)
        self.assertEqual(r.out, expected + entry_screens("100", "30", "2")
                         + "\nDevice unavailable in the spur report at one frequency\n\n"
                         "Hit any key to return to system\n")


if __name__ == "__main__":
    main(BINARY)
