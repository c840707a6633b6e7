// The 80x25 character screen.
#include "console/model/text_screen.h"

#include "console/model/errors.h"

namespace console {

TextScreen::TextScreen() {
  for (auto& row : cells_) row.fill(' ');
}

void TextScreen::clear() {
  for (auto& row : cells_) row.fill(' ');
  row_ = 1;
  column_ = 1;
  if (observer_ != nullptr) observer_->cellsCleared();
  if (listener_ != nullptr) listener_->screenCleared();
}

void TextScreen::locate(int row, int column) {
  // Checked before either member is assigned, so a refused call leaves the cursor where it was.
  // Column 81 is refused here; only writing in column 80 leads to it.
  if (row < 1 || row > kRows || column < 1 || column > kColumns) {
    throw FatalError{message::kIllegalFunctionCall};
  }
  row_ = row;
  column_ = column;
}

void TextScreen::advanceRow() {
  column_ = 1;
  if (row_ < kScrollRows) {
    ++row_;
    return;
  }
  // Rows 1-24 scroll; row 25 stays where it is, and a line end there lands on row 24.
  for (int r = 0; r + 1 < kScrollRows; ++r)
    cells_[static_cast<std::size_t>(r)] = cells_[static_cast<std::size_t>(r + 1)];
  cells_[kScrollRows - 1].fill(' ');
  row_ = kScrollRows;
  if (observer_ != nullptr) observer_->rowsScrolled();
}

void TextScreen::putChar(unsigned char ch, bool echo) {
  // The wrap waits for the next character: after column 80 the cursor rests at 81, so a line end
  // coming then moves down one row, not two. The listener hears of the line end before the
  // character that caused it.
  if (column_ > kColumns) {
    advanceRow();
    if (listener_ != nullptr) listener_->lineEnded(echo);
  }
  cells_[static_cast<std::size_t>(row_ - 1)][static_cast<std::size_t>(column_ - 1)] = ch;
  if (observer_ != nullptr) observer_->cellWritten(row_, column_, ch);
  ++column_;
  if (listener_ != nullptr) listener_->charWritten(ch, echo);
}

void TextScreen::putText(std::string_view text, bool echo) {
  for (char ch : text) putChar(static_cast<unsigned char>(ch), echo);
}

void TextScreen::lineEnd(bool echo) {
  advanceRow();
  if (listener_ != nullptr) listener_->lineEnded(echo);
}

std::string TextScreen::rowText(int row) const {
  // The row is 1-based and indexes the array without a check, so it must be 1 to 25.
  const auto& cells = cells_[static_cast<std::size_t>(row - 1)];
  return std::string(cells.begin(), cells.end());
}

}  // namespace console
