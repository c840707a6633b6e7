// The batch commands' picture options and their file.
#include "console/batch/picture_options.h"

#include <CLI/CLI.hpp>

#include "console/batch/number_option.h"
#include "console/io/staged_file.h"
#include "console/model/errors.h"
#include "console/model/printable_argument.h"

namespace console::batch {

void addPictureOptions(CLI::App& command, PictureOptions& options, const std::string& what,
                       render::PictureSize defaultSize) {
  // The callback keeps a reference to options, and --size writes into it too, so options must
  // outlive the parse of the command line.
  CLI::Option* image = command.add_option_function<std::string>(
      "--image",
      [&options](const std::string& name) {
        options.image = name;
        // An empty name leaves image as it was by default; this flag lets checkPictureOptions
        // refuse --image "" instead of taking it for no picture.
        options.imageGiven = true;
      },
      what + " as a picture; the format from the extension: .svg, .pdf or .png");
  image->type_name("FILE");
  command
      .add_option("--size", options.sizeText,
                  "the picture's size WxH, pixels for PNG and SVG, points for PDF (default " +
                      std::to_string(defaultSize.width) + "x" + std::to_string(defaultSize.height) +
                      "); another shape keeps the picture's aspect, centred")
      ->type_name("WxH")
      ->needs(image);
}

void checkPictureOptions(PictureOptions& options, render::PictureSize defaultSize) {
  // With neither option in use, format and size keep their defaults and nothing is refused.
  if (!options.imageGiven && options.sizeText.empty()) return;
  if (options.image.empty()) refuseValue("--image", options.image, "is empty");
  const auto format = render::formatFromPath(options.image);
  if (!format) {
    refuseValue("--image", options.image, "does not end in .svg, .pdf or .png");
  }
  options.format = *format;
  // The default goes in first and is replaced only by a --size that parses.
  options.size = defaultSize;
  if (!options.sizeText.empty()) {
    const auto size = render::parsePictureSize(options.sizeText);
    if (!size) {
      refuseValue("--size", options.sizeText,
                  "is not WIDTHxHEIGHT with whole sides from 1 to " +
                      std::to_string(render::kMaxPictureSide));
    }
    options.size = *size;
  }
}

PictureFile::PictureFile(const PictureOptions& options) : path_(options.image) {
  if (path_.empty()) return;
  // The name is checked before the temporary file is created, so a refused name leaves nothing
  // behind.
  if (const io::Fault refused = io::checkReplaceable(path_)) fail(refused.reason);
  file_ = std::make_unique<io::StagedFile>(path_, io::StagedFile::OnSignal::Remove);
  if (const io::Fault fault = file_->fault()) fail(fault.reason);
}

// Defined here, where StagedFile is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
PictureFile::~PictureFile() = default;

int PictureFile::fd() const {
  return file_ ? file_->fd() : -1;
}

// Call this only when wanted() is true, since file_ is dereferenced unchecked. A failed write
// throws before replace, so an incomplete picture never takes the name.
void PictureFile::finish(const render::WriteError& written) {
  if (written) fail(written.reason);
  if (const io::Fault fault = file_->replace()) fail(fault.reason);
}

void PictureFile::fail(const std::string& reason) {
  throw FatalError{"--image: cannot write '" + printableArgument(path_) + "': " + reason};
}

}  // namespace console::batch
