// The example tasks of data/: each is what typing its script into deduktion saves, and each
// replays to its conclusion.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>
#include <sys/wait.h>

#include "platform/cp437.h"
#include "tests/e2e/task_file_fixture.h"
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;
using task_file_testing::AfterHeader;
using task_file_testing::Contains;
using testing_support::ReadFile;
using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::TempDir;

std::string DataDir() { return std::string(SOURCE_DIR) + "/data"; }

// Looks only at the directory itself, not below it. The set makes the comparison independent of
// the order in which the file system lists the entries.
std::set<std::string> TaskFilesIn(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().extension() == ".DED") names.insert(entry.path().filename().string());
  return names;
}

// One derived statement: the rule line of its entry, the statement and its two reasons, as the
// protocol holds them (UTF-8 here, CP437 there).
struct Conclusion {
  // The underscore in and_ is needed because "and" is an operator token in C++.
  std::string rule, statement, because, and_;
};

// One task file of data/ with the statements expected from it. The table need not list every
// derivation: DISAMIS names only syllogism number 2. The question i, k, b asks about two concept
// numbers and a relation code; in the table 4 goes with "Alle ... sind", 8 with "Alle ... sind
// nicht", 16 with "Einige ... sind" and 32 with "Einige ... sind nicht".
struct Example {
  const char* name;
  std::vector<Conclusion> conclusions;  // empty: nothing may be derived
  int i, k, b;                          // the conclusion as a question to modell
  bool follows;
};

const Example kExamples[] = {
    {"BARBARA",
     {{"Syllogismus Nr. 1 nach Regel 1.3", "Alle 'Grieche' sind 'sterblich'.", "Alle 'Grieche' sind 'Mensch'.",
       "Alle 'Mensch' sind 'sterblich'."}},
     1, 3, 4, true},
    {"CELARENT",
     {{"Syllogismus Nr. 1 nach Regel 1.2a", "Alle 'Hai' sind nicht 'Säugetier'.", "Alle 'Hai' sind 'Fisch'.",
       "Alle 'Fisch' sind nicht 'Säugetier'."}},
     1, 3, 8, true},
    {"DARII",
     {{"Syllogismus Nr. 1 nach Regel 2.2aa", "Einige 'Haustier' sind 'Wirbeltier'.", "Einige 'Vogel' sind 'Haustier'.",
       "Alle 'Vogel' sind 'Wirbeltier'."}},
     1, 3, 16, true},
    {"FERIO",
     {{"Syllogismus Nr. 1 nach Regel 2.2ab", "Einige 'Haustier' sind nicht 'Wirbeltier'.",
       "Einige 'Insekt' sind 'Haustier'.", "Alle 'Insekt' sind nicht 'Wirbeltier'."}},
     1, 3, 32, true},
    {"CESARE",
     {{"Syllogismus Nr. 1 nach Regel 1.2a", "Alle 'Wal' sind nicht 'Fisch'.", "Alle 'Wal' sind 'Säugetier'.",
       "Alle 'Säugetier' sind nicht 'Fisch'."}},
     1, 3, 8, true},
    {"BAROCO",
     {{"Syllogismus Nr. 1 nach Regel 2.3a", "Einige 'Werkstoff' sind nicht 'Metall'.",
       "Einige 'Werkstoff' sind nicht 'Stromleiter'.", "Alle 'Metall' sind 'Stromleiter'."}},
     1, 3, 32, true},
    {"DISAMIS",
     {{"Syllogismus Nr. 2 nach Regel 2.2aa", "Einige 'Lebewesen' sind 'giftig'.", "Alle 'Pilz' sind 'Lebewesen'.",
       "Einige 'Pilz' sind 'giftig'."}},
     1, 3, 16, true},
    {"BOCARDO",
     {{"Syllogismus Nr. 2 nach Regel 2.3b", "Einige 'Tier' sind nicht 'Flieger'.", "Alle 'Vogel' sind 'Tier'.",
       "Einige 'Vogel' sind nicht 'Flieger'."}},
     1, 3, 32, true},
    {"CALEMES",
     {{"Syllogismus Nr. 1 nach Regel 1.2a", "Alle 'Kreis' sind nicht 'Quadrat'.", "Alle 'Rechteck' sind nicht 'Kreis'.",
       "Alle 'Quadrat' sind 'Rechteck'."}},
     1, 3, 8, true},
    {"TRUGSCHLUSS", {}, 1, 3, 4, false},
    {"VEL-ET",
     {{"Nach VEL-Regel 1.6a", "Alle 'Mensch' sind 'sterblich'.", "Alle 'Mann' sind 'sterblich'.",
       "Alle 'Frau' sind 'sterblich'."},
      {"Syllogismus Nr. 2 nach Regel 1.3", "Alle 'Mädchen' sind 'sterblich'.", "Alle 'Frau' sind 'sterblich'.",
       "Alle 'Mädchen' sind 'Frau'."}},
     3, 4, 4, true},
    {"SOKRATES",
     {{"Syllogismus Nr. 3 nach Regel 1.3", "Alle 'Sokrates' sind 'sterblich'.", "Alle 'Sokrates' sind 'Mensch'.",
       "Alle 'Mensch' sind 'sterblich'."},
      {"Syllogismus Nr. 4 nach Regel 2.2aa", "Einige 'Sokrates' sind 'sterblich'.", "Einige 'Mensch' sind 'Sokrates'.",
       "Alle 'Mensch' sind 'sterblich'."}},
     1, 3, 16, true},
};

