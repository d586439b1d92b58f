// The real deduktion binary with every later phase as simple as it gets: banner, date line,
// code text question, end lines.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <chrono>
#include <csignal>

#include "tests/support/harness.h"

namespace {

using testing_support::CrLf;
using testing_support::Exists;
using testing_support::MaskDates;
using testing_support::ReadFile;
using testing_support::RunProgram;
using testing_support::TempDir;
using testing_support::WriteFile;

// Runs the built deduktion in a temporary directory on few or no answers and checks the protocol
// D-PROTO.MAT, the journal D-INTERN.MAT, the screen and the status. The cases go from a short run
// with its end lines, over the question about the code text, to runs that break off: missing code
// text, end of input, failing writes, signals. File contents are compared as CP437 bytes with CR
// LF, the screen as UTF-8 with LF. The last test starts no program and reads the shipped code text
// itself.
const std::string kBanner = CrLf({
    std::string(78, 'X'),
    "         Anwendungsprogramme f\x81r Kalvorik                                     ",
    std::string(37, ' ') + "von" + std::string(38, ' '),
});

std::string HeaderOf(const std::string& protocol) { return protocol.substr(0, kBanner.size()); }

}  // namespace

TEST(DeduktionStart, FirstStartCreatesProtocolWithBannerDateAndEndLines) {
  TempDir dir;
  // The shortest task that reaches the end lines: one concept, no premise kept, abandoned.
  auto run = RunProgram(DEDUKTION_BIN, dir.Path(), "j\nh\nN\n1\nA\nN\nN\nN\n1\n1\n0\nN\nN\nA\n");
  ASSERT_FALSE(run.timedOut);
  std::string protocol = ReadFile(dir.File("D-PROTO.MAT"));
  EXPECT_EQ(HeaderOf(protocol), kBanner);
  // Lines 4 and 5 are the free author and address lines; only their length is fixed.
  std::string rest = protocol.substr(kBanner.size());
  size_t line4 = rest.find("\r\n"), line5 = rest.find("\r\n", line4 + 2);
  EXPECT_EQ(line4, 78u);
  EXPECT_EQ(line5 - line4 - 2, 78u);
  rest = rest.substr(line5 + 2);
  const std::string head = CrLf({
      std::string(69, ' ') + "15.07.93 ",
      std::string(78, 'X'),
      "",
      "Datum und Uhrzeit:" + std::string(40, ' ') + "MM-DD-YYYY  hh:mm:ss",
      "",
  });
  EXPECT_EQ(MaskDates(rest).substr(0, head.size()), head);
  const std::string end = CrLf({"", " - ENDE - ", ""});
  // Stops the test when the text is too short: the unsigned difference in the next line would wrap
  // and substr would throw.
  ASSERT_GE(rest.size(), end.size());
  EXPECT_EQ(rest.substr(rest.size() - end.size()), end);
}

namespace {

using testing_support::RunOptions;

std::string Journal(const TempDir& dir) { return ReadFile(dir.File("D-INTERN.MAT")); }

// Moves on by one byte after a hit, so overlapping hits count too: "aa" is found twice in "aaa".
size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

const char* kFatalText = "ist tatsächlich ein INTERNER PROGRAMMFEHLER aufgetreten.";

}  // namespace

TEST(DeduktionStart, TwoStartsAppendTwoRunsAndTheJournalHoldsOnlyTheSecond) {
  TempDir dir;
  RunProgram(DEDUKTION_BIN, dir.Path(), "N\n\n");
  WriteFile(dir.File("CODE.TXT"), "");
  RunProgram(DEDUKTION_BIN, dir.Path(), "N\n\n");
  std::string protocol = ReadFile(dir.File("D-PROTO.MAT"));
  EXPECT_EQ(Count(protocol, "Datum und Uhrzeit:"), 2u);
  EXPECT_EQ(protocol.rfind(kBanner, 0), 0u);
  // The banner at the start of the file has no line end before it, so this match has to be the
  // second run's, begun on a new line.
  EXPECT_NE(protocol.find("\r\n" + kBanner), std::string::npos);
  EXPECT_EQ(Journal(dir).rfind("N\r\n\r\n", 0), 0u);
}

// What is typed at the wait is not kept: "weiter" goes into the journal as an empty line. A
// refused answer does not bring the question back, so it is counted once even where "ja", "y" and
// an empty line come before "J".
TEST(DeduktionStart, CodeTextQuestion) {
  struct Case {
    const char* name;
    std::string keys;
    std::string journalStart;
    bool showsCodeText;
  } cases[] = {
      {"small j shows nothing", "j\n", "j\r\n", false},
      {"capital N shows the text and waits for Return", "N\nweiter\n", "N\r\n\r\n", true},
      {"refused answers are read again unrecorded", "ja\ny\n\nJ\n", "J\r\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteFile(dir.File("CODE.TXT"), "Der CODE: 4 hei\xE1t \"Alle S sind P\".\r\n\r\nEnde des Textes\r\n");
    auto run = RunProgram(DEDUKTION_BIN, dir.Path(), c.keys);
    EXPECT_EQ(Journal(dir).substr(0, c.journalStart.size()), c.journalStart);
    const std::string shown = "Der CODE: 4 heißt \"Alle S sind P\".\n\nEnde des Textes\nWeiter mit Return\n";
    EXPECT_EQ(run.screen.find(shown) != std::string::npos, c.showsCodeText) << run.screen;
    EXPECT_EQ(Count(run.screen, "Beherrschen Sie unser Lexikon ? (J/N)"), 1u);
    EXPECT_EQ(ReadFile(dir.File("D-PROTO.MAT")).find("Lexikon"), std::string::npos);
  }
}

