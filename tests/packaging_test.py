"""Installs both programs into a temporary DESTDIR and builds the Debian package, then checks the
files, the man pages, the argument handling of the installed programs and a scripted run of each,
also from the unpacked package.

    packaging_test.py <cmake> <cpack> <build folder>
"""
import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

from e2e_support import run, scratch_folder

CMAKE, CPACK, BUILD = sys.argv[1:4]
PROGRAMS = ("mixchart", "loopcalc")
FILES = ["usr/bin/mixchart", "usr/bin/loopcalc", "usr/lib/rfcalc/rfcalc-pictures.so",
         "usr/share/man/man1/mixchart.1.gz", "usr/share/man/man1/loopcalc.1.gz"]
# What a man page must cover: sections, and words that must appear in them.
MAN_SECTIONS = {
    "KEYS": ["Enter", "Backspace", "Esc", "Ctrl-C", "Ctrl-P"],
    "PRINTER": ["LPT1", "lpt1.txt", "CR LF", "Device unavailable", "Out of paper"],
    "PRINT SCREEN": ["Ctrl-P", "CR LF"],
    "STREAM USE": ["\\ef", "Ctrl-P", "end of input", "130"],
    "EXIT STATUS": ["0", "1", "130", "129", "143", "141", "2"],
}
# A short session of each program that prints, and how it ends: mixchart by its own exit (after a
# report at one frequency on the printer), loopcalc (which never ends by itself) at the end of its
# input.
SESSIONS = {
    "mixchart": ("1\n1\n10\n2\n3\n2\n100\n100\n2\n3\n6\n", 0),
    "loopcalc": ("L\n1E6,.5,45,1000,1E-6,100\nS\nT\n.001,.0001,.00001\n6283185,.5,100\n"
                 "1E-9,1E-9,1E6\n1,50,3\n", 130),
}


def version():
    with open(os.path.join(BUILD, "CMakeCache.txt")) as cache:
        return re.search(r"^CMAKE_PROJECT_VERSION:STATIC=(.*)$", cache.read(), re.M).group(1)


def class_folder(cls, prefix):
    """A fresh folder for a test class, removed after its tests (also when set-up fails)."""
    folder = scratch_folder(prefix)
    cls.addClassCleanup(shutil.rmtree, folder, ignore_errors=True)
    return folder


class InstalledTree:
    """Checks shared by the DESTDIR install and the unpacked package."""

    root = None

    def test_files_are_in_place(self):
        for name in FILES:
            path = os.path.join(self.root, name)
            self.assertTrue(os.path.isfile(path), name)
        for program in PROGRAMS:
            self.assertTrue(os.access(os.path.join(self.root, "usr/bin", program), os.X_OK))

    def test_man_pages_cover_keys_printer_print_screen_streams_and_status(self):
        for program in PROGRAMS:
            with gzip.open(os.path.join(self.root, f"usr/share/man/man1/{program}.1.gz"), "rt") as f:
                page = f.read()
            title = rf'^\.TH {program.upper()} 1 .*"rfcalc {re.escape(version())}"'
            self.assertTrue(re.search(title, page, re.M), f"{program}: .TH names the version")
            sections = dict(re.findall(r"^\.SH (.+)\n((?:(?!^\.SH ).*\n)*)", page, re.M))
            for section, words in MAN_SECTIONS.items():
                self.assertIn(section, sections, f"{program}: {section}")
                for word in words:
                    self.assertIn(word, sections[section], f"{program}: {section}: {word}")
            for status in MAN_SECTIONS["EXIT STATUS"]:
                self.assertRegex(sections["EXIT STATUS"], re.compile(rf"^\.B {status}$", re.M),
                                 program)
            if shutil.which("man"):
                rendered = subprocess.run(
                    ["man", "--warnings", "-l", os.path.join(self.root,
                                                             f"usr/share/man/man1/{program}.1.gz")],
                    capture_output=True, text=True, env={**os.environ, "MANWIDTH": "80"})
                self.assertEqual(rendered.returncode, 0)
                self.assertEqual(rendered.stderr, "", program)

    def test_arguments(self):
        for program in PROGRAMS:
            binary = os.path.join(self.root, "usr/bin", program)
            cases = [  # arguments, status, stdout pattern, stderr pattern
                (["--help"], 0, rf"^Usage: {program} .*Exit status:", r"^$"),
                (["--version"], 0, rf"^{program} {re.escape(version())}\n$", r"^$"),
                (["--bogus"], 2, r"^$", rf"^{program}: [^\n]*\n$"),
                (["--help", "extra"], 2, r"^$", rf"^{program}: [^\n]*\n$"),
                (["-h"], 2, r"^$", rf"^{program}: [^\n]*\n$"),
            ]
            for args, status, out, err in cases:
                with self.subTest(program=program, args=args):
                    done = run(binary, args=args, timeout=30)
                    self.assertEqual(done.status, status)
                    self.assertRegex(done.out, re.compile(out, re.S))
                    self.assertRegex(done.err, re.compile(err, re.S))

    def test_scripted_session(self):
        for program, (script, status) in SESSIONS.items():
            with self.subTest(program=program):
                done = run(os.path.join(self.root, "usr/bin", program), script, timeout=30)
                self.assertEqual(done.status, status, done.out[-400:])
                self.assertEqual(done.stderr, b"")
                lines = done.printer
                self.assertIn(b"PLL ANALYSIS" if program == "loopcalc" else b"SPURIOUS DATA",
                              lines)
                self.assertTrue(lines.endswith(b"\r\n"))
                self.assertNotRegex(lines, rb"[^\r]\n")


    def test_pictures_through_the_installed_module(self):
        commands = {
            "mixchart": ["chart", "--type", "1", "--fixed", "out=10", "--orders", "2-3", "--from",
                         "50", "--to", "150", "--delta", "100"],
            "loopcalc": ["sweep", "--t", ".001,.0001,.00001", "--k1", "6283185", "--k2", ".5",
                         "--n", "100", "--t0", "1E-9", "--t4", "1E-9", "--a0", "1E6", "--from",
                         "100", "--to", "10000", "--per-decade", "10"],
        }
        for program, args in commands.items():
            with self.subTest(program=program):
                done = run(os.path.join(self.root, "usr/bin", program),
                           args=[*args, "--image", "picture.png"], timeout=30)
                self.assertEqual((done.status, done.err), (0, ""))
                self.assertEqual(done.files["picture.png"][:4], b"\x89PNG")


