// Command-line arguments of both programs: help and version on standard output, anything else
// refused on standard error, and in every case the working directory stays exactly as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>
#include <sys/wait.h>

#include "tests/support/harness.h"

namespace {

using testing_support::Contents;
using testing_support::ReadFile;
using testing_support::RunOptions;
using testing_support::RunProgram;
using testing_support::TempDir;
using testing_support::WriteFile;

// A directory with the files a session leaves: a wrong run would append, replace or create.
void FillWithSessionFiles(const TempDir& dir) {
  WriteFile(dir.File("CODE.TXT"), "Code\r\n");
  WriteFile(dir.File("D-PROTO.MAT"), "Protokoll\r\n");
  WriteFile(dir.File("D-INTERN.MAT"), "j\r\nh\r\n");
  WriteFile(dir.File("b-proto.mat"), "Beweise\r\n");
}

struct ArgumentCase {
  const char* what;
  std::vector<std::string> arguments;
  int status;
  const char* stdoutHas;  ///< "" when standard output must stay empty
  const char* stderrHas;  ///< "" when standard error must stay empty
};

const ArgumentCase kCases[] = {
    {"long_help", {"--help"}, 0, "Aufruf: ", ""},
    {"short_help", {"-h"}, 0, "Aufruf: ", ""},
    {"long_version", {"--version"}, 0, " (kalvorik) ", ""},
    {"short_version", {"-V"}, 0, " (kalvorik) ", ""},
    {"first_argument_decides", {"--version", "--unbekannt"}, 0, " (kalvorik) ", ""},
    {"unknown_option", {"--hilfe"}, 2, "", "unbekanntes Argument '--hilfe' (Hilfe: "},
    {"second_operand", {"AUFGABE.DED", "AUFGABE.DED"}, 2, "", "'AUFGABE.DED': ein Argument zu viel"},
    {"empty_argument", {""}, 2, "", "unbekanntes Argument ''"},
    {"control_bytes_not_echoed", {"-\x1b[2J"}, 2, "", "unbekanntes Argument '-?[2J'"},
    {"help_after_operand", {"AUFGABE.DED", "--help"}, 0, "Aufruf: ", ""},
    {"help_after_unknown", {"-x", "--help"}, 2, "", "unbekanntes Argument '-x'"},
};

TEST(Arguments, AnsweredWithoutTouchingAFile) {
  for (const char* binary : {DEDUKTION_BIN, BEWEIS_BIN}) {
    const std::string name = std::filesystem::path(binary).filename().string();
    for (const ArgumentCase& c : kCases) {
      SCOPED_TRACE(name + " " + c.what);
      TempDir dir;
      FillWithSessionFiles(dir);
      const auto before = Contents(dir);
      // Input that would drive a real session: it must not be read.
      auto run = RunProgram(binary, dir.Path(), "j\nh\nN\n", RunOptions{.timeoutSeconds = 10, .arguments = c.arguments});
      EXPECT_FALSE(run.timedOut);
      EXPECT_EQ(run.status, c.status);
      EXPECT_EQ(run.killedBy, 0);
      if (*c.stdoutHas) {
        EXPECT_NE(run.screen.find(c.stdoutHas), std::string::npos) << run.screen;
      } else {
        EXPECT_EQ(run.screen, "");
      }
      if (*c.stderrHas) {
        EXPECT_EQ(run.errors.rfind(name + ": ", 0), 0u) << run.errors;
        EXPECT_NE(run.errors.find(c.stderrHas), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find(name + " --help)"), std::string::npos) << run.errors;
        EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << "one line: " << run.errors;
      } else {
        EXPECT_EQ(run.errors, "");
      }
      EXPECT_EQ(Contents(dir), before);
    }
  }
}

TEST(Arguments, VersionIsNameProjectAndVersionOnOneLine) {
  TempDir dir;
  auto deduktion = RunProgram(DEDUKTION_BIN, dir.Path(), "", RunOptions{.arguments = {"--version"}});
  EXPECT_EQ(deduktion.screen, std::string("deduktion (kalvorik) ") + KALVORIK_VERSION + "\n");
  auto beweis = RunProgram(BEWEIS_BIN, dir.Path(), "", RunOptions{.arguments = {"-V"}});
  EXPECT_EQ(beweis.screen, std::string("beweis (kalvorik) ") + KALVORIK_VERSION + "\n");
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

// The help is UTF-8 for the Linux terminal, fits an 80-column one without wrapping, and names what
// a user needs to find their way.
TEST(Arguments, HelpNamesFilesKeysAndExitStatuses) {
  TempDir dir;
  const std::string deduktion = RunProgram(DEDUKTION_BIN, dir.Path(), "", RunOptions{.arguments = {"--help"}}).screen;
  for (const char* part : {"D-PROTO.MAT", "D-INTERN.MAT", ".DED", "CODE.TXT", "../share/kalvorik/CODE.TXT",
                           "Rückgabewert", "SIGINT", "iconv -f CP437"})
    EXPECT_NE(deduktion.find(part), std::string::npos) << part;
  const std::string beweis = RunProgram(BEWEIS_BIN, dir.Path(), "", RunOptions{.arguments = {"--help"}}).screen;
  for (const char* part : {"D-PROTO.MAT", "b-proto.mat", "↑ ↓", "Bild↑ Bild↓", "ENTER", "ESC", "H, P, I und Q",
                           "Rückgabewert", "255", "UTF-8"})
    EXPECT_NE(beweis.find(part), std::string::npos) << part;
  EXPECT_LE(testing_support::LongestLine(deduktion), 79u);
  EXPECT_LE(testing_support::LongestLine(beweis), 79u);
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(Arguments, HelpThatCannotBeWrittenFails) {
  TempDir dir;
  // Standard output to a full device: the help is lost, so success would be a lie.
  const std::string command = testing_support::ShellQuoted(DEDUKTION_BIN) + " --help > /dev/full";
  const std::string errors = dir.File("errors");
  const int status = std::system((command + " 2> " + testing_support::ShellQuoted(errors)).c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(ReadFile(errors).rfind("deduktion: Standardausgabe nicht beschreibbar", 0), 0u) << ReadFile(errors);
}

}  // namespace
