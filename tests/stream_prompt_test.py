"""Both programs on pipes, answered the way a coprocess or an expect script answers: nothing is
sent until the prompt it answers has arrived. Every prompt, line entry or key wait, must reach the
pipe before the program waits for its answer, or such a script and the program wait for each
other for ever.

Usage: stream_prompt_test.py <path to mixchart> <path to loopcalc>
"""
import os
import sys
import unittest

from e2e_support import Session
from mixchart_texts import MAX_PROMPT, MIN_PROMPT

MIXCHART = []
LOOPCALC = []

BREAK = "*Break*\nHit any key to return to system\n"

# (what the program's output ends with while it waits, the answer), in order.
MIXCHART_DIALOGUE = [
    ("TYPE YOUR SELECTION AND PRESS RETURN", "1"),
    ("1=FIXED OUTPUT 2=FIXED LO  3=FIXED INPUT ", "1"),
    ("TYPE IN THE OUTPUT FREQ: ", "10"),
    (MIN_PROMPT, "3"),
    (MAX_PROMPT, "2"),
    ("PRESS ANY KEY TO CONTINUE...\n", "x"),  # a key wait
    (MIN_PROMPT, "2"),
    (MAX_PROMPT, "3"),
    ("TYPE IN YOUR CHOICE, AND PRESS RETURN? ", "3"),
    ("TYPE YOUR SELECTION AND PRESS RETURN", "6"),
]
LOOPCALC_DIALOGUE = [
    ("PRESS <L> FOR LOOP PARAMETER CAL. OR <S> FOR STAB. ANALYSIS\n? ", "L"),
    ("WHAT IS K1(R/V-S),K2(V/R),PHASE MARGIN(DEG.),W0(RAD),C1(FARADS),N? ",
     "1E6,.5,45,1000,1E-6,100"),
    ("PRESS <A> FOR ANOTHER CAL OR <S> FOR STABILITY ANALYSIS\n? ", "S"),
    ("PRESS <T> FOR ENTERING T1,T2,T3 OR <R> FOR R1,R2,C1,C2\n? ", "T"),
]


class WaitingScript(unittest.TestCase):
    def converse(self, binary, dialogue):
        session = Session(binary)
        self.addCleanup(session.close)
        for prompt, answer in dialogue:
            session.expect(prompt)
            session.send(answer)
        return session

    def test_mixchart_to_its_own_end(self):
        session = self.converse(MIXCHART[0], MIXCHART_DIALOGUE)
        self.assertEqual(session.end_input(), 0)

    def test_loopcalc_then_the_end_of_input(self):
        session = self.converse(LOOPCALC[0], LOOPCALC_DIALOGUE)
        session.expect("WHAT IS T1,T2,T3? ")
        self.assertEqual(session.end_input(), 130)
        self.assertTrue(session.output.endswith(BREAK.encode()), session.output[-200:])


if __name__ == "__main__":
    MIXCHART.append(os.path.abspath(sys.argv[1]))
    LOOPCALC.append(os.path.abspath(sys.argv[2]))
    unittest.main(argv=sys.argv[:1])
