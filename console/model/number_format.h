// The text forms of numbers: the plain number format of printed reals and integers, and the
// formatted fields of templates such as "###.##" and "+###.###". Pure functions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace console {

// Plain format of a real: a sign position ("-" or a blank), then at most 7 significant digits in
// fixed or exponent form ("1.234568E+07", ".5", "1E-08"). No trailing blank: printing adds it.
std::string formatReal(float value);

// Plain format of an integer: "-" or a blank, then the digits ("0" for zero). No trailing blank.
std::string formatInteger(std::int16_t value);

// A value written in a template of "#" digit positions, an optional "." and an optional leading
// "+". A value too wide for the template is written after a "%", in full or in exponent form.
// Nothing is added after the field.
std::string formatField(std::string_view templateText, double value);

}  // namespace console
