"""Fault runs: a printer that cannot be opened or written or takes nothing, a full disk, stdout
stalled, full or closed, a closed stdin, hostile arguments, a planted printer link, and a terminal
that is closed under the program.

Usage: fault_test.py <path to mixchart> <path to loopcalc>
"""
import fcntl
import os
import shutil
import signal
import subprocess
import sys
import termios
import time
import unittest

import mixchart_texts
from e2e_support import lines, program_env, run, scratch_folder
from tmux_support import TOO_SMALL, Pane, open_pane, screen, terminal_rows

MIXCHART = []
LOOPCALC = []

MAIN_MENU = terminal_rows(mixchart_texts.MAIN_MENU)

# Type 1, fixed output 10, orders 2 to 3, a report at 100 with delta 100 to the printer.
REPORT_TO_PRINTER = lines("1", "1", "10", "2", "3", "2", "100", "100", "2")

PRINTERS = [
    ("/nonexistent-folder/lpt1.txt", "Device unavailable", "No such file or directory"),
    ("/dev/null/lpt1.txt", "Device unavailable", "Not a directory"),
    ("/dev/full", "Out of paper", "No space left on device"),
]

# loopcalc's worked loop swept over 100,000 rows (the sweep benchmark's answers).
SWEEP = lines("S", "T", "1.92117E-03,3.1831E-04,6.592413E-05", "6283185,.5,100", "1E-9,1E-9,1E6",
              "10,1E5,24999.75")
BREAK_REPORT = "*Break*\nHit any key to return to system\n"
DEADLINE = 10.0  # seconds for a program that should end at once
F_GETPIPE_SZ = 1032


def wait_until(predicate, what):
    deadline = time.monotonic() + DEADLINE
    while not predicate():
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.01)


def asleep(pid):
    with open("/proc/%d/stat" % pid) as f:
        return f.read().rsplit(")", 1)[1].split()[0] == "S"


class Folder:
    """A fresh folder, removed when the test ends."""

    def __init__(self, test):
        self.path = scratch_folder("fault")
        test.addCleanup(shutil.rmtree, self.path, True)

    def join(self, name):
        return os.path.join(self.path, name)


def start(test, binary, folder, args=(), env_extra=None, **popen):
    """Starts binary in folder in the stream front end, LPT1 unset unless env_extra sets it."""
    env = program_env(folder.path, env_extra)
    if "LPT1" not in (env_extra or {}):
        del env["LPT1"]
    process = subprocess.Popen([binary, *args], cwd=folder.path, env=env, **popen)

    def finish():
        if process.poll() is None:
            process.kill()
            process.wait()
        for pipe in (process.stdin, process.stdout, process.stderr):
            if pipe is not None:
                pipe.close()

    test.addCleanup(finish)
    return process


def stalled_fifo(test, path):
    """A FIFO at path whose reader never reads, filled until it takes nothing more."""
    os.mkfifo(path)
    reader = os.open(path, os.O_RDONLY | os.O_NONBLOCK)
    test.addCleanup(os.close, reader)
    writer = os.open(path, os.O_WRONLY | os.O_NONBLOCK)
    try:
        while True:
            os.write(writer, b"x" * 4096)
    except BlockingIOError:
        pass
    os.close(writer)


