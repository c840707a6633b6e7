// A command's picture through the picture module.
#include "console/batch/picture_drawing.h"

#include "console/model/errors.h"

namespace console::batch {

const render::PictureModule& pictureModule(render::PictureLibrary& library) {
  const render::PictureModule* module = library.load();
  if (module == nullptr) throw FatalError{"--image: " + library.failure()};
  return *module;
}

void writePicture(PictureFile& file, const render::Encoded& picture) {
  // A picture that tests false becomes a WriteError with the module's reason, so finish throws
  // before the temporary file can take the name, and fd() is not written to.
  file.finish(picture ? render::writeBytes(file.fd(), picture.bytes)
                      : render::WriteError{-1, picture.error});
}

}  // namespace console::batch
