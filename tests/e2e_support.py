"""Runs a built program in the stream front end, in a fresh folder, with its printer file there."""
import os
import subprocess
import tempfile
import unittest


class Run:
    def __init__(self, status, out, err, printer, folder):
        self.status = status
        self.out = out
        self.err = err
        self.printer = printer
        self.folder = folder


def run(binary, script, args=(), env_extra=None, timeout=20):
    """Feeds script (str or bytes) to binary; returns status, stdout text and printer bytes."""
    folder = tempfile.mkdtemp(prefix="e2e-")
    printer = os.path.join(folder, "lpt1.txt")
    env = {k: v for k, v in os.environ.items() if k not in ("TERM", "LPT1")}
    env["LPT1"] = printer
    env.update(env_extra or {})
    data = script.encode() if isinstance(script, str) else script
    done = subprocess.run([binary, *args], input=data, capture_output=True, env=env,
                          cwd=folder, timeout=timeout)
    printed = b""
    if os.path.exists(printer):
        with open(printer, "rb") as handle:
            printed = handle.read()
    return Run(done.returncode, done.stdout.decode(), done.stderr.decode(), printed, folder)


def lines(*answers):
    return "".join(a + "\n" for a in answers)


def main(binary_holder):
    """unittest main that takes the binary path as the first argument."""
    import sys
    binary_holder.append(os.path.abspath(sys.argv[1]))
    unittest.main(argv=sys.argv[:1] + sys.argv[2:])
