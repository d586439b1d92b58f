// modell on a terminal, in-process (a pipe for the keys, a screen model for the window): after the
// report it asks for questions until an empty line, refuses what is no question with a hint, and
// appends every answer to m-proto.mat. The line is edited with the keys of deduktion's dialogue,
// and the questions of the run come back with Up.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/hard_task.h"

#include "modell/driver.h"
#include "modell/replay.h"
#include "modell/sat.h"
#include "tests/support/fake_terminal.h"
#include "tests/support/harness.h"

namespace {

using testing_support::CrLf;
using testing_support::FakeTerminal;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

const std::string kPrompt = "Frage (I K B), leer = Ende:";

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// modell on the journal of "A B C, Alle 'A' sind 'B', Alles an 'A' ist nicht an 'C'", its keys
// typed ahead on a window of 100 by 30; the exit status.
int RunOnJournal(const TempDir& dir, FakeTerminal& terminal) {
  WriteFile(dir.File("D-INTERN.MAT"), CrLf({"j", "h", "N", " 3 ", "A", "B", "C", "N", "N", "N", " 1 ", " 2 ", " 4 ",
                                            "J", " 1 ", " 3 ", " 1 ", "N", "J", "N", "N", "N", "N"}));
  testing_support::InDirectory inDir(dir.Path());
  EXPECT_TRUE(inDir.Entered());
  return modell::Run(modell::Options{}, terminal.Terminal());
}

constexpr FakeTerminal::Kind kWindow{true, true, {100, 30}};

TEST(ModellPrompt, QuestionsAtThePromptUntilAnEmptyLine) {
  TempDir dir;
  FakeTerminal terminal("2 3 1\r2 3\r1,3,4\r\r", kWindow);
  EXPECT_EQ(RunOnJournal(dir, terminal), 0);
  const std::string screen = terminal.Screen().History();
  EXPECT_EQ(Count(screen, kPrompt), 4u) << screen;
  EXPECT_TRUE(Has(screen, "Frage:  2  3  1  Alles an 'B' ist nicht an 'C'.\n  folgt.\n")) << screen;
  EXPECT_TRUE(Has(screen, "Bitte I, K und B als ganze Zahlen (I, K von 1 bis 3, B von 1 bis 255).")) << screen;
  EXPECT_TRUE(Has(screen, "Frage:  1  3  4  Alle 'A' sind 'C'.\n  folgt nicht.")) << screen;
  // The report, then both answers; the refused line left no trace.
  const std::string report = ReadFile(dir.File("m-proto.mat"));
  const size_t audit = report.find("Alles, was folgt, ist abgeleitet.\r\n\r\n");
  const size_t first = report.find("Frage:  2  3  1  Alles an 'B' ist nicht an 'C'.\r\n  folgt.\r\n");
  const size_t second = report.find("Frage:  1  3  4  Alle 'A' sind 'C'.\r\n  folgt nicht.");
  ASSERT_NE(audit, std::string::npos) << report;
  EXPECT_LT(audit, first);
  EXPECT_NE(first, std::string::npos) << report;
  EXPECT_LT(first, second);
  EXPECT_NE(second, std::string::npos) << report;
  EXPECT_EQ(report.find("Bitte"), std::string::npos);
}

// The calls the audit leaves for later are made while the first question is typed: the answers
// at the prompt are those of the same questions on the command line, justifications and
// countermodels alike, on tasks where they depend on every call made before.
TEST(ModellPrompt, AnswersAtThePromptAreThoseOfTheCommandLine) {
  const auto answers = [](const std::string& report) {
    const size_t at = report.find("Frage:");
    return at == std::string::npos ? std::string() : report.substr(at);
  };
  for (std::uint64_t seed : {2u, 5u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::vector<std::string> journal = hard_task::Answers(40, seed);
    std::string reports[2];
    for (int atPrompt = 0; atPrompt < 2; ++atPrompt) {
      TempDir dir;
      WriteFile(dir.File("D-INTERN.MAT"), CrLf(journal));
      modell::Options options;
      if (atPrompt == 0) options.questions = {{3, 14, 16}, {1, 9, 4}, {6, 12, 128}, {2, 4, 1}};
      FakeTerminal terminal(atPrompt != 0 ? "3 14 16\r1 9 4\r6 12 128\r2 4 1\r\r" : "",
                            atPrompt != 0 ? kWindow : FakeTerminal::Kind{false, false, {100, 30}});
      testing_support::InDirectory inDir(dir.Path());
      ASSERT_TRUE(inDir.Entered());
      ASSERT_EQ(modell::Run(options, terminal.Terminal()), 0);
      reports[atPrompt] = ReadFile(dir.File("m-proto.mat"));
    }
    ASSERT_NE(answers(reports[0]), "") << reports[0];
    EXPECT_EQ(answers(reports[1]), answers(reports[0]));
  }
}

TEST(ModellPrompt, ThePromptIsEditedAndEndsOnANewLine) {
  TempDir dir;
  // "1,2,4", the 2 taken back from the middle: "1,3,4"; then the question again, its code
  // changed: "1,3,2"; then Ctrl-D.
  FakeTerminal terminal("1,2,4\x1b[D\x1b[D\x7f" "3\r" "\x1b[A\x7f" "2\r" "\x04", kWindow);
  EXPECT_EQ(RunOnJournal(dir, terminal), 0);
  const std::string screen = terminal.Screen().History();
  EXPECT_TRUE(Has(screen, "Ende: 1,3,4\nFrage:  1  3  4  Alle 'A' sind 'C'.\n")) << screen;
  EXPECT_TRUE(Has(screen, "Ende: 1,3,2\nFrage:  1  3  2 ")) << screen;
  EXPECT_FALSE(Has(screen, "[D") || Has(screen, "[A") || Has(terminal.Sent(), "\x7f")) << screen;
  // Ctrl-D leaves the cursor at the start of the line below the last prompt.
  EXPECT_EQ(Count(screen, kPrompt), 3u) << screen;
  EXPECT_EQ(terminal.Screen().Row(terminal.Screen().CursorLine() - 1), kPrompt) << screen;
  EXPECT_EQ(terminal.Screen().CursorColumn(), 1);
  const std::string report = ReadFile(dir.File("m-proto.mat"));
  const size_t first = report.find("Frage:  1  3  4  Alle 'A' sind 'C'.\r\n  folgt nicht.");
  const size_t second = report.find("Frage:  1  3  2 ");
  EXPECT_NE(first, std::string::npos) << report;
  EXPECT_NE(second, std::string::npos) << report;
  EXPECT_LT(first, second);
}

// The terminal vanishing at the prompt (the keys end without Ctrl-D or an empty line) is a
// failure whatever was typed before it; the questions answered until then stay in m-proto.mat.
TEST(ModellPrompt, TheTerminalVanishingAtThePromptIsAFailure) {
  const struct {
    const char* keys;
    const char* why;
  } cases[] = {
      {"", "nothing typed"},
      {"   ", "blanks only"},
      {"1,3,4", "a question without ENTER"},
      {"x", "no question"},
      {"2 3 1\r", "a question answered, then nothing"},
      {"2 3 1\r1,3", "a question answered, then half a question"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    TempDir dir;
    FakeTerminal terminal(c.keys, kWindow);
    EXPECT_EQ(RunOnJournal(dir, terminal), 1);
    const std::string report = ReadFile(dir.File("m-proto.mat"));
    EXPECT_TRUE(Has(report, "Alles, was folgt, ist abgeleitet.\r\n")) << report;
    EXPECT_EQ(Has(report, "Frage:  2  3  1"), c.keys[0] == '2') << report;
  }
}

/// The linked backend, each solve counted. The solve numbered `holdAt` waits until `released`
/// is set (at most 20 s), so a test knows where the calls stand when it lets go.
class CountedSolves final : public modell::sat::Solver {
 public:
  CountedSolves(std::atomic<int>& solves, const std::atomic<int>& holdAt, const std::atomic<bool>& released)
      : solves_(solves), holdAt_(holdAt), released_(released) {}
  int NewVariables(int count) override { return inner_->NewVariables(count); }
  void AddClause(std::span<const int> literals) override { inner_->AddClause(literals); }
  void Phase(int literal) override { inner_->Phase(literal); }
  modell::sat::Result Solve(std::span<const int> assumptions) override {
    if (++solves_ == holdAt_.load()) {
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (!released_.load() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    }
    return inner_->Solve(assumptions);
  }
  bool Failed(int literal) override { return inner_->Failed(literal); }
  bool Value(int variable) override { return inner_->Value(variable); }
  void SetTerminate(std::function<bool()> stop) override { inner_->SetTerminate(std::move(stop)); }

 private:
  std::unique_ptr<modell::sat::Solver> inner_ = modell::sat::NewSolver();
  std::atomic<int>& solves_;
  const std::atomic<int>& holdAt_;
  const std::atomic<bool>& released_;
};

// On a hard task the calls the audit leaves take longer than typing an empty line right after the
// report: leaving the prompt ends them once they are under way, rather than waiting for all of
// them. Questions asked once they are made are answered as by an engine that made them itself.
TEST(ModellPrompt, LeavingThePromptCutsTheWaitingCallsShort) {
  const modell::Replayed typed = modell::ReplayAnswers(hard_task::Answers(300, 1));
  std::atomic<int> solves{0};
  std::atomic<int> holdAt{-1};
  std::atomic<bool> leaving{false};
  const auto audited = [&] {
    modell::EngineSetup setup;
    setup.solvers = [&] { return std::make_unique<CountedSolves>(solves, holdAt, leaving); };
    setup.stop = [&leaving] { return leaving.load(); };
    auto engine = std::make_unique<modell::Engine>(typed.task, std::move(setup));
    engine->CheckConsistency();
    engine->AuditMatrix(typed.matrix, {}, &typed.rounds);
    return engine;
  };
  const std::unique_ptr<modell::Engine> reference = audited();
  int from = solves;
  reference->MakeWaitingCalls();
  const int all = solves - from;
  ASSERT_GT(all, 100);

  // The second call waits at its start until the prompt is left: whatever the machine's speed,
  // leaving finds the calls under way, and what follows is the flag's doing alone.
  const std::unique_ptr<modell::Engine> left = audited();
  from = solves;
  holdAt = from + 2;
  {
    modell::WaitingCalls waiting(*left, leaving);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (solves - from < 2 && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    ASSERT_GE(solves - from, 2) << "the calls never began";
  }
  const int made = solves - from;
  EXPECT_LT(made, all / 2);
  holdAt = -1;

  leaving = false;
  const std::unique_ptr<modell::Engine> waited = audited();
  {
    modell::WaitingCalls waiting(*waited, leaving);
    waiting.Wait();
    for (const modell::Statement& st : {modell::Statement{3, 14, 16}, modell::Statement{1, 9, 4},
                                        modell::Statement{6, 12, 128}, modell::Statement{2, 4, 1}}) {
      SCOPED_TRACE(std::to_string(st.s) + "," + std::to_string(st.p) + "," + std::to_string(st.bit));
      const modell::Answer expected = reference->Ask(st);
      const modell::Answer answer = waited->Ask(st);
      EXPECT_EQ(answer.follows, expected.follows);
      EXPECT_EQ(answer.justification, expected.justification);
      EXPECT_EQ(answer.countermodel.elements, expected.countermodel.elements);
    }
  }
}

}  // namespace
