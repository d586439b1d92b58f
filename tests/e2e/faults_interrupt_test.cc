// A large evaluation stopped by SIGINT, SIGTERM, SIGHUP and SIGKILL at random moments: what the
// protocol holds is always the beginning of the protocol of the same task run to its end, the
// earlier runs stay as they were, and a catchable signal leaves only complete lines, none lost.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <string>

#include "tests/e2e/faults_fixture.h"
#include "tests/support/harness.h"

namespace {

using faults::Lines;
using testing_support::MaskDates;
using testing_support::ReadFile;
using testing_support::RunOptions;
using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::TempDir;
using testing_support::WriteFile;

// Twenty concepts with long names in a chain of inclusions, with a contradictory, an empty and a
// particular premise: hundreds of syllogisms, propagations of rule 4.0a and 4.0b (whose reason
// lines are begun before the screen line that ends them), two warnings answered N, a field query,
// the translation of the whole matrix.
// `repeats` makes the names long; beweis reads lines of up to 199 characters whole, which two
// repeats keep every line within.
std::string BigTaskInput(int repeats = 8) {
  const int n = 20;
  Lines lines = {"j", "h", "J", "Eine gro\xc3\x9f" "e Aufgabe", "ENDE", std::to_string(n)};
  for (int i = 1; i <= n; ++i) {
    std::string name;
    for (int k = 0; k < repeats; ++k) name += "Begriff Nummer " + std::to_string(i) + " ";
    lines.push_back(name);
  }
  lines.insert(lines.end(), {"N", "N", "N"});
  struct Premise {
    int i, k, b;
  };
  std::vector<Premise> premises;
  for (int i = 1; i < n; ++i) premises.push_back({i, i + 1, 4});
  premises.insert(premises.end(), {{1, n, 8}, {2, n - 1, 1}, {n, 3, 16}});
  for (size_t p = 0; p < premises.size(); ++p) {
    lines.insert(lines.end(), {std::to_string(premises[p].i), std::to_string(premises[p].k), std::to_string(premises[p].b),
                               p + 1 < premises.size() ? "J" : "N"});
  }
  lines.insert(lines.end(), {"J", "J", "N", "N", "J", "1", "2", "N", "J", "N", "N"});
  std::string all;
  for (const auto& line : lines) all += line + "\n";
  return all;
}

// A line that tells a relation: written to the protocol before it is shown on the screen.
bool IsSentence(const std::string& line) {
  for (const char* middle : {"' sind '", "' ist an '", "' sind nicht '", "' ist nicht an '"})
    if (line.find(middle) != std::string::npos) return true;
  return false;
}

size_t CountSentences(const Lines& lines) {
  size_t count = 0;
  for (const auto& line : lines) count += IsSentence(line) ? 1 : 0;
  return count;
}

Lines ScreenLines(const std::string& screen) {
  Lines lines;
  size_t start = 0;
  for (size_t end = screen.find('\n'); end != std::string::npos; end = screen.find('\n', start)) {
    lines.push_back(screen.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

struct Reference {
  std::string protocol;  ///< masked
  std::string journal;
  size_t screenBytes = 0;
};

Reference RunToTheEnd(const std::string& input) {
  TempDir dir;
  std::filesystem::copy_file(testing_support::ShippedCodeText(), dir.File("CODE.TXT"));
  RunResult run = RunProgram(DEDUKTION_BIN, dir.Path(), input, RunOptions{.timeoutSeconds = 120});
  EXPECT_EQ(run.status, 0) << run.screen.substr(run.screen.size() - std::min<size_t>(run.screen.size(), 2000));
  return {MaskDates(ReadFile(dir.File("D-PROTO.MAT"))), ReadFile(dir.File("D-INTERN.MAT")), run.screen.size()};
}

bool StartsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

TEST(Interruption, ProtocolIsAlwaysAPrefixOfTheWholeRunAndKeepsEveryLine) {
  const std::string input = BigTaskInput();
  const Reference whole = RunToTheEnd(input);
  ASSERT_GT(whole.protocol.size(), 500000u);
  ASSERT_NE(whole.protocol.find("Nach Regel 4.0b"), std::string::npos);
  // The earlier runs of the directory: an unfinished one and a whole one.
  const std::string earlier = "Datum und Uhrzeit: fr\x81her\r\nHEISST: A\r\n" + whole.protocol;

  std::mt19937 rng(4711);
  int tried = 0, stoppedInEvaluation = 0;
  size_t linesLost = 0;
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
    for (int trial = 0; trial < 12; ++trial) {
      SCOPED_TRACE("signal " + std::to_string(sig) + ", trial " + std::to_string(trial));
      TempDir dir;
      std::filesystem::copy_file(testing_support::ShippedCodeText(), dir.File("CODE.TXT"));
      WriteFile(dir.File("D-PROTO.MAT"), earlier);
      RunOptions options{.timeoutSeconds = 120, .keepInputOpen = true, .signal = sig};
      // Mostly a moment measured by what the screen has shown; some by the clock from the start.
      if (trial % 4 == 3) {
        options.signalAfterMs = std::uniform_int_distribution<int>(0, 15)(rng);
      } else {
        options.signalAfterScreenBytes = std::uniform_int_distribution<size_t>(1, whole.screenBytes)(rng);
      }
      RunResult run = RunProgram(DEDUKTION_BIN, dir.Path(), input, options);
      ++tried;
      ASSERT_FALSE(run.timedOut);
      EXPECT_EQ(run.errors, "");
      const std::string after = ReadFile(dir.File("D-PROTO.MAT"));
      ASSERT_TRUE(StartsWith(after, earlier)) << "earlier runs changed";
      const std::string protocol = MaskDates(after.substr(earlier.size()));
      const std::string journal = ReadFile(dir.File("D-INTERN.MAT"));
      if (run.status == 0) {
        // The signal came too late: the program had ended.
        EXPECT_EQ(protocol, whole.protocol);
        continue;
      }
      EXPECT_EQ(run.status, 128 + sig);
      EXPECT_TRUE(StartsWith(whole.protocol, protocol)) << "not a prefix; " << protocol.size() << " bytes";
      EXPECT_TRUE(StartsWith(whole.journal, journal)) << "journal not a prefix";
      if (protocol.find("Es folgt die Bearbeitung") != std::string::npos &&
          protocol.find("ENDMATRIX") == std::string::npos && protocol.size() < whole.protocol.size())
        ++stoppedInEvaluation;
      if (sig == SIGKILL) continue;
      EXPECT_TRUE(faults::CompleteCrLfLines(protocol));
      EXPECT_TRUE(faults::CompleteCrLfLines(journal));
      // Every sentence that reached the screen had been written to the protocol before.
      const size_t shown = CountSentences(ScreenLines(run.screen));
      const size_t kept = CountSentences(faults::SplitCrLf(protocol));
      if (shown > kept) linesLost += shown - kept;
      EXPECT_LE(shown, kept) << "sentences shown but not in the protocol";
    }
  }
  EXPECT_EQ(linesLost, 0u);
  EXPECT_GT(stoppedInEvaluation, 8) << "too few stops inside the evaluation to mean anything";
  std::printf("[ FIGURES  ] interruptions tried: %d, stopped inside the evaluation: %d, lines lost: %zu\n", tried,
              stoppedInEvaluation, linesLost);
}

}  // namespace

namespace {

// beweis proving statement after statement of the large protocol, stopped the same ways: the
// proof protocol keeps the earlier runs and holds the beginning of the whole run's proofs.
TEST(Interruption, ProofProtocolKeepsWhatWasWritten) {
  TempDir source;
  std::filesystem::copy_file(testing_support::ShippedCodeText(), source.File("CODE.TXT"));
  ASSERT_EQ(RunProgram(DEDUKTION_BIN, source.Path(), BigTaskInput(2)).status, 0);
  const std::string protocol = ReadFile(source.File("D-PROTO.MAT"));
  // RETURN for D-PROTO.MAT, then ENTER, a key after the proof and cursor down, again and again.
  std::string keys = "\n";
  for (int i = 0; i < 60; ++i) keys += "\rxP";
  keys += "\x1b";

  TempDir first;
  WriteFile(first.File("D-PROTO.MAT"), protocol);
  RunResult whole = RunProgram(BEWEIS_BIN, first.Path(), keys, RunOptions{.timeoutSeconds = 120});
  ASSERT_EQ(whole.status, 0) << whole.screen.substr(whole.screen.size() - std::min<size_t>(whole.screen.size(), 2000));
  const std::string proofs = MaskDates(ReadFile(first.File("b-proto.mat")));
  ASSERT_GT(proofs.size(), 50000u);
  const std::string earlier = "DATUM UND UHRZEIT fr\x81her\r\n" + proofs;

  std::mt19937 rng(815);
  int tried = 0, stopped = 0;
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
    for (int trial = 0; trial < 6; ++trial) {
      SCOPED_TRACE("signal " + std::to_string(sig) + ", trial " + std::to_string(trial));
      TempDir dir;
      WriteFile(dir.File("D-PROTO.MAT"), protocol);
      WriteFile(dir.File("b-proto.mat"), earlier);
      RunOptions options{.timeoutSeconds = 120, .keepInputOpen = true, .signal = sig};
      options.signalAfterScreenBytes = std::uniform_int_distribution<size_t>(1, whole.screen.size())(rng);
      RunResult run = RunProgram(BEWEIS_BIN, dir.Path(), keys, options);
      ++tried;
      ASSERT_FALSE(run.timedOut);
      const std::string after = ReadFile(dir.File("b-proto.mat"));
      ASSERT_TRUE(StartsWith(after, earlier)) << "earlier runs changed";
      const std::string written = MaskDates(after.substr(earlier.size()));
      if (run.status == 0) {
        EXPECT_EQ(written, proofs);
        continue;
      }
      ++stopped;
      EXPECT_EQ(run.status, 128 + sig);
      EXPECT_TRUE(StartsWith(proofs, written)) << "not a prefix; " << written.size() << " bytes";
      if (sig != SIGKILL) {
        EXPECT_TRUE(faults::CompleteCrLfLines(written));
      }
    }
  }
  EXPECT_GT(stopped, 12);
  std::printf("[ FIGURES  ] beweis interruptions tried: %d, stopped before the end: %d\n", tried, stopped);
}

}  // namespace
