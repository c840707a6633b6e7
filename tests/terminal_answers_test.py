"""The terminal's answers to the graphics detection never reach the program as typed keys, also
when they come after the detection has stopped waiting: mixchart on a pseudo-terminal whose
"terminal" (this test) answers late, then chooses 6 at the first menu.

Usage: terminal_answers_test.py MIXCHART"""
import os
import pty
import select
import sys
import time
import unittest

from e2e_support import PRINTER, scratch_folder

BINARY = os.path.abspath(sys.argv[1])
del sys.argv[1:]

DEADLINE = 15.0
QUERY_END = b"\x1b[c"  # the device attributes, asked last
ANSWERS = b"\x1b_Gi=31;EINVAL:no\x1b\\\x1b[?1;0;16S\x1b[6;16;8t\x1b[?62;4;22c"


class Terminal:
    """The program on a pseudo-terminal of 80x25 cells; read() collects what it writes."""

    def __init__(self, env_extra=None):
        self.folder = scratch_folder("pty")
        env = {k: v for k, v in os.environ.items() if k not in ("TMUX", "STY", "RFCALC_GRAPHICS")}
        env.update(TERM="xterm", LC_ALL="C.UTF-8", LINES="25", COLUMNS="80",
                   LPT1=os.path.join(self.folder, PRINTER))
        env.update(env_extra or {})
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.chdir(self.folder)
            os.execve(BINARY, [BINARY], env)
        self.output = b""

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

    def write(self, data):
        os.write(self.fd, data)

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
                select.select([self.fd], [], [], 0.05)
                os.read(self.fd, 4096)
            except OSError:
                time.sleep(0.05)

    def close(self):
        try:
            os.kill(self.pid, 9)
            os.waitpid(self.pid, 0)
        except (ProcessLookupError, ChildProcessError):
            pass
        os.close(self.fd)
        for name in os.listdir(self.folder):
            os.remove(os.path.join(self.folder, name))
        os.rmdir(self.folder)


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
