// A picture's description written out in the format asked for, to an open descriptor or to a
// file created for it: SVG by the SVG writer, PDF and PNG through cairo.
#pragma once

#include <string>
#include <string_view>

#include "console/render/drawing.h"
#include "console/render/picture.h"

namespace console::render {

// Writes to the open descriptor, which stays open.
WriteError writePicture(int fd, Format format, const Drawing& drawing);

// Creates or truncates the file and writes to it.
WriteError writePictureFile(const std::string& path, Format format, const Drawing& drawing);

// All of the bytes to the descriptor, through interrupted and partial writes.
WriteError writeBytes(int fd, std::string_view bytes);

// The failure of a system call with this errno, with its reason.
WriteError systemError(int error);

}  // namespace console::render
