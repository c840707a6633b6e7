// The printer as a file: appended to the file named by LPT1, or lpt1.txt in the current folder.
// Every line is written with one write(2) as it is finished. A printer that takes no data (a FIFO
// nobody reads) is waited on in a wait that a signal ends, and after that it takes nothing more.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

#include "console/frontend/device_fault.h"
#include "console/model/printer.h"

namespace console {

struct PrinterLocation {
  std::string path;
  // Named by the user in LPT1, and then followed as given; the default file in the current
  // folder is opened without following a symbolic link, which anyone who may write to the
  // folder could have planted there.
  bool named = false;
};

// $LPT1 when set and not empty, else "lpt1.txt".
PrinterLocation printerLocation();

class PrinterFile final : public PrinterSink {
 public:
  // Faults are noted in notes, when given, under "printer file <path>".
  explicit PrinterFile(PrinterLocation location, FaultNotes* notes = nullptr)
      : location_(std::move(location)), notes_(notes) {}
  ~PrinterFile() override;
  PrinterFile(const PrinterFile&) = delete;
  PrinterFile& operator=(const PrinterFile&) = delete;

  // Opens without blocking: a FIFO with no reader is "Device unavailable" at once.
  void open() override;
  // Waits while the device takes nothing; SIGTERM or SIGHUP ends the wait with ExitRequest,
  // SIGINT (or a break that `checkKeys` finds) with BreakRequest, and from then on the printer
  // takes nothing more, so that nothing on the way out waits on it again. A line that fails
  // part-way in a regular file is cut off again when nothing else has written since, so the
  // file holds only whole lines.
  void write(std::string_view bytes) override;
  void close() override;

  // Keys typed while the printer is waited on: when keysFd has input, checkKeys runs, and may
  // throw BreakRequest (the terminal front end's Ctrl-C).
  void watchKeys(int keysFd, std::function<void()> checkKeys);

  const std::string& path() const { return location_.path; }

 private:
  void waitWritable();
  void giveUpOnSignal();
  void cutTornLine(std::size_t written, off_t lineStart, bool contiguous);
  FatalError fault(int error) const;

  PrinterLocation location_;
  FaultNotes* notes_;
  int fd_ = -1;
  bool givenUp_ = false;
  int keysFd_ = -1;
  std::function<void()> checkKeys_;
};

}  // namespace console
