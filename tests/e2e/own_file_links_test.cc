// An output file of deduktion or beweis that is a link to another file of the programs is refused
// with the reason, before anything is written: the file it leads to stays as it was. A link to a
// file of the user's is written through.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "tests/e2e/faults_fixture.h"
#include "tests/e2e/files_fixture.h"
#include "tests/support/harness.h"

namespace {

using testing_support::ReadFile;
using testing_support::RunOptions;
using testing_support::RunProgram;
using testing_support::TempDir;
using testing_support::WriteFile;

constexpr const char* kReason = ": f\u00fchrt auf eine andere Datei der Programme\n";
constexpr const char* kProofsUnwritable = "Die Protokolldatei 'b-proto.mat' konnte nicht ge\u00f6ffnet werden\n";

TEST(OwnFileLinks, AnOutputFileThatLeadsToAnotherOwnFileIsRefused) {
  const struct {
    const char* binary;
    const char* link;
    const char* target;
    std::vector<std::string> arguments;
    int status;
    const char* before;  // what the error output has before the file's reason line
  } cases[] = {
      {DEDUKTION_BIN, "D-INTERN.MAT", "D-PROTO.MAT", {}, 1, ""},
      {DEDUKTION_BIN, "D-INTERN.MAT", "b-proto.mat", {}, 1, ""},
      {DEDUKTION_BIN, "D-PROTO.MAT", "m-proto.mat", {}, 1, ""},
      {DEDUKTION_BIN, "A.MAT", "D-PROTO.MAT", {}, 1, ""},
      {DEDUKTION_BIN, "E.MAT", "./A.MAT", {}, 1, ""},
      {DEDUKTION_BIN, "I.MAT", "d-intern.mat", {}, 1, ""},  // dangling: the journal apart from case
      {DEDUKTION_BIN, "D-INTERN.MAT", "a.mat", {}, 1, ""},  // dangling: the run lock creates nothing
      {BEWEIS_BIN, "b-proto.mat", "D-PROTO.MAT", {}, 255, kProofsUnwritable},
      {BEWEIS_BIN, "b-proto.mat", "m-proto.mat", {}, 255, kProofsUnwritable},
      {BEWEIS_BIN, "b-proto.mat", "D-INTERN.MAT", {"--beweis", "1"}, 255, ""},
  };
  TempDir source;
  ASSERT_EQ(RunProgram(DEDUKTION_BIN, source.Path(), files::kTask).status, 0);
  for (const auto& c : cases) {
    const std::string program = std::filesystem::path(c.binary).filename().string();
    SCOPED_TRACE(program + ": " + c.link + " -> " + c.target);
    TempDir dir;
    files::CopyRunFiles(source, dir);
    WriteFile(dir.File("A.MAT"), "Matrix\r\n");
    WriteFile(dir.File("b-proto.mat"), "Beweise\r\n");
    WriteFile(dir.File("m-proto.mat"), "Berichte\r\n");
    std::filesystem::remove(dir.File(c.link));
    ASSERT_EQ(::symlink(c.target, dir.File(c.link).c_str()), 0);
    const auto before = testing_support::Contents(dir);
    const auto run = RunProgram(c.binary, dir.Path(), "\n", RunOptions{.arguments = c.arguments});
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.errors, std::string(c.before) + program + ": " + c.link + kReason);
    if (program == "deduktion") {
      EXPECT_NE(run.screen.find(faults::kFatalText), std::string::npos) << run.screen;
    }
    EXPECT_EQ(testing_support::Contents(dir), before);
  }
}

TEST(OwnFileLinks, ALinkToAFileOfTheUsersIsWrittenThrough) {
  TempDir dir;
  WriteFile(dir.File("notizen.txt"), "Notiz\r\n");
  ASSERT_EQ(::symlink("notizen.txt", dir.File("D-INTERN.MAT").c_str()), 0);
  const auto run = RunProgram(DEDUKTION_BIN, dir.Path(), files::kTask);
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(ReadFile(dir.File("notizen.txt")).rfind("j\r\nh\r\nN\r\n 3 \r\n", 0), 0u);
}

}  // namespace
