// Names that lead to the programs' own files: a task is never saved over one of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/e2e/faults_fixture.h"
#include "tests/e2e/files_fixture.h"
#include "tests/support/harness.h"

namespace {

using testing_support::ReadFile;
using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::TempDir;

// kTask up to the save question, answered J; then `name`, then GUT (a name that is taken).
std::string SaveAs(const std::string& name) {
  std::string input = files::kTask;
  input.replace(input.size() - 4, 4, "J\n");  // the save question, and no answer after it
  return input + (name.empty() ? "" : name + "\n") + "GUT\n";
}

struct RefusedName {
  const char* typed;
  const char* link;  // when set, the typed name is made a link to this
};

const RefusedName kRefused[] = {
    {"D-INTERN.MAT", nullptr}, {"d-proto.mat", nullptr}, {"Code.Txt", nullptr},      {"a.mat", nullptr},
    {"E.MAT", nullptr},        {"d.Mat", nullptr},       {"I.MAT", nullptr},         {"B-PROTO.MAT", nullptr},
    {"./D-PROTO.MAT", nullptr}, {"sub/../d-intern.mat", nullptr}, {"VERWEIS", "D-PROTO.MAT"},
    {"HARD", nullptr},          // a hard link to D-PROTO.MAT
    {"NEU", "sub/../b-proto.mat"},  // a dangling link: b-proto.mat does not exist yet
    {"m-proto.mat", nullptr},       {"M-Proto.Mat", nullptr},     {"MODELL", "./m-proto.mat"},
};

TEST(OwnFiles, ASaveNameThatLeadsToAnOwnFileIsRefusedAndAskedAgain) {
  TempDir lone;
  files::CopyCodeText(lone);
  ASSERT_EQ(RunProgram(DEDUKTION_BIN, lone.Path(), SaveAs("")).status, 0);
  const auto expected = files::DirectoryFiles(lone);
  ASSERT_EQ(expected.count("GUT.DED"), 1u);
  for (const RefusedName& c : kRefused) {
    SCOPED_TRACE(c.typed);
    TempDir dir;
    files::CopyCodeText(dir);
    std::filesystem::create_directory(dir.File("sub"));
    // An earlier run, so that the protocol exists to be linked to.
    ASSERT_EQ(RunProgram(DEDUKTION_BIN, dir.Path(), files::kTask).status, 0);
    const std::string before = ReadFile(dir.File("D-PROTO.MAT"));
    std::string typed = c.typed;
    if (c.link) {
      ASSERT_EQ(::symlink(c.link, dir.File(typed + ".DED").c_str()), 0);
    }
    if (typed == "HARD") {
      ASSERT_EQ(::link(dir.File("D-PROTO.MAT").c_str(), dir.File("HARD.DED").c_str()), 0);
    }
    RunResult run = RunProgram(DEDUKTION_BIN, dir.Path(), SaveAs(typed));
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.screen.find("Geben Sie den Dateinamen ein: ? " + typed + "\nFalsche Eingabe !\n"
                              "Geben Sie den Dateinamen ein: ? GUT\n"),
              std::string::npos)
        << run.screen.substr(run.screen.size() - std::min<size_t>(run.screen.size(), 400));
    auto got = files::DirectoryFiles(dir);
    EXPECT_EQ(got.at("D-PROTO.MAT").substr(0, before.size()), files::MaskedDates(before));
    EXPECT_EQ(got.at("D-PROTO.MAT").substr(before.size()), expected.at("D-PROTO.MAT"));
    for (const char* name : {"D-INTERN.MAT", "A.MAT", "E.MAT", "D.MAT", "I.MAT", "GUT.DED"})
      EXPECT_EQ(got.at(name), expected.at(name)) << name;
    EXPECT_EQ(got.count("b-proto.mat"), 0u);
    EXPECT_EQ(got.count("m-proto.mat"), 0u);
    EXPECT_EQ(ReadFile(dir.File("CODE.TXT")), ReadFile(testing_support::ShippedCodeText()));
  }
}

// Names of other files, and an own name in another directory, are saved to as before.
TEST(OwnFiles, OtherNamesAreSavedTo) {
  for (const char* typed : {"AUFGABE", "D-PROTO.DED", "sub/D-INTERN.MAT", "PROTO.MAT"}) {
    SCOPED_TRACE(typed);
    TempDir dir;
    files::CopyCodeText(dir);
    std::filesystem::create_directory(dir.File("sub"));
    RunResult run = RunProgram(DEDUKTION_BIN, dir.Path(), SaveAs(typed));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.screen.find("Falsche Eingabe !"), std::string::npos);
    std::string file = typed;
    if (file.find('.') == std::string::npos) file += ".DED";
    EXPECT_EQ(ReadFile(dir.File(file)), ReadFile(dir.File("D-INTERN.MAT")) + "n\r\n");
    EXPECT_FALSE(testing_support::Exists(dir.File("GUT.DED")));
  }
}

}  // namespace