// Joins rule, statement and both reasons into one block with the protocol's line ends and blank
// line, so that a search finds them only together and in this order. The conversion matters for
// names such as 'Säugetier', whose umlaut is two bytes in UTF-8 and one in CP437.
std::string Entry(const Conclusion& c) {
  return platform::Utf8ToCp437(c.rule + "\r\n\r\n" + c.statement + "\r\nweil:  " + c.because + "\r\nund:   " + c.and_ +
                               "\r\n");
}

// The keyboard of a start that replays the example from the data directory and goes on as the
// saved start did: confirmed, complete protocol, no fields, no matrix, nothing more, not saved.
std::string ReplayKeys(const std::string& name) {
  return "j\nd\n" + DataDir() + "/" + name + ".DED\nJ\nJ\nN\nN\nN\nN\n";
}

// Runs the script into a temporary directory and compares the result with data/ in both
// directions: the names as sets, then each file's content. A final check ties the table above to
// the same names, so a new example cannot be added without its expected conclusion.
TEST(Examples, EachIsWhatTypingItsScriptSaves) {
  TempDir made;
  using testing_support::ShellQuoted;
  // Paths are quoted because they pass through the shell. The output goes to out.txt to be shown
  // on failure; without the extension .DED it is not counted among the task files.
  const std::string command = "bash " + ShellQuoted(std::string(SOURCE_DIR) + "/tools/make_examples.sh") + " " +
                              ShellQuoted(DEDUKTION_BIN) + " " + ShellQuoted(made.Path()) + " >" +
                              ShellQuoted(made.File("out.txt")) + " 2>&1";
  const int raw = std::system(command.c_str());
  // The raw status of system() also covers an end by signal, so the exit code is valid only after
  // WIFEXITED.
  ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << ReadFile(made.File("out.txt"));
  const std::set<std::string> names = TaskFilesIn(made.Path());
  EXPECT_EQ(names, TaskFilesIn(DataDir()));
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string typed = ReadFile(made.File(name));
    // Without this check two empty texts would pass as equal below.
    EXPECT_FALSE(typed.empty());
    EXPECT_EQ(testing_support::Readable(ReadFile(DataDir() + "/" + name)), testing_support::Readable(typed));
  }
  std::set<std::string> tested;
  for (const Example& example : kExamples) tested.insert(std::string(example.name) + ".DED");
  EXPECT_EQ(tested, names) << "every example is replayed below";
}

TEST(Examples, EachReplaysToItsConclusion) {
  for (const Example& example : kExamples) {
    SCOPED_TRACE(example.name);
    // A fresh directory for each example, so the protocol read afterwards can come only from this
    // run.
    TempDir work;
    const RunResult run = RunProgram(DEDUKTION_BIN, work.Path(), ReplayKeys(example.name));
    ASSERT_EQ(run.status, 0) << run.errors << run.screen;
    const std::string protocol = AfterHeader(ReadFile(work.File("D-PROTO.MAT")));
    for (const Conclusion& conclusion : example.conclusions)
      EXPECT_TRUE(Contains(protocol, Entry(conclusion))) << conclusion.statement << "\n" << testing_support::Readable(protocol);
    // For the fallacy both kinds of rule line must be absent: the numbered syllogisms and those
    // that start with "Nach", as in "Nach VEL-Regel 1.6a". The leading line end restricts the
    // second search to the start of a line.
    if (example.conclusions.empty()) {
      EXPECT_FALSE(Contains(protocol, "Syllogismus Nr.")) << testing_support::Readable(protocol);
      EXPECT_FALSE(Contains(protocol, "\r\nNach ")) << testing_support::Readable(protocol);
    }
  }
}

#ifdef MODELL_BIN
// modell decides the same from the task file alone: the conclusion follows, the fallacy's not.
TEST(Examples, ModellAgreesOnEachConclusion) {
  for (const Example& example : kExamples) {
    SCOPED_TRACE(example.name);
    TempDir work;
    // For BARBARA this gives "1,3,4", which asks whether all of concept 1 are concept 3.
    const std::string question =
        std::to_string(example.i) + "," + std::to_string(example.k) + "," + std::to_string(example.b);
    // The input is empty, since the task file and the question are passed entirely as arguments.
    const RunResult run = RunProgram(MODELL_BIN, work.Path(), "",
                                     testing_support::RunOptions{
                                         .arguments = {DataDir() + "/" + example.name + ".DED", "-f", question, "--json"}});
    ASSERT_EQ(run.status, 0) << run.errors;
    // The search is literal, so the blank after the colon is part of the expected JSON output.
    EXPECT_TRUE(Contains(run.screen, example.follows ? "\"follows\": true" : "\"follows\": false")) << run.screen;
    // Answering a question must leave no file behind in the working directory.
    EXPECT_TRUE(fs::is_empty(work.Path()));
  }
}
#endif

}  // namespace
