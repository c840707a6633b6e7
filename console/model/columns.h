// The 80 columns of a line: of the text screen, of the chart's text rows and of the printer.
#pragma once

namespace console {

inline constexpr int kColumns = 80;

}  // namespace console
