"""loopcalc in a real terminal under tmux: a loop calculation shows the loop bandwidth and its
value on one row, on the screen and in the printed log.

Usage: loopcalc_tmux_test.py <path to loopcalc>
"""
import unittest

from e2e_support import main
from tmux_support import open_pane

BINARY = []

BANDWIDTH = "LOOP BANDWIDTH(HZ) IS        159.1546"


class LoopCalculation(unittest.TestCase):
    def setUp(self):
        self.pane = open_pane(self, BINARY[0])

    def test_bandwidth_row(self):
        p = self.pane
        p.wait_row(2, "PRESS <L> FOR LOOP PARAMETER CAL. OR <S> FOR STAB. ANALYSIS")
        p.answer("L")
        p.wait_row(4, "WHAT IS K1(R/V-S),K2(V/R),PHASE MARGIN(DEG.),W0(RAD),C1(FARADS),N?")
        p.answer("1E6,.5,45,1000,1E-6,100")
        p.wait_row(13, "PRESS <A> FOR ANOTHER CAL OR <S> FOR STABILITY ANALYSIS")
        self.assertEqual(p.rows()[6:13], [
            "",
            "T1(SEC)       T2(SEC)       T3(SEC)       R1(OHMS)      R2(OHMS)",
            "C1            C2",
            " 1.207107E-02                .002          4.142135E-04",
            " 12071.07      2000          .000001       2.071067E-07",
            "",
            BANDWIDTH,
        ])
        p.wait_for(lambda: (BANDWIDTH + " \r\n").encode() in (p.file("lpt1.txt") or b""),
                   "the bandwidth row in the printed log")


if __name__ == "__main__":
    main(BINARY)
