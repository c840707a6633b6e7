// The file written beside its name: what the name and the files around it hold after a file is
// named, abandoned, cut short by the file size limit or ended by a signal, the names it refuses,
// and the numbered names, also with two processes linking at once.
#include "console/io/staged_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "console/testing/system_support.h"

namespace console::io {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

void put(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string contents(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Each entry of the folder: "name=contents" for a file, "name->target" for a symbolic link.
std::vector<std::string> entries(const fs::path& folder = ".") {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_symlink()) {
      found.push_back(name + "->" + fs::read_symlink(entry.path()).string());
    } else if (entry.is_regular_file()) {
      found.push_back(name + "=" + contents(entry.path()));
    } else {
      found.push_back(name + "/");
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

// What the folder holds before: "old" in the file the picture is for, in each way it can be there.
struct Before {
  const char* name;
  void (*make)();
};
const Before kBefore[] = {
    {"nothing there", [] {}},
    {"a file", [] { put("pic.svg", "old"); }},
    {"a symbolic link",
     [] {
       put("target.txt", "old");
       fs::create_symlink("target.txt", "pic.svg");
     }},
    {"a dangling link", [] { fs::create_symlink("missing.txt", "pic.svg"); }},
    {"a hard link",
     [] {
       put("pic.svg", "old");
       fs::create_hard_link("pic.svg", "other.svg");
     }},
};

TEST(StagedFile, ReplaceGivesTheNameAWholeNewFileAndLeavesWhatItReplacedPointedTo) {
  const std::map<std::string, std::vector<std::string>> after = {
      {"nothing there", {"pic.svg=new"}},
      {"a file", {"pic.svg=new"}},
      {"a symbolic link", {"pic.svg=new", "target.txt=old"}},
      {"a dangling link", {"pic.svg=new"}},
      {"a hard link", {"other.svg=old", "pic.svg=new"}},
  };
  for (const Before& before : kBefore) {
    TempFolder folder;
    before.make();
    StagedFile file("pic.svg");
    ASSERT_FALSE(file.fault()) << file.fault().reason;
    EXPECT_FALSE(file.write("ne"));
    EXPECT_FALSE(file.write("w"));
    EXPECT_FALSE(file.replace()) << before.name;
    EXPECT_EQ(entries(), after.at(before.name)) << before.name;
    EXPECT_FALSE(fs::is_symlink("pic.svg")) << before.name;
  }
}

// A file that never gets its name (a fault before it was finished) goes, and nothing else.
TEST(StagedFile, AnAbandonedFileLeavesTheFolderAsItWas) {
  for (const Before& before : kBefore) {
    TempFolder folder;
    before.make();
    const std::vector<std::string> was = entries();
    {
      StagedFile file("pic.svg");
      EXPECT_FALSE(file.write("half a pic"));
      EXPECT_TRUE(fs::exists(file.temporaryPath())) << before.name;
      EXPECT_NE(entries(), was) << before.name;
    }
    EXPECT_EQ(entries(), was) << before.name;
  }
}

TEST(StagedFile, TheTemporaryFileLiesBesideTheNameAndGetsTheUsualMode) {
  TempFolder folder;
  fs::create_directory("out");
  const mode_t mask = ::umask(022);
  StagedFile file("out/pic.png");
  ::umask(mask);
  ASSERT_FALSE(file.fault());
  EXPECT_EQ(fs::path(file.temporaryPath()).parent_path(), "out");
  EXPECT_EQ(fs::path(file.temporaryPath()).filename().string().rfind(".pic.png.", 0), 0u);
  EXPECT_FALSE(file.replace());
  struct stat info {};
  ASSERT_EQ(::stat("out/pic.png", &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
}

// A private file stays private when a new one replaces it; what a link points to does not count.
TEST(StagedFile, AReplacedFileKeepsItsPermissions) {
  TempFolder folder;
  put("private.svg", "old");
  fs::permissions("private.svg", fs::perms::owner_read | fs::perms::owner_write);
  put("target.txt", "old");
  fs::permissions("target.txt", fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink("target.txt", "link.svg");
  const mode_t mask = ::umask(022);
  const struct {
    const char* path;
    mode_t mode;
  } cases[] = {{"private.svg", 0600}, {"link.svg", 0644}, {"new.svg", 0644}};
  for (const auto& c : cases) {
    StagedFile file(c.path);
    EXPECT_FALSE(file.replace()) << c.path;
    struct stat info {};
    ASSERT_EQ(::lstat(c.path, &info), 0);
    EXPECT_EQ(info.st_mode & 0777, c.mode) << c.path;
  }
  ::umask(mask);
}

TEST(StagedFile, AFolderThatTakesNoFileIsAFaultAtOnce) {
  TempFolder folder;
  put("file", "x");
  const struct {
    const char* path;
    const char* reason;
  } cases[] = {
      {"missing/pic.svg", "No such file or directory"},
      {"file/pic.svg", "Not a directory"},
  };
  for (const auto& c : cases) {
    StagedFile file(c.path);
    EXPECT_EQ(file.fault().reason, c.reason) << c.path;
    EXPECT_EQ(file.fd(), -1);
    EXPECT_EQ(file.write("x").reason, c.reason) << c.path;
    EXPECT_EQ(file.replace().reason, c.reason) << c.path;
  }
  EXPECT_EQ(entries(), std::vector<std::string>{"file=x"});
}

// A write cut short by the file size limit is a fault (with SIGXFSZ ignored, as the programs do),
// and the file that was there keeps its bytes.
TEST(StagedFile, AWriteBeyondTheFileSizeLimitIsAFaultAndKeepsTheOldFile) {
  TempFolder folder;
  put("pic.png", "old");
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit before {};
  ::getrlimit(RLIMIT_FSIZE, &before);
  struct rlimit small = before;
  small.rlim_cur = 4096;
  ::setrlimit(RLIMIT_FSIZE, &small);
  Fault written;
  {
    StagedFile file("pic.png");
    written = file.write(std::string(5000, 'p'));
    if (!written) written = file.replace();
  }
  ::setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(written.reason, "File too large");
  EXPECT_EQ(entries(), std::vector<std::string>{"pic.png=old"});
}

TEST(StagedFile, OnlyAMissingNameAFileOrALinkMayBeReplaced) {
  TempFolder folder;
  put("file.svg", "x");
  fs::create_symlink("/dev/null", "link.svg");
  fs::create_directory("folder.svg");
  ASSERT_EQ(::mkfifo("fifo.svg", 0600), 0);
  const int unixSocket = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "socket.svg");
  ASSERT_EQ(::bind(unixSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  const struct {
    const char* path;
    const char* fault;
  } cases[] = {
      {"new.svg", ""},
      {"file.svg", ""},
      {"link.svg", ""},  // the link itself is replaced, not the device it points to
      {"missing/new.svg", ""},
      {"folder.svg", "not a regular file"},
      {"fifo.svg", "not a regular file"},  // refused without opening: no wait for a reader
      {"/dev/null", "not a regular file"},
      {"/dev/full", "not a regular file"},
      {"socket.svg", "not a regular file"},
      {"file.svg/new.svg", "Not a directory"},
  };
  for (const auto& c : cases) EXPECT_EQ(checkReplaceable(c.path).reason, c.fault) << c.path;
  ::close(unixSocket);
}

// A child that makes the file, writes half of it and is then ended by the signal: the process ends
// by that signal, and the folder holds only what it held before.
TEST(StagedFile, ASignalThatEndsTheProcessRemovesOnlyTheTemporaryFile) {
  for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
    TempFolder folder;
    put("pic.png", "old");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::signal(number, SIG_DFL);
      StagedFile file("pic.png", StagedFile::OnSignal::Remove);
      if (file.write("half") || !fs::exists(file.temporaryPath())) ::_exit(3);
      ::raise(number);
      ::_exit(4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == number) << number << " " << status;
    EXPECT_EQ(entries(), std::vector<std::string>{"pic.png=old"}) << number;
  }
}

// Without OnSignal::Remove, and once the file has its name, the signal's own action is left alone.
TEST(StagedFile, TheSignalsAreLeftAloneOutsideTheFilesLifetime) {
  TempFolder folder;
  const auto handler = [](int) {};
  const auto previous = std::signal(SIGTERM, handler);
  {
    StagedFile file("pic.png", StagedFile::OnSignal::Remove);
    EXPECT_FALSE(file.replace());
    EXPECT_EQ(std::signal(SIGTERM, handler), handler);  // a handler of the process's own is kept
  }
  std::signal(SIGTERM, SIG_DFL);
  {
    StagedFile file("pic.png", StagedFile::OnSignal::Remove);
    EXPECT_FALSE(file.replace());
  }
  EXPECT_EQ(std::signal(SIGTERM, previous), SIG_DFL);
}

std::string pictureName(int number, std::size_t file) {
  char name[32];
  std::snprintf(name, sizeof name, "lpt1-%03d.%s", number, file == 0 ? "png" : "svg");
  return name;
}

// Links a png and an svg holding text; returns the number.
Numbered linkPair(const std::string& text) {
  StagedFile png(pictureName(1, 0));
  StagedFile svg(pictureName(1, 1));
  png.write(text + ".png");
  svg.write(text + ".svg");
  StagedFile* files[] = {&png, &svg};
  return linkFirstFree(files, pictureName, 99);
}

TEST(StagedFile, NumberedNamesTakeTheFirstNumberFreeForAllAndOverwriteNothing) {
  const struct {
    std::vector<std::string> existing;
    int number;
  } cases[] = {
      {{}, 1},
      {{"lpt1-001.png"}, 2},
      {{"lpt1-001.svg"}, 2},
      {{"lpt1-001.png", "lpt1-002.svg", "lpt1-004.png"}, 3},
      {{"lpt1-001.png/"}, 2},  // a folder takes the name too
  };
  for (const auto& c : cases) {
    TempFolder folder;
    std::vector<std::string> expected;
    for (const std::string& name : c.existing) {
      if (name.back() == '/') {
        fs::create_directory(name);
        expected.push_back(name);
      } else {
        put(name, "x");
        expected.push_back(name + "=x");
      }
    }
    const Numbered linked = linkPair("new");
    EXPECT_EQ(linked.number, c.number);
    EXPECT_FALSE(linked.fault) << linked.fault.reason;
    expected.push_back(pictureName(c.number, 0) + "=new.png");
    expected.push_back(pictureName(c.number, 1) + "=new.svg");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries(), expected) << c.number;
  }
}

// A file linked alone passes over the numbers that usable refuses (whose other name is taken).
TEST(StagedFile, NumberedNamesPassOverTheNumbersNotUsable) {
  TempFolder folder;
  put("lpt1-001.svg", "x");
  StagedFile png(pictureName(1, 0));
  png.write("alone");
  StagedFile* files[] = {&png};
  const Numbered linked = linkFirstFree(
      files, pictureName, 9, [](int number) { return !fs::exists(pictureName(number, 1)); });
  EXPECT_EQ(linked.number, 2);
  EXPECT_EQ(entries(), (std::vector<std::string>{"lpt1-001.svg=x", "lpt1-002.png=alone"}));
}

TEST(StagedFile, NumberedNamesAllTakenOrAFolderThatRefusesTheLinkAreFaults) {
  TempFolder folder;
  for (int number = 1; number <= 3; ++number) put(pictureName(number, 1), "x");
  StagedFile png(pictureName(1, 0));
  StagedFile svg(pictureName(1, 1));
  StagedFile* files[] = {&png, &svg};
  const Numbered taken = linkFirstFree(files, pictureName, 3);
  EXPECT_EQ(taken.number, 0);
  EXPECT_EQ(taken.fault.error, EEXIST);
  const Numbered refused = linkFirstFree(
      files, [](int, std::size_t) { return std::string("missing/x.png"); }, 3);
  EXPECT_EQ(refused.fault.reason, "No such file or directory");
  EXPECT_EQ(refused.name, "missing/x.png");
  for (int number = 1; number <= 3; ++number) {
    EXPECT_EQ(contents(pictureName(number, 1)), "x");
    EXPECT_FALSE(fs::exists(pictureName(number, 0)));
  }
}

// Two processes printing at once: every number from 1 up is used once, each pair is one
// process's pair, and no picture is overwritten.
TEST(StagedFile, TwoProcessesLinkingAtOnceShareTheNumbersWithoutOverwriting) {
  TempFolder folder;
  constexpr int kEach = 30;
  pid_t children[2];
  for (int who = 0; who < 2; ++who) {
    children[who] = ::fork();
    ASSERT_GE(children[who], 0);
    if (children[who] == 0) {
      for (int i = 0; i < kEach; ++i) {
        const Numbered linked = linkPair(std::to_string(who) + ":" + std::to_string(i));
        if (linked.number == 0) ::_exit(1);
      }
      ::_exit(0);
    }
  }
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  std::vector<std::string> pairs;
  for (int number = 1; number <= 2 * kEach; ++number) {
    const std::string png = contents(pictureName(number, 0));
    const std::string svg = contents(pictureName(number, 1));
    ASSERT_EQ(png.substr(0, png.size() - 4) + ".svg", svg) << number;
    pairs.push_back(png);
  }
  std::sort(pairs.begin(), pairs.end());
  EXPECT_EQ(std::unique(pairs.begin(), pairs.end()), pairs.end());
  for (const std::string& entry : entries()) EXPECT_NE(entry[0], '.') << "left: " << entry;
}

}  // namespace
}  // namespace console::io
