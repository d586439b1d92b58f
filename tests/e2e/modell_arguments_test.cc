// modell's command line and exit statuses: help and version, refused arguments and questions,
// a missing or unreadable input, an aborted journal, a journal or task file without a task, a
// task file named apart from case, a report file or a standard output that cannot be written. No
// run changes a file of deduktion's.
#include <gtest/gtest.h>

#ifdef MODELL_BIN

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/harness.h"

namespace {

using testing_support::Contents;
using testing_support::CrLf;
using testing_support::ReadFile;
using testing_support::RunOptions;
using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::TempDir;
using testing_support::WriteFile;
using Lines = std::vector<std::string>;

// A journal of three concepts, two premises, answered to the save question.
const Lines kJournal = {"j", "h", "N", " 3 ", "A", "B", "C", "N", "N", "N", " 1 ", " 2 ", " 4 ", "J",
                        " 1 ", " 3 ", " 1 ", "N", "J", "N", "N", "N", "N"};

RunResult Modell(const TempDir& dir, const std::vector<std::string>& arguments) {
  return RunProgram(MODELL_BIN, dir.Path(), "", RunOptions{.timeoutSeconds = 30, .arguments = arguments});
}

// The same with standard output on a device that is always full.
RunResult ModellToFullOutput(const TempDir& dir, const std::vector<std::string>& arguments) {
  std::vector<std::string> shell = {"-c", "exec \"$0\" \"$@\" > /dev/full", MODELL_BIN};
  shell.insert(shell.end(), arguments.begin(), arguments.end());
  return RunProgram("/bin/sh", dir.Path(), "", RunOptions{.timeoutSeconds = 30, .arguments = shell});
}

// Journals without a task: deduktion ended at once, or before the first concept was named.
const Lines kNoJournal = {};
const Lines kEndedBeforeTheNames = {"j", "h", "N", " 3 "};
constexpr const char* kFullOutput = "Standardausgabe nicht beschreibbar (No space left on device)";

struct Case {
  const char* what;
  std::vector<std::string> arguments;
  int status;
  const char* stdoutHas;  ///< "" when standard output must stay empty
  const char* stderrIs;   ///< the one reason line without "modell: " ("" for none)
  const Lines* journal = &kJournal;
  bool fullOutput = false;     ///< standard output is /dev/full
  bool appendsReport = false;  ///< m-proto.mat is written (the only file that may change)
};

const Case kCases[] = {
    {"long_help", {"--help"}, 0, "Aufruf: modell [OPTION]... [AUFGABE]", ""},
    {"short_help", {"-h"}, 0, "Aufruf: ", ""},
    {"long_version", {"--version"}, 0, "modell (kalvorik) ", ""},
    {"short_version", {"-V"}, 0, "modell (kalvorik) ", ""},
    {"first_argument_decides", {"--version", "--unbekannt"}, 0, "modell (kalvorik) ", ""},
    {"help_after_a_question", {"-f", "1,2,4", "--help"}, 0, "Aufruf: ", ""},
    {"help_after_unknown", {"-x", "--help"}, 2, "", "unbekanntes Argument '-x' (Hilfe: modell --help)"},
    {"unknown_option", {"--hilfe"}, 2, "", "unbekanntes Argument '--hilfe' (Hilfe: modell --help)"},
    {"two_tasks", {"A", "B"}, 2, "", "'B': ein Argument zu viel (Hilfe: modell --help)"},
    {"empty_argument", {""}, 2, "", "unbekanntes Argument '' (Hilfe: modell --help)"},
    {"control_bytes_not_echoed", {"-\x1b[2J"}, 2, "", "unbekanntes Argument '-?[2J' (Hilfe: modell --help)"},
    {"control_bytes_of_a_name_not_echoed", {"\x1b[2J"}, 1, "", "?[2J.DED: Datei nicht gefunden (No such file or directory)"},
    {"question_missing", {"-f"}, 2, "", "'-f' ohne Frage I,K,B (Hilfe: modell --help)"},
    {"question_of_two", {"--frage", "1,2"}, 2, "", "Frage '1,2' ist nicht I,K,B (B von 1 bis 255) (Hilfe: modell --help)"},
    {"question_of_concept_0", {"-f", "0,2,4"}, 2, "", "Frage '0,2,4' ist nicht I,K,B (B von 1 bis 255) (Hilfe: modell --help)"},
    {"question_of_code_256", {"--frage=1,2,256"}, 2, "", "Frage '1,2,256' ist nicht I,K,B (B von 1 bis 255) (Hilfe: modell --help)"},
    {"question_past_the_concepts", {"-f", "1,4,4"}, 2, "", "Frage 1,4,...: die Aufgabe hat 3 Begriffe (Hilfe: modell --help)"},
    {"picture_without_a_name", {"--svg"}, 2, "", "'--svg' ohne Dateinamen (Hilfe: modell --help)"},
    {"picture_with_an_empty_name", {"--svg="}, 2, "", "'--svg' ohne Dateinamen (Hilfe: modell --help)"},
    {"picture_into_a_directory", {"--svg", "."}, 1, "", ".: Datei nicht beschreibbar (Is a directory)"},
    // The picture never replaces the task it is drawn from or a file of the programs.
    {"picture_over_the_journal", {"--svg", "D-INTERN.MAT"}, 1, "", "D-INTERN.MAT: die Aufgabe selbst, nicht f\u00fcr das Bild"},
    {"picture_over_the_task_file", {"--svg=./leer.ded", "LEER"}, 1, "", "./leer.ded: die Aufgabe selbst, nicht f\u00fcr das Bild"},
    {"picture_over_the_protocol", {"--svg", "d-proto.mat"}, 1, "", "d-proto.mat: eine Datei der Programme, nicht f\u00fcr das Bild"},
    {"picture_over_the_reports", {"--svg", "m-proto.mat"}, 1, "", "m-proto.mat: eine Datei der Programme, nicht f\u00fcr das Bild"},
    {"missing_task_file", {"FEHLT"}, 1, "", "FEHLT.DED: Datei nicht gefunden (No such file or directory)"},
    {"missing_task_file_with_suffix", {"fehlt.txt"}, 1, "", "fehlt.txt: Datei nicht gefunden (No such file or directory)"},
    {"empty_journal", {}, 1, "", "D-INTERN.MAT: keine Aufgabe im Journal", &kNoJournal},
    {"empty_journal_json", {"--json"}, 1, "", "D-INTERN.MAT: keine Aufgabe im Journal", &kNoJournal},
    // No task, so no concept a question could be refused for.
    {"empty_journal_and_a_question", {"-f", "1,2,4"}, 1, "", "D-INTERN.MAT: keine Aufgabe im Journal", &kNoJournal},
    {"journal_ended_before_the_names", {}, 1, "", "D-INTERN.MAT: keine Aufgabe im Journal", &kEndedBeforeTheNames},
    {"empty_task_file", {"leer"}, 1, "", "LEER.DED: keine Aufgabe in der Datei"},
    // The report was appended before the screen refused it.
    {"report_to_a_full_output", {}, 1, "", kFullOutput, &kJournal, true, true},
    {"json_to_a_full_output", {"--json"}, 1, "", kFullOutput, &kJournal, true},
};

TEST(ModellArguments, RefusedOrAnsweredWithoutTouchingAFile) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    WriteFile(dir.File("D-INTERN.MAT"), CrLf(*c.journal));
    WriteFile(dir.File("D-PROTO.MAT"), "Protokoll\r\n");
    WriteFile(dir.File("LEER.DED"), "");
    auto before = Contents(dir);
    const RunResult run = c.fullOutput ? ModellToFullOutput(dir, c.arguments) : Modell(dir, c.arguments);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.killedBy, 0);
    EXPECT_EQ(run.status, c.status);
    if (*c.stdoutHas) {
      EXPECT_NE(run.screen.find(c.stdoutHas), std::string::npos) << run.screen;
    } else {
      EXPECT_EQ(run.screen, "");
    }
    EXPECT_EQ(run.errors, *c.stderrIs ? std::string("modell: ") + c.stderrIs + "\n" : "");
    if (c.appendsReport) {
      const std::string report = ReadFile(dir.File("m-proto.mat"));
      EXPECT_EQ(report.rfind("MODELL: WAS AUS DER AUFGABE FOLGT UND WAS NICHT\r\n", 0), 0u) << report;
      before["m-proto.mat"] = report;
    }
    EXPECT_EQ(Contents(dir), before);
  }
}