class PrinterFaults(unittest.TestCase):
    def test_report_to_a_faulty_printer(self):
        for path, message, _ in PRINTERS:
            r = run(MIXCHART[0], REPORT_TO_PRINTER, env_extra={"LPT1": path})
            self.assertEqual(r.status, 1, path)
            self.assertTrue(r.out.endswith(
                "TYPE 1 TO PRINT TO SCREEN, 2 TO PRINT TO PRINTER 2\n\n%s in the spur report at "
                "one frequency\n\nHit any key to return to system\n" % message), r.out[-300:])

    def test_loopcalc_log_on_a_faulty_printer(self):
        for path, message, reason in PRINTERS:
            r = run(LOOPCALC[0], "", env_extra={"LPT1": path})
            self.assertEqual(r.status, 1, path)
            self.assertIn("\n%s in " % message, r.out)
            self.assertTrue(r.out.endswith("\nHit any key to return to system\n"), r.out)
            self.assertEqual(r.err, "loopcalc: printer file %s: %s\n" % (path, reason))

    def test_a_planted_link_is_not_followed_a_named_one_is(self):
        folder = Folder(self)
        os.symlink("victim", folder.join("lpt1.txt"))
        for env, status in [({}, 1), ({"LPT1": "lpt1.txt"}, 130)]:
            p = start(self, LOOPCALC[0], folder, env_extra=env, stdin=subprocess.DEVNULL,
                      stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
            out, err = p.communicate(timeout=DEADLINE)
            self.assertEqual(p.returncode, status, env)
            if status == 1:
                self.assertIn("\nDevice unavailable in ", out)
                self.assertEqual(err, "loopcalc: printer file lpt1.txt: a symbolic link, not "
                                      "followed\n")
                self.assertFalse(os.path.lexists(folder.join("victim")))
            else:
                self.assertTrue(os.path.getsize(folder.join("victim")) > 0)

    def test_a_printer_path_that_cannot_be_examined_keeps_the_chart_where_it_was(self):
        folder = Folder(self)
        chart = lines("1", "1", "10", "2", "3", "1", "50", "150", "100", "0", "", "\x10")
        printers = [("x" * (os.pathconf("/", "PC_PATH_MAX") + 1), "File name too long")]
        if os.geteuid() != 0:  # root may examine any folder
            locked = folder.join("locked")
            os.mkdir(locked, 0)
            self.addCleanup(os.chmod, locked, 0o700)
            printers.append((os.path.join(locked, "lpt1.txt"), "Permission denied"))
        for printer, reason in printers:
            p = start(self, MIXCHART[0], folder, env_extra={"LPT1": printer},
                      stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                      text=True)
            out, err = p.communicate(chart, timeout=DEADLINE)
            self.assertEqual(p.returncode, 1, reason)
            self.assertIn("\nDevice unavailable in ", out)
            self.assertEqual(err, "mixchart: printer file %s: %s\n" % (printer, reason))
            self.assertEqual([n for n in os.listdir(folder.path) if n.endswith((".png", ".svg"))],
                             [])

    def test_a_full_disk_leaves_whole_lines(self):
        if shutil.which("mount") is None:
            self.skipTest("no mount command")
        folder = Folder(self)
        disk = folder.join("disk")
        os.mkdir(disk)
        mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=128k", "tmpfs", disk],
                                 capture_output=True)
        if mounted.returncode != 0:
            self.skipTest("may not mount a tmpfs here")
        self.addCleanup(subprocess.run, ["umount", disk], capture_output=True)
        printer = os.path.join(disk, "lpt1.txt")
        r = run(LOOPCALC[0], SWEEP, env_extra={"LPT1": printer})
        self.assertEqual(r.status, 1)
        self.assertIn("\nOut of paper in ", r.out)
        self.assertEqual(r.err, "loopcalc: printer file %s: No space left on device\n" % printer)
        with open(printer, "rb") as f:
            printed = f.read()
        self.assertGreater(len(printed), 100000)
        self.assertTrue(printed.endswith(b"\r\n"), printed[-40:])


