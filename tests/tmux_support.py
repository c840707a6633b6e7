"""A built program in a real terminal: a detached tmux window (80x25 unless told otherwise) of its
own tmux server, with the screen read back as rows of text, and helpers to wait for a screen."""
import os
import shlex
import shutil
import subprocess
import time

from e2e_support import PRINTER, scratch_folder

DEADLINE = 15.0  # seconds to wait for any one screen

TOO_SMALL = "Please make this window at least 80 columns by 24 rows."


def terminal_rows(stream_text):
    """The rows of a stream-mode screen text (starting with its clear) as the terminal shows
    them: with the blanks at the ends of the prompts dropped, as capture-pane drops them."""
    return [row.rstrip() for row in stream_text.removeprefix("\f").split("\n")]


def screen(rows):
    """The 25 rows of a whole screen, trailing blanks dropped as capture-pane drops them."""
    return [row.rstrip() for row in rows] + [""] * (25 - len(rows))


def comm(pid):
    with open("/proc/%s/comm" % pid) as f:
        return f.read().strip()


def open_pane(test, binary, **pane):
    """A Pane for the test, closed at its end; the test is skipped without tmux."""
    if shutil.which("tmux") is None:
        test.skipTest("tmux is not installed")
    opened = Pane(binary, **pane)
    test.addCleanup(opened.close)
    return opened


class Pane:
    """One program run in a detached tmux window of its own tmux server, in a fresh folder with
    its printer file there, in the given locale (LC_ALL) and extra environment. close() ends the
    server and removes the folder."""

    count = 0

    def __init__(self, binary, width=80, height=25, locale="C.UTF-8", env_extra=None):
        self.width, self.height = width, height
        self.locale, self.env_extra = locale, env_extra or {}
        Pane.count += 1
        self.name = os.path.basename(binary)[:15]  # as /proc/<pid>/comm holds it
        self.server = "rfcalc-tmux-%d-%d" % (os.getpid(), Pane.count)
        self.socket = None
        self.folder = scratch_folder("tmux")
        self.printer = os.path.join(self.folder, PRINTER)
        try:
            self.start(binary)
        except BaseException:
            self.close()
            raise

    def start(self, binary):
        # Starts with a stand-in command, sets the options, then runs the program, so that no
        # option can come too late for it.
        self.tmux("new-session", "-d", "-x", str(self.width), "-y", str(self.height), "-s", "main",
                  "sleep 600")
        self.socket = self.value("socket_path")
        self.tmux("set", "-g", "window-size", "manual")
        self.tmux("set", "-g", "status", "off")
        # A terminal type every terminfo database has.
        self.tmux("set", "-g", "default-terminal", "screen")
        inner = (
            "stty -a > before.txt; "
            "env LC_ALL=%s LPT1=%s %s %s; s=$?; "
            "stty -a > after.txt; echo $s > status.tmp; mv status.tmp status.txt; "
            # The pane stays open, showing what the program left behind.
            "exec sleep 600"
            % (shlex.quote(self.locale), shlex.quote(self.printer),
               " ".join(shlex.quote("%s=%s" % item) for item in self.env_extra.items()),
               shlex.quote(binary)))
        self.tmux("respawn-pane", "-k", "-t", "main",
                  "cd %s && %s" % (shlex.quote(self.folder), inner))

    def tmux(self, *args):
        done = subprocess.run(["tmux", "-L", self.server, "-f", "/dev/null", *args],
                              capture_output=True, text=True, timeout=10)
        if done.returncode != 0:
            raise RuntimeError("tmux %s: %s" % (" ".join(args), done.stderr))
        return done.stdout

    def close(self):
        # The programs still running in the panes are killed first: a hang-up from the server's
        # end would send a sanitizer build into its exit-time leak scan, whose stop of the
        # process can wait forever once the terminal is gone, and leave it spinning.
        panes = subprocess.run(["tmux", "-L", self.server, "list-panes", "-a", "-F",
                                "#{pane_pid}"], capture_output=True, text=True)
        for session in panes.stdout.split():
            subprocess.run(["pkill", "-KILL", "-s", session], capture_output=True)
        subprocess.run(["tmux", "-L", self.server, "kill-server"], capture_output=True)
        if self.socket and os.path.exists(self.socket):
            os.remove(self.socket)  # tmux leaves the socket file of a killed server behind
        shutil.rmtree(self.folder, ignore_errors=True)

    def keys(self, *keys):
        self.tmux("send-keys", "-t", "main", *keys)

    def type(self, text):
        self.tmux("send-keys", "-t", "main", "-l", text)

    def answer(self, text):
        """Types the text (if any), then Enter."""
        if text:
            self.type(text)
        self.keys("Enter")

    def rows(self):
        """The window's rows (at least 25, blank ones added), trailing blanks dropped."""
        height = max(25, int(self.value("window_height")))
        rows = self.tmux("capture-pane", "-p", "-t", "main").split("\n")[:height]
        return [row.rstrip() for row in rows] + [""] * (height - len(rows))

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
                found[:] = [int(p) for p in pids if comm(p) == self.name]
            except OSError:
                return False
            return len(found) == 1

        self.wait_for(running, "the program's process")
        return found[0]
