// The road of modell: a task typed into deduktion, then modell in that directory. The screen and
// m-proto.mat byte for byte (the date masked), the JSON document, and every other file of the
// directory exactly as deduktion left it.
#include <gtest/gtest.h>

#ifdef MODELL_BIN

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "tests/support/harness.h"

namespace {

using testing_support::Contents;
using testing_support::MaskDates;
using testing_support::ReadFile;
using testing_support::RunOptions;
using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::TempDir;
using Lines = std::vector<std::string>;

// Runs the built deduktion on typed answers, then the built modell in the directory it leaves, and
// compares what modell shows and writes with expected text. TypeTask also keeps a snapshot of the
// directory, which every Modell call checks its run against, so TypeTask has to come first. The
// expected reports are held once, in UTF-8 as on the screen; AsFile turns them into the bytes of
// m-proto.mat. The tasks are consistent, changed by a deletion in a second round, or
// contradictory.
std::string Typed(const Lines& lines) {
  std::string input;
  for (const auto& line : lines) input += line + "\n";
  return input;
}

// The screen text as the report file holds it: CP437, CR LF.
std::string AsFile(const std::string& utf8) {
  std::string file;
  // Relies on the conversion leaving '\n' as it is: each one then gets a CR before it, so "ä\n"
  // becomes the three bytes 84 0D 0A.
  for (char c : platform::Utf8ToCp437(utf8)) {
    if (c == '\n') file += '\r';
    file += c;
  }
  return file;
}

class ModellRoad : public ::testing::Test {
 protected:
  /// deduktion with the answers; the directory it leaves.
  void TypeTask(const Lines& answers) {
    const RunResult typed = RunProgram(DEDUKTION_BIN, dir_.Path(), Typed(answers));
    // A failed ASSERT here leaves only TypeTask; the calling test goes on, with before_ empty or
    // from an earlier task.
    ASSERT_EQ(typed.status, 0) << typed.screen;
    before_ = Contents(dir_);
  }
  /// modell with the arguments; every file but m-proto.mat as before.
  RunResult Modell(const std::vector<std::string>& arguments) {
    RunResult run = RunProgram(MODELL_BIN, dir_.Path(), "", RunOptions{.arguments = arguments});
    auto after = Contents(dir_);
    after.erase("m-proto.mat");
    // Taking m-proto.mat out of the listing does nothing where modell wrote none, as with --json.
    // Names and bytes of the rest must match, so a changed, missing or additional file fails.
    EXPECT_EQ(after, before_);
    return run;
  }

  TempDir dir_;
  std::map<std::string, std::string> before_;
};

// C = A VEL B, A an individual, "Einige 'B' sind nicht 'D'", "Einige 'D' sind 'C'": that some B
// are not A needs all four, the VEL concept among them, and the rules miss it.
const Lines kConsistentTask = {"j", "h", "N", "4", "A", "B", "C", "D", "J", "1", "1", "2", "3", "N", "J", "1", "1",
                               "2", "4", "32", "J", "4", "3", "16", "N", "J", "N", "N", "N", "N", "N"};

// The entry 1 2 64 worked through: (1) gives an x in 'B' outside 'D', (2) a y in 'D' and 'C', so x
// and y differ. By (3) y is in 'A' or 'B'. If in 'B', the individual 'A' can be only one of the
// two; if in 'A', x is a 'B' that is not 'A'. Five statements need only three entries, because 2 1
// 32 and 3 1 32 say the same as 1 2 64 and 1 3 64.
const char* const kConsistentReport = R"(MODELL: WAS AUS DER AUFGABE FOLGT UND WAS NICHT
DATUM UND UHRZEIT                                    DD.MM.YYYY   hh:mm
Aufgabe aus: D-INTERN.MAT

BEGRIFFE:
  1 'A'
  2 'B'
  3 'C'
  4 'D'

PRÄMISSEN:
  (1) Einige 'B' sind nicht 'D'.
  (2) Einige 'D' sind 'C'.
  (3) VEL-Eingabe Nr. 1 : A VEL B heißt: C
  (4) Begriff 'A' ist ein Individuum

WIDERSPRUCHSFREIHEIT:
Widerspruchsfrei. Ein Modell mit 2 Element(e), keines entbehrlich:
  Element 1:  in 'B', 'C'
              nicht in 'A', 'D'
  Element 2:  in 'A', 'B', 'C', 'D'

PRÜFUNG DER ENDMATRIX:
Jedes Bit jedes Feldes, 128 Aussagen (4 x 4 Felder zu 8 Bits):
  abgeleitet:                         27
  folgt, aber nicht abgeleitet:        5
  folgt nicht:                        96

Folgt, aber nicht abgeleitet (I K B, je mit einer minimalen Begründung):
   1  1  128  Etwas an 'A' ist an 'A'.
    weil:  (1) Einige 'B' sind nicht 'D'.
    und:   (2) Einige 'D' sind 'C'.
    und:   (4) Begriff 'A' ist ein Individuum
   1  2  64  Einige 'B' sind nicht 'A'.
    weil:  (1) Einige 'B' sind nicht 'D'.
    und:   (2) Einige 'D' sind 'C'.
    und:   (3) VEL-Eingabe Nr. 1 : A VEL B heißt: C
    und:   (4) Begriff 'A' ist ein Individuum
   1  3  64  Einige 'C' sind nicht 'A'.
    weil:  (1) Einige 'B' sind nicht 'D'.
    und:   (2) Einige 'D' sind 'C'.
    und:   (3) VEL-Eingabe Nr. 1 : A VEL B heißt: C
    und:   (4) Begriff 'A' ist ein Individuum

)";

