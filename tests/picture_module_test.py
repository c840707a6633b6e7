"""The picture module, loaded only when a picture is made: the programs link none of the drawing
libraries, and a copy of the programs whose module is missing, broken or foreign still runs;
only a picture asked for is a fault: status 1 and one line for a command, the PNG alone (and a
note) for print screen.

Usage: picture_module_test.py MIXCHART LOOPCALC MODULE"""
import os
import re
import shutil
import subprocess
import sys
import unittest

from e2e_support import run, scratch_folder

MIXCHART, LOOPCALC, MODULE = (os.path.abspath(path) for path in sys.argv[1:4])
del sys.argv[1:4]

# What only the picture module may bring in.
DRAWING_LIBRARIES = re.compile(r"cairo|pixman|freetype|fontconfig|sixel|libX|libxcb", re.I)

CHART = ["chart", "--type", "1", "--fixed", "out=10", "--orders", "2-3", "--from", "50", "--to",
         "150", "--delta", "100"]
LOOP = ["--t", ".001,.0001,.00001", "--k1", "6283185", "--k2", ".5", "--n", "100",
        "--t0", "1E-9", "--t4", "1E-9", "--a0", "1E6"]
SWEEP = ["sweep", *LOOP, "--from", "100", "--to", "10000", "--per-decade", "10"]
NOISE = ["noise", *LOOP, "--fpd", "1e6", "--from", "100", "--to", "10000", "--per-decade", "1",
         "--vco-noise", "1k:-80,100k:-120", "--pd-fom", "-226"]
LOCK = ["lock", *LOOP, "--step", "1e6", "--tolerance", "1e3", "--points", "3"]
# Down-converter, fixed output 10, orders 2 to 3, the chart of 50 to 150, Ctrl-P, leave, exit.
CHART_SESSION = "1\n1\n10\n2\n3\n1\n50\n150\n100\n0\n\n\x10\nx\n"

# The module's place in a copy of the tree, and what lies there in each case.
MODULE_PATH = "lib/rfcalc/rfcalc-pictures.so"
MISSING, BROKEN, FOREIGN = "missing", "broken", "foreign"


def foreign_library():
    """A shared library that is not a picture module: the C library's maths."""
    found = subprocess.run(["ldd", MIXCHART], capture_output=True, text=True, check=True).stdout
    return re.search(r"=> (\S*libm\.so\S*)", found).group(1)


class TreeCopy:
    """Both programs copied to <folder>/bin, with the module as the case says."""

    def __init__(self, test, case):
        self.folder = scratch_folder("module-" + case)
        test.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)
        os.makedirs(os.path.join(self.folder, "bin"))
        for program in (MIXCHART, LOOPCALC):
            shutil.copy2(program, os.path.join(self.folder, "bin"))
        module = os.path.join(self.folder, MODULE_PATH)
        os.makedirs(os.path.dirname(module))
        if case == BROKEN:
            with open(module, "wb") as handle:
                handle.write(b"\x7fELF not really\n")
        elif case == FOREIGN:
            shutil.copy2(foreign_library(), module)
        self.module = module

    def program(self, name):
        return os.path.join(self.folder, "bin", name)


class Linkage(unittest.TestCase):
    def test_the_programs_link_none_of_the_drawing_libraries(self):
        for program in (MIXCHART, LOOPCALC):
            with self.subTest(program=os.path.basename(program)):
                found = subprocess.run(["ldd", program], capture_output=True, text=True,
                                       check=True).stdout
                self.assertIn("libncursesw", found)
                self.assertIsNone(DRAWING_LIBRARIES.search(found), found)

    def test_the_module_brings_them(self):
        found = subprocess.run(["ldd", MODULE], capture_output=True, text=True, check=True).stdout
        self.assertIn("libcairo", found)
        self.assertIn("libsixel", found)


class WithoutTheModule(unittest.TestCase):
    def test_a_picture_asked_for_is_status_1_and_one_line(self):
        reasons = {MISSING: "No such file or directory", BROKEN: "", FOREIGN: "not a picture module"}
        commands = [("mixchart", CHART, "chart.png"), ("mixchart", CHART, "chart.svg"),
                    ("loopcalc", SWEEP, "bode.pdf"), ("loopcalc", NOISE, "noise.png"),
                    ("loopcalc", LOCK, "lock.svg")]
        for case, reason in reasons.items():
            tree = TreeCopy(self, case)
            for program, args, image in commands:
                with self.subTest(case=case, program=program, image=image):
                    r = run(tree.program(program), args=[*args, "--image", image])
                    self.assertEqual((r.status, r.out), (1, ""), "nothing before the fault")
                    self.assertRegex(r.err, rf"^{program} {args[0]}: --image: cannot load the "
                                     rf"picture module: [^\n]*{re.escape(tree.module)}[^\n]*"
                                     rf"{reason}[^\n]*\n$")
                    self.assertNotIn(image, r.files, "no picture file left")

    def test_everything_else_runs_as_with_it(self):
        tree = TreeCopy(self, BROKEN)
        for program, args in (("mixchart", CHART), ("loopcalc", SWEEP), ("loopcalc", NOISE),
                              ("loopcalc", LOCK), ("mixchart", ["--help"])):
            with self.subTest(program=program, args=args[:1]):
                built = run(MIXCHART if program == "mixchart" else LOOPCALC, args=args)
                copied = run(tree.program(program), args=args)
                self.assertEqual((copied.status, copied.out, copied.err),
                                 (built.status, built.out, built.err))
                self.assertEqual(copied.status, 0)

    def test_print_screen_saves_the_png_alone_and_says_why(self):
        built = run(MIXCHART, CHART_SESSION)
        self.assertEqual(sorted(built.files), ["lpt1-001.png", "lpt1-001.svg"])
        tree = TreeCopy(self, MISSING)
        r = run(tree.program("mixchart"), CHART_SESSION)
        self.assertEqual((r.status, r.out), (built.status, built.out), "the same screens")
        self.assertEqual(sorted(r.files), ["lpt1-001.png"])
        self.assertEqual(r.files["lpt1-001.png"], built.files["lpt1-001.png"])
        self.assertRegex(r.err, r"^mixchart: print screen image \S*lpt1-001\.svg: cannot load the "
                         r"picture module: [^\n]*\n$")


class WithTheModule(unittest.TestCase):
    def test_a_copy_of_the_tree_finds_its_own_module(self):
        tree = TreeCopy(self, MISSING)
        shutil.copy2(MODULE, tree.module)
        r = run(tree.program("loopcalc"), args=[*SWEEP, "--image", "bode.png"])
        self.assertEqual((r.status, r.err), (0, ""))
        self.assertEqual(r.files["bode.png"][:4], b"\x89PNG")


if __name__ == "__main__":
    unittest.main()
