"""mixchart in a real terminal under tmux: the full-screen front end shows the screens exactly,
edits typed lines on screen, waits while the window is too small, and leaves the terminal as it
found it on every way out (own end, Ctrl-C, SIGTERM), with the last screen still visible.

Usage: tmux_terminal_test.py <path to mixchart>
"""
import os
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

import mixchart_texts

BINARY = []
DEADLINE = 15.0  # seconds to wait for any one screen

# Rows of the screens as the terminal shows them: the stream texts without their clear, with the
# blanks at the ends of the prompts dropped, as capture-pane drops them.
MAIN_MENU = [row.rstrip() for row in mixchart_texts.MAIN_MENU[1:].split("\n")]
PLOT_MENU = [row.rstrip() for row in mixchart_texts.PRINT_PLOT_MENU[1:].split("\n")]

TOO_SMALL = "Please make this window at least 80 columns by 25 rows."


def screen(rows):
    """The 25 rows of a whole screen, trailing blanks dropped as capture-pane drops them."""
    return [row.rstrip() for row in rows] + [""] * (25 - len(rows))


def comm(pid):
    with open("/proc/%s/comm" % pid) as f:
        return f.read().strip()


class Pane:
    """One program run in a detached 80x25 tmux window of its own tmux server."""

    count = 0

    def __init__(self, binary):
        Pane.count += 1
        self.server = "rfcalc-tmux-%d-%d" % (os.getpid(), Pane.count)
        self.folder = tempfile.mkdtemp(prefix="tmux-e2e-")
        self.printer = os.path.join(self.folder, "lpt1.txt")
        # Starts with a placeholder, sets the options, then runs the program, so that no option
        # can come too late for it.
        self.tmux("new-session", "-d", "-x", "80", "-y", "25", "-s", "main", "sleep 600")
        self.socket = self.value("socket_path")
        self.tmux("set", "-g", "window-size", "manual")
        self.tmux("set", "-g", "status", "off")
        # A terminal type every terminfo database has.
        self.tmux("set", "-g", "default-terminal", "screen")
        inner = (
            "stty -a > before.txt; "
            "env LC_ALL=C.UTF-8 LPT1=%s %s; s=$?; "
            "stty -a > after.txt; echo $s > status.tmp; mv status.tmp status.txt; "
            # The pane stays open, showing what the program left behind.
            "exec sleep 600"
            % (shlex.quote(self.printer), shlex.quote(binary)))
        self.tmux("respawn-pane", "-k", "-t", "main",
                  "cd %s && %s" % (shlex.quote(self.folder), inner))

    def tmux(self, *args):
        done = subprocess.run(["tmux", "-L", self.server, "-f", "/dev/null", *args],
                              capture_output=True, text=True, timeout=10)
        if done.returncode != 0:
            raise RuntimeError("tmux %s: %s" % (" ".join(args), done.stderr))
        return done.stdout

    def close(self):
        subprocess.run(["tmux", "-L", self.server, "kill-server"], capture_output=True)
        if self.socket and os.path.exists(self.socket):
            os.remove(self.socket)  # tmux leaves the socket file of a killed server behind
        shutil.rmtree(self.folder, ignore_errors=True)

    def keys(self, *keys):
        self.tmux("send-keys", "-t", "main", *keys)

    def type(self, text):
        self.tmux("send-keys", "-t", "main", "-l", text)

    def rows(self):
        rows = self.tmux("capture-pane", "-p", "-t", "main").split("\n")[:25]
        return [row.rstrip() for row in rows] + [""] * (25 - len(rows))

    def cursor(self):
        x, y = self.tmux("display", "-p", "-t", "main", "#{cursor_x} #{cursor_y}").split()
        return int(x), int(y)

    def value(self, name):
        return self.tmux("display", "-p", "-t", "main", "#{%s}" % name).strip()

    def wait_for(self, predicate, what):
        """Polls until predicate() holds; fails with the last screen after the deadline."""
        deadline = time.monotonic() + DEADLINE
        while True:
            if predicate():
                return
            if time.monotonic() > deadline:
                raise AssertionError("timed out waiting for %s; screen:\n%s"
                                     % (what, "\n".join(self.rows())))
            time.sleep(0.02)

    def wait_screen(self, expected):
        self.wait_for(lambda: self.rows() == expected, "screen starting %r" % expected[0])

    def wait_row(self, index, text):
        self.wait_for(lambda: self.rows()[index] == text, "row %d %r" % (index + 1, text))

    def file(self, name):
        path = os.path.join(self.folder, name)
        if not os.path.exists(path):
            return None
        with open(path, "rb") as f:
            return f.read()

    def status(self):
        """The program's exit status, once it has ended."""
        self.wait_for(lambda: self.file("status.txt") is not None, "the program to end")
        return int(self.file("status.txt"))

    def program_pid(self):
        """The program's process: the only child of the pane's shell."""
        shell = int(self.value("pane_pid"))
        children = "/proc/%d/task/%d/children" % (shell, shell)
        found = []

        def running():
            try:
                with open(children) as f:
                    pids = f.read().split()
                found[:] = [int(p) for p in pids if comm(p) == "mixchart"]
            except OSError:
                return False
            return len(found) == 1

        self.wait_for(running, "the program's process")
        return found[0]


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
