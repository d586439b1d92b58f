// A writer that is abandoned on a failing path, or whose write the disk cuts short, leaves whole
// lines only.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <sys/resource.h>

#include "platform/textfile.h"
#include "tests/support/harness.h"

namespace {

using testing_support::ReadFile;
using testing_support::TempDir;

TEST(TextWriterAbandon, DropsTheOpenLineAndKeepsTheWholeOnes) {
  TempDir dir;
  const std::string path = dir.File("P");
  {
    platform::TextWriter w;
    w.Open(path, platform::TextWriter::Mode::kAppend);
    w.Line("Nach Regel 4.0b");
    w.FlushCompleteLines();
    w.Write("weil:  ");  // a reason prefix whose sentence never came
    w.Abandon();
  }
  EXPECT_EQ(ReadFile(path), "Nach Regel 4.0b\r\n");
  {
    platform::TextWriter w;  // the destructor takes the same path
    w.Open(path, platform::TextWriter::Mode::kAppend);
    w.Line("A");
    w.Write("B");
  }
  EXPECT_EQ(ReadFile(path), "Nach Regel 4.0b\r\nA\r\n");
}

}  // namespace

namespace {

// No file of this process grows past `bytes` while it lives (a disk that fills there); the write
// that reaches the limit takes what fits and fails with EFBIG.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) : signal_(std::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, signal_);
  }

 private:
  rlimit old_{};
  void (*signal_)(int);
};

// A write cut short in the middle of a line is taken back to the last whole line, in a file made
// anew as in one written over (whose old bytes behind the new lines go too).
TEST(TextWriterFull, AWriteCutShortLeavesTheWholeLinesBeforeIt) {
  using Mode = platform::TextWriter::Mode;
  const struct {
    const char* what;
    std::string old;
    Mode mode;
  } cases[] = {
      {"made anew", "", Mode::kReplace},
      {"written over", "eine alte Datei, viel l\x84nger als die neue\r\n", Mode::kReplace},
      {"appended to", "", Mode::kAppend},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string path = dir.File("D-INTERN.MAT");
    if (!c.old.empty()) testing_support::WriteFile(path, c.old);
    {
      platform::TextWriter w;
      w.Open(path, c.mode);
      w.Line("J");
      w.Line(" 12 ");
      FileSizeLimit limit(7);  // "J\r\n 12 " fits, its line end does not
      try {
        w.Flush();
        ADD_FAILURE() << "the write went through";
      } catch (const platform::FileError& e) {
        EXPECT_EQ(e.Error(), EFBIG);
      }
      w.Abandon();
    }
    EXPECT_EQ(ReadFile(path), "J\r\n");
  }
}

}  // namespace
