// The dialogue frame of an evaluation run: hand-over, protocol question, start matrix, banner,
// closing work, and the J/N reader that the warnings use.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "deduktion/dialogue/evaluation.h"
#include "tests/dialogue/eval_fixture.h"

namespace {

using testing_support::DialogueTest;
using testing_support::WriteFile;
using Lines = std::vector<std::string>;

const std::string kStars(77, '*');
// The matrix print for a single concept, whose cell with itself starts as 6. It copies kStars, so
// it has to stay defined after it.
const Lines kTableOfA = {kStars, "", "      1.", "", "  1.   6", "", kStars, ""};

Lines Concat(std::initializer_list<Lines> parts) {
  Lines all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

bool StartsWith(const Lines& lines, const Lines& prefix) {
  // The length check comes first because std::equal would otherwise read past the end of a shorter
  // output.
  return lines.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), lines.begin());
}
bool EndsWith(const Lines& lines, const Lines& suffix) {
  // Comparing from the back lines up the last lines of both, whatever their lengths.
  return lines.size() >= suffix.size() && std::equal(suffix.rbegin(), suffix.rend(), lines.rbegin());
}

using EvaluationRun = DialogueTest;

// One concept without a premise leaves the matrix unchanged, so the same table is expected at the
// start and at the end. Only both ends of the outputs are compared; what the rules write between
// them is left open. The typed J answers the protocol question, the two N the questions about
// single fields and the whole matrix.
TEST_F(EvaluationRun, OpensAndClosesInTheFixedOrder) {
  Concepts({"A"});
  Type({"J", "N", "N"});
  ded::RunEvaluation(*session);
  EXPECT_TRUE(AllTyped());
  const Lines screenStart = Concat({
      {"",
       "Wollen Sie ein vollst\x84ndiges Protokoll ? Wenn nein, kann das Protokoll",
       "m\x94glicherweise unvollst\x84ndig sein und dann verweigert das Beweisprogramm",
       "die Zusammenarbeit  (J/N)? J",
       "", std::string(77, 'X'), "",
       "Die MATRIX, mit der wir beginnen, die 'ANFANGSMATRIX', wird als 'A.MAT'",
       "gespeichert werden. Sie sieht jetzt so aus:", ""},
      kTableOfA,
      {"",
       "         *********************************************",
       "         *       AUSWERTUNG   Fassung 27.06.93       *",
       "         *********************************************",
       "", ""},
  });
  // The umlauts are CP437 bytes. Where a hex digit follows, as the b in "\x81" "bersetzt", the
  // literal is split, since the escape would otherwise swallow the letter.
  const Lines screenEnd = Concat({
      kTableOfA,
      {"",
       "Diese Matrix, die ENDMATRIX, wird als  E.MAT  gespeichert.", "",
       "Die DIFFERENZMATRIX von E zu A  wird als  D.MAT  gespeichert.", "",
       "Die 'INVERSE' Matrix, die der noch nicht aufgetretenen Beziehungen, wird",
       "als  I.MAT  gespeichert.", "",
       "Sie wissen, da\xE1 zuvor die Ausgangsmatrix als  A.MAT  gespeichert wurde.",
       "",
       "Wollen Sie einzelne Felder der Matrix gezeigt und \x81" "bersetzt haben ? (J/N)",
       "? N",
       "",
       "Wollen Sie eine \x9A" "bersetzung der ganzen Matrix ? (J/N)",
       "? N",
       ""},
  });
  EXPECT_TRUE(StartsWith(screen_.Lines(), screenStart)) << screen_.Text();
  EXPECT_TRUE(EndsWith(screen_.Lines(), screenEnd)) << screen_.Text();

  const Lines protocolStart = Concat({
      {"", "", std::string(77, 'X'), "", "Diese Matrix wird als 'A.MAT' gespeichert:", ""},
      kTableOfA,
      {"", "Es folgt die Bearbeitung der Anfangsmatrix", std::string(42, 'X'), "", ""},
  });
  const Lines protocolEnd = Concat({
      kTableOfA,
      {"", "Mit unserem CODE kann man die Felder der Matrix auslesen.", ""},
  });
  EXPECT_TRUE(StartsWith(protocol_.Lines(), protocolStart)) << protocol_.Text();
  EXPECT_TRUE(EndsWith(protocol_.Lines(), protocolEnd)) << protocol_.Text();
  EXPECT_FALSE(protocol_.HasOpenLine());

  for (const char* file : {"A.MAT", "E.MAT", "D.MAT", "I.MAT"}) EXPECT_FALSE(FileBytes(file).empty()) << file;
  // Journal() closes the journal before reading it, so it comes after everything that may still
  // write to it.
  EXPECT_EQ(Journal(), (Lines{"J", "N", "N"}));
}