// In the first countermodel 'A' is element 2, which is also in 'D', so the sentence fails while
// the premises hold: element 1 is a 'B' outside 'D', element 2 a 'D' in 'C', and 'C' is exactly
// 'A' and 'B' together.
const char* const kQuestionPart = R"(FRAGEN:
Frage:  1  4  8  Alle 'A' sind nicht 'D'.
  folgt nicht. Gegenmodell (Prämissen wahr, Aussage falsch), 2 Element(e):
  Element 1:  in 'B', 'C'
              nicht in 'A', 'D'
  Element 2:  in 'A', 'C', 'D'
              nicht in 'B'

Frage:  2  1  64  Einige 'A' sind nicht 'B'.
  folgt nicht. Gegenmodell (Prämissen wahr, Aussage falsch), 2 Element(e):
  Element 1:  in 'B', 'C'
              nicht in 'A', 'D'
  Element 2:  in 'A', 'B', 'C', 'D'

Frage:  2  3  4  Alle 'B' sind 'C'.
  folgt.
    weil:  (3) VEL-Eingabe Nr. 1 : A VEL B heißt: C

)";

TEST_F(ModellRoad, AConsistentTaskWithAStatementTheRulesMissed) {
  TypeTask(kConsistentTask);
  const RunResult run = Modell({});
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(MaskDates(run.screen), kConsistentReport);
  EXPECT_EQ(MaskDates(ReadFile(dir_.File("m-proto.mat"))), AsFile(kConsistentReport));

  // A second run appends its report, questions included.
  const RunResult asked = Modell({"-f", "1,4,8", "--frage", "2,1,64", "-f2,3,4"});
  EXPECT_EQ(asked.status, 0) << asked.errors;
  // The option is given in three spellings, -f and --frage with a separate value and -f with the
  // value attached; the answers keep the order of the arguments.
  const std::string withQuestions = std::string(kConsistentReport) + kQuestionPart;
  EXPECT_EQ(MaskDates(asked.screen), withQuestions);
  EXPECT_EQ(MaskDates(ReadFile(dir_.File("m-proto.mat"))), AsFile(std::string(kConsistentReport) + withQuestions));
}

