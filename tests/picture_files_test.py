"""Picture files as whole processes: what the folder holds after `--image` meets a fault, SIGTERM, a
symbolic or hard link, a read-only folder, a FIFO, a device, an empty name or the file size limit,
and the print-screen images of two programs printing at once.

Usage: picture_files_test.py <path to mixchart> <path to loopcalc>
"""
import os
import resource
import shutil
import signal
import socket
import stat
import subprocess
import sys
import time
import unittest

from e2e_support import lines, program_env, scratch_folder

MIXCHART = []
LOOPCALC = []

CHART = ["chart", "--type", "1", "--fixed", "out=10", "--orders", "2-3", "--from", "50",
         "--to", "150", "--delta", "100"]
CHART_OVERFLOW = ["chart", "--type", "1", "--fixed", "out=3E38", "--orders", "2-3",
                  "--from", "3E38", "--to", "3.4E38", "--delta", "1"]
SWEEP = ["sweep", "--t", ".001,.0001,.00001", "--k1", "6283185", "--k2", ".5", "--n", "100",
         "--t0", "1E-9", "--t4", "1E-9", "--a0", "1E6", "--from", "100", "--to", "10000",
         "--per-decade", "1"]
SWEEP_OVERFLOW = [*SWEEP[:4], "1E38", SWEEP[5], "1E38", *SWEEP[7:]]
# Type 1, fixed output 10, orders 2 to 3, a chart from 50 to 150 at 100 with its filter; then the
# chart is shown until a key.
SHOW_CHART = lines("1", "1", "10", "2", "3", "1", "50", "150", "100", "0", "")
PRINT_SCREEN = "\x10\n"


class Folder:
    """A fresh folder, removed when the test ends; what it holds as a sorted list of entries."""

    def __init__(self, test):
        self.path = scratch_folder("pictures")
        test.addCleanup(shutil.rmtree, self.path, True)

    def join(self, name):
        return os.path.join(self.path, name)

    def put(self, name, data=b"old"):
        with open(self.join(name), "wb") as f:
            f.write(data)

    def read(self, name):
        with open(self.join(name), "rb") as f:
            return f.read()

    def entries(self):
        """'name=bytes' for a short file, 'name:N bytes' for a longer one, 'name->target' for a
        link, 'name (kind)' for anything else."""
        found = []
        for name in sorted(os.listdir(self.path)):
            path = self.join(name)
            mode = os.lstat(path).st_mode
            if stat.S_ISLNK(mode):
                found.append(name + "->" + os.readlink(path))
            elif stat.S_ISREG(mode):
                data = self.read(name)
                found.append(name + "=" + data.decode() if len(data) < 16 else
                             "%s:%s" % (name, data[:4]))
            else:
                found.append("%s (%s)" % (name, stat.filemode(mode)[0]))
        return found


def run_in(folder, binary, args, timeout=20, **popen):
    env = program_env(folder.path)
    return subprocess.run([binary, *args], cwd=folder.path, env=env, capture_output=True,
                          timeout=timeout, **popen)


def commands():
    """Each program's command that draws a picture, and one of its that ends with a fault."""
    return [("mixchart chart", MIXCHART[0], CHART, CHART_OVERFLOW, "Overflow"),
            ("loopcalc sweep", LOOPCALC[0], SWEEP, SWEEP_OVERFLOW, "Overflow")]


# The ways the name can be there before: the folder's set-up and the file the picture is for.
BEFORE = {
    "a file": lambda f: f.put("old.svg"),
    "a symbolic link": lambda f: (f.put("target.txt"), os.symlink("target.txt", f.join("old.svg"))),
    "a hard link": lambda f: (f.put("old.svg"), os.link(f.join("old.svg"), f.join("other.svg"))),
}


