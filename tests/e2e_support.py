"""Runs a built program in the stream front end, in a fresh folder with its printer file there, and
removes the folder afterwards; what the program left in it comes back with the result."""
import os
import shutil
import subprocess
import tempfile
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


def lines(*answers):
    return "".join(a + "\n" for a in answers)


def main(binary_holder):
    """unittest main that takes the binary path as the first argument."""
    import sys
    binary_holder.append(os.path.abspath(sys.argv[1]))
    unittest.main(argv=sys.argv[:1] + sys.argv[2:])
