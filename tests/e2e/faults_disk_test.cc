// Every file that deduktion writes, full (a link to /dev/full) or not creatable (a read-only
// directory): the program takes the general error path with its text and status, says nothing
// of success after the failed write, and leaves the protocol as whole lines of the run so far.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/e2e/faults_fixture.h"
#include "tests/support/harness.h"

namespace {

using faults::Lines;
using testing_support::MaskDates;
using testing_support::ReadFile;
using testing_support::RunOptions;
using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::TempDir;
using testing_support::WriteFile;

// The road task (A, B, C; 1 2 4 and 1 3 1), complete protocol, no queries, no follow-up, saved as
// AUFGABE.DED; the last line is the Return the error path waits for.
const std::string kInput =
    "j\nh\nN\n3\nA\nB\nC\nN\nN\nN\n1\n2\n4\nJ\n1\n3\n1\nN\nJ\nJ\nN\nN\nN\nJ\nAUFGABE\n\n";

const char* const kWrittenFiles[] = {"D-PROTO.MAT", "D-INTERN.MAT", "A.MAT", "E.MAT", "D.MAT", "I.MAT", "AUFGABE.DED"};

// Permissions bind root only through another user.
constexpr int kUnprivileged = 65534;

enum class Fault { kFull, kReadOnlyDirectory };

struct Case {
  const char* file;
  const char* shownBefore;  // the last step before the write, so that the fault hit this file
  const char* notShown;     // what the screen would show next if the write had gone well
};

const Case kCases[] = {
    {"D-PROTO.MAT", "", "Lexikon ? (J/N)\n? j"},
    {"D-INTERN.MAT", "Datum und Uhrzeit", "( H / D ) ? h"},
    {"A.MAT", "Sie sieht jetzt so aus", "AUSWERTUNG"},
    {"E.MAT", "die ENDMATRIX, wird", "Die DIFFERENZMATRIX"},
    {"D.MAT", "Die DIFFERENZMATRIX", "Die 'INVERSE' Matrix"},
    {"I.MAT", "Die 'INVERSE' Matrix", "Sie wissen, da"},
    {"AUFGABE.DED", "Geben Sie den Dateinamen ein: ? AUFGABE", " - ENDE - "},
};

std::string WholeRunProtocol() {
  TempDir dir;
  std::filesystem::copy_file(testing_support::ShippedCodeText(), dir.File("CODE.TXT"));
  RunResult run = RunProgram(DEDUKTION_BIN, dir.Path(), kInput);
  EXPECT_EQ(run.status, 0) << run.screen;
  EXPECT_TRUE(testing_support::Exists(dir.File("AUFGABE.DED")));
  return MaskDates(ReadFile(dir.File("D-PROTO.MAT")));
}

// The directory with CODE.TXT, where every file the run writes except `file` already exists and is
// writable by anyone, and `file` fails in the given way.
void Prepare(const TempDir& dir, const std::string& file, Fault fault) {
  std::filesystem::copy_file(testing_support::ShippedCodeText(), dir.File("CODE.TXT"));
  if (fault == Fault::kFull) {
    ASSERT_EQ(::symlink("/dev/full", dir.File(file).c_str()), 0);
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
    return;
  }
  for (const char* other : kWrittenFiles) {
    if (other == file) continue;
    WriteFile(dir.File(other), "");
    ASSERT_EQ(::chmod(dir.File(other).c_str(), 0666), 0);
  }
  ASSERT_EQ(::chmod(dir.File("CODE.TXT").c_str(), 0444), 0);
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0555), 0);
}

TEST(DiskFaults, EveryWrittenFileFullOrNotCreatableEndsThroughTheErrorPath) {
  const std::string whole = WholeRunProtocol();
  int tried = 0;
  for (Fault fault : {Fault::kFull, Fault::kReadOnlyDirectory}) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::string(c.file) + (fault == Fault::kFull ? " full" : " in a read-only directory"));
      TempDir dir;
      Prepare(dir, c.file, fault);
      if (HasFatalFailure()) return;
      RunOptions options{.timeoutSeconds = 60};
      if (::getuid() == 0) options.userId = kUnprivileged;
      RunResult run = RunProgram(DEDUKTION_BIN, dir.Path(), kInput, options);
      ++tried;
      ASSERT_FALSE(run.timedOut);
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.errors, std::string("deduktion: ") + c.file + ": " +
                                (fault == Fault::kFull ? "Kein Platz auf dem Ger\u00e4t (No space left on device)\n"
                                                       : "Keine Berechtigung (Permission denied)\n"));
      const size_t fatal = run.screen.find(faults::kFatalText);
      ASSERT_NE(fatal, std::string::npos) << run.screen;
      // After "ENDE !" only the wait: its mark and the one line it takes.
      const size_t last = run.screen.rfind("\nENDE !\n? ");
      ASSERT_NE(last, std::string::npos) << run.screen;
      const std::string wait = run.screen.substr(last + 8);
      EXPECT_EQ(wait.find('\n'), wait.size() - 1) << wait;
      EXPECT_LT(run.screen.find(c.shownBefore), fatal) << run.screen;
      EXPECT_EQ(run.screen.find(c.notShown), std::string::npos) << "went on after the failed write:\n" << run.screen;
      EXPECT_EQ(run.screen.find(" - ENDE - "), std::string::npos);
      if (std::string(c.file) != "D-PROTO.MAT") {
        const std::string protocol = ReadFile(dir.File("D-PROTO.MAT"));
        EXPECT_TRUE(faults::CompleteCrLfLines(protocol));
        EXPECT_EQ(whole.compare(0, protocol.size(), MaskDates(protocol)), 0) << "not the beginning of the run";
        EXPECT_GT(protocol.size(), 0u);
      }
      if (std::string(c.file) != "D-INTERN.MAT") {
        EXPECT_TRUE(faults::CompleteCrLfLines(ReadFile(dir.File("D-INTERN.MAT"))));
      }
    }
  }
  std::printf("[ FIGURES  ] disk faults tried: %d\n", tried);
}

}  // namespace

