// The stream front end over real descriptors: a script file as stdin, a file as stdout.
#include "console/frontend/stream_terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>

#include "console/frontend/signals.h"
#include "console/model/console.h"
#include "console/testing/console_fixture.h"
#include "console/testing/system_support.h"

namespace console {
namespace {

using testing::asleep;

// A file opened for reading and writing, removed when done.
class TempFile {
 public:
  TempFile() : file_(std::tmpfile()) {}
  ~TempFile() {
    if (file_ != nullptr) std::fclose(file_);
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  int fd() const { return ::fileno(file_); }
  void write(std::string_view bytes) {
    ASSERT_EQ(::write(fd(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::lseek(fd(), 0, SEEK_SET);
  }
  std::string contents() const {
    std::string text;
    char buffer[4096];
    ::lseek(fd(), 0, SEEK_SET);
    for (ssize_t n = 0; (n = ::read(fd(), buffer, sizeof buffer)) > 0;) {
      text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
  }

 private:
  std::FILE* file_;
};

struct StreamRun {
  explicit StreamRun(std::string_view script) { input.write(script); }
  std::string transcript() {
    terminal.flush();
    return output.contents();
  }

  TempFile input;
  TempFile output;
  StreamTerminal terminal{input.fd(), output.fd()};
  testing::MemoryPrinter printer;
  Console console{terminal, printer};
};

std::string blankDump(std::string_view firstRow) {
  std::string dump = "\f" + std::string(firstRow) + std::string(80 - firstRow.size(), ' ') + "\n";
  for (int row = 2; row <= kRows; ++row) dump += std::string(80, ' ') + "\n";
  return dump;
}

// The scripted fake stands in for this front end in every other test, so it must take a key from
// a line the same way.
TEST(StreamKeys, AKeyIsTheFirstCharacterOfItsLineAsInTheScriptedFake) {
  struct Case {
    std::string line, key;
  };
  for (const Case& c :
       {Case{"x", "x"}, Case{"xyz", "x"}, Case{"", "\r"}, Case{" 7", " "}, Case{"12", "1"}}) {
    StreamRun run(c.line + "\n");
    testing::ConsoleFixture fake{c.line};
    EXPECT_EQ(run.console.waitKey(), c.key) << c.line;
    EXPECT_EQ(fake.console.waitKey(), c.key) << c.line;
  }
}

TEST(StreamGraphics, ABreakAtTheChartsKeyWaitIsWrittenAfterTheDump) {
  StreamRun run("");
  run.console.setScreenMode(2);
  run.console.print("CHART", End::None);
  EXPECT_THROW(run.console.waitKey(), BreakRequest);  // the end of input
  run.console.breakReport();
  EXPECT_EQ(run.transcript(), blankDump("CHART") + "*Break*\nHit any key to return to system\n");
}

// A pipe whose descriptors are closed when done.
struct Pipe {
  Pipe() {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    read = fds[0];
    write = fds[1];
  }
  ~Pipe() {
    closeRead();
    closeWrite();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  void closeRead() {
    if (read >= 0) ::close(read);
    read = -1;
  }
  void closeWrite() {
    if (write >= 0) ::close(write);
    write = -1;
  }
  int read = -1;
  int write = -1;
};

void setNonBlocking(int fd) {
  ASSERT_EQ(::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK), 0);
}

// A non-blocking descriptor (as a parent process may hand one down) is waited on, not taken for
// the end of input or a full output.
TEST(StreamDescriptors, ANonBlockingInputPipeIsWaitedOn) {
  Pipe in;
  TempFile out;
  setNonBlocking(in.read);
  StreamTerminal terminal(in.read, out.fd());
  const pid_t readerThread = ::gettid();
  std::atomic<bool> readDone = false;
  std::thread writer([&] {
    // Writes once the reader waits for input (or has given up), so that it surely finds none.
    while (!readDone && !asleep(readerThread)) std::this_thread::yield();
    EXPECT_EQ(::write(in.write, "5\n", 2), 2);
    in.closeWrite();
  });
  std::string line;
  EXPECT_NO_THROW(line = terminal.readLine());
  readDone = true;
  writer.join();
  EXPECT_EQ(line, "5");
  EXPECT_THROW(terminal.readLine(), BreakRequest);
}

TEST(StreamDescriptors, ANonBlockingOutputPipeGetsEveryCharacter) {
  TempFile in;
  Pipe out;
  setNonBlocking(out.write);
  const pid_t writerThread = ::gettid();
  std::atomic<bool> written = false;
  std::string received;
  std::thread reader([&] {
    // Reads only once the pipe is full and the writer has either finished or is waiting for
    // room, so that the writer surely meets a full pipe.
    const int capacity = ::fcntl(out.read, F_GETPIPE_SZ);
    for (int waiting = 0; waiting < capacity;) {
      ASSERT_EQ(::ioctl(out.read, FIONREAD, &waiting), 0);
      std::this_thread::yield();
    }
    while (!written && !asleep(writerThread)) std::this_thread::yield();
    char buffer[4096];
    for (ssize_t n = 0; (n = ::read(out.read, buffer, sizeof buffer)) != 0;) {
      if (n > 0) received.append(buffer, static_cast<std::size_t>(n));
    }
  });
  const std::string row(79, 'x');
  {
    StreamTerminal terminal(in.fd(), out.write);
    testing::MemoryPrinter printer;
    Console console(terminal, printer);
    for (int i = 0; i < 4000; ++i) console.print(row);
    console.shutdown();
  }
  written = true;
  out.closeWrite();
  reader.join();
  EXPECT_EQ(received.size(), 4000u * 80u);
}

// SIGTERM ends the run with its status even while the reader of the output takes nothing. Run in
// a child process, which alone installs the signal handlers.
TEST(StreamSignalsDeathTest, TermEndsTheRunWhileTheOutputIsStalled) {
  EXPECT_EXIT(
      {
        ::alarm(10);  // a watchdog: a child that hangs is killed and the test fails
        signals::install();
        TempFile in;
        Pipe out;  // blocking, and nobody reads it
        const pid_t writerThread = ::gettid();
        std::thread killer([writerThread] {
          sigset_t set;
          sigemptyset(&set);
          sigaddset(&set, SIGTERM);
          pthread_sigmask(SIG_BLOCK, &set, nullptr);  // delivered to the writer
          while (!asleep(writerThread)) std::this_thread::yield();
          ::kill(::getpid(), SIGTERM);
        });
        int status = 0;
        try {
          StreamTerminal terminal(in.fd(), out.write);
          testing::MemoryPrinter printer;
          Console console(terminal, printer);
          for (int i = 0; i < 10000; ++i) console.print(std::string(79, 'x'));
          console.shutdown();
        } catch (const ExitRequest& request) {
          status = request.status;
        }
        killer.join();
        std::_Exit(status);
      },
      ::testing::ExitedWithCode(143), "");
}

// SIGINT while the reader of the output takes nothing is Ctrl-Break, and its report, which could
// only go to the same output, waits neither for the output nor for a key.
TEST(StreamSignalsDeathTest, InterruptBreaksWhileTheOutputIsStalled) {
  EXPECT_EXIT(
      {
        ::alarm(10);
        signals::install();
        Pipe in;   // nobody writes: a key wait would never end
        Pipe out;  // nobody reads
        const pid_t writerThread = ::gettid();
        std::thread killer([writerThread] {
          sigset_t set;
          sigfillset(&set);
          pthread_sigmask(SIG_BLOCK, &set, nullptr);
          while (!asleep(writerThread)) std::this_thread::yield();
          ::kill(::getpid(), SIGINT);
        });
        int status = 0;
        {
          StreamTerminal terminal(in.read, out.write);
          testing::MemoryPrinter printer;
          Console console(terminal, printer);
          try {
            for (int i = 0; i < 10000; ++i) console.print(std::string(79, 'x'));
          } catch (const BreakRequest&) {
            console.breakReport();
            status = 130;
          }
          console.shutdown();
        }
        killer.join();
        std::_Exit(status);
      },
      ::testing::ExitedWithCode(130), "");
}

TEST(StreamDescriptors, AnOutputErrorEndsTheRunWithItsReason) {
  TempFile in;
  const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  FaultNotes notes;
  {
    StreamTerminal terminal(in.fd(), full, &notes);
    testing::MemoryPrinter printer;
    Console console(terminal, printer);
    console.print("lost");
    try {
      terminal.flush();
      ADD_FAILURE() << "no error";
    } catch (const ExitRequest& request) {
      EXPECT_EQ(request.status, 1);
    }
    EXPECT_THROW(terminal.readLine(), BreakRequest);  // nothing more is asked for
    EXPECT_NO_THROW(console.shutdown());
  }
  EXPECT_EQ(notes.lines(), std::vector<std::string>{"standard output: No space left on device"});
  ::close(full);
}

}  // namespace
}  // namespace console
