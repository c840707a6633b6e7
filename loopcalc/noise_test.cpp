// Noise profiles and their integral: the interpolation between and beyond the points, the
// refusals, and the closed-form integral against a fine numerical one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>

#include "console/batch/run_command.h"
#include "loopcalc/noise_integral.h"
#include "loopcalc/noise_profile.h"

namespace loopcalc {
namespace {

// Looks levels up through the whole path from option text to at(), so the number forms with a
// suffix, an exponent or blanks are exercised together with the interpolation.
TEST(NoiseProfile, LogLinearBetweenPointsAndFlatBeyond) {
  struct Case {
    const char* profile;
    double hz;
    double dbc;
  };
  const Case cases[] = {
      {"1k:-80,100k:-120", 1e4, -100},  // halfway in log f
      {"1k:-80,100k:-120", 1e3, -80},   // on a point
      {"1k:-80,100k:-120", 10, -80},    // below the first point
      {"1k:-80,100k:-120", 1e7, -120},  // above the last
      {"1k:-80,100k:-120", 1e3 * std::pow(100.0, 0.25), -90},
      {"10:-60,1k:-100,1M:-130", 1e4, -110},
      {"10:-60,1k:-100,1M:-130", 100, -80},
      {"1E3:-95", 1e-3, -95},  // one point: the same level everywhere
      {"1E3:-95", 1e9, -95},
      {" 1k : -80 , 1D5:-120 ", 1e4, -100},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(readNoiseProfile("--vco-noise", c.profile).at(c.hz), c.dbc, 1e-12)
        << c.profile << " at " << c.hz;
  }
}

// The cases cover the refusals of readPoint, the number reader and addPoint, for pairs given in
// the option text.
TEST(NoiseProfile, RefusesWhatIsNotAnIncreasingListOfPairs) {
  struct Case {
    const char* profile;
    const char* message;
  };
  const Case cases[] = {
      {"1k", "--ref-noise: '1k' is not a pair offset:level"},
      {"1k:-80:3", "--ref-noise: '1k:-80:3' is not a pair offset:level"},
      {"1k:-80,", "--ref-noise: '' is not a pair offset:level"},
      {"1k:x", "--ref-noise: 'x' is not a number"},
      {"1k:", "--ref-noise: '' is empty"},
      {"0:-80", "--ref-noise: the offset 0 is not positive"},
      {"-5:-80", "--ref-noise: the offset -5 is not positive"},
      {"1k:-80,1k:-90", "--ref-noise: the offset 1000 is not above the one before it"},
      {"10k:-80,1k:-90", "--ref-noise: the offset 1000 is not above the one before it"},
      {"1k:nan", "--ref-noise: 'nan' is not a number"},
      {"1k:1e999", "--ref-noise: '1e999' is beyond the double range"},
  };
  for (const Case& c : cases) {
    try {
      readNoiseProfile("--ref-noise", c.profile);
      // Reached only if nothing was thrown; without it a profile wrongly accepted would pass
      // unnoticed.
      ADD_FAILURE() << c.profile << " was taken";
    } catch (const console::batch::BadInput& bad) {
      EXPECT_EQ(bad.message, c.message);
    }
  }
}

// Gives each test a CSV path of its own process: the process id in the name keeps test runs going
// on at the same time from overwriting each other's file.
class ProfileFile : public ::testing::Test {
 protected:
  std::string path = ::testing::TempDir() + "profile_" + std::to_string(getpid()) + ".csv";
  // The temporary stream is closed at the end of the statement, so the text is on file before the
  // profile is read.
  void write(const std::string& text) { std::ofstream(path) << text; }
  void TearDown() override { std::remove(path.c_str()); }
};

TEST_F(ProfileFile, ReadsTheTwoColumnsUnderTheirHeader) {
  // CRLF ends and a blank line in the middle: the header must still match, and the blank line must
  // not become a point.
  write("offset_hz,dbc_hz\r\n1e3,-80\r\n\r\n100e3,-120\r\n");
  const NoiseProfile profile = readNoiseProfile("--ref-noise", "@" + path);
  EXPECT_NEAR(profile.at(1e4), -100, 1e-12);
  EXPECT_EQ(profile.points.size(), 2u);
}

TEST_F(ProfileFile, RefusesAFileWithoutHeaderOrPairs) {
  // Pairs of file text and expected end of the message. An empty end marks the case whose message
  // names a line and so has another shape.
  const std::string cases[][2] = {
      {"1e3,-80\n", "' does not start with the header offset_hz,dbc_hz"},
      {"offset_hz,dbc_hz\n", "' holds no offset,level pair"},
      {"offset_hz,dbc_hz\n1e3,-80\n1e3;-90\n", ""},
  };
  for (const auto& [text, tail] : cases) {
    write(text);
    try {
      readNoiseProfile("--ref-noise", "@" + path);
      ADD_FAILURE() << text << " was taken";
    } catch (const console::batch::BadInput& bad) {
      if (!tail.empty()) {
        EXPECT_EQ(bad.message, "--ref-noise: '" + path + tail);
      } else {
        EXPECT_EQ(bad.message,
                  "--ref-noise: line 3 of '" + path + "': '1e3;-90' is not a pair offset,level");
      }
    }
  }
  // Takes the file away to provoke the open failure; TearDown's own remove then finds nothing, and
  // its result is ignored.
  std::remove(path.c_str());
  try {
    readNoiseProfile("--ref-noise", "@" + path);
    ADD_FAILURE() << "a missing file was read";
  } catch (const console::batch::BadInput& bad) {
    EXPECT_EQ(bad.message, "--ref-noise: cannot read '" + path + "': No such file or directory");
  }
}

// Simpson's rule in u = ln f over a million intervals.
double numericalPower(double f1, double l1, double f2, double l2) {
  // Simpson's rule needs an even number of intervals.
  const int n = 1000000;
  const double u1 = std::log(f1), du = (std::log(f2) - u1) / n;
  // With f = e^u, df is e^u du, hence the factor exp(u). The level is linear in u, just as it is
  // in log10 f.
  const auto density = [&](double u) {
    const double level = l1 + (l2 - l1) * (u - u1) / (std::log(f2) - u1);
    return std::pow(10.0, level / 10) * std::exp(u);
  };
  double sum = density(u1) + density(u1 + n * du);
  // Inner points weigh 4 at odd and 2 at even indices, while the two ends, already in the sum,
  // weigh 1.
  for (int i = 1; i < n; ++i) sum += (i % 2 ? 4 : 2) * density(u1 + i * du);
  return sum * du / 3;
}

TEST(NoiseIntegral, ClosedFormMatchesNumericalForEachSlope) {
  // The slope of -10 is the special one, where the density goes as 1/f and the integral becomes a
  // logarithm.
  for (const double slopePerDecade : {0.0, -10.0, -20.0, -30.0, 10.0}) {
    const double f1 = 1e3, f2 = 1e6, l1 = -80;
    // From 1e3 to 1e6 there are three decades.
    const double l2 = l1 + 3 * slopePerDecade;
    const double want = numericalPower(f1, l1, f2, l2);
    EXPECT_NEAR(segmentPower(f1, l1, f2, l2), want, 1e-9 * want) << slopePerDecade;
  }
  // Just beside -10 dB per decade the closed form goes smoothly into the logarithm.
  const double atTen = segmentPower(1e3, -80, 1e6, -110);
  // The extra 1e-9 dB moves the exponent a+1 from 0 to about 3.3e-11, so this goes through the
  // expm1 branch right beside its limit.
  EXPECT_NEAR(segmentPower(1e3, -80, 1e6, -110 + 1e-9), atTen, 1e-8 * atTen);
}

TEST(NoiseIntegral, WorkedFlatTotal) {
  const std::vector<double> hz{1e3, 1e4, 1e5, 1e6}, flat(4, -100);
  const double phase = rmsPhaseRadians(integratedPower(hz, flat, 1e3, 1e6));
  // -100 dBc/Hz is a density of 1e-10 per Hz; over 999000 Hz that makes 9.99e-5, and the root of
  // twice that is 0.014135 rad.
  EXPECT_NEAR(phase, std::sqrt(2 * 1e-10 * 999000), 1e-15);
  EXPECT_NEAR(phase, 0.014135, 5e-7);
  EXPECT_NEAR(phase * 180 / std::numbers::pi, 0.8099, 5e-5);
}

TEST(NoiseIntegral, BoundsBetweenRowsCutTheirSegments) {
  // -20 dB per decade throughout: a cut segment is the same power law, so the sum over the
  // pieces is the one closed form from the lower to the upper bound.
  const std::vector<double> hz{1e3, 1e4, 1e5}, level{-80, -100, -120};
  const auto at = [](double f) { return -80 - 20 * std::log10(f / 1e3); };
  // The range covers 2e3 to 1e4 and 1e4 to 5e4, so both segments are cut, one at each bound.
  const double want = segmentPower(2e3, at(2e3), 5e4, at(5e4));
  EXPECT_NEAR(integratedPower(hz, level, 2e3, 5e4), want, 1e-12 * want);
  // Both bounds fall inside the first segment, which is cut twice.
  EXPECT_NEAR(integratedPower(hz, level, 3e3, 7e3), segmentPower(3e3, at(3e3), 7e3, at(7e3)),
              1e-12 * want);
  // An empty range adds no segment at all, so the zero is exact.
  EXPECT_EQ(integratedPower(hz, level, 4e3, 4e3), 0);
}

}  // namespace
}  // namespace loopcalc
