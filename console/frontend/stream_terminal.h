// The stream front end, for pipes, files and terminals that cannot be set up: the screen as a
// teletype on stdout ("\f" for a clear screen), input read a line at a time from stdin.
#pragma once

#include <string>

#include "console/frontend/device_fault.h"
#include "console/frontend/line_reader.h"
#include "console/model/cell_render.h"
#include "console/model/keys.h"
#include "console/model/terminal.h"

namespace console {

class StreamTerminal final : public Terminal {
 public:
  // inFd and outFd are the descriptors read and written; echo of typed lines is left out when
  // they are one terminal, which echoes by itself. An output error is noted in notes, when
  // given, with its reason. The graphics screen is written in `form`.
  StreamTerminal(int inFd, int outFd, FaultNotes* notes = nullptr,
                 CellForm form = CellForm::Braille);
  ~StreamTerminal() override;

  void attach(const Display& display, TerminalHost& host) override;
  void modeSwitched(ScreenMode mode) override;
  std::string readLine() override;
  std::string waitKey() override;
  std::string pollKey() override { return {}; }
  void checkBreak() override;
  void discardTypeahead() override {}
  // Writes the pending output. A closed pipe ends the run (ExitRequest 141), any other output
  // error too (ExitRequest 1, noted). While the reader takes nothing, SIGTERM and SIGHUP end the
  // wait with their status and SIGINT with BreakRequest; the output is then given up, and no
  // answer or key is waited for any more.
  void flush() override;
  // The last flush; a Ctrl-Break while it is stalled ends the run with 130.
  void shutdown() override;

  void charWritten(unsigned char ch, bool echo) override;
  void lineEnded(bool echo) override;
  void screenCleared() override;

 private:
  // One input line, printable ASCII only; the print-screen lines are handled here.
  std::string nextLine();
  bool readRawLine(std::string& line);
  void checkSignals();
  // Whether text is written out as it comes: always on the text screen; on the graphics screen
  // only once it has been dumped, so that what follows the dump (the break and fatal reports
  // after a chart) still reaches the transcript.
  bool streaming() const { return !graphicsShown_ || graphicsDumped_; }
  void dumpGraphics();
  void writeOut(std::string_view bytes);
  // A signal woke a wait for the output to take data.
  void onSignalWhileWriting();
  // The output takes nothing more: what is pending and whatever comes later is dropped.
  void giveUpOutput();

  int inFd_;
  int outFd_;
  CellForm form_;
  bool echo_ = true;
  const Display* display_ = nullptr;
  TerminalHost* host_ = nullptr;
  std::string out_;
  FaultNotes* notes_;
  // A line of the longest accepted length, plus the CR of a CR LF.
  LineReader lines_{keys::kLongestLine + 1};
  bool inputEnded_ = false;
  bool outputGivenUp_ = false;
  bool graphicsShown_ = false;
  bool graphicsDumped_ = false;
};

}  // namespace console
