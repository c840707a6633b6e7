"""The terminal's answers to the graphics detection never reach the program as typed keys, also
when they come after the detection has stopped waiting, split, malformed, overlong or twice:
mixchart on a pseudo-terminal whose "terminal" (this test) answers, then chooses 6 at the first
menu. Nothing the terminal sends at start-up (a flood of typed keys, a megabyte of answer) keeps
the program from its first menu or from SIGTERM and SIGHUP, and a huge window costs no more
memory than the largest the program uses.

Usage: terminal_answers_test.py MIXCHART"""
import fcntl
import os
import pty
import re
import select
import signal
import struct
import sys
import termios
import threading
import time
import unittest

from e2e_support import PRINTER, scratch_folder

BINARY = os.path.abspath(sys.argv[1])
del sys.argv[1:]

DEADLINE = 15.0
QUERY_END = b"\x1b[c"  # the device attributes, asked last
ANSWERS = b"\x1b_Gi=31;EINVAL:no\x1b\\\x1b[?1;0;16S\x1b[6;16;8t\x1b[?62;4;22c"
MENU_END = b"INFORMATION"  # the main menu's last choice
# Peak memory a run may reach (kB): the program with a screen of the largest size it uses.
MEMORY_LIMIT_KB = 256 * 1024


class Terminal:
    """The program on a pseudo-terminal of 80x25 cells; read() collects what it writes."""

    def __init__(self, env_extra=None, size=None):
        """`size` (rows, columns) is the window's size as the terminal reports it; without one
        the program is told 80x25 by LINES and COLUMNS."""
        self.folder = scratch_folder("pty")
        env = {k: v for k, v in os.environ.items()
               if k not in ("TMUX", "STY", "RFCALC_GRAPHICS", "LINES", "COLUMNS")}
        env.update(TERM="xterm", LC_ALL="C.UTF-8", LPT1=os.path.join(self.folder, PRINTER))
        if size is None:
            env.update(LINES="25", COLUMNS="80")
        env.update(env_extra or {})
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            if size is not None:
                set_size(0, *size)
            os.chdir(self.folder)
            os.execve(BINARY, [BINARY], env)
        self.output = b""
        self.writer = None

    def read(self, until, what):
        deadline = time.monotonic() + DEADLINE
        while until not in self.output:
            left = deadline - time.monotonic()
            if left <= 0:
                raise AssertionError("timed out waiting for %s; got %r" % (what, self.output[-300:]))
            ready, _, _ = select.select([self.fd], [], [], left)
            if ready:
                try:
                    self.output += os.read(self.fd, 4096)
                except OSError:
                    break

    def read_match(self, pattern, start, what, within=DEADLINE):
        """Reads until the pattern matches what the program wrote from `start` on, for at most
        `within` seconds."""
        deadline = time.monotonic() + within
        while not pattern.search(self.output, start):
            left = deadline - time.monotonic()
            if left <= 0:
                raise AssertionError("timed out waiting for %s; got %r"
                                     % (what, self.output[start:][-300:]))
            ready, _, _ = select.select([self.fd], [], [], left)
            if ready:
                self.output += os.read(self.fd, 4096)

    def write(self, data):
        os.write(self.fd, data)

    def write_behind(self, data):
        """Writes `data` from a thread of its own, as fast as the program takes it, while this
        one reads what the program writes."""
        def write_all():
            view = memoryview(data)
            while view:
                try:
                    view = view[os.write(self.fd, view[:4096]):]
                except OSError:
                    return
        self.writer = threading.Thread(target=write_all, daemon=True)
        self.writer.start()

    def peak_memory_kb(self):
        with open("/proc/%d/status" % self.pid) as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        raise AssertionError("no VmHWM")

    def status(self):
        deadline = time.monotonic() + DEADLINE
        while True:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                return os.waitstatus_to_exitcode(status)
            if time.monotonic() > deadline:
                os.kill(self.pid, 9)
                raise AssertionError("the program did not end; got %r" % self.output[-300:])
            try:
                ready, _, _ = select.select([self.fd], [], [], 0.05)
                if ready:
                    os.read(self.fd, 4096)
            except OSError:
                time.sleep(0.05)

    def close(self):
        try:
            os.kill(self.pid, 9)
            if self.writer is not None:
                self.writer.join(5)
            os.waitpid(self.pid, 0)
        except (ProcessLookupError, ChildProcessError):
            pass
        os.close(self.fd)
        for name in os.listdir(self.folder):
            os.remove(os.path.join(self.folder, name))
        os.rmdir(self.folder)


def set_size(fd, rows, columns):
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))


