// Names that lead to the programs' own files: a task is never saved over one of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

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
