// Finding and opening the picture module.
#include "console/render/picture_library.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#ifndef RFCALC_PICTURE_MODULE
#define RFCALC_PICTURE_MODULE "$ORIGIN/../lib/rfcalc/rfcalc-pictures.so"
#endif

namespace console::render {

std::string expandOrigin(std::string_view pattern, std::string_view folder) {
  static constexpr std::string_view kOrigin = "$ORIGIN";
  std::string path;
  for (;;) {
    const std::size_t at = pattern.find(kOrigin);
    path += pattern.substr(0, at);
    if (at == std::string_view::npos) return path;
    path += folder;
    pattern.remove_prefix(at + kOrigin.size());
  }
}

std::string pictureModulePath(std::string& why) {
  // The program's own file, links resolved, as the dynamic loader's $ORIGIN is. The loader's own
  // expansion is not used: under a sanitizer's dlopen wrapper it would name the wrapper's folder.
  std::string program(4096, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", program.data(), program.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= program.size()) {
    why = std::string("cannot find the program's folder: ") +
          (length < 0 ? std::strerror(errno) : "name too long");
    return {};
  }
  program.resize(static_cast<std::size_t>(length));
  const std::size_t slash = program.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : program.substr(0, slash);
  // The folder holds no link, so "bin/.." may be taken away by the letters alone.
  return std::filesystem::path(expandOrigin(RFCALC_PICTURE_MODULE, folder)).lexically_normal();
}

PictureLibrary::PictureLibrary() : ownPlace_(true) {}

PictureLibrary::PictureLibrary(std::string path) : path_(std::move(path)) {}

PictureLibrary::~PictureLibrary() {
  if (module_ != nullptr) module_->releaseStaticData();
  if (handle_ != nullptr) ::dlclose(handle_);
}

const PictureModule* PictureLibrary::load() {
  if (tried_) return module_;
  tried_ = true;
  if (ownPlace_) path_ = pictureModulePath(failure_);
  if (path_.empty()) {
    failure_ = "cannot load the picture module: " + failure_;
    return nullptr;
  }
  // Kept mapped once opened (RTLD_NODELETE): the drawing libraries it brings in are not made to
  // be unloaded, and a leak check at exit still finds their names.
  handle_ = ::dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (handle_ == nullptr) {
    const char* reason = ::dlerror();
    failure_ = "cannot load the picture module: " + std::string(reason != nullptr ? reason : path_);
    return nullptr;
  }
  auto* version =
      reinterpret_cast<PictureModuleVersionEntry*>(::dlsym(handle_, kPictureModuleVersionSymbol));
  auto* entry = reinterpret_cast<PictureModuleEntry*>(::dlsym(handle_, kPictureModuleSymbol));
  if (version == nullptr || entry == nullptr) {
    failure_ = "cannot load the picture module: " + path_ + " is not a picture module";
  } else if (const int found = version(); found != kPictureModuleVersion) {
    failure_ = "cannot load the picture module: " + path_ + " is of version " +
               std::to_string(found) + ", not " + std::to_string(kPictureModuleVersion);
  } else {
    module_ = entry();
    if (module_ == nullptr) failure_ = "cannot load the picture module: " + path_ + " gave none";
  }
  if (module_ == nullptr) {
    ::dlclose(handle_);
    handle_ = nullptr;
  }
  return module_;
}

}  // namespace console::render