class Answers(unittest.TestCase):
    def run_with(self, delay, keys_first=False):
        term = Terminal()
        self.addCleanup(term.close)
        term.read(QUERY_END, "the detection queries")
        self.assertTrue(term.output.startswith(b"\x1b_G"), "the queries come before the screen")
        time.sleep(delay)
        term.write(ANSWERS)
        term.read(b"INFORMATION", "the main menu")  # its last choice
        term.write(b"6\r")
        self.assertEqual(term.status(), 0, "6 ends the program: nothing else was typed")

    def test_answers_in_time(self):
        self.run_with(0)

    def test_answers_after_the_detection_gave_up(self):
        self.run_with(0.3)

    def answered_in_pieces(self, pieces, gap, env_extra=None):
        """The answers written in the given pieces, `gap` seconds apart, after the detection gave
        up waiting; 6 then ends the program, unless an answer was typed into the menu."""
        term = Terminal(env_extra)
        self.addCleanup(term.close)
        term.read(QUERY_END, "the detection queries")
        time.sleep(0.3)
        for piece in pieces:
            term.write(piece)
            time.sleep(gap)
        term.read(MENU_END, "the main menu")
        term.write(b"6\r")
        self.assertEqual(term.status(), 0, "an answer was typed into the menu")

    def test_late_answers_split_or_spread(self):
        split = [ANSWERS[:2], ANSWERS[2:]]
        for name, pieces, gap in [("split after ESC [", split, 0.03),
                                  ("byte by byte", [bytes([b]) for b in ANSWERS], 0.01)]:
            with self.subTest(name):
                self.answered_in_pieces(pieces, gap)

    def test_malformed_long_and_repeated_answers(self):
        cases = [
            ("malformed", b"\x1b[?1;0;-5S\x1b[6;-20;-10t\x1b[6;2147483647;2147483647t\x1b[?62;c"),
            ("attributes over 64 bytes", b"\x1b[?62;" + b"1;" * 60 + b"4c"),
            ("a long kitty answer", b"\x1b_Gi=31;" + b"E" * 600 + b"\x1b\\\x1b[?62c"),
            ("answered twice", ANSWERS + ANSWERS),
        ]
        for name, answers, in cases:
            with self.subTest(name):
                self.answered_in_pieces([answers], 0)

    def test_a_flood_during_the_detection_keeps_no_one_waiting(self):
        # Printable keys only: a control key would raise a signal while the detection reads.
        flood = bytes(32 + i % 95 for i in range(10000))
        for name, data in [("10,000 typed keys", flood),
                           ("a megabyte of device attributes",
                            b"\x1b[?62;" + b"4;" * 500000 + b"c")]:
            for number, status in [(signal.SIGTERM, 143), (signal.SIGHUP, 129)]:
                with self.subTest(name, signal=number):
                    term = Terminal()
                    self.addCleanup(term.close)
                    term.read(QUERY_END, "the detection queries")
                    term.write_behind(data)
                    started = time.monotonic()
                    term.read(MENU_END, "the main menu")
                    self.assertLess(time.monotonic() - started, 1.0, "the first menu came late")
                    os.kill(term.pid, number)
                    self.assertEqual(term.status(), status)

    def test_esc_and_a_bracket_typed_reach_the_menu(self):
        # While answers may still come, ESC [ could be one's start: after 50 ms without more it
        # is the user's Esc (which clears the line) and [.
        term = Terminal()
        self.addCleanup(term.close)
        term.read(QUERY_END, "the detection queries")
        term.write(ANSWERS)
        term.read(MENU_END, "the main menu")
        term.write(b"x")
        term.read(b"RETURNx", "the x typed at the menu")
        shown = len(term.output)
        term.write(b"\x1b[")
        # The [ echoed (a [ that begins no control sequence) with nothing more typed, well before
        # the filter's 3 s are up.
        term.read_match(re.compile(rb"(?<!\x1b)\["), shown, "the [ typed at the menu", within=1.5)
        term.write(b"\x7f6\r")
        self.assertEqual(term.status(), 0)

    def test_ctrl_c_before_a_flood_of_keys_breaks(self):
        term = Terminal()
        self.addCleanup(term.close)
        term.read(QUERY_END, "the detection queries")
        term.write(ANSWERS)
        term.read(MENU_END, "the main menu")
        term.write_behind(b"\x03" + b"x" * 3000)
        term.read(b"*Break*", "the break report")
        # Any key ends the report (one of the keys still coming, or this one): status 130.
        term.writer.join(DEADLINE)
        try:
            term.write(b"y")
        except OSError:
            pass  # the program has ended already
        self.assertEqual(term.status(), 130)

    def test_no_answer_with_a_picture_form_asked_for(self):
        term = Terminal({"RFCALC_GRAPHICS": "sixel"})
        self.addCleanup(term.close)
        term.read(QUERY_END, "the detection queries")
        term.write(b"x" * 300)
        term.read(MENU_END, "the main menu")
        os.kill(term.pid, signal.SIGTERM)
        self.assertEqual(term.status(), 143)

    def test_a_huge_window_costs_no_more_than_the_largest_used(self):
        for name, start in [("at start", (10000, 10000)), ("after a resize", (25, 80))]:
            with self.subTest(name):
                term = Terminal({"TMUX": "/tmp/x,1,0"}, size=start)
                self.addCleanup(term.close)
                term.read(MENU_END, "the main menu")
                if start != (10000, 10000):
                    term.output = b""
                    set_size(term.fd, 10000, 10000)
                    term.read(MENU_END, "the main menu drawn again")
                self.assertLess(term.peak_memory_kb(), MEMORY_LIMIT_KB)
                term.write(b"6\r")
                self.assertEqual(term.status(), 0)

    def test_no_query_in_tmux(self):
        term = Terminal({"TMUX": "/tmp/x,1,0"})
        self.addCleanup(term.close)
        term.read(b"INFORMATION", "the main menu")
        self.assertNotIn(b"\x1b_G", term.output)
        self.assertNotIn(QUERY_END, term.output)
        term.write(b"6\r")
        self.assertEqual(term.status(), 0)


if __name__ == "__main__":
    unittest.main()
