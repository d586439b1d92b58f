// An evaluation that runs past the window is shown again in the scrolling view, from its
// conclusions on, before the next question; a window it fits and a piped screen see nothing new.
// deduktion runs in-process on a terminal of a pipe and a screen model, on a thread of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "deduktion/dialogue/flow.h"
#include "deduktion/dialogue/session.h"
#include "tests/support/fake_terminal.h"
#include "tests/support/harness.h"

namespace {

using testing_support::CrLf;
using testing_support::FakeTerminal;
using testing_support::LiveTerminal;
using testing_support::ReadFile;
using testing_support::ScreenModel;
using testing_support::TempDir;

const std::string kPageDown = "\x1b[6~", kHome = "\x1b[1~", kEnd = "\x1b[4~";
const std::string kScrollKeys = "\u2191 \u2193 PgUp PgDn Home End  bl\u00e4ttern    andere Taste  weiter";
const std::string kFieldQuestion = "Wollen Sie einzelne Felder der Matrix gezeigt und \u00fcbersetzt haben ? (J/N)";

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The first session of the README up to the evaluation: A, B, C, "Alle 'A' sind 'B'", "Alles an
// 'A' ist nicht an 'C'", the whole protocol.
std::string UpToTheEvaluation() {
  std::string keys;
  for (const char* answer : {"j", "h", "J", "Erste Aufgabe", "ENDE", "3", "A", "B", "C", "N", "N", "N", "1", "2", "4", "J",
                             "1", "3", "1", "N", "J", "J"})
    keys += std::string(answer) + "\r";
  return keys;
}
// No single fields, no whole matrix, no more premises, not saved.
const std::string kToTheEnd = "N\rN\rN\rN\r";

const std::vector<std::string> kJournal = {"j", "h", "J",   "Erste Aufgabe", "ENDE", " 3 ", "A",   "B",   "C",
                                           "N", "N", "N",   " 1 ",           " 2 ",  " 4 ", "J",   " 1 ", " 3 ",
                                           " 1 ", "N", "J", "J",             "N",    "N",   "N"};

int Deduktion(platform::Terminal& terminal) {
  ded::ConsoleKeyboard keyboard(terminal);
  ded::ConsoleScreen screen(terminal);
  return ded::RunDeduktion(keyboard, screen, {}, &screen);
}

// Presses a key of the view and waits until the page it draws has been sent.
ScreenModel Press(LiveTerminal& t, const std::string& key) {
  const size_t before = t.Sent().size();
  t.Type(key);
  EXPECT_TRUE(t.WaitFor([&](const ScreenModel&) { return t.SentSize() > before; }));
  return t.Screen();
}

// The view's rows above its key line, from Home page by page to the end.
std::vector<std::string> RowsFromHome(LiveTerminal& t, int keyRow) {
  std::vector<std::string> rows;
  ScreenModel page = Press(t, kHome);
  std::string previous;
  for (int pages = 0; pages < 20 && page.Text() != previous; ++pages) {
    for (int row = 1; row < keyRow; ++row) rows.push_back(page.Row(row));
    previous = page.Text();
    page = Press(t, kPageDown);
  }
  return rows;
}

class EvaluationView : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(inDir_.Entered());
    std::filesystem::copy_file(testing_support::ShippedCodeText(), dir_.File("CODE.TXT"));
  }
  void TearDown() override { EXPECT_TRUE(inDir_.Leave()); }

  TempDir dir_;
  testing_support::InDirectory inDir_{dir_.Path()};
};

struct WindowCase {
  int columns, lines;
};

class EvaluationViewAt : public EvaluationView, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(EvaluationViewAt, StartsAtTheConclusionsAndShowsEveryLine) {
  const WindowCase window = GetParam();
  LiveTerminal t({true, true, {window.columns, window.lines}});
  t.Start(Deduktion);
  t.Type(UpToTheEvaluation());
  const int keyRow = window.lines;
  auto inView = [&](const ScreenModel& s) { return s.OnAlternatePage() && s.Row(keyRow) == kScrollKeys; };
  ASSERT_TRUE(t.WaitFor(inView)) << t.Screen().History();
  const ScreenModel first = t.Screen();
  // The first line the rules wrote; the question that follows is not asked yet.
  EXPECT_EQ(first.Row(1), "ANWENDUNG DER SYLLOGISMENREGELN:") << first.Text();
  EXPECT_FALSE(Has(t.Screen().History(), "einzelne Felder"));
  // Every key of the view draws the page once, in one piece. From Home, page by page to the end:
  // every line of the evaluation comes onto the screen.
  const std::vector<std::string> rows = RowsFromHome(t, keyRow);
  EXPECT_TRUE(inView(t.Screen()));
  const std::set<std::string> seen(rows.begin(), rows.end());
  const std::string previous = t.Screen().Text();
  for (const std::string& line :
       {std::string("gespeichert werden. Sie sieht jetzt so aus:"), std::string("Syllogismus Nr. 1 nach Regel 1.2b"),
        std::string("Alles an 'B' ist nicht an 'C'."), std::string("weil:  Alle 'A' sind 'B'."),
        std::string("und:   Alles an 'A' ist nicht an 'C'."), std::string("**** DURCHLAUF 2 BEENDET ****"),
        std::string("  3.   1       6")})
    EXPECT_TRUE(seen.count(line)) << line;
  EXPECT_EQ(Press(t, kEnd).Text(), previous);

