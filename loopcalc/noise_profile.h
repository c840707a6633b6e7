// A phase-noise profile: offset frequencies in Hz with their levels in dBc/Hz, as given on the
// command line ("1k:-90,10k:-100") or in a CSV file ("@file.csv": the header
// "offset_hz,dbc_hz", then one pair a line). Between two points the level is linear in log10
// of the offset; below the first point and above the last it stays at that point's level.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace loopcalc {

struct NoisePoint {
  double offsetHz = 0;
  double dbcHz = 0;
};

struct NoiseProfile {
  std::vector<NoisePoint> points;  // at least one, offsets positive and increasing

  double at(double offsetHz) const;
};

// The profile of an option's value: pairs "F:DBC" separated by commas, or "@PATH" for a file.
// BadInput naming the option for a value that is not pairs of numbers, an offset that is not
// positive or not above the one before, or a file that cannot be read.
NoiseProfile readNoiseProfile(std::string_view option, std::string_view text);

}  // namespace loopcalc