// The task file would answer the protocol question with n, the keyboard answers J. fullProtocol
// being true and all three typed lines being read show that the replay was over before that
// question.
TEST_F(EvaluationRun, EndsAReplayBeforeItsFirstQuestion) {
  Concepts({"A"});
  WriteFile(dir_.File("T.DED"), "n\r\nN\r\nN\r\n");
  ASSERT_TRUE(session->taskFile.Open("T.DED"));
  session->replayActive = true;
  Type({"J", "N", "N"});
  ded::RunEvaluation(*session);
  EXPECT_TRUE(AllTyped());
  EXPECT_FALSE(session->replayActive);
  EXPECT_FALSE(session->taskFile.IsOpen());
  EXPECT_TRUE(session->engine.run.fullProtocol);
}

struct ProtocolAnswer {
  const char* typed;
  bool fullProtocol;
  // The journal's form of the answer, without surrounding blanks: " n " is recorded as "n", while
  // the screen shows it as typed.
  const char* journalled;
};

// Test names: the answer as typed, a blank spelled out (" n " becomes "blank_n_blank").
std::string AnswerName(const ::testing::TestParamInfo<ProtocolAnswer>& info) {
  // GoogleTest accepts only letters, digits and underscores in these names, and no empty one. " n
  // " grows from "blank_" over "blank_n" to "blank_n_blank_", and the last underscore is dropped
  // below.
  std::string name;
  for (char c : std::string(info.param.typed)) {
    if (c != ' ') {
      name += c;
      continue;
    }
    if (!name.empty()) name += '_';
    name += "blank_";
  }
  if (!name.empty() && name.back() == '_') name.pop_back();
  return name.empty() ? "empty" : name;
}

// GoogleTest finds this by argument lookup and prints the answer in messages instead of the raw
// bytes of the struct.
void PrintTo(const ProtocolAnswer& a, std::ostream* out) { *out << '"' << a.typed << '"'; }

class ProtocolQuestion : public DialogueTest, public ::testing::WithParamInterface<ProtocolAnswer> {};

TEST_P(ProtocolQuestion, OnlyNMeansIncompleteAndEveryAnswerIsRecorded) {
  const ProtocolAnswer& a = GetParam();
  Concepts({"A"});
  // Starting from the opposite value makes the check below pass only if the run really sets the
  // flag.
  session->engine.run.fullProtocol = !a.fullProtocol;
  Type({a.typed, "N", "N"});
  ded::RunEvaluation(*session);
  EXPECT_EQ(session->engine.run.fullProtocol, a.fullProtocol);
  EXPECT_EQ(screen_.Lines()[3], std::string("die Zusammenarbeit  (J/N)? ") + a.typed);
  const Lines journal = Journal();
  ASSERT_FALSE(journal.empty());
  EXPECT_EQ(journal[0], a.journalled);
}

// Only a single n in either case, blanks aside, turns the full protocol off; "nein" and an empty
// answer leave it on.
INSTANTIATE_TEST_SUITE_P(Answers, ProtocolQuestion,
                         ::testing::Values(ProtocolAnswer{"N", 0, "N"}, ProtocolAnswer{"n", 0, "n"},
                                           ProtocolAnswer{"J", 1, "J"}, ProtocolAnswer{"x", 1, "x"},
                                           ProtocolAnswer{"nein", 1, "nein"}, ProtocolAnswer{"", 1, ""},
                                           ProtocolAnswer{" n ", 0, "n"}),
                         AnswerName);

TEST_F(EvaluationRun, WarningReaderRepeatsTheQuestionLineUntilJOrN) {
  Concepts({"A"});
  // The three N are used up by the run; "ja", the empty line and "j" remain for the reader.
  Type({"N", "N", "N", "ja", "", "j"});
  ded::RunEvaluation(*session);
  // Drops the run's own output, so that the lines compared below come from Ask alone.
  screen_.Clear();
  ASSERT_TRUE(session->engine.CanAsk());
  // The answer comes back as the capital from the allowed set, though a small j was typed.
  EXPECT_EQ(session->engine.Ask("JN"), 'J');
  EXPECT_TRUE(AllTyped());
  EXPECT_EQ(screen_.Lines(), (Lines{"? ja", "Wollen Sie abbrechen ? (J/N)", "? ", "Wollen Sie abbrechen ? (J/N)",
                                    "? j"}));
  const Lines journal = Journal();
  EXPECT_EQ(journal.back(), "j");
  // Three answers of the run and the accepted j: the rejected "ja" and the empty line are shown on
  // the screen but not journalled.
  EXPECT_EQ(journal.size(), 4u);
}

}  // namespace
