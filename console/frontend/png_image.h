// Print screen of the graphics screen: a PNG image beside the printer file.
#pragma once

#include <string>

#include "console/model/console.h"

namespace console {

class PngImageSink final : public ImageSink {
 public:
  explicit PngImageSink(std::string printerPath) : printerPath_(std::move(printerPath)) {}
  void saveGraphics(const GraphicsScreen& screen) override;

 private:
  std::string printerPath_;
};

}  // namespace console
