// The print-screen key on the graphics screen: the screen saved as a PNG image beside the printer
// file, 640 by 400 (each dot row twice), black dots on white, and as an SVG picture of its display
// list under the same name and number (lpt1-001.png and lpt1-001.svg).
#pragma once

#include <string>

#include "console/frontend/device_fault.h"
#include "console/model/console.h"

namespace console {

class PngImageSink final : public ImageSink {
 public:
  // The printer file's path: the images go to its folder, named after its stem (lpt1.txt gives
  // lpt1-001.png, lpt1-002.png, ...); for a printer that is not a regular file (/dev/null),
  // to the current folder as lpt1-NNN.png. Faults are noted in notes, when given, with the
  // file they concern.
  explicit PngImageSink(std::string printerPath, FaultNotes* notes = nullptr)
      : printerPath_(std::move(printerPath)), notes_(notes) {}

  // Writes the next pair of images under the first number unused by both; a failure to write
  // either is a printer fault (and leaves neither behind; a fault before the images have their
  // number is noted under the number they would most likely have had), and so is a printer path
  // that cannot be examined (for a reason other than that it does not exist).
  void saveGraphics(const GraphicsScreen& screen) override;

 private:
  // The folder and stem the images are named after, "folder/stem" without the number.
  std::string namePrefix() const;

  std::string printerPath_;
  FaultNotes* notes_;
};

}  // namespace console
