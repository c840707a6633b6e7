"""mixchart in a real xterm as a VT340, under Xvfb: the spur chart (orders 2 to 20, two filters)
shown as a sixel picture over the screen's cells, and gone again once the chart is left; with
RFCALC_GRAPHICS=braille the same chart in braille, and so too for a copy of the program without
its picture module.

Usage: xterm_graphics_test.py MIXCHART CHART_DOTS"""
import os
import random
import shutil
import subprocess
import tempfile
import sys
import unittest

from xterm_support import Xterm

BINARY, CHART_DOTS = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
del sys.argv[1:3]

# To the chart: down-converter, fixed output 10, orders 2 to 20, plot 50 to 150, delta 100, two
# filters about 100 of 10 and 20 wide.
TO_CHART = "1\n1\n10\n2\n20\n1\n50\n150\n100\n2\n100\n10\n20\n\n"
# Leave the chart, then the plot menu's choice 1 (the main menu) and the main menu's 6 (exit).
LEAVE = "k"
END = "1\n6\n"


def chart_dots():
    """The frame's dot corners and the dots of the spur lines, from the chart's display list."""
    out = subprocess.run([CHART_DOTS], input=(TO_CHART + "\x10\n" + LEAVE + "\n" + END).encode(),
                         capture_output=True, check=True, timeout=30).stdout.decode()
    frame, spurs = None, []
    for line in out.splitlines():
        kind, *values = line.split()
        if kind == "frame":
            frame = [int(v) for v in values]
        else:
            spurs.append((int(values[0]), int(values[1])))
    return frame, spurs


FRAME, SPURS = chart_dots()


def distance(a, b):
    return sum((p - q) ** 2 for p, q in zip(a, b)) ** 0.5


class ChartInXterm(unittest.TestCase):
    """The chart in an 80x25 xterm: each screen dot is cell/8 pixels wide and high."""

    def start(self, env_extra=None, binary=BINARY):
        self.term = Xterm(binary, env_extra=env_extra)
        self.addCleanup(self.term.close)
        self.term.type(TO_CHART)

    columns, rows = 80, 25  # the window's size in cells
    left, top = 0, 0  # the cells left of and above the screen in the window

    def cell(self, shot):
        return shot.width / self.columns, shot.height / self.rows

    def at_dot(self, shot, x, y):
        """The pixel at the centre of screen dot (x, y)."""
        width, height = self.cell(shot)
        return (int(self.left * width + (x + 0.5) * width / 8),
                int(self.top * height + (y + 0.5) * height / 8))

    def differs(self, shot, x, y, background):
        """Whether the pixels about dot (x, y) (within one pixel) differ from the background."""
        px, py = self.at_dot(shot, x, y)
        for dy in (-1, 0, 1):
            for dx in (-1, 0, 1):
                qx, qy = px + dx, py + dy
                if 0 <= qx < shot.width and 0 <= qy < shot.height and \
                        distance(shot.pixel(qx, qy), background) > 60:
                    return True
        return False

    def frame_corners_shown(self, shot, background):
        x1, y1, x2, y2 = FRAME
        return all(self.differs(shot, x, y, background)
                   for x, y in ((x1, y1), (x2, y1), (x1, y2), (x2, y2)))

    def frame_edge_cover(self, shot, background):
        """The share of the frame's left and right sides, pixel by pixel down each, that is
        ink (the lesser of the two): a drawn line is all ink, braille dots leave gaps. (The top
        and bottom sides are partly covered by the chart's labels.)"""
        x1, y1, x2, y2 = FRAME
        _, first = self.at_dot(shot, 0, min(y1, y2))
        _, last = self.at_dot(shot, 0, max(y1, y2))
        covers = []
        for x in (x1, x2):
            px, _ = self.at_dot(shot, x, 0)
            ink = sum(1 for py in range(first + 2, last - 1)
                      if any(distance(shot.pixel(px + d, py), background) > 60 for d in (-1, 0, 1)))
            covers.append(ink / (last - first - 3))
        return min(covers)

    def background(self, shot):
        return shot.pixel(shot.width - 1, shot.height - 1)

    def test_the_chart_as_a_picture_then_a_clean_text_screen(self):
        self.start()
        term = self.term
        white = (255, 255, 255)  # the terminal's background
        sample = random.Random(1).sample(SPURS, 400)
        seen = {}

        def picture():
            shot = term.screenshot()
            seen["corners"] = self.frame_corners_shown(shot, white)
            seen["spurs"] = sum(1 for x, y in sample if self.differs(shot, x, y, white))
            seen["frame"] = self.frame_edge_cover(shot, white)
            # The picture is written in one piece; the terminal may show part of it for a moment.
            return seen["corners"] and seen["spurs"] >= 0.9 * len(sample) and seen["frame"] > 0.97

        try:
            term.wait_for(picture, "the chart picture")
        except AssertionError:
            self.fail("no chart picture: frame corners %(corners)s, %(spurs)d of 400 spur points, "
                      "frame sides %(frame).2f inked" % seen)

        # A larger window: the picture drawn again, centred.
        width, height = self.cell(term.screenshot())
        self.columns, self.rows, self.left, self.top = 100, 31, 10, 3
        term.xdotool("windowsize", term.window, str(int(100 * width)), str(int(31 * height)))
        try:
            term.wait_for(lambda: term.screenshot().width == int(100 * width) and picture(),
                          "the chart picture in the larger window")
        except AssertionError:
            self.fail("no centred picture after the resize: frame corners %(corners)s, "
                      "%(spurs)d of 400 spur points, frame sides %(frame).2f inked" % seen)

        term.type(LEAVE)

        def clean():
            s = term.screenshot()
            # No picture left: nothing coloured, and no frame line.
            coloured = any(max(s.pixel(x, y)) - min(s.pixel(x, y)) > 40
                           for y in range(0, s.height, 3) for x in range(0, s.width, 3))
            return s if not coloured and self.frame_edge_cover(s, white) < 0.5 else None

        term.wait_for(clean, "the text screen without the picture")
        term.type(END)
        self.assertEqual(term.status(), 0)

    def test_braille_when_the_variable_says_so(self):
        self.start({"RFCALC_GRAPHICS": "braille"})
        self.expect_braille_chart()

    def test_braille_when_the_picture_module_is_missing(self):
        folder = tempfile.mkdtemp(prefix="rfcalc-no-module-")
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        os.makedirs(os.path.join(folder, "bin"))
        copy = shutil.copy2(BINARY, os.path.join(folder, "bin"))
        self.start(binary=copy)
        self.expect_braille_chart()

    def expect_braille_chart(self):
        term = self.term
        white = (255, 255, 255)

        def braille_chart():
            s = term.screenshot()
            # The heading's first cells are written once the chart is drawn.
            shown = sum(1 for x, y in random.Random(2).sample(SPURS, 400)
                        if self.differs(s, x, y, white))
            return s if shown > 100 else None

        shot = term.wait_for(braille_chart, "the braille chart")
        self.assertLess(self.frame_edge_cover(shot, white), 0.95, "braille dots, not a line")
        term.type(LEAVE)
        term.type(END)
        self.assertEqual(term.status(), 0)


if __name__ == "__main__":
    unittest.main()
