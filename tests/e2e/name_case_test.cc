// A built file name also finds the one file whose name differs from it in letter case alone
// (umlauts included); where several do, none is taken and the listing shows as before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/beweis/fixtures.h"
#include "tests/e2e/task_file_fixture.h"
#include "tests/support/harness.h"

namespace {

using namespace task_file_testing;
using testing_support::CrLf;
using testing_support::ReadFile;
using testing_support::RunProgram;
using testing_support::TempDir;
using testing_support::WriteFile;

struct Case {
  std::vector<std::string> files;  // each holds the task with its own first concept name
  Lines typed;                     // the names typed, the last one opens
  const char* opened;              // the file replayed
  int listings;                    // how often the directory was shown
};

TEST(NameCase, DeduktionOpensTheOneTaskFileDifferingInCaseAlone) {
  const Case cases[] = {
      {{"aufgabe.ded"}, {"AUFGABE"}, "aufgabe.ded", 0},
      {{"\u00dcbung.DED"}, {"\u00fcbung"}, "\u00dcbung.DED", 0},
      {{"AUFGABE.DED", "aufgabe.ded"}, {"AUFGABE"}, "AUFGABE.DED", 0},  // the exact name first
      {{"\u00dcbung.DED", "\u00dcBUNG.ded"}, {"\u00fcbung", "\u00dcbung"}, "\u00dcbung.DED", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.front() + " among " + c.files.front() + ", ...");
    TempDir dir;
    for (size_t i = 0; i < c.files.size(); ++i) {
      Lines file = TaskFileExample();
      file[4] = "Aus Datei " + std::to_string(i);
      WriteFile(dir.File(c.files[i]), CrLf(file));
    }
    size_t opened = 0;
    while (c.files[opened] != c.opened) ++opened;
    auto run = RunProgram(DEDUKTION_BIN, dir.Path(), Keys(Join(Join(Join({"j", "d"}, c.typed), {"J"}), Join(kEvaluationAnswers, {"N"}))));
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, 0) << run.screen;
    EXPECT_TRUE(Contains(ReadFile(dir.File("D-PROTO.MAT")), "HEISST: Aus Datei " + std::to_string(opened) + "\r\n"));
    EXPECT_EQ(CountOf(run.screen, "Datei nicht gefunden. Es gibt die folgenden:"), c.listings) << run.screen;
  }
}

TEST(NameCase, BeweisOpensTheOneProtocolDifferingInCaseAlone) {
  testing_support::ProtocolText p;
  p.Header().Naming(1, "A").Premises({"Alle 'A' sind 'B'."});
  const std::string protocol = p.Bytes();
  struct BeweisCase {
    std::vector<std::string> files;
    const char* typed;
    bool opened;
  };
  const BeweisCase cases[] = {
      {{"part.mat"}, "part", true},
      {{"\u00dcbung.mat"}, "\u00fcbung", true},
      {{"Part.mat", "part.MAT"}, "part", false},
      {{"\u00dcbung.mat", "\u00fcBUNG.mat"}, "\u00fcbung.MAT", false},
  };
  for (const BeweisCase& c : cases) {
    SCOPED_TRACE(c.typed);
    TempDir dir;
    for (const std::string& name : c.files) WriteFile(dir.File(name), protocol);
    auto run = RunProgram(BEWEIS_BIN, dir.Path(), std::string(c.typed) + "\n\rx\x1bx");
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(Contains(ReadFile(dir.File("b-proto.mat")), "BEWEIS F\x9aR:   Alle 'A' sind 'B'."), c.opened);
    EXPECT_EQ(Contains(run.screen, "Datei nicht gefunden! Es gibt die folgenden:"), !c.opened) << run.screen;
  }
}

}  // namespace