class BuildWithoutTestLibraries(unittest.TestCase):
    def test_the_programs_need_neither_googletest_nor_google_benchmark(self):
        source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
        with tempfile.TemporaryDirectory(prefix="rfcalc-programs-only-") as build:
            configured = subprocess.run(
                [CMAKE, "-S", source, "-B", build, "-DBUILD_TESTING=OFF",
                 "-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON",
                 "-DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON"],
                capture_output=True, text=True)
            self.assertEqual(configured.returncode, 0, configured.stderr)
            targets = subprocess.run([CMAKE, "--build", build, "--target", "help"],
                                     capture_output=True, text=True, check=True).stdout
            for program in PROGRAMS:
                self.assertRegex(targets, rf"\.\.\. {program}\n")
            self.assertNotRegex(targets, r"_(tests|bench)\n")


class Install(InstalledTree, unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = class_folder(cls, "pkg-install")
        subprocess.run([CMAKE, "--install", BUILD, "--prefix", "/usr"], check=True,
                       capture_output=True, env={**os.environ, "DESTDIR": cls.root})

    def test_nothing_else_is_installed(self):
        found = sorted(os.path.relpath(os.path.join(d, f), self.root)
                       for d, _, files in os.walk(self.root) for f in files)
        self.assertEqual(found, sorted(FILES))


class DebianPackage(InstalledTree, unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        out = class_folder(cls, "pkg-deb")
        subprocess.run([CPACK, "-G", "DEB", "-B", out, "--config",
                        os.path.join(BUILD, "CPackConfig.cmake")], check=True, capture_output=True)
        debs = [f for f in os.listdir(out) if f.endswith(".deb")]
        assert len(debs) == 1, debs
        cls.deb = os.path.join(out, debs[0])
        cls.root = class_folder(cls, "pkg-unpacked")
        subprocess.run(["dpkg-deb", "-x", cls.deb, cls.root], check=True)

    def test_contents(self):
        listing = subprocess.run(["dpkg-deb", "-c", self.deb], check=True, capture_output=True,
                                 text=True).stdout
        files = sorted(line.split()[-1].removeprefix("./") for line in listing.splitlines()
                       if not line.startswith("d"))
        self.assertEqual(files, sorted(FILES))

    def test_control(self):
        field = lambda name: subprocess.run(["dpkg-deb", "-f", self.deb, name], check=True,
                                            capture_output=True, text=True).stdout.strip()
        self.assertEqual(field("Package"), "rfcalc")
        self.assertEqual(field("Version"), version())
        for library in ("libc6", "libncursesw6", "libpng16-16", "libcairo2", "libsixel1"):
            self.assertIn(library, field("Depends"))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[4:])
