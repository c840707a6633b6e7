"""loopcalc noise and loopcalc lock as whole processes: the whole output of a small case in each
form, the jitter and the lock time alone, their pictures, every bad input (one line on stderr,
status 2, nothing on stdout) and a loop that never locks (status 1, the pole named)."""
import json
import os
import struct
import tempfile
import unittest

from e2e_support import main, run

BINARY = []

LOOP = ["--t", ".001,.0001,.00001", "--k1", "6283185", "--k2", ".5", "--n", "100",
        "--t0", "1E-9", "--t4", "1E-9", "--a0", "1E6"]
NOISE = ["noise", *LOOP, "--fpd", "1e6", "--from", "100", "--to", "10000", "--per-decade", "1",
         "--vco-noise", "1k:-80,100k:-120", "--pd-fom", "-226"]
LOCK = ["lock", *LOOP, "--step", "1e6", "--tolerance", "1e3", "--points", "3"]
CHARGE_PUMP = ["--kphi", "5m", "--kvco", "50M", "--n", "1000", "--c1", "10.9426n",
               "--c2", "168.761n", "--r2", "262.915", "--c3", "1.41904n", "--r3", "1903.97"]

NOISE_ROWS = [
    "100,,-125.8906387513955,-117.92696555393644,-117.28305747792177",
    "1000,,-120.74494654271345,-74.43946682269913,-74.4393651437017",
    "10000,,-152.28487376293157,-99.73703365051833,-99.73700949596048"]
LOOP_INPUTS = {"t1": 0.001, "t2": 0.0001, "t3": 1e-05, "k1": 6283185, "k2": 0.5, "n": 100,
               "t0": 1e-09, "t4": 1e-09, "a0": 1e+06}
LOCK_ROWS = ["0,999999.9996543939", "0.020565926972053783,3.4403652631180066e-09",
             "0.041131853944107566,5.0637590638686446e-24"]
LOCK_TIME = "0.004113185394410757"


def loopcalc(*args):
    return run(BINARY[0], args=args)


def with_option(args, option, value):
    args = list(args)
    if option in args:
        args[args.index(option) + 1] = value
    else:
        args += [option, value]
    return args


def text_lines(*lines):
    return "".join(line + "\n" for line in lines)


