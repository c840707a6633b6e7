"""A built program in a real xterm on a virtual X server of its own: keys typed with xdotool, the
window read back as pixels from an xwd screenshot."""
import os
import shlex
import shutil
import struct
import subprocess
import time

from e2e_support import PRINTER, scratch_folder

DEADLINE = 30.0  # seconds to wait for any one picture (the machine may be busy)


class XServer:
    """Xvfb on a display number it picks itself (-displayfd), so that runs never collide."""

    def __init__(self, width=1600, height=1000):
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "%dx%dx24" % (width, height),
             "-nolisten", "tcp"], pass_fds=[write], stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        deadline = time.monotonic() + DEADLINE
        while not number.endswith(b"\n"):
            if time.monotonic() > deadline:
                self.close()
                raise RuntimeError("Xvfb gave no display number")
            chunk = os.read(read, 16)
            if not chunk:
                self.close()
                raise RuntimeError("Xvfb ended before it gave a display number")
            number += chunk
        os.close(read)
        self.display = ":" + number.decode().strip()
        # The number comes when the server listens; a client may still be refused for a moment on
        # a busy machine, so the first client connection is made here, before any test's.
        while subprocess.run(["xdotool", "getdisplaygeometry"], env=self.env(),
                             capture_output=True).returncode != 0:
            if time.monotonic() > deadline:
                self.close()
                raise RuntimeError("Xvfb on %s takes no client" % self.display)
            time.sleep(0.05)

    def env(self):
        env = {"DISPLAY": self.display, "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
               "HOME": os.environ.get("HOME", "/tmp")}
        # The sanitizer build's options (leak suppressions) reach the program as under tmux.
        env.update({k: v for k, v in os.environ.items() if k.endswith("SAN_OPTIONS")})
        return env

    def close(self):
        self.process.kill()
        self.process.wait()


class Screenshot:
    """An xwd image of a window: pixel(x, y) gives (red, green, blue)."""

    def __init__(self, data):
        header = struct.unpack(">25I", data[:100])
        size, self.width, self.height = header[0], header[4], header[5]
        self.bits_per_pixel, self.line_bytes = header[11], header[12]
        self.lsb_first = header[7] == 0
        colours = header[19]
        self.pixels = data[size + 12 * colours:]
        if self.bits_per_pixel != 32:
            raise RuntimeError("expected 32 bits a pixel, got %d" % self.bits_per_pixel)

    def pixel(self, x, y):
        at = y * self.line_bytes + 4 * x
        value = int.from_bytes(self.pixels[at:at + 4], "little" if self.lsb_first else "big")
        return (value >> 16) & 255, (value >> 8) & 255, value & 255


class Xterm:
    """A program run in an xterm (as a VT340) at the top left of the X screen, with no inner
    border, in a fresh folder with its printer file there. close() ends it and removes the
    folder."""

    def __init__(self, binary, columns=80, rows=25, env_extra=None, font=("DejaVu Sans Mono", 11),
                 command=None):
        """command: a shell command to run instead of the binary alone."""
        self.server = XServer()
        self.folder = scratch_folder("xterm")
        self.process = None
        try:
            env = dict(self.server.env(), LC_ALL="C.UTF-8",
                       LPT1=os.path.join(self.folder, PRINTER))
            env.update(env_extra or {})
            inner = "%s; echo $? > status.tmp; mv status.tmp status.txt" % (
                command or shlex.quote(binary))
            self.log = open(os.path.join(self.folder, "xterm.log"), "wb")
            self.process = subprocess.Popen(
                ["xterm", "-ti", "vt340", "-b", "0", "-geometry", "%dx%d+0+0" % (columns, rows),
                 "-fa", font[0], "-fs", str(font[1]), "-xrm", "XTerm*cursorBlink: false",
                 "-e", "sh", "-c", inner],
                env=env, cwd=self.folder, stdout=self.log, stderr=subprocess.STDOUT)
            self.window = self.wait_for(self.find_window, "the xterm window", 2 * DEADLINE)
            # Without a window manager the focus follows the pointer.
            self.xdotool("mousemove", "5", "5")
        except BaseException:
            self.close()
            raise

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.server.env(), capture_output=True,
                              text=True, timeout=10).stdout

    def find_window(self):
        found = self.xdotool("search", "--onlyvisible", "--class", "xterm").split()
        return found[0] if found else None

    def type(self, text):
        """Types text; a newline is Enter."""
        parts = text.split("\n")
        for i, part in enumerate(parts):
            if part:
                self.xdotool("type", "--delay", "5", part)
            if i + 1 < len(parts):
                self.xdotool("key", "Return")

    def screenshot(self):
        data = subprocess.run(["xwd", "-silent", "-nobdrs", "-id", self.window], env=self.server.env(),
                              capture_output=True, timeout=10).stdout
        return Screenshot(data)

    def wait_for(self, probe, what, deadline=DEADLINE):
        """Polls probe() until it gives something true, and returns that."""
        end = time.monotonic() + deadline
        while True:
            got = probe()
            if got:
                return got
            if time.monotonic() > end:
                ended = self.process is not None and self.process.poll() is not None
                with open(os.path.join(self.folder, "xterm.log"), "rb") as f:
                    log = f.read().decode(errors="replace")
                raise AssertionError("timed out waiting for %s%s; xterm said: %r"
                                     % (what, " (xterm has ended)" if ended else "", log[-500:]))
            time.sleep(0.05)

    def status(self):
        path = os.path.join(self.folder, "status.txt")
        self.wait_for(lambda: os.path.exists(path), "the program to end")
        with open(path) as f:
            return int(f.read())

    def close(self):
        if self.process is not None:
            # The program is killed before its terminal goes: a hang-up would send a sanitizer
            # build into its exit-time leak scan, which can wait forever once the terminal is gone.
            children = subprocess.run(["pgrep", "-P", str(self.process.pid)], capture_output=True,
                                      text=True)
            for session in children.stdout.split():
                subprocess.run(["pkill", "-KILL", "-s", session], capture_output=True)
            self.process.kill()
            self.process.wait()
        self.server.close()
        shutil.rmtree(self.folder, ignore_errors=True)
