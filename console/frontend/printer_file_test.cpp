// The printer file: faults at opening with the file and reason noted, the default file never
// followed through a link, a printer that takes nothing ended by signals and keys, and a line that
// fails part-way cut off again.
#include "console/frontend/printer_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "console/frontend/signals.h"
#include "console/model/errors.h"
#include "console/testing/system_support.h"

namespace console {
namespace {

using testing::asleep;
using testing::TempFolder;

namespace fs = std::filesystem;

std::string contents(const char* path) {
  std::string text;
  const int fd = ::open(path, O_RDONLY);
  char buffer[4096];
  for (ssize_t n = 0; fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(n));
  }
  if (fd >= 0) ::close(fd);
  return text;
}

// A FIFO "fifo" with a reader that never reads, filled until it takes nothing more.
class StalledFifo {
 public:
  StalledFifo() {
    EXPECT_EQ(::mkfifo("fifo", 0600), 0);
    reader_ = ::open("fifo", O_RDONLY | O_NONBLOCK);
    const int writer = ::open("fifo", O_WRONLY | O_NONBLOCK);
    const std::string block(4096, 'x');
    while (::write(writer, block.data(), block.size()) > 0) {
    }
    ::close(writer);
  }
  ~StalledFifo() { ::close(reader_); }
  StalledFifo(const StalledFifo&) = delete;
  StalledFifo& operator=(const StalledFifo&) = delete;

 private:
  int reader_ = -1;
};

TEST(PrinterFile, OpeningFaultsNameTheFileAndTheReason) {
  const struct {
    const char* path;
    bool named;
    const char* note;
  } cases[] = {
      {"missing/lpt1.txt", true, "printer file missing/lpt1.txt: No such file or directory"},
      {"fifo", true, "printer file fifo: No such device or address"},  // no reader: at once
      {"lpt1.txt", false, "printer file lpt1.txt: a symbolic link, not followed"},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo("fifo", 0600), 0);
    fs::create_symlink("victim", "lpt1.txt");  // planted in a folder others may write to
    FaultNotes notes;
    PrinterFile printer({c.path, c.named}, &notes);
    try {
      printer.write("line\r\n");
      ADD_FAILURE() << c.path << ": no fault";
    } catch (const FatalError& error) {
      EXPECT_EQ(error.message, message::kDeviceUnavailable);
    }
    EXPECT_EQ(notes.lines(), std::vector<std::string>{c.note});
    EXPECT_FALSE(fs::exists("victim"));
  }
}

TEST(PrinterFile, ALinkTheUserNamesIsFollowed) {
  TempFolder folder;
  fs::create_symlink("victim", "lpt1.txt");
  PrinterFile printer({"lpt1.txt", true});
  printer.write("line\r\n");
  printer.close();
  EXPECT_EQ(contents("victim"), "line\r\n");
}

// Keys typed while the printer takes nothing are looked at; a break among them ends the wait, and
// the printer then takes nothing more without waiting again.
TEST(PrinterFile, ABreakKeyEndsTheWaitOnAStalledPrinter) {
  TempFolder folder;
  StalledFifo fifo;
  int keys[2];
  ASSERT_EQ(::pipe(keys), 0);
  ASSERT_EQ(::write(keys[1], "\x03", 1), 1);
  int checks = 0;
  PrinterFile printer({"fifo", true});
  printer.watchKeys(keys[0], [&checks] {
    ++checks;
    throw BreakRequest{};
  });
  EXPECT_THROW(printer.write("line\r\n"), BreakRequest);
  EXPECT_EQ(checks, 1);
  EXPECT_NO_THROW(printer.write("more\r\n"));  // given up: returns at once
  printer.close();
  ::close(keys[0]);
  ::close(keys[1]);
}

// The child of the test below: the exit status of a write to a stalled printer that the signal
// ends (130 for the break), after a write and a close that must not wait again.
[[noreturn]] void writeUntilSignalled(int number) {
  ::alarm(10);  // a watchdog: a child that hangs is killed and the test fails
  signals::install();
  int ended = 0;
  {
    TempFolder folder;
    StalledFifo fifo;
    const pid_t writerThread = ::gettid();
    std::thread killer([writerThread, number] {
      sigset_t set;
      sigfillset(&set);
      pthread_sigmask(SIG_BLOCK, &set, nullptr);  // delivered to the writer
      while (!asleep(writerThread)) std::this_thread::yield();
      ::kill(::getpid(), number);
    });
    PrinterFile printer({"fifo", true});
    try {
      printer.write("line\r\n");
    } catch (const ExitRequest& request) {
      ended = request.status;
    } catch (const BreakRequest&) {
      ended = 130;
    }
    killer.join();
    printer.write("the unfinished line at exit\r\n");
    printer.close();
  }
  std::_Exit(ended);
}

// Each signal ends the wait on a printer that takes nothing with the status the run ends with,
// and nothing waits on the printer again. Run in a child process, which alone installs the
// signal handlers.
TEST(PrinterFileDeathTest, SignalsEndTheWaitOnAStalledPrinter) {
  for (const auto& [number, status] : {std::pair{SIGTERM, 143}, {SIGHUP, 129}, {SIGINT, 130}}) {
    EXPECT_EXIT(writeUntilSignalled(number), ::testing::ExitedWithCode(status), "") << number;
  }
}

// The child of the test below: 0 when the file holds the one whole line that fitted.
[[noreturn]] void fillUpAFile() {
  std::signal(SIGXFSZ, SIG_IGN);
  bool whole = false;
  {
    TempFolder folder;
    const rlimit limit{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const std::string line = std::string(78, 'x') + "\r\n";
    PrinterFile printer({"lpt1.txt", false});
    int written = 0;
    try {
      for (; written < 3; ++written) printer.write(line);
    } catch (const FatalError&) {
    }
    printer.close();
    whole = written == 1 && contents("lpt1.txt") == line;
  }
  std::_Exit(whole ? 0 : 1);
}

// A disk that fills in the middle of a line (here a file size limit, which fails the same way
// after a short write) leaves the file with whole lines only.
TEST(PrinterFileDeathTest, ALineThatFailsPartWayIsCutOff) {
  EXPECT_EXIT(fillUpAFile(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace console