// Premises are numbered from 0 in the document but from 1 in the report: the justification [0, 1,
// 2, 3] is the report's (1) to (4). Concepts count from 1 in both, so the model [[2, 3], [1, 2, 3,
// 4]] has element 1 in 'B' and 'C' and element 2 in all four.
TEST_F(ModellRoad, TheJsonDocumentAndNoFile) {
  TypeTask(kConsistentTask);
  const RunResult run = Modell({"--json", "-f", "1,4,8"});
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_FALSE(testing_support::Exists(dir_.File("m-proto.mat")));
  const std::string& json = run.screen;
  // Statement 1 4 8 comes with two countermodels: its audit entry has the model of the consistency
  // part, the question one whose element 2 is outside 'B'. Both put 'A' inside 'D', which refutes
  // it.
  for (const char* part : {
           "{\n  \"source\": \"D-INTERN.MAT\", \"complete\": true,\n",
           "{\"number\": 1, \"name\": \"A\"}",
           "{\"number\": 0, \"kind\": \"relation\", \"I\": 2, \"K\": 4, \"B\": 32, \"text\": \"Einige 'B' sind nicht 'D'.\"}",
           "{\"number\": 2, \"kind\": \"vel\", \"A\": 1, \"B\": 2, \"C\": 3, \"text\": \"VEL-Eingabe Nr. 1 : A VEL B heißt: C\"}",
           "{\"number\": 3, \"kind\": \"individual\", \"concept\": 1, \"text\": \"Begriff 'A' ist ein Individuum\"}",
           "\"consistency\": {\"consistent\": true, \"model\": [[2, 3], [1, 2, 3, 4]]}",
           "\"summary\": {\"derived\": 27, \"follows\": 5, \"doesNotFollow\": 96, \"unsound\": 0}",
           "{\"I\": 1, \"K\": 2, \"bit\": 64, \"text\": \"Einige 'B' sind nicht 'A'.\", \"status\": \"follows\", "
           "\"justification\": [0, 1, 2, 3]}",
           "{\"I\": 2, \"K\": 4, \"bit\": 32, \"text\": \"Einige 'B' sind nicht 'D'.\", \"status\": \"derived\"}",
           "{\"I\": 1, \"K\": 4, \"bit\": 8, \"text\": \"Alle 'A' sind nicht 'D'.\", \"status\": \"does-not-follow\", "
           "\"countermodel\": [[2, 3], [1, 2, 3, 4]]}",
           "\"questions\": [\n    {\"I\": 1, \"K\": 4, \"bit\": 8, \"text\": \"Alle 'A' sind nicht 'D'.\", "
           "\"follows\": false, \"countermodel\": [[2, 3], [1, 3, 4]]}]\n}\n",
       })
    EXPECT_NE(json.find(part), std::string::npos) << part << "\n" << json.substr(0, 2000);
  // Every bit of every cell, once.
  size_t statements = 0;
  // The question has a "follows" key and no "status", so it does not add to the count, which must
  // equal the summary's 27 + 5 + 96 + 0 = 128.
  for (size_t at = json.find("\"status\": "); at != std::string::npos; at = json.find("\"status\": ", at + 1))
    ++statements;
  EXPECT_EQ(statements, 4u * 4u * 8u);
}

