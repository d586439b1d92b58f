// beweis when the protocol cannot be opened, in-process on a terminal of 80 by 24: the listing of
// a missing file and the reason of any other failure stand in view, not below the banner's fold.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "beweis/console.h"
#include "beweis/driver.h"
#include "platform/disk.h"
#include "tests/beweis/fake_console.h"
#include "tests/support/fake_terminal.h"
#include "tests/support/harness.h"

#include <sys/resource.h>
#include <unistd.h>

namespace {

using testing_support::FakeTerminal;
using testing_support::LiveTerminal;
using testing_support::ScreenModel;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

/// Files in memory; the protocol, when there is one, cannot be opened for `error`.
class Disk : public platform::MemoryDisk {
 public:
  explicit Disk(int error) : error_(error) {}
  platform::Opened<platform::BlockReader> OpenWhole(const std::string& path) override {
    if (error_ == 0 || path != "D-PROTO.MAT") return platform::MemoryDisk::OpenWhole(path);
    return {nullptr, platform::FileError(path, error_, "cannot open " + path)};
  }

 private:
  int error_;
};

struct Case {
  const char* name;
  int error;  // 0: no D-PROTO.MAT at all
  std::string shown;  // in view while beweis waits for a key, UTF-8
  std::string reasonLine;  // on the error output
};

const Case kCases[] = {
    {"missing", 0, "Datei nicht gefunden! Es gibt die folgenden:\n\nANDERE.MAT   b-proto.mat\n\nWeiter mit beliebiger Taste",
     ""},
    {"a directory", EISDIR, "Datei nicht gefunden! Es gibt die folgenden:", ""},
    {"too many open files", EMFILE,
     "Datei nicht zu \u00f6ffnen: Zu viele offene Dateien (Too many open files)\n\nWeiter mit beliebiger Taste",
     "beweis: D-PROTO.MAT: Zu viele offene Dateien (Too many open files)\n"},
    {"no permission", EACCES, "Datei nicht zu \u00f6ffnen: Keine Berechtigung (Permission denied)",
     "beweis: D-PROTO.MAT: Keine Berechtigung (Permission denied)\n"},
};

TEST(ProtocolNotOpened, TheReasonStandsInViewAt80By24) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Disk disk(c.error);
    disk.Put("ANDERE.MAT", "");
    if (c.error != 0) disk.Put("D-PROTO.MAT", "");
    testing::internal::CaptureStderr();
    int status;
    std::string screen;
    {
      LiveTerminal t(FakeTerminal::Kind{true, true, {80, 24}});
      t.Start([&disk](platform::Terminal& terminal) {
        bew::TerminalConsole console(terminal);
        return bew::RunBeweis(console, disk);
      });
      ASSERT_TRUE(t.WaitForSent("Name der Protokolldatei:"));
      t.Type("\n");
      ASSERT_TRUE(t.WaitFor([](const ScreenModel& s) { return Has(s.Text(), "Weiter mit beliebiger Taste"); }))
          << t.Screen().Text();
      screen = t.Screen().Text();
      t.Type("x");
      status = t.Finish();
    }
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Has(screen, c.shown)) << screen;
    EXPECT_EQ(status, 0);
    EXPECT_EQ(errors, c.reasonLine);
    // What the proof protocol got is the header alone, as after any run without a proof.
    ASSERT_NE(disk.Written("b-proto.mat"), nullptr);
    EXPECT_FALSE(Has(*disk.Written("b-proto.mat"), "BEWEIS F\x9aR"));
  }
}

// beweis in `dir` on the real disk with one descriptor left, which b-proto.mat takes; the exit
// status, or 2 when the screen did not name the reason.
int OutOfDescriptors(const std::string& dir) {
  testing_support::InDirectory here(dir);
  testing_support::FakeConsole console({'x'}, {""});
  const int lowest = ::dup(0);
  ::close(lowest);
  rlimit before{};
  ::getrlimit(RLIMIT_NOFILE, &before);
  rlimit limit = before;
  limit.rlim_cur = static_cast<rlim_t>(lowest + 1);
  ::setrlimit(RLIMIT_NOFILE, &limit);
  const int status = bew::RunBeweis(console);
  ::setrlimit(RLIMIT_NOFILE, &before);  // the exit's own checks may need descriptors
  return Has(console.Transcript(), "Datei nicht zu \x94" "ffnen: Zu viele offene Dateien") ? status : 2;
}

TEST(ProtocolNotOpenedDeathTest, OutOfDescriptorsTheRealDiskGivesTheSystemsReason) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the sanitizers' checks of memory open descriptors of their own";
#endif
  testing_support::TempDir dir;
  testing_support::WriteFile(dir.File("D-PROTO.MAT"), "");
  // In a child of its own: the limit on open files stays with it.
  EXPECT_EXIT(std::exit(OutOfDescriptors(dir.Path())), ::testing::ExitedWithCode(0),
              "beweis: D-PROTO.MAT: Zu viele offene Dateien \\(Too many open files\\)");
}

}  // namespace