TEST(ModellArguments, WithoutAJournalNothingIsDecidedOrWritten) {
  TempDir dir;
  const RunResult run = Modell(dir, {});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "modell: D-INTERN.MAT: Datei nicht gefunden (No such file or directory)\n");
  EXPECT_EQ(run.screen, "");
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(ModellArguments, AnUnreadableJournalIsAFailure) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("D-INTERN.MAT"));
  const RunResult run = Modell(dir, {});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "modell: D-INTERN.MAT: Datei nicht lesbar (Is a directory)\n");
  EXPECT_FALSE(testing_support::Exists(dir.File("m-proto.mat")));
}

TEST(ModellArguments, AJournalThatEndsEarlyIsDecidedAsFarAsItGoes) {
  TempDir dir;
  // Up to the first premise: the second one and the evaluation never came.
  WriteFile(dir.File("D-INTERN.MAT"), CrLf(Lines(kJournal.begin(), kJournal.begin() + 14)));
  const RunResult run = Modell(dir, {});
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(run.screen.find("Aufgabe aus: D-INTERN.MAT\n"
                            "Das Journal endet vorzeitig: geprüft wird, was bis dahin angenommen war.\n"),
            std::string::npos)
      << run.screen;
  EXPECT_NE(run.screen.find("  (1) Alle 'A' sind 'B'.\n\n"), std::string::npos) << run.screen;
  const RunResult json = Modell(dir, {"--json"});
  EXPECT_NE(json.screen.find("\"complete\": false"), std::string::npos);
}

