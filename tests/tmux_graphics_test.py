"""The spur chart under tmux, which passes neither picture protocol: no detection query reaches
it (tmux would make the kitty query the pane's title), the chart is braille, in colour with the
grid dim; a window of 160x50 shows it in 2x2 cells a screen cell.

Usage: tmux_graphics_test.py MIXCHART"""
import os
import re
import sys
import unittest

from tmux_support import open_pane

BINARY = os.path.abspath(sys.argv[1])
del sys.argv[1:]

TO_CHART = ["1", "1", "10", "2", "20", "1", "50", "150", "100", "2", "100", "10", "20", ""]
BRAILLE = re.compile("[\u2801-\u28ff]")
DIM = "\x1b[2m"


class ChartInTmux(unittest.TestCase):
    def setUp(self):
        self.pane = open_pane(self, BINARY)
        self.pane.wait_for(lambda: "EXIT PROGRAM" in "\n".join(self.pane.rows()), "the main menu")

    def to_chart(self, last_row="OUT OF SPACE!"):
        for answer in TO_CHART:
            self.pane.answer(answer)
        self.pane.wait_for(lambda: last_row in self.whole()[-1], "the chart")

    def whole(self):
        """All rows of the pane, trailing empty ones dropped."""
        rows = self.pane.tmux("capture-pane", "-p", "-t", "main").rstrip("\n").split("\n")
        return [row.rstrip() for row in rows]

    def styled(self):
        return self.pane.tmux("capture-pane", "-p", "-e", "-t", "main")

    def test_braille_in_colour_with_the_grid_dim(self):
        self.to_chart()
        rows = self.pane.rows()
        self.assertTrue(any(BRAILLE.search(row) for row in rows[3:22]), "braille in the chart")
        self.assertNotIn("Gi=31", self.pane.value("pane_title"), "no query reached tmux")
        styled = self.styled()
        self.assertIn(DIM, styled, "the grid dim")
        # Spur lines in the colours of the chart palette: several foreground colours.
        colours = set(re.findall("\x1b\\[3([1-6])m", styled))
        self.assertGreaterEqual(len(colours), 4, styled[:300])
        self.pane.type("k")
        self.pane.wait_for(lambda: "PLOT MENU" in "\n".join(self.pane.rows()), "the plot menu")
        self.assertNotIn(DIM, self.styled(), "the text screen in the terminal's own colours")

    def test_a_big_window_shows_twice_the_cells(self):
        self.pane.tmux("resize-window", "-t", "main", "-x", "160", "-y", "50")
        self.to_chart("O U T   O F   S P A C E !")
        rows = self.whole()
        # The heading's letters each in the top-left cell of its 2x2 block: one column apart.
        heading = next(row for row in rows if "D O W N" in row)
        self.assertIn("D O W N C O N V E R T E R", heading)
        self.assertGreater(sum(1 for row in rows if BRAILLE.search(row)), 30, "50 rows of braille")


if __name__ == "__main__":
    unittest.main()