class ImageOption(unittest.TestCase):
    def test_a_fault_leaves_every_name_as_it_was(self):
        for who, binary, _, fault, message in commands():
            for form, make in BEFORE.items():
                with self.subTest(command=who, before=form):
                    folder = Folder(self)
                    make(folder)
                    was = folder.entries()
                    done = run_in(folder, binary, [*fault, "--image", "old.svg"])
                    self.assertEqual((done.returncode, done.stdout, done.stderr.decode()),
                                     (1, b"", "%s: %s\n" % (who, message)))
                    self.assertEqual(folder.entries(), was)

    def test_the_picture_replaces_the_name_and_nothing_it_pointed_to(self):
        after = {
            "a file": ["old.svg:b'<?xm'"],
            "a symbolic link": ["old.svg:b'<?xm'", "target.txt=old"],
            "a hard link": ["old.svg:b'<?xm'", "other.svg=old"],
        }
        for who, binary, good, _, _ in commands():
            for form, make in BEFORE.items():
                with self.subTest(command=who, before=form):
                    folder = Folder(self)
                    make(folder)
                    done = run_in(folder, binary, [*good, "--image", "old.svg"])
                    self.assertEqual((done.returncode, done.stderr), (0, b""))
                    self.assertNotEqual(done.stdout, b"")
                    self.assertEqual(folder.entries(), after[form])

    def test_a_name_that_is_no_regular_file_is_refused_before_anything_is_computed(self):
        for who, binary, good, _, _ in commands():
            folder = Folder(self)
            os.mkfifo(folder.join("fifo.svg"))  # no reader: opening it would wait for ever
            os.mkdir(folder.join("folder.svg"))
            listening = socket.socket(socket.AF_UNIX)
            self.addCleanup(listening.close)
            listening.bind(folder.join("socket.svg"))
            names = ["fifo.svg", "folder.svg", "socket.svg"]
            try:  # a device as /dev/full is, where the machine lets the test make one
                os.mknod(folder.join("full.png"), stat.S_IFCHR | 0o666, os.makedev(1, 7))
                names.append("full.png")
            except PermissionError:
                pass
            was = folder.entries()
            for name in names:
                with self.subTest(command=who, name=name):
                    done = run_in(folder, binary, [*good, "--image", name], timeout=5)
                    self.assertEqual((done.returncode, done.stdout), (1, b""))
                    self.assertEqual(done.stderr.decode(), "%s: --image: cannot write '%s': "
                                     "not a regular file\n" % (who, name))
                    self.assertEqual(folder.entries(), was)

    def test_an_empty_name_is_refused(self):
        for who, binary, good, _, _ in commands():
            with self.subTest(command=who):
                folder = Folder(self)
                done = run_in(folder, binary, [*good, "--image", ""])
                self.assertEqual((done.returncode, done.stdout, done.stderr.decode()),
                                 (2, b"", who + ": --image: '' is empty\n"))

    def test_a_picture_cut_short_by_the_file_size_limit_leaves_stdout_empty(self):
        def small_files():
            soft, hard = resource.getrlimit(resource.RLIMIT_FSIZE)
            resource.setrlimit(resource.RLIMIT_FSIZE, (4096, hard))

        for who, binary, good, _, _ in commands():
            with self.subTest(command=who):
                folder = Folder(self)
                folder.put("old.png")
                done = run_in(folder, binary, [*good, "--image", "old.png"],
                              preexec_fn=small_files)
                self.assertEqual((done.returncode, done.stdout, done.stderr.decode()),
                                 (1, b"", who + ": --image: cannot write 'old.png': "
                                  "File too large\n"))
                self.assertEqual(folder.entries(), ["old.png=old"])

    def test_a_read_only_folder_keeps_its_file(self):
        # As an unprivileged user: root may write anywhere. Run as nobody when the tests run as
        # root, where the programs can be reached by nobody.
        as_user = {}
        if os.geteuid() == 0:
            if not os.access(MIXCHART[0], os.X_OK, effective_ids=False) or not all(
                    os.stat(p).st_mode & 0o005 == 0o005
                    for p in parents(MIXCHART[0]) + parents(LOOPCALC[0])):
                self.skipTest("the programs cannot be run by another user here")
            as_user = {"user": 65534, "group": 65534, "extra_groups": []}
        for who, binary, good, _, _ in commands():
            with self.subTest(command=who):
                folder = Folder(self)
                folder.put("old.svg")
                os.chmod(folder.join("old.svg"), 0o666)
                os.chmod(folder.path, 0o555)
                self.addCleanup(os.chmod, folder.path, 0o755)
                try:
                    done = run_in(folder, binary, [*good, "--image", "old.svg"], **as_user)
                except PermissionError:
                    self.skipTest("the machine lets no process change its user")
                self.assertEqual((done.returncode, done.stdout, done.stderr.decode()),
                                 (1, b"", who + ": --image: cannot write 'old.svg': "
                                  "Permission denied\n"))
                self.assertEqual(folder.entries(), ["old.svg=old"])

    def test_sigterm_while_the_picture_is_drawn_removes_only_the_temporary_file(self):
        for who, binary, good, _, _ in commands():
            with self.subTest(command=who):
                folder = Folder(self)
                folder.put("old.png")
                process = subprocess.Popen(
                    [binary, *good, "--image", "old.png", "--size", "6000x6000"],
                    cwd=folder.path, env=program_env(folder.path), stdout=subprocess.PIPE,
                    stderr=subprocess.PIPE)
                deadline = time.monotonic() + 10
                while len(os.listdir(folder.path)) < 2 and process.poll() is None:
                    self.assertLess(time.monotonic(), deadline, "no temporary file")
                    time.sleep(0.002)
                process.send_signal(signal.SIGTERM)
                out, _ = process.communicate(timeout=20)
                self.assertEqual((process.returncode, out), (-signal.SIGTERM, b""))
                self.assertEqual(folder.entries(), ["old.png=old"])


