/*
 * Reads a phase-noise profile from option text or a CSV file and interpolates in it. Both ways of
 * reading split a pair with readPoint and append it with addPoint, which keeps the offsets
 * positive and strictly increasing; the lookup relies on that order and on there being at least
 * one point.
 */
#include "loopcalc/noise_profile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "console/batch/number_option.h"
#include "console/batch/run_command.h"
#include "console/model/printable_argument.h"
#include "console/model/shortest.h"

namespace loopcalc {
namespace {

using console::batch::BadInput;
using console::batch::readPreciseNumber;
using console::batch::refuseValue;

// One pair "F" then "DBC" split at the separator; a refusal names the pair after `where` (the
// option, and in a file the line).
NoisePoint readPoint(std::string_view where, std::string_view pair, char separator) {
  const std::size_t split = pair.find(separator);
  // Exactly one separator is accepted: with ':' both "1k" and "1k:-80:3" are refused.
  if (split == std::string_view::npos || pair.find(separator, split + 1) != std::string_view::npos)
    refuseValue(where, pair, std::string("is not a pair offset") + separator + "level");
  return {readPreciseNumber(where, pair.substr(0, split)),
          readPreciseNumber(where, pair.substr(split + 1))};
}

void addPoint(std::string_view option, std::vector<NoisePoint>& points, NoisePoint point) {
  // The negated comparison also refuses a NaN offset.
  if (!(point.offsetHz > 0)) {
    throw BadInput{std::string(option) + ": the offset " + console::shortest(point.offsetHz) +
                   " is not positive"};
  }
  // Strict increase matters beyond sorting: two equal offsets would make the interpolation divide
  // by log10(1) = 0.
  if (!points.empty() && !(point.offsetHz > points.back().offsetHz)) {
    throw BadInput{std::string(option) + ": the offset " + console::shortest(point.offsetHz) +
                   " is not above the one before it"};
  }
  points.push_back(point);
}

// Lets files with CRLF line ends pass, as getline removes only the newline.
std::string withoutCarriageReturn(std::string line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

NoiseProfile readFile(std::string_view option, const std::string& path) {
  std::ifstream file(path);
  if (!file) {
    throw BadInput{std::string(option) + ": cannot read '" + console::printableArgument(path) +
                   "': " + std::strerror(errno)};
  }
  std::string line;
  if (!std::getline(file, line) || withoutCarriageReturn(line) != "offset_hz,dbc_hz") {
    throw BadInput{std::string(option) + ": '" + console::printableArgument(path) +
                   "' does not start with the header offset_hz,dbc_hz"};
  }
  NoiseProfile profile;
  for (int number = 2; std::getline(file, line); ++number) {
    line = withoutCarriageReturn(line);
    // Blank lines are skipped but still counted, so a refusal names the line as an editor shows
    // it.
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    const std::string where = std::string(option) + ": line " + std::to_string(number) + " of '" +
                              console::printableArgument(path) + "'";
    addPoint(where, profile.points, readPoint(where, line, ','));
  }
  // The loop ends on a read error as well as at the end of the file; only bad() tells them apart.
  if (file.bad()) {
    throw BadInput{std::string(option) + ": cannot read '" + console::printableArgument(path) +
                   "'"};
  }
  if (profile.points.empty()) {
    throw BadInput{std::string(option) + ": '" + console::printableArgument(path) +
                   "' holds no offset,level pair"};
  }
  return profile;
}

}  // namespace

double NoiseProfile::at(double offsetHz) const {
  // These two returns also guarantee a point on each side of the offset for the search below.
  if (offsetHz <= points.front().offsetHz) return points.front().dbcHz;
  if (offsetHz >= points.back().offsetHz) return points.back().dbcHz;
  const auto above =
      std::upper_bound(points.begin(), points.end(), offsetHz,
                       [](double hz, const NoisePoint& point) { return hz < point.offsetHz; });
  const NoisePoint& a = *(above - 1);
  const NoisePoint& b = *above;
  // For 1k:-80 and 100k:-120 at 10 kHz the share is 1/2, giving -80 + 0.5·(-40) = -100.
  const double share = std::log10(offsetHz / a.offsetHz) / std::log10(b.offsetHz / a.offsetHz);
  return a.dbcHz + share * (b.dbcHz - a.dbcHz);
}

NoiseProfile readNoiseProfile(std::string_view option, std::string_view text) {
  if (text.starts_with('@')) return readFile(option, std::string(text.substr(1)));
  NoiseProfile profile;
  std::string_view rest = text;
  while (true) {
    const std::size_t comma = rest.find(',');
    // Without a further comma, substr takes all that is left. After a trailing comma that is an
    // empty pair, which readPoint refuses.
    addPoint(option, profile.points, readPoint(option, rest.substr(0, comma), ':'));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return profile;
}

}  // namespace loopcalc
