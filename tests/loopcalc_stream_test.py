"""loopcalc in the stream front end: a loop calculation, another one after "A", the stability
analysis from an R entry with two sweeps, and the end of input; and a sweep ended by a fatal
error. The transcript and the printer file are compared byte for byte."""
import time
import unittest

from e2e_support import lines, main, run

BINARY = []

SCREEN_BANNER = "*" * 19 + "PLL ANALYSIS" + "*" * 30
PRINTER_BANNER = "*" * 18 + "PLL ANALYSIS" + "*" * 37
FIRST_MENU = "PRESS <L> FOR LOOP PARAMETER CAL. OR <S> FOR STAB. ANALYSIS\n"
NEXT_MENU = "PRESS <A> FOR ANOTHER CAL OR <S> FOR STABILITY ANALYSIS\n"
FILTER_MENU = "PRESS <T> FOR ENTERING T1,T2,T3 OR <R> FOR R1,R2,C1,C2\n"
LOOP_QUESTION = "WHAT IS K1(R/V-S),K2(V/R),PHASE MARGIN(DEG.),W0(RAD),C1(FARADS),N"
GAIN_QUESTION = "WHAT IS VCO SENS(K1), PHASE DET GAIN(K2), & N"
RESPONSE_QUESTION = "WHAT IS OP AMP RESP(T0),VCO RESP(T4),& OP AMP GAIN(A0)"
SWEEP_QUESTION = "WHAT IS START(B1),STOP(B2),& STEP/DEC(S1) FREQ? "
SWEEP_HEADING = "  FREQ(HZ)     G(S)H(S)(DB)     DEGREES      E/EN(DB)      CLR(DB)"
BREAK = "*Break*\nHit any key to return to system\n"


def screen(*rows):
    return "".join(row + "\n" for row in rows)


def printer(*rows):
    return "".join(row + "\r\n" for row in rows)


# The results of the two loop calculations, the same on the screen and the printer apart from the
# empty lines before the bandwidth.
RESULT_HEADINGS = ("T1(SEC)       T2(SEC)       T3(SEC)       R1(OHMS)      R2(OHMS)",
                   "C1            C2")
FIRST_RESULTS = (" 1.207107E-02                .002          4.142135E-04 ",
                 " 12071.07      2000          .000001       2.071067E-07 ")
SECOND_RESULTS = (" 1.207107E-05                .002          4.142135E-04 ",
                  " 12.07107      2000          .000001       2.071067E-07 ")
BANDWIDTH = ("LOOP BANDWIDTH(HZ) IS        159.1546 ",)

FIRST_SWEEP = (
    " 1             118.0159     -179.964      -118.0159      40.00006 ",
    " 2.154435      104.6826     -179.9224     -104.6825      40.0001 ",
    " 4.641589      91.34924     -179.8329     -91.34901      40.00028 ",
    " 10            78.01606     -179.64       -78.01497      40.00114 ",
    " 21.54435      64.68346     -179.2245     -64.67839      40.00511 ",
    " 46.41589      51.35358     -178.3297     -51.33006      40.02357 ",
)
SECOND_SWEEP = (" 250           22.22488     -171.0968     -21.53463      40.6903 ",)

class StabilityAfterTwoCalculations(unittest.TestCase):
    def test_whole_run(self):
        r = run(BINARY[0], lines(
            "l", "L", "1E6,.5,45,1000,1E-6,100", "A", "1000,.5,45,1000,.000001,100", "S", "R",
            "1000,100,1E-6,1E-7", "6283185,.5,100", "1E-9,1E-9,1E6", "1,50,3", "250,250,5"))
        today = time.strftime("%m-%d-%Y")
        self.assertEqual(r.status, 130)

        expected_screen = (
            "\f" + screen("TOLMAREN", SCREEN_BANNER)
            + FIRST_MENU + "? l\nINVALID RESPONSE\n" + FIRST_MENU + "? L\n"
            # The echoed answers pass column 80 and wrap there.
            + LOOP_QUESTION + "? 1E6,.5,45,100\n0,1E-6,100\n\n"
            + screen(*RESULT_HEADINGS, *FIRST_RESULTS, "", *BANDWIDTH)
            + NEXT_MENU + "? A\n"
            + LOOP_QUESTION + "? 1000,.5,45,10\n00,.000001,100\n\n"
            + screen(*RESULT_HEADINGS, *SECOND_RESULTS, "", *BANDWIDTH)
            + NEXT_MENU + "? S\n" + FILTER_MENU + "? R\n"
            + screen("WHAT IS R1,R2,C1,C2? 1000,100,1E-6,1E-7",
                     GAIN_QUESTION + "? 6283185,.5,100",
                     RESPONSE_QUESTION + "? 1E-9,1E-9,1E6",
                     SWEEP_QUESTION + "1,50,3", SWEEP_HEADING, *FIRST_SWEEP,
                     SWEEP_QUESTION + "250,250,5", SWEEP_HEADING, *SECOND_SWEEP)
            + SWEEP_QUESTION + BREAK)
        self.assertEqual(r.out, expected_screen)

        expected_printer = printer(
            "", "", today, "TOLMAREN", PRINTER_BANNER,
            LOOP_QUESTION, "",
            " 1000000       .5            45            1000          .000001 ", " 100 ", "", "",
            *RESULT_HEADINGS, *FIRST_RESULTS, "", "", *BANDWIDTH,
            LOOP_QUESTION, "",
            " 1000          .5            45            1000          .000001 ", " 100 ", "", "",
            *RESULT_HEADINGS, *SECOND_RESULTS, "", "", *BANDWIDTH,
            "WHAT IS R1,R2,C1,C2",
            " 1000          100           .000001       .0000001 ",
            "THE VALUES OF T1, T2, T3 ARE",
            " .001          .0001         .00001 ",
            GAIN_QUESTION, " 6283185       .5            100 ",
            RESPONSE_QUESTION, " 1E-09         1E-09         1000000 ",
            "*" * 67, SWEEP_HEADING, *FIRST_SWEEP,
            "*" * 67, SWEEP_HEADING, *SECOND_SWEEP)
        self.assertEqual(r.printer.decode(), expected_printer)


class FatalErrorInTheSweep(unittest.TestCase):
    def test_status_one_and_the_log_so_far(self):
        # No op amp gain: the first row divides by zero.
        r = run(BINARY[0], lines("S", "T", ".001,.0001,.00001", "1E6,.5,100", "1E-9,1E-9,0", "1,10,1", ""))
        self.assertEqual(r.status, 1)
        self.assertTrue(r.out.endswith(
            SWEEP_QUESTION + "1,10,1\n" + SWEEP_HEADING + "\n\n"
            "Division by zero in the stability sweep\n\nHit any key to return to system\n"),
            r.out)
        self.assertTrue(r.printer.decode().endswith(printer(
            "WHAT IS T1,T2,T3", " .001  .0001  .00001 ",
            GAIN_QUESTION, " 1000000       .5            100 ",
            RESPONSE_QUESTION, " 1E-09         1E-09         0 ",
            "*" * 67, SWEEP_HEADING)), r.printer)


if __name__ == "__main__":
    main(BINARY)