// A ⊆ B, B ⊆ C, evaluated (A ⊆ C derived); a follow-up round adds A ⊆ A and deletes A ⊆ B,
// directly or through its converse. The matrix keeps A ⊆ C: not a fault of the rules, derived
// from a premise deleted later.
TEST_F(ModellRoad, AFollowUpDeletionLeavesAnOutdatedBitNotAFault) {
  const Lines first = {"j", "h", "N", "3", "A", "B", "C", "N", "N", "N", "1", "2", "4", "J", "2", "3", "4", "N",
                       "J", "N", "N", "N", "J", "N", "N", "N", "N", "1", "1", "4", "N", "N", "L"};
  // Bit 4 of cell 1 2 and bit 2 of cell 2 1 both state "Alle 'A' sind 'B'", so either form must
  // give the same audit, naming the deleted premise as 1 2 4 both times.
  for (const Lines& deletion : {Lines{"1", "2", "4"}, Lines{"2", "1", "2"}}) {
    SCOPED_TRACE(deletion[0] + " " + deletion[1] + " " + deletion[2]);
    Lines answers = first;
    answers.insert(answers.end(), deletion.begin(), deletion.end());
    for (const char* a : {"N", "J", "N", "N", "N", "N", "N"}) answers.push_back(a);
    TypeTask(answers);
    const RunResult run = Modell({});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    // The counts fill the matrix: 8 + 0 + 62 + 2 = 72. What is left, B ⊆ C and A ⊆ A, no longer
    // yields A ⊆ C, which the matrix holds twice, as 1 3 4 and as its converse 3 1 2.
    const char* const audit = R"(PRÜFUNG DER ENDMATRIX:
Jedes Bit jedes Feldes, 72 Aussagen (3 x 3 Felder zu 8 Bits):
  abgeleitet:                          8
  folgt, aber nicht abgeleitet:        0
  folgt nicht:                        62
  überholt:                            2

Überholt: abgeleitet aus einer später gelöschten Prämisse (I K B, je mit der gelöschten):
   1  3  4  Alle 'A' sind 'C'.
    gelöscht:  1  2  4  Alle 'A' sind 'B'.
   3  1  2  Alle 'A' sind 'C'.
    gelöscht:  1  2  4  Alle 'A' sind 'B'.

Alles, was folgt, ist abgeleitet.
)";
    EXPECT_NE(run.screen.find(audit), std::string::npos) << run.screen;
    EXPECT_EQ(run.screen.find("FEHLER"), std::string::npos);

    const RunResult json = Modell({"--json"});
    EXPECT_EQ(json.status, 0) << json.errors;
    for (const char* part : {"\"unsound\": 0, \"outdated\": 2}",
                             "{\"I\": 1, \"K\": 3, \"bit\": 4, \"text\": \"Alle 'A' sind 'C'.\", \"status\": \"outdated\", "
                             "\"deleted\": [{\"I\": 1, \"K\": 2, \"bit\": 4, \"text\": \"Alle 'A' sind 'B'.\"}]}"})
      EXPECT_NE(json.screen.find(part), std::string::npos) << part << "\n" << json.screen;
    // Without this the next TypeTask would take m-proto.mat into its snapshot, and Modell, which
    // drops that file from its own listing, would see a difference.
    std::filesystem::remove(dir_.File("m-proto.mat"));
  }
}

// Premises (1) and (2) cannot both hold, and (3) agrees with either of them, so {(1), (2)} is the
// one minimal set; JSON counts it from 0 as [0, 1]. The status stays 0.
TEST_F(ModellRoad, AContradictoryTaskShowsItsConflictSet) {
  TypeTask({"j", "h", "N", "3", "A", "B", "C", "N", "N", "N", "1", "2", "4", "J", "1", "2", "32", "J", "2", "3",
            "16", "N", "J", "N", "N", "N", "N", "N", "N", "N", "N"});
  const RunResult run = Modell({});
  EXPECT_EQ(run.status, 0) << run.errors;
  const char* const report = R"(MODELL: WAS AUS DER AUFGABE FOLGT UND WAS NICHT
DATUM UND UHRZEIT                                    DD.MM.YYYY   hh:mm
Aufgabe aus: D-INTERN.MAT

BEGRIFFE:
  1 'A'
  2 'B'
  3 'C'

PRÄMISSEN:
  (1) Alle 'A' sind 'B'.
  (2) Einige 'A' sind nicht 'B'.
  (3) Einige 'B' sind 'C'.

WIDERSPRUCHSFREIHEIT:
Die Prämissen sind widersprüchlich. Minimale widersprüchliche Mengen
von Prämissen (ohne eine beliebige ihrer Prämissen ist der Rest erfüllbar):
  Menge 1:
    (1) Alle 'A' sind 'B'.
    (2) Einige 'A' sind nicht 'B'.
Das sind alle minimalen widersprüchlichen Mengen.

PRÜFUNG DER ENDMATRIX:
Aus widersprüchlichen Prämissen folgt jede Aussage;
die Endmatrix wird nicht Bit für Bit geprüft.

)";
  EXPECT_EQ(MaskDates(run.screen), report);
  EXPECT_EQ(MaskDates(ReadFile(dir_.File("m-proto.mat"))), AsFile(report));
  const RunResult json = Modell({"--json"});
  EXPECT_NE(json.screen.find("\"consistency\": {\"consistent\": false, \"conflictSets\": [[0, 1]], \"complete\": true}"),
            std::string::npos)
      << json.screen;
  // With no audit bit by bit there is nothing to list or count: the statements are empty and the
  // summary is left out altogether.
  EXPECT_NE(json.screen.find("\"statements\": [],"), std::string::npos);
  EXPECT_EQ(json.screen.find("\"summary\""), std::string::npos);
}

}  // namespace

#endif  // MODELL_BIN