TEST(ModellArguments, ATaskFileIsFoundApartFromCase) {
  TempDir dir;
  Lines task = kJournal;
  task.push_back("n");
  WriteFile(dir.File("Erste.ded"), CrLf(task));
  const RunResult run = Modell(dir, {"ERSTE", "-f", "2,3,1"});
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(run.screen.find("Aufgabe aus: Erste.ded\n"), std::string::npos) << run.screen;
  // Syllogism 1.2b: the rules derived it.
  EXPECT_NE(run.screen.find("Frage:  2  3  1  Alles an 'B' ist nicht an 'C'.\n  folgt.\n"
                            "    weil:  (1) Alle 'A' sind 'B'.\n    und:   (2) Alles an 'A' ist nicht an 'C'.\n"),
            std::string::npos)
      << run.screen;
}

// ".DED" is added when the last part of the name has no full stop, whatever the directories
// are called; after "--" a name may begin with a hyphen.
TEST(ModellArguments, TheSuffixFollowsTheLastPartOfTheName) {
  const struct {
    Lines arguments;
    const char* file;  // the file the task comes from
  } cases[] = {
      {{"./x"}, "./x.DED"},
      {{"d.v/T"}, "d.v/T.DED"},
      {{"../w/d.v/T"}, "../w/d.v/T.DED"},
      {{"d.v/T.txt"}, "d.v/T.txt"},
      {{"--", "-x"}, "-x.DED"},
      {{"-f", "2,3,1", "--", "--json"}, "--json.DED"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    TempDir dir;
    std::filesystem::create_directories(dir.File("w/d.v"));
    Lines task = kJournal;
    task.push_back("n");
    WriteFile(dir.File("w/") + c.file, CrLf(task));
    const RunResult run =
        RunProgram(MODELL_BIN, dir.File("w"), "", RunOptions{.timeoutSeconds = 30, .arguments = c.arguments});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.screen.find(std::string("Aufgabe aus: ") + c.file + "\n"), std::string::npos) << run.screen;
  }
}