TEST(DeduktionStart, MissingCodeTextEndsThroughTheErrorPath) {
  TempDir dir;
  auto run = RunProgram(DEDUKTION_BIN, dir.Path(), "n\nweiter\n");
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.screen.find(kFatalText), std::string::npos);
  // The wait is an ordinary reading: its mark, then the Return that ends it.
  const std::string waited = "\n\nENDE !\n? weiter\n";
  ASSERT_GE(run.screen.size(), waited.size());
  EXPECT_EQ(run.screen.substr(run.screen.size() - waited.size()), waited);
  std::string protocol = ReadFile(dir.File("D-PROTO.MAT"));
  EXPECT_NE(protocol.find("Datum und Uhrzeit:"), std::string::npos);
  // Neither the screen's "ENDE !" nor the " - ENDE - " that closes a finished run may reach the
  // protocol.
  EXPECT_EQ(protocol.find("ENDE"), std::string::npos);
}

TEST(DeduktionStart, EndOfInputEndsPromptlyWithoutWaiting) {
  TempDir dir;
  auto started = std::chrono::steady_clock::now();
  // The error path waits for a Return, and with the input already at its end none can come; a run
  // that waited all the same would reach the limit of 10 seconds.
  auto run = RunProgram(DEDUKTION_BIN, dir.Path(), "", RunOptions{.timeoutSeconds = 10});
  EXPECT_FALSE(run.timedOut);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.screen.find(kFatalText), std::string::npos);
  EXPECT_NE(ReadFile(dir.File("D-PROTO.MAT")).find("Datum und Uhrzeit:"), std::string::npos);
}

TEST(DeduktionStart, FullDiskIsReportedNotIgnored) {
  TempDir dir;
  // Opening /dev/full succeeds and every write to it fails with ENOSPC, so the fault shows only
  // when bytes are really written out.
  ASSERT_EQ(::symlink("/dev/full", dir.File("D-PROTO.MAT").c_str()), 0);
  auto run = RunProgram(DEDUKTION_BIN, dir.Path(), "j\n");
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.screen.find(kFatalText), std::string::npos);
  // The failed write is found before the first answer is taken: nothing goes on as if all was well.
  EXPECT_EQ(Journal(dir), "");
}

TEST(DeduktionStart, UnwritableJournalIsReported) {
  TempDir dir;
  ASSERT_EQ(::symlink("/dev/full", dir.File("D-INTERN.MAT").c_str()), 0);
  auto run = RunProgram(DEDUKTION_BIN, dir.Path(), "j\nh\n");
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.screen.find(kFatalText), std::string::npos);
}

TEST(DeduktionStart, TerminationSignalsWhileWaitingKeepEveryLine) {
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    TempDir dir;
    // The input is kept open because its end would finish the run through the error path before
    // the signal came.
    auto run = RunProgram(DEDUKTION_BIN, dir.Path(), "",
                          RunOptions{.timeoutSeconds = 10, .keepInputOpen = true, .signal = sig, .signalAfterScreenBytes = 100});
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, 128 + sig);
    std::string protocol = MaskDates(ReadFile(dir.File("D-PROTO.MAT")));
    // 560 + 2 + 80 + 2 = 644 bytes: a line still held in a buffer when the signal came would be
    // missing from the size.
    EXPECT_EQ(protocol.size(), 7 * 80u + 2 + 80 + 2);  // seven banner lines, empty line, date line, empty line
    EXPECT_EQ(protocol.substr(protocol.size() - 4), "\r\n\r\n");
  }
}

TEST(DeduktionStart, ShippedCodeTextIsCp437WithCrLfAndExplainsEveryValue) {
  const std::string text = ReadFile(testing_support::ShippedCodeText());
  ASSERT_FALSE(text.empty());
  size_t start = 0;
  for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    // For the first line this demands a byte before the LF, so that text[end - 1] exists; later
    // lines have the previous line's LF before them.
    ASSERT_GT(end, start == 0 ? 0 : start - 1);
    EXPECT_EQ(text[end - 1], '\r') << "line ending at " << end;
    EXPECT_LE(end - 1 - start, 78u);
    start = end + 1;
  }
  // start is one past the last LF, which equals the size only if no bytes follow it.
  EXPECT_EQ(start, text.size()) << "the last line ends with CR LF";
  // C3 is the first byte of ä, ö, ü and ß in UTF-8, so a single letter in that encoding fails
  // here; the 84 looked for next is ä in CP437.
  EXPECT_EQ(text.find("\xC3"), std::string::npos) << "no UTF-8 umlauts";
  EXPECT_NE(text.find("Pr\x84misse"), std::string::npos);
  for (const char* sentence : {"Alles an 'S' ist nicht an 'P'.", "Alle 'P' sind 'S'.", "Alle 'S' sind 'P'.",
                               "Alle 'S' sind nicht 'P'.", "Einige 'S' sind 'P'.", "Einige 'S' sind nicht 'P'.",
                               "Einige 'P' sind nicht 'S'.", "Etwas an 'S' ist an 'P'.", "Alles an 'S' ist an 'S'.",
                               "Etwas an 'S' ist nicht an 'S'."})
    EXPECT_NE(text.find(sentence), std::string::npos) << sentence;
}