class WholeOutputs(unittest.TestCase):
    def check(self, args, expected):
        r = loopcalc(*args)
        self.assertEqual((r.status, r.err), (0, ""))
        self.assertEqual(r.out, expected)

    def test_noise_csv(self):
        self.check(NOISE, text_lines("freq_hz,ref_dbc_hz,pd_dbc_hz,vco_dbc_hz,total_dbc_hz",
                                     *NOISE_ROWS))

    def test_noise_json(self):
        r = loopcalc(*NOISE, "--format", "json")
        self.assertEqual(r.status, 0)
        columns = ["freq_hz", "ref_dbc_hz", "pd_dbc_hz", "vco_dbc_hz", "total_dbc_hz"]
        self.assertEqual(json.loads(r.out), {
            "program": "loopcalc", "command": "noise",
            "inputs": {**LOOP_INPUTS, "fpd": 1e6, "from": 100, "to": 10000, "per_decade": 1,
                       "ref_noise": None, "fref": 1e6, "vco_noise": "1k:-80,100k:-120",
                       "pd_fom": -226, "pd_flicker": None, "integrate_from": 100,
                       "integrate_to": 10000},
            "results": [dict(zip(columns, [float(v) if v else None for v in row.split(",")]))
                        for row in NOISE_ROWS],
            "jitter": {"from_hz": 100, "to_hz": 10000, "rms_phase_deg": 0.44109820567322966,
                       "rms_jitter_s": 1.2252727935367491e-11, "output_hz": 1e8}})

    def test_noise_text(self):
        r = loopcalc(*NOISE, "--format", "text", "--integrate", "200:5000")
        self.assertEqual(r.status, 0)
        self.assertEqual(r.out.splitlines()[-6:], [
            "                 freq_hz                ref_dbc_hz                 pd_dbc_hz"
            "                vco_dbc_hz              total_dbc_hz",
            "                     100                                  -125.8906387513955"
            "       -117.92696555393644       -117.28305747792177",
            "                    1000                                 -120.74494654271345"
            "        -74.43946682269913         -74.4393651437017",
            "                   10000                                 -152.28487376293157"
            "        -99.73703365051833        -99.73700949596048",
            "",
            "RMS phase error from 200 to 5000 Hz: 0.43122224250729635 degrees; RMS jitter "
            "1.1978395625202678e-11 s at the output frequency 1e+08 Hz."])
        self.assertIn("  integrate_from = 200\n  integrate_to   = 5000\n", r.out)

    def test_jitter_alone_with_every_source(self):
        self.check([*NOISE, "--jitter", "--ref-noise", "100:-130", "--pd-flicker", "-120"],
                   text_lines("from_hz,to_hz,rms_phase_deg,rms_jitter_s,output_hz",
                              "100,10000,0.5107041111863861,1.4186225310732948e-11,1e+08"))

    def test_reference_at_its_own_frequency(self):
        """A reference of 10 MHz divided to 1 MHz is 20 dB quieter at the phase detector."""
        at_fpd = loopcalc(*NOISE, "--ref-noise", "100:-130").out.splitlines()[1:]
        at_fref = loopcalc(*NOISE, "--ref-noise", "100:-110", "--fref", "1e7").out.splitlines()[1:]
        for a, b in zip(at_fpd, at_fref):
            self.assertAlmostEqual(float(a.split(",")[1]), float(b.split(",")[1]), places=9)

    def test_profile_from_a_file(self):
        with tempfile.NamedTemporaryFile("w", suffix=".csv", delete=False) as f:
            f.write("offset_hz,dbc_hz\n1e3,-80\n1e5,-120\n")
        try:
            self.assertEqual(loopcalc(*with_option(NOISE, "--vco-noise", "@" + f.name)).out,
                             loopcalc(*NOISE).out)
        finally:
            os.remove(f.name)

    def test_lock_csv(self):
        self.check(LOCK, text_lines("t_s,freq_error_hz", *LOCK_ROWS))

    def test_lock_json(self):
        r = loopcalc(*LOCK, "--format", "json")
        self.assertEqual(r.status, 0)
        self.assertEqual(json.loads(r.out), {
            "program": "loopcalc", "command": "lock",
            "inputs": {**LOOP_INPUTS, "step": 1e6, "tolerance": 1000,
                       "until": 0.041131853944107566, "points": 3},
            "results": [{"t_s": float(t), "freq_error_hz": float(e)}
                        for t, e in (row.split(",") for row in LOCK_ROWS)],
            "lock": {"lock_time_s": float(LOCK_TIME), "step_hz": 1e6, "tolerance_hz": 1000}})

    def test_lock_text(self):
        r = loopcalc(*LOCK, "--format", "text", "--until", "1e-3")
        self.assertEqual(r.status, 0)
        self.assertEqual(r.out.splitlines()[-6:], [
            "                     t_s             freq_error_hz",
            "                       0         999999.9996543939",
            "                   5e-04        -476511.8849548239",
            "                   0.001        184099.58039589785",
            "",
            "Lock time " + LOCK_TIME + " s: after a step of 1e+06 Hz the frequency error stays "
            "within 1000 Hz from then on."])

    def test_lock_time_alone(self):
        self.check([*LOCK, "--lock-time"],
                   text_lines("lock_time_s,step_hz,tolerance_hz", LOCK_TIME + ",1e+06,1000"))

    def test_charge_pump_loop(self):
        self.check(["noise", *CHARGE_PUMP, "--fpd", "1M", "--from", "1k", "--to", "100k",
                    "--per-decade", "1", "--vco-noise", "1k:-80,100k:-120", "--pd-fom", "-226"],
                   text_lines("freq_hz,ref_dbc_hz,pd_dbc_hz,vco_dbc_hz,total_dbc_hz",
                              "1000,,-105.76425998559804,-110.95836776989756,-104.61679884755144",
                              "10000,,-104.53956278157114,-98.53955942831455,-97.56633216442721",
                              "1e+05,,-138.16110926627422,-119.8161085985974,-119.7529947403682"))
        self.check(["noise", *CHARGE_PUMP, "--fpd", "1M", "--from", "10", "--to", "10M",
                    "--per-decade", "100", "--vco-noise", "1k:-80,100k:-120,10M:-150",
                    "--pd-fom", "-226", "--integrate", "1k:10M", "--jitter"],
                   text_lines("from_hz,to_hz,rms_phase_deg,rms_jitter_s,output_hz",
                              "1000,1e+07,0.1463716317808437,4.0658786605789916e-13,1e+09"))
        self.check(["lock", *CHARGE_PUMP, "--step", "10M", "--tolerance", "1k", "--lock-time"],
                   text_lines("lock_time_s,step_hz,tolerance_hz",
                              "0.0002345393752784481,1e+07,1000"))
        self.check(["lock", *CHARGE_PUMP, "--step", "10M", "--tolerance", "1k", "--points", "3"],
                   text_lines("t_s,freq_error_hz", "0,10000000.000000004",
                              "0.0011726968763922404,-9.494020625989364e-17",
                              "0.002345393752784481,-2.954793779696555e-41"))

    def test_pictures(self):
        for args in (NOISE, LOCK):
            with tempfile.TemporaryDirectory() as folder:
                path = os.path.join(folder, "plot.png")
                r = loopcalc(*args, "--image", path, "--size", "800x500")
                self.assertEqual((r.status, r.err), (0, ""))
                with open(path, "rb") as f:
                    head = f.read(24)
                self.assertEqual(head[:8], b"\x89PNG\r\n\x1a\n")
                self.assertEqual(struct.unpack(">II", head[16:24]), (800, 500))


