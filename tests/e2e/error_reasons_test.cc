// Every failure names its file and the system's reason on the error output, one line, while the
// screen keeps the fixed error text.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/e2e/faults_fixture.h"
#include "tests/support/harness.h"

namespace {

using testing_support::RunOptions;
using testing_support::RunProgram;
using testing_support::TempDir;

// Permissions bind root only through another user.
constexpr int kUnprivileged = 65534;

// Names what the temporary directory holds before the program starts. Apart from kNoCodeText,
// which leaves it empty, a setup either adds one file or link or takes write permission away.
enum class Setup { kNoCodeText, kReadOnlyDirectory, kFullProtocol, kCodeText, kShortTaskFile };

struct Case {
  const char* what;
  const char* binary;
  Setup setup;
  const char* input;
  int status;
  // The whole expected error output, compared for equality, so an additional line or a missing
  // final newline fails the case.
  const char* errors;
};

const Case kCases[] = {
    {"CODE.TXT missing", DEDUKTION_BIN, Setup::kNoCodeText, "N\n\n", 1,
     "deduktion: CODE.TXT: Datei nicht gefunden (No such file or directory)\n"},
    {"directory not writable", DEDUKTION_BIN, Setup::kReadOnlyDirectory, "j\n\n", 1,
     "deduktion: D-PROTO.MAT: Keine Berechtigung (Permission denied)\n"},
    {"disk full", DEDUKTION_BIN, Setup::kFullProtocol, "j\n\n", 1,
     "deduktion: D-PROTO.MAT: Kein Platz auf dem Ger\u00e4t (No space left on device)\n"},
    {"end of input", DEDUKTION_BIN, Setup::kCodeText, "j\nh\n", 1, "deduktion: Eingabe beendet\n"},
    {"task file too short", DEDUKTION_BIN, Setup::kShortTaskFile, "j\nd\nkurz\n\n", 1,
     "deduktion: KURZ.DED: Aufgabendatei endet zu fr\u00fch\n"},
    {"proof protocol not writable", BEWEIS_BIN, Setup::kReadOnlyDirectory, "\n", 255,
     "Die Protokolldatei 'b-proto.mat' konnte nicht ge\u00f6ffnet werden\n"
     "beweis: b-proto.mat: Keine Berechtigung (Permission denied)\n"},
};

TEST(ErrorReasons, EachFailureNamesItsFileAndTheSystemsReason) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    RunOptions options;
    switch (c.setup) {
      case Setup::kNoCodeText:
        break;
      case Setup::kReadOnlyDirectory:
        ASSERT_EQ(::chmod(dir.Path().c_str(), 0555), 0);
        // Root may write despite mode 0555, so the failure would not occur under uid 0. Other
        // users need no switch.
        if (::getuid() == 0) options.userId = kUnprivileged;
        break;
      case Setup::kFullProtocol:
        // Opening /dev/full succeeds and writing to it fails with ENOSPC, so this case meets its
        // error while writing, not while opening.
        ASSERT_EQ(::symlink("/dev/full", dir.File("D-PROTO.MAT").c_str()), 0);
        break;
      case Setup::kCodeText:
        std::filesystem::copy_file(testing_support::ShippedCodeText(), dir.File("CODE.TXT"));
        break;
      case Setup::kShortTaskFile:
        // The case types "kurz" and expects KURZ.DED in the message. The single line here runs out
        // long before a task is complete.
        testing_support::WriteFile(dir.File("KURZ.DED"), "j\r\n");
        break;
    }
    // The mode is restored directly after the run, before an ASSERT can leave the test with an
    // unwritable directory behind.
    auto run = RunProgram(c.binary, dir.Path(), c.input, options);
    ::chmod(dir.Path().c_str(), 0755);
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.errors, c.errors);
    // The conversion to std::string compares the text; two const char* would compare addresses.
    if (std::string(c.binary) == DEDUKTION_BIN) {
      // The screen's text is the fixed one, whatever the reason.
      EXPECT_NE(run.screen.find(faults::kFatalText), std::string::npos) << run.screen;
      EXPECT_EQ(run.screen.find("(No "), std::string::npos) << run.screen;
    }
  }
}

}  // namespace