  // Any other key goes on: the main page as it was, the next question below the evaluation.
  t.Type("x");
  ASSERT_TRUE(t.WaitFor([](const ScreenModel& s) { return !s.OnAlternatePage() && Has(s.History(), "einzelne Felder"); }))
      << t.Screen().Text();
  EXPECT_TRUE(Has(t.Screen().History(), "und:   Alles an 'A' ist nicht an 'C'.\n"));
  t.Type(kToTheEnd);
  EXPECT_EQ(t.Finish(), 0) << t.Screen().History();
  // The view's keys are no answers.
  EXPECT_EQ(ReadFile(dir_.File("D-INTERN.MAT")), CrLf(kJournal));
}

INSTANTIATE_TEST_SUITE_P(Windows, EvaluationViewAt, ::testing::Values(WindowCase{80, 24}, WindowCase{60, 15}),
                         [](const auto& window) {
                           return std::to_string(window.param.columns) + "x" + std::to_string(window.param.lines);
                         });

// An answer typed during the evaluation (the warning's question) stands in the view as the
// terminal echoed it, on its question's line, and the next line on a line of its own.
TEST_F(EvaluationView, AnAnswerTypedDuringTheEvaluationStandsInTheViewAsTyped) {
  LiveTerminal t({true, true, {80, 24}});
  t.Start(Deduktion);
  std::string keys;
  // 'A' both all 'B' and no 'B': a contradictory concept, and the question whether to abort.
  for (const char* answer : {"j", "h", "N", "2", "A", "B", "N", "N", "N", "1", "2", "4", "J", "1", "2", "8", "N", "J", "J"})
    keys += std::string(answer) + "\r";
  t.Type(keys);
  ASSERT_TRUE(t.WaitFor([](const ScreenModel& s) { return Has(s.Text(), "Wollen Sie abbrechen ? (J/N)"); }))
      << t.Screen().History();
  t.Type("N\r");
  auto inView = [&](const ScreenModel& s) { return s.OnAlternatePage() && s.Row(24) == kScrollKeys; };
  ASSERT_TRUE(t.WaitFor(inView)) << t.Screen().History();
  const std::vector<std::string> rows = RowsFromHome(t, 24);
  // The question, the line it is answered on, then what the rules wrote after it.
  const auto question = std::find(rows.begin(), rows.end(), "Wollen Sie abbrechen ? (J/N)");
  ASSERT_TRUE(question != rows.end() && question + 2 < rows.end());
  EXPECT_EQ(question[1], "? N");
  EXPECT_EQ(question[2], "ANWENDUNG DER SYLLOGISMENREGELN:");
  t.Type("x");
  ASSERT_TRUE(t.WaitFor([](const ScreenModel& s) { return !s.OnAlternatePage() && Has(s.History(), "einzelne Felder"); }))
      << t.Screen().Text();
  t.Type(kToTheEnd);
  EXPECT_EQ(t.Finish(), 0) << t.Screen().History();
}

TEST_F(EvaluationView, AWindowItFitsGoesStraightOn) {
  FakeTerminal t(UpToTheEvaluation() + kToTheEnd, {true, true, {100, 70}});
  EXPECT_EQ(Deduktion(t.Terminal()), 0);
  EXPECT_FALSE(Has(t.Sent(), "\x1b[?1049h"));
  EXPECT_TRUE(Has(t.Screen().History(), "? N\n")) << t.Screen().History();
  EXPECT_EQ(ReadFile(dir_.File("D-INTERN.MAT")), CrLf(kJournal));
}

// Keys or screen not a terminal: the screen's bytes are those of a run without the review.
TEST_F(EvaluationView, APipeOnEitherSideSeesTheSameBytesAsBefore) {
  for (const FakeTerminal::Kind kind : {FakeTerminal::Kind{false, false, {80, 24}}, FakeTerminal::Kind{true, false, {80, 24}},
                                        FakeTerminal::Kind{false, true, {80, 24}}}) {
    SCOPED_TRACE(std::to_string(kind.inputIsTerminal) + std::to_string(kind.outputIsTerminal));
    std::string keys = UpToTheEvaluation() + kToTheEnd;
    if (!kind.inputIsTerminal || !kind.outputIsTerminal) {
      // Read as lines: the line ends a pipe or a terminal's own line mode hands on.
      for (char& c : keys) c = c == '\r' ? '\n' : c;
    }
    FakeTerminal withReview(keys, kind), without(keys, kind);
    EXPECT_EQ(Deduktion(withReview.Terminal()), 0);
    {
      ded::ConsoleKeyboard keyboard(without.Terminal());
      ded::ConsoleScreen screen(without.Terminal());
      EXPECT_EQ(ded::RunDeduktion(keyboard, screen), 0);
    }
    EXPECT_TRUE(Has(withReview.Sent(), "Syllogismus Nr. 1 nach Regel 1.2b"));
    // The date line may tick over between the two runs.
    auto masked = [](std::string bytes) {
      const size_t at = bytes.find("Datum und Uhrzeit:");
      if (at != std::string::npos) bytes.erase(at, bytes.find('\n', at) - at);
      return bytes;
    };
    EXPECT_EQ(masked(withReview.Sent()), masked(without.Sent()));
  }
}

}  // namespace
