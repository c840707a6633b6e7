// The picture module as the programs find and load it: a shared library at a path relative to
// the program itself ("$ORIGIN/../lib/rfcalc/rfcalc-pictures.so", the same in the build tree and
// in the installed tree), opened on first use, so that a program that makes no picture never
// loads cairo or libsixel. A module that cannot be loaded is a value with its reason, never a
// crash.
#pragma once

#include <string>
#include <string_view>

#include "console/render/picture_module.h"

namespace console::render {

// The pattern with every "$ORIGIN" replaced by the folder (no trailing slash).
std::string expandOrigin(std::string_view pattern, std::string_view folder);

// The module's path for this program: the built-in pattern expanded with the folder of the
// running program; empty when that folder cannot be found (`why` then says so).
std::string pictureModulePath(std::string& why);

class PictureLibrary {
 public:
  // The module at the program's own place (looked up on the first load()).
  PictureLibrary();
  // The module at `path` (for tests: a missing or a foreign library).
  explicit PictureLibrary(std::string path);
  PictureLibrary(const PictureLibrary&) = delete;
  PictureLibrary& operator=(const PictureLibrary&) = delete;
  // Frees the drawing libraries' static data when the module was loaded.
  ~PictureLibrary();

  // The module, opened on the first call; nullptr when it cannot be loaded, failure() then says
  // why in one line. It is tried once: later calls give the same answer.
  const PictureModule* load();
  const std::string& failure() const { return failure_; }

 private:
  bool ownPlace_ = false;
  std::string path_;
  bool tried_ = false;
  void* handle_ = nullptr;
  const PictureModule* module_ = nullptr;
  std::string failure_;
};

}  // namespace console::render
