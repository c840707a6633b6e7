// Drawing a command's picture through the picture module: the module loaded before the command
// writes anything (a module that cannot be loaded ends the command as a file that cannot be
// written does: FatalError, status 1, one line), and the picture's bytes written to its file.
#pragma once

#include "console/batch/picture_options.h"
#include "console/render/picture_library.h"

namespace console::batch {

// The loaded module; FatalError naming --image and the reason when it cannot be loaded.
const render::PictureModule& pictureModule(render::PictureLibrary& library);

// Writes the module's bytes to the file and finishes it; a picture the module could not draw is
// reported as the file not written, with the module's reason.
void writePicture(PictureFile& file, const render::Encoded& picture);

}  // namespace console::batch