def parents(path):
    """path's folders from the root down."""
    found = []
    while True:
        path = os.path.dirname(path)
        found.insert(0, path)
        if path == "/":
            return found


class PrintScreen(unittest.TestCase):
    def test_two_programs_printing_at_once_share_the_numbers_and_overwrite_nothing(self):
        folder = Folder(self)
        folder.put("lpt1-002.png", b"x")
        folder.put("keep.txt", b"x")
        os.symlink("keep.txt", folder.join("lpt1-004.svg"))
        presses = 8
        script = (SHOW_CHART + PRINT_SCREEN * presses + "x\n").encode()
        env = program_env(folder.path)
        programs = [subprocess.Popen([MIXCHART[0]], cwd=folder.path, env=env,
                                     stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.PIPE) for _ in range(2)]
        for program in programs:
            program.stdin.write(script)
            program.stdin.flush()
        for program in programs:
            program.stdin.close()
            self.assertEqual(program.wait(timeout=60), 130)  # the input ends at the menu
            self.assertEqual(program.stderr.read(), b"")
            program.stderr.close()
        numbers = [n for n in range(1, 2 * presses + 3) if n not in (2, 4)]
        expected = ["keep.txt=x", "lpt1-002.png=x", "lpt1-004.svg->keep.txt"]
        for n in numbers:
            png = folder.read("lpt1-%03d.png" % n)
            svg = folder.read("lpt1-%03d.svg" % n)
            self.assertTrue(png.startswith(b"\x89PNG") and png.endswith(b"IEND\xaeB`\x82"), n)
            self.assertTrue(svg.rstrip().endswith(b"</svg>"), n)
            expected += ["lpt1-%03d.png:%s" % (n, png[:4]), "lpt1-%03d.svg:%s" % (n, svg[:4])]
        self.assertEqual(folder.entries(), sorted(expected))

    def test_a_picture_cut_short_by_the_file_size_limit_is_a_printer_fault_and_leaves_none(self):
        def small_files():
            soft, hard = resource.getrlimit(resource.RLIMIT_FSIZE)
            resource.setrlimit(resource.RLIMIT_FSIZE, (8192, hard))  # the PNG fits, the SVG not

        folder = Folder(self)
        done = run_in(folder, MIXCHART[0], [], input=(SHOW_CHART + PRINT_SCREEN).encode(),
                      preexec_fn=small_files)
        self.assertEqual(done.returncode, 1)
        self.assertIn(b"Device unavailable", done.stdout)
        self.assertEqual(done.stderr.decode(), "mixchart: print screen image %s: File too large\n"
                         % folder.join("lpt1-001.svg"))
        self.assertEqual(folder.entries(), [])


if __name__ == "__main__":
    MIXCHART.append(os.path.abspath(sys.argv[1]))
    LOOPCALC.append(os.path.abspath(sys.argv[2]))
    unittest.main(argv=sys.argv[:1] + sys.argv[3:])