namespace {

enum class Kind { kFifo, kDirectory };

struct KindCase {
  const char* program;  // "deduktion" or "beweis"
  const char* file;
  const char* input;    // empty: files::kTask (deduktion) or files::kProve (beweis)
  int status;
  const char* shown;    // on the screen, UTF-8
};

const KindCase kKindCases[] = {
    {"deduktion", "D-PROTO.MAT", "", 1, "INTERNER PROGRAMMFEHLER"},
    {"deduktion", "D-INTERN.MAT", "", 1, "INTERNER PROGRAMMFEHLER"},
    {"deduktion", "CODE.TXT", "N\n\n", 1, "INTERNER PROGRAMMFEHLER"},
    {"deduktion", "A.MAT", "", 1, "INTERNER PROGRAMMFEHLER"},
    {"deduktion", "E.MAT", "", 1, "INTERNER PROGRAMMFEHLER"},
    {"deduktion", "D.MAT", "", 1, "INTERNER PROGRAMMFEHLER"},
    {"deduktion", "I.MAT", "", 1, "INTERNER PROGRAMMFEHLER"},
    {"deduktion", "AUFGABE.DED", "j\nd\nAUFGABE\n", 1, "Datei nicht gefunden. Es gibt die folgenden:"},
    {"deduktion", "GUT.DED", "save", 1, "INTERNER PROGRAMMFEHLER"},
    {"beweis", "D-PROTO.MAT", "", 0, "Datei nicht gefunden! Es gibt die folgenden:"},
    {"beweis", "b-proto.mat", "", 255, ""},
};

// A FIFO or a directory where a file is expected: reported at once like a file that cannot be
// opened, never waited on; the other files as they would be.
TEST(FileKinds, AFifoOrADirectoryIsReportedAtOnce) {
  TempDir source;
  ASSERT_EQ(RunProgram(DEDUKTION_BIN, source.Path(), files::kTask).status, 0);
  const std::string protocol = ReadFile(source.File("D-PROTO.MAT"));
  double slowest = 0;
  for (Kind kind : {Kind::kFifo, Kind::kDirectory}) {
    for (const KindCase& c : kKindCases) {
      const bool beweis = std::string(c.program) == "beweis";
      SCOPED_TRACE(std::string(c.program) + " " + c.file + (kind == Kind::kFifo ? " FIFO" : " directory"));
      TempDir dir;
      files::CopyCodeText(dir);
      if (beweis && std::string(c.file) != "D-PROTO.MAT") testing_support::WriteFile(dir.File("D-PROTO.MAT"), protocol);
      if (std::string(c.file) == "CODE.TXT") std::filesystem::remove(dir.File("CODE.TXT"));
      if (kind == Kind::kFifo) {
        ASSERT_EQ(::mkfifo(dir.File(c.file).c_str(), 0644), 0);
      } else {
        std::filesystem::create_directory(dir.File(c.file));
      }
      std::string input = *c.input ? c.input : beweis ? files::kProve : files::kTask;
      if (input == "save") input = SaveAs("");
      const auto start = std::chrono::steady_clock::now();
      RunResult run = RunProgram(beweis ? BEWEIS_BIN : DEDUKTION_BIN, dir.Path(), input,
                                 testing_support::RunOptions{.timeoutSeconds = 10});
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      slowest = std::max(slowest, seconds);
      ASSERT_FALSE(run.timedOut);
      EXPECT_LT(seconds, 1.0);
      EXPECT_EQ(run.status, c.status);
      EXPECT_NE(run.screen.find(c.shown), std::string::npos) << run.screen.substr(0, 3000);
      if (beweis && c.status == 255) {
        EXPECT_NE(run.errors.find("b-proto.mat"), std::string::npos) << run.errors;
      }
      EXPECT_EQ(kind == Kind::kFifo ? std::filesystem::is_fifo(dir.File(c.file)) : std::filesystem::is_directory(dir.File(c.file)),
                true);
      if (!beweis && std::string(c.file) != "D-PROTO.MAT") {
        EXPECT_TRUE(faults::CompleteCrLfLines(ReadFile(dir.File("D-PROTO.MAT"))));
      }
    }
  }
  std::printf("[ FIGURES  ] slowest FIFO or directory case: %.3f s\n", slowest);
}

}  // namespace
