"""Runs a built program in the stream front end, in a fresh folder with its printer file there, and
removes the folder afterwards; what the program left in it comes back with the result."""
import os
import selectors
import shutil
import subprocess
import tempfile
import time
import unittest

PRINTER = "lpt1.txt"


class Run:
    def __init__(self, status, stdout, stderr, files):
        self.status = status
        self.stdout = stdout  # bytes
        self.stderr = stderr
        self.files = files  # name -> bytes of every file left in the run's folder

    @property
    def out(self):
        return self.stdout.decode()

    @property
    def err(self):
        return self.stderr.decode()

    @property
    def printer(self):
        return self.files.get(PRINTER, b"")


def program_env(folder, env_extra=None):
    """The environment of a run: no TERM (so the stream front end), the printer in folder."""
    env = {k: v for k, v in os.environ.items() if k not in ("TERM", "LPT1")}
    env["LPT1"] = os.path.join(folder, PRINTER)
    env.update(env_extra or {})
    return env


def scratch_folder(prefix):
    """A fresh folder in the temporary folder; the caller removes it."""
    return tempfile.mkdtemp(prefix="rfcalc-" + prefix + "-")


def run(binary, script="", args=(), env_extra=None, timeout=20):
    """Feeds script (str or bytes) to binary. Raises subprocess.TimeoutExpired (the program
    killed) when it runs longer than timeout seconds."""
    folder = scratch_folder("run")
    try:
        data = script.encode() if isinstance(script, str) else script
        done = subprocess.run([binary, *args], input=data, capture_output=True,
                              env=program_env(folder, env_extra), cwd=folder, timeout=timeout)
        files = {}
        for name in os.listdir(folder):
            with open(os.path.join(folder, name), "rb") as handle:
                files[name] = handle.read()
        return Run(done.returncode, done.stdout, done.stderr, files)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


class Session:
    """A program on pipes, answered as a person or a coprocess would: each answer only once the
    text it answers has arrived. close() ends the program and removes its folder."""

    def __init__(self, binary, args=(), env_extra=None):
        self.folder = scratch_folder("session")
        try:
            self.process = subprocess.Popen(
                [binary, *args], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                stderr=subprocess.DEVNULL, env=program_env(self.folder, env_extra),
                cwd=self.folder)
        except BaseException:
            shutil.rmtree(self.folder, ignore_errors=True)
            raise
        self.output = b""
        self.selector = selectors.DefaultSelector()
        self.selector.register(self.process.stdout, selectors.EVENT_READ)

    def expect(self, text, deadline=10.0):
        """Waits until what the program wrote so far ends with text, sending nothing meanwhile;
        fails with the end of the output when deadline seconds pass first or the output ends."""
        wanted = text.encode()
        end = time.monotonic() + deadline
        while not self.output.endswith(wanted):
            chunk = self.read(end)
            if not chunk:
                raise AssertionError("%s waiting %.0f s for %r; the output ends %r" % (
                    "timed out" if chunk is None else "output ended", deadline, text,
                    self.output[-300:].decode(errors="replace")))
            self.output += chunk

    def send(self, line):
        self.process.stdin.write(line.encode() + b"\n")
        self.process.stdin.flush()

    def end_input(self, deadline=10.0):
        """Closes the program's input; returns its exit status once it has ended."""
        self.process.stdin.close()
        end = time.monotonic() + deadline
        while chunk := self.read(end):
            self.output += chunk
        return self.process.wait(timeout=max(0.0, end - time.monotonic()))

    def read(self, end):
        """The next piece of output; b"" at its end, None when the time `end` comes first."""
        left = end - time.monotonic()
        if left <= 0 or not self.selector.select(left):
            return None
        return os.read(self.process.stdout.fileno(), 65536)

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        for pipe in (self.process.stdin, self.process.stdout):
            if not pipe.closed:
                pipe.close()
        self.selector.close()
        shutil.rmtree(self.folder, ignore_errors=True)


def lines(*answers):
    return "".join(a + "\n" for a in answers)


def main(binary_holder):
    """unittest main that takes the binary path as the first argument."""
    import sys
    binary_holder.append(os.path.abspath(sys.argv[1]))
    unittest.main(argv=sys.argv[:1] + sys.argv[2:])