// m-proto.mat as a link to another file of the programs is refused, and that file stays as it
// was, with no picture drawn either; a link to any other file is appended to.
TEST(ModellArguments, AReportFileThatLeadsToAnotherOwnFileIsRefused) {
  const struct {
    const char* target;
    bool refused;
  } cases[] = {
      {"D-PROTO.MAT", true}, {"./D-INTERN.MAT", true}, {"sub/../b-proto.mat", true},  // dangling
      {"a.mat", true},        {"notizen.txt", false},
  };
  const std::vector<std::string> withAndWithoutPicture[] = {{}, {"--svg", "bild.svg"}};
  for (const auto& c : cases) for (const std::vector<std::string>& arguments : withAndWithoutPicture) {
    SCOPED_TRACE(std::string(c.target) + (arguments.empty() ? "" : " --svg"));
    TempDir dir;
    std::filesystem::create_directory(dir.File("sub"));
    WriteFile(dir.File("D-INTERN.MAT"), CrLf(kJournal));
    WriteFile(dir.File("D-PROTO.MAT"), "Protokoll\r\n");
    WriteFile(dir.File("A.MAT"), "Matrix\r\n");
    WriteFile(dir.File("notizen.txt"), "Notiz\r\n");
    ASSERT_EQ(::symlink(c.target, dir.File("m-proto.mat").c_str()), 0);
    const auto before = Contents(dir);
    const RunResult run = Modell(dir, arguments);
    if (c.refused) {
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.errors, "modell: m-proto.mat: f\xc3\xbchrt auf eine andere Datei der Programme\n");
      EXPECT_EQ(Contents(dir), before);
    } else {
      EXPECT_EQ(run.status, 0) << run.errors;
      EXPECT_EQ(ReadFile(dir.File("notizen.txt")).rfind("Notiz\r\nMODELL: ", 0), 0u);
    }
  }
}

TEST(ModellArguments, AReportFileThatCannotBeWrittenIsAFailure) {
  TempDir dir;
  WriteFile(dir.File("D-INTERN.MAT"), CrLf(kJournal));
  std::filesystem::create_directory(dir.File("m-proto.mat"));
  const RunResult run = Modell(dir, {});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "modell: m-proto.mat: Datei nicht beschreibbar (Is a directory)\n");
}

// No m-proto.mat with --json; the picture asked for is drawn all the same.
TEST(ModellArguments, AJsonRunWritesNoFileButThePicture) {
  const struct {
    std::vector<std::string> arguments;
    std::vector<std::string> written;
  } cases[] = {
      {{"--json"}, {}},
      {{"--json", "--svg", "bild.svg"}, {"bild.svg"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    TempDir dir;
    WriteFile(dir.File("D-INTERN.MAT"), CrLf(kJournal));
    const RunResult run = Modell(dir, c.arguments);
    EXPECT_EQ(run.status, 0) << run.errors;
    std::vector<std::string> written;
    for (const auto& [name, bytes] : Contents(dir)) {
      if (name != "D-INTERN.MAT") written.push_back(name);
    }
    EXPECT_EQ(written, c.written);
  }
}

TEST(ModellArguments, AJsonDocumentThatCannotBeWrittenIsAFailure) {
  TempDir dir;
  WriteFile(dir.File("D-INTERN.MAT"), CrLf(kJournal));
  const std::string command =
      "cd " + testing_support::ShellQuoted(dir.Path()) + " && " + testing_support::ShellQuoted(MODELL_BIN) + " --json > /dev/full 2> errors";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(ReadFile(dir.File("errors")).rfind("modell: Standardausgabe nicht beschreibbar", 0), 0u);
}

TEST(ModellArguments, HelpNamesFilesOptionsAndExitStatuses) {
  TempDir dir;
  const std::string help = Modell(dir, {"--help"}).screen;
  for (const char* part : {"D-INTERN.MAT", ".DED", "m-proto.mat", "--json", "--existenz", "-f, --frage I,K,B", "Rückgabewert",
                           "  3   Fehler der Regeln", "500 ms", "SIGINT", "iconv -f CP437"})
    EXPECT_NE(help.find(part), std::string::npos) << part;
  EXPECT_LE(testing_support::LongestLine(help), 79u);
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

}  // namespace

#endif  // MODELL_BIN
