// The 80x25 character screen: cells, cursor, line ends, wrapping and the scrolling of rows 1-24.
// Row 25 is outside the scrolling region and is reached only by placing the cursor there.
#pragma once

#include <array>
#include <string>

#include "console/model/columns.h"

namespace console {

inline constexpr int kRows = 25;
inline constexpr int kScrollRows = 24;

// Told of every character, line end and clear, in order: the stream front end writes them out,
// the terminal front end marks its view stale. `echo` marks the echo of a typed line.
class ScreenListener {
 public:
  virtual void charWritten(unsigned char ch, bool echo) = 0;
  virtual void lineEnded(bool echo) = 0;
  virtual void screenCleared() = 0;
  virtual ~ScreenListener() = default;
};

// Told of every change of the cells, so that the graphics screen can draw the glyphs.
class CellObserver {
 public:
  virtual void cellWritten(int row, int column, unsigned char ch) = 0;
  virtual void rowsScrolled() = 0;  // rows 1-24 moved up by one, row 24 blanked
  virtual void cellsCleared() = 0;
  virtual ~CellObserver() = default;
};

class TextScreen {
 public:
  TextScreen();

  // Blanks all 25 rows and puts the cursor at row 1, column 1.
  void clear();
  // Moves the cursor; "Illegal function call" outside rows 1-25, columns 1-80.
  void locate(int row, int column);
  // Writes one character at the cursor; a character that would go beyond column 80 first moves
  // the cursor to the next row.
  void putChar(unsigned char ch, bool echo = false);
  void putText(std::string_view text, bool echo = false);
  // Column 1 of the next row; on row 24 or 25 rows 1-24 scroll up and the cursor is on row 24.
  void lineEnd(bool echo = false);

  int row() const { return row_; }
  // 1 to 81: 81 is the position beyond the end of the row after a character in column 80.
  int column() const { return column_; }
  unsigned char cell(int row, int column) const {
    return cells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
  }
  // A row as text, trailing blanks kept.
  std::string rowText(int row) const;

  void setListener(ScreenListener* listener) { listener_ = listener; }
  void setCellObserver(CellObserver* observer) { observer_ = observer; }

 private:
  void advanceRow();

  std::array<std::array<unsigned char, kColumns>, kRows> cells_{};
  int row_ = 1;
  int column_ = 1;
  ScreenListener* listener_ = nullptr;
  CellObserver* observer_ = nullptr;
};

}  // namespace console