class BadInputs(unittest.TestCase):
    def test_every_bad_input(self):
        cases = [
            (NOISE, "--fpd", "0", "loopcalc noise: --fpd: 0 is not above 0"),
            (NOISE, "--from", "-1", "loopcalc noise: --from: -1 is not above 0"),
            (NOISE, "--to", "10", "loopcalc noise: --to: 10 is below --from 100"),
            (NOISE, "--per-decade", "0", "loopcalc noise: --per-decade: 0 is not above 0"),
            (NOISE, "--vco-noise", "1k:-80,1k:-90",
             "loopcalc noise: --vco-noise: the offset 1000 is not above the one before it"),
            (NOISE, "--vco-noise", "0:-80", "loopcalc noise: --vco-noise: the offset 0 is not positive"),
            (NOISE, "--vco-noise", "1k",
             "loopcalc noise: --vco-noise: '1k' is not a pair offset:level"),
            (NOISE, "--vco-noise", "@/nonexistent/p.csv",
             "loopcalc noise: --vco-noise: cannot read '/nonexistent/p.csv': "
             "No such file or directory"),
            (NOISE, "--integrate", "5000:200",
             "loopcalc noise: --integrate: 5000 is not below 200"),
            (NOISE, "--integrate", "50:200",
             "loopcalc noise: --integrate: 50:200 is outside the swept range 100 to 10000 Hz"),
            (NOISE, "--integrate", "200:2e4",
             "loopcalc noise: --integrate: 200:20000 is outside the swept range 100 to 10000 Hz"),
            (NOISE, "--integrate", "200", "loopcalc noise: --integrate: '200' is not F1:F2"),
            (NOISE, "--fref", "0", "loopcalc noise: --fref: 0 is not above 0"),
            (LOCK, "--step", "0", "loopcalc lock: --step: 0 is no step"),
            (LOCK, "--tolerance", "0", "loopcalc lock: --tolerance: 0 is not above 0"),
            (LOCK, "--tolerance", "1e6",
             "loopcalc lock: --tolerance: 1e+06 is not below the step's size 1e+06"),
            (LOCK, "--points", "1", "loopcalc lock: --points: 1 is not a whole number from 2 to 1000000"),
            (LOCK, "--points", "1000001",
             "loopcalc lock: --points: 1000001 is not a whole number from 2 to 1000000"),
            (LOCK, "--points", "2.5", "loopcalc lock: --points: 2.5 is not a whole number from 2 to 1000000"),
            (LOCK, "--until", "0", "loopcalc lock: --until: 0 is not above 0"),
            (LOCK, "--t", "0,.0001,.00001", "loopcalc lock: --t: T1: 0 is not above 0"),
            (LOCK, "--t", ".001,-.0001,.00001", "loopcalc lock: --t: T2: -1e-04 is below 0"),
            (LOCK, "--a0", "0", "loopcalc lock: --a0: 0 is not above 0"),
        ]
        for args, option, value, message in cases:
            with self.subTest(option=option, value=value):
                r = loopcalc(*with_option(args, option, value))
                self.assertEqual((r.status, r.out, r.err), (2, "", message + "\n"))
        r = loopcalc(*NOISE[:NOISE.index("--vco-noise")])
        self.assertEqual((r.status, r.out), (2, ""))
        self.assertIn("no noise source", r.err)

    def test_a_loop_that_never_locks(self):
        args = with_option(with_option(LOCK, "--t", ".001,0,0"), "--t4", ".01")
        r = loopcalc(*args)
        self.assertEqual((r.status, r.out), (1, ""))
        self.assertRegex(r.err, r"^loopcalc lock: the closed loop has a pole at 699\.\d+ \+ "
                                r"1267\.\d+j rad/s, on or right of the imaginary axis: it never "
                                r"locks\n$")

    def test_help(self):
        for command in ("noise", "lock"):
            r = loopcalc(command, "--help")
            self.assertEqual(r.status, 0)
            self.assertIn("--t", r.out)
        self.assertIn("--pd-flicker", loopcalc("noise", "--help").out)
        self.assertIn("--tolerance", loopcalc("lock", "--help").out)


if __name__ == "__main__":
    main(BINARY)