namespace {

// A disk that fills at any byte of the run: the error path, and a protocol that is the beginning
// of the whole run's protocol, cut after a whole line.
TEST(DiskFaults, ADiskThatFillsAtAnyByteLeavesWholeLines) {
  const std::string whole = WholeRunProtocol();
  int tried = 0;
  for (size_t limit = 0; limit <= whole.size() + 50; limit += 1 + limit / 9) {
    SCOPED_TRACE("full at byte " + std::to_string(limit));
    TempDir dir;
    std::filesystem::copy_file(testing_support::ShippedCodeText(), dir.File("CODE.TXT"));
    RunResult run = RunProgram(DEDUKTION_BIN, dir.Path(), kInput,
                               RunOptions{.timeoutSeconds = 60, .fileSizeLimit = static_cast<long>(limit)});
    ++tried;
    ASSERT_FALSE(run.timedOut);
    const std::string protocol = MaskDates(ReadFile(dir.File("D-PROTO.MAT")));
    if (run.status == 0) {
      EXPECT_EQ(run.errors, "");
      EXPECT_EQ(protocol, whole);
      continue;
    }
    // The file that reached the limit, and why.
    EXPECT_EQ(run.errors.rfind("deduktion: ", 0), 0u) << run.errors;
    const std::string tooLarge = ": Datei zu gro\u00df (File too large)\n";
    EXPECT_EQ(run.errors.find(tooLarge), run.errors.size() - tooLarge.size()) << run.errors;
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.screen.find(faults::kFatalText), std::string::npos);
    EXPECT_EQ(run.screen.find(" - ENDE - "), std::string::npos);
    EXPECT_LE(protocol.size(), limit);
    EXPECT_EQ(whole.compare(0, protocol.size(), protocol), 0) << "not the beginning of the run";
    EXPECT_TRUE(faults::CompleteCrLfLines(protocol));
    EXPECT_TRUE(faults::CompleteCrLfLines(ReadFile(dir.File("D-INTERN.MAT"))));
  }
  std::printf("[ FIGURES  ] disk-full points tried: %d\n", tried);
}

}  // namespace

namespace {

std::string OneStatementProtocol() {
  return testing_support::CrLf({"Datum und Uhrzeit:" + std::string(40, ' ') + "12-22-2026  10:00:00", "",
                                "Die PR\x8EMISSEN:", std::string(14, 'X'), "", "Alle 'A' sind 'B'.", ""});
}

}  // namespace

// The proof protocol full or not creatable: beweis says so on the error output and ends with 255,
// never as if the proof had been kept.
TEST(DiskFaults, ProofProtocolFullOrNotCreatable) {
  for (Fault fault : {Fault::kFull, Fault::kReadOnlyDirectory}) {
    SCOPED_TRACE(fault == Fault::kFull ? "full" : "read-only directory");
    TempDir dir;
    WriteFile(dir.File("D-PROTO.MAT"), OneStatementProtocol());
    RunOptions options;
    if (fault == Fault::kFull) {
      ASSERT_EQ(::symlink("/dev/full", dir.File("b-proto.mat").c_str()), 0);
    } else {
      ASSERT_EQ(::chmod(dir.Path().c_str(), 0555), 0);
      if (::getuid() == 0) options.userId = kUnprivileged;
    }
    RunResult run = RunProgram(BEWEIS_BIN, dir.Path(), "\n\rx\x1b", options);
    ::chmod(dir.Path().c_str(), 0755);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, 255) << run.screen;
    EXPECT_FALSE(run.errors.empty());
    if (fault == Fault::kReadOnlyDirectory) {
      EXPECT_NE(run.errors.find("Die Protokolldatei 'b-proto.mat' konnte nicht ge\u00f6ffnet werden"), std::string::npos)
          << run.errors;
      EXPECT_EQ(run.screen, "");
    }
    EXPECT_EQ(run.screen.find("BEWEIS F\u00dcR:"), std::string::npos) << "no proof shown as if it was kept";
  }
}