class StalledDevices(unittest.TestCase):
    def test_signals_end_a_wait_on_a_printer_that_takes_nothing(self):
        for number, status in [(signal.SIGTERM, 143), (signal.SIGHUP, 129),
                               (signal.SIGINT, 130)]:
            folder = Folder(self)
            stalled_fifo(self, folder.join("fifo"))
            p = start(self, MIXCHART[0], folder, env_extra={"LPT1": "fifo"},
                      stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            p.stdin.write(REPORT_TO_PRINTER.encode())
            p.stdin.close()
            p.stdin = None
            wait_until(lambda: asleep(p.pid), "the program to wait")
            time.sleep(0.1)
            p.send_signal(number)
            out, err = p.communicate(timeout=DEADLINE)
            self.assertEqual(p.returncode, status, number)
            ending = BREAK_REPORT if number == signal.SIGINT else ""
            self.assertTrue(out.decode().endswith("PRINTER 2\n" + ending), out[-200:])
            self.assertEqual(err, b"")

    def test_a_printer_fifo_without_a_reader_is_unavailable_at_once(self):
        folder = Folder(self)
        os.mkfifo(folder.join("fifo"))
        r = run(LOOPCALC[0], "", env_extra={"LPT1": folder.join("fifo")})
        self.assertEqual(r.status, 1)
        self.assertIn("\nDevice unavailable in ", r.out)
        self.assertEqual(r.err, "loopcalc: printer file %s: No such device or address\n"
                         % folder.join("fifo"))

    def test_signals_end_a_sweep_into_a_pipe_nobody_reads(self):
        for number, status in [(signal.SIGTERM, 143), (signal.SIGINT, 130)]:
            folder = Folder(self)
            p = start(self, LOOPCALC[0], folder, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                      stderr=subprocess.PIPE)
            p.stdin.write(SWEEP.encode())
            p.stdin.close()
            out = p.stdout.fileno()
            capacity = fcntl.fcntl(out, F_GETPIPE_SZ)

            def waiting():
                held = fcntl.ioctl(out, termios.FIONREAD, b"\0\0\0\0")
                return int.from_bytes(held, sys.byteorder)

            def full():
                # Half the pipe or more held, and nothing more taken while the program sleeps.
                before = waiting()
                time.sleep(0.05)
                return before >= capacity // 2 and waiting() == before and asleep(p.pid)

            wait_until(full, "the output pipe to fill")
            p.send_signal(number)
            p.wait(timeout=DEADLINE)
            self.assertEqual(p.returncode, status, number)


class StandardDescriptors(unittest.TestCase):
    def shell(self, binary, redirect, stdin=b"", args=""):
        folder = Folder(self)
        done = subprocess.run(["sh", "-c", 'exec "$0" %s %s' % (args, redirect), binary],
                              input=stdin, capture_output=True, cwd=folder.path,
                              env=program_env(folder.path),
                              timeout=DEADLINE)
        return done.returncode, done.stdout.decode(), done.stderr.decode()

    def test_a_closed_stdin_is_the_end_of_input(self):
        status, out, err = self.shell(MIXCHART[0], "<&-")
        self.assertEqual(status, 130)
        self.assertTrue(out.endswith("PRESS RETURN" + BREAK_REPORT), out[-100:])

    def test_output_that_cannot_be_written_is_an_error(self):
        script = lines("5", "6").encode()
        cases = [
            (MIXCHART[0], ">&-", "", "Bad file descriptor"),
            (MIXCHART[0], ">/dev/full", "", "No space left on device"),
            (MIXCHART[0], ">/dev/full", "--help", "No space left on device"),
            (LOOPCALC[0], ">/dev/full", "--version", "No space left on device"),
        ]
        for binary, redirect, args, reason in cases:
            status, _, err = self.shell(binary, redirect, script, args)
            self.assertEqual(status, 1, (redirect, args))
            self.assertEqual(err, "%s: standard output: %s\n"
                             % (os.path.basename(binary), reason))

    def test_an_argument_is_quoted_escaped(self):
        shown = "'\\e]0;x\\x07\\e[2J\\xc3\\xa9'"
        for args in ["'\033]0;x\007\033[2Jé'", "--help '\033]0;x\007\033[2Jé'"]:
            status, out, err = self.shell(MIXCHART[0], "", args=args)
            self.assertEqual(status, 2)
            self.assertEqual(err, "mixchart: unknown argument %s (try --help)\n" % shown)


def has_open(pid, path):
    folder = "/proc/%d/fd" % pid
    for fd in os.listdir(folder):
        try:
            if os.readlink(os.path.join(folder, fd)) == path:
                return True
        except OSError:
            pass
    return False


class StalledPrinterInATerminal(unittest.TestCase):
    """Ctrl-C (a key there) and SIGTERM end a wait on a printer that takes nothing, and the
    terminal is left as it was."""

    def stall_at_the_report(self):
        pane = open_pane(self, MIXCHART[0])
        pane.wait_screen(screen(MAIN_MENU))
        stalled_fifo(self, pane.printer)
        pid = pane.program_pid()
        for answer in REPORT_TO_PRINTER.split():
            pane.answer(answer)
        wait_until(lambda: has_open(pid, pane.printer) and asleep(pid), "the printer wait")
        return pane, pid

    def assert_terminal_sane(self, pane):
        before, after = pane.file("before.txt"), pane.file("after.txt")
        self.assertTrue(before)
        self.assertEqual(before, after)

    def test_ctrl_c_breaks(self):
        pane, _ = self.stall_at_the_report()
        pane.keys("C-c")
        pane.wait_for(lambda: "Hit any key to return to system" in pane.rows(), "the report")
        self.assertIn("*Break*", "".join(pane.rows()))
        pane.type("x")
        self.assertEqual(pane.status(), 130)
        self.assert_terminal_sane(pane)

    def test_sigterm_ends_quietly(self):
        pane, pid = self.stall_at_the_report()
        os.kill(pid, signal.SIGTERM)
        self.assertEqual(pane.status(), 143)
        self.assert_terminal_sane(pane)


class ClosedTerminal(unittest.TestCase):
    def test_hangup_ends_the_program_without_spinning(self):
        # A sanitizer build's leak scan at exit can take seconds on a busy machine; it is not the
        # program's own doing, so it is left out here (the tmux server passes this on).
        saved = os.environ.get("ASAN_OPTIONS")
        os.environ["ASAN_OPTIONS"] = "detect_leaks=0"
        try:
            pane = Pane(MIXCHART[0])
        finally:
            if saved is None:
                del os.environ["ASAN_OPTIONS"]
            else:
                os.environ["ASAN_OPTIONS"] = saved
        self.addCleanup(pane.close)
        pane.wait_screen(screen(MAIN_MENU))
        pid = pane.program_pid()
        pane.tmux("kill-server")  # the terminal goes away: SIGHUP, then reads fail
        deadline = time.monotonic() + 10
        while os.path.exists("/proc/%d" % pid) and time.monotonic() < deadline:
            time.sleep(0.02)
        self.assertFalse(os.path.exists("/proc/%d" % pid), "still running after the hang-up")

    def test_resize_while_a_chart_is_shown(self):
        pane = open_pane(self, MIXCHART[0])
        pane.wait_screen(screen(MAIN_MENU))
        for answer in ["1", "1", "10", "2", "3", "1", "50", "150", "100", "0", ""]:
            pane.answer(answer)
        pane.wait_for(lambda: "(X AXIS FREQ)" in pane.rows()[22], "the chart")
        chart = pane.rows()
        pane.tmux("resize-window", "-t", "main", "-x", "60", "-y", "20")
        pane.wait_for(lambda: TOO_SMALL in "".join(pane.rows()), "the too-small message")
        pane.tmux("resize-window", "-t", "main", "-x", "80", "-y", "25")
        pane.wait_for(lambda: pane.rows() == chart, "the chart again")
        pane.keys("x")
        pane.wait_row(0, "          PLOT MENU")
        pane.answer("1")
        pane.wait_screen(screen(MAIN_MENU))
        pane.answer("6")
        self.assertEqual(pane.status(), 0)


if __name__ == "__main__":
    MIXCHART.append(os.path.abspath(sys.argv[1]))
    LOOPCALC.append(os.path.abspath(sys.argv[2]))
    unittest.main(argv=sys.argv[:1])
