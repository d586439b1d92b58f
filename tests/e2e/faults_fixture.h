// What every fault test checks after a run of deduktion: the protocol only grew, by complete CR LF
// lines; the journal holds nothing but answers that were typed or replayed; the way the program
// ended agrees with what it left behind.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/terminal.h"
#include "platform/cp437.h"
#include "tests/support/harness.h"

namespace faults {

using Lines = std::vector<std::string>;

inline const std::string kFatalText = "ist tatsächlich ein INTERNER PROGRAMMFEHLER aufgetreten.";
inline const std::string kEndLines = "\r\n - ENDE - \r\n\r\n";
inline const std::string kBannerLine = std::string(78, 'X') + "\r\n";

/// The lines the program reads from this keyboard input, as CP437: split at line feeds, a CR
/// before the line feed dropped, overlong lines cut, a last line without line feed kept.
inline Lines KeyboardLines(const std::string& input) {
  Lines lines;
  size_t start = 0;
  while (start < input.size()) {
    size_t end = input.find('\n', start);
    if (end == std::string::npos) end = input.size();
    std::string raw = input.substr(start, std::min(end - start, platform::kMaxInputLine));
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    lines.push_back(platform::Utf8ToCp437(raw));
    start = end + 1;
  }
  return lines;
}

using testing_support::SplitCrLf;

/// The answers a keyboard input can give: each line, and after a line of two or three
/// blank-separated parts also each part, as the readings of numbers in a row take such a line.
inline Lines KeyboardAnswers(const std::string& input) {
  Lines answers;
  for (const std::string& line : KeyboardLines(input)) {
    answers.push_back(line);
    Lines parts;
    for (size_t at = line.find_first_not_of(' '); at != std::string::npos; at = line.find_first_not_of(' ', at)) {
      const size_t end = std::min(line.find(' ', at), line.size());
      parts.push_back(line.substr(at, end - at));
      at = end;
    }
    if (parts.size() == 2 || parts.size() == 3) answers.insert(answers.end(), parts.begin(), parts.end());
  }
  return answers;
}

inline std::string Trimmed(const std::string& s) {
  size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

/// The number item of an answer that reads as a 16-bit whole number, else "".
inline std::string AsNumberItem(const std::string& answer) {
  std::string t = Trimmed(answer);
  size_t i = (!t.empty() && (t[0] == '+' || t[0] == '-')) ? 1 : 0;
  if (i == t.size() || t.size() - i > 6) return {};
  for (size_t k = i; k < t.size(); ++k)
    if (t[k] < '0' || t[k] > '9') return {};
  long v = std::stol(t.substr(i));
  if (t[0] == '-') v = -v;
  if (v < -32768 || v > 32767) return {};
  return (v < 0 ? "-" : " ") + std::to_string(v < 0 ? -v : v) + " ";
}

/// True when a journal line can stand for this answer: the word, the text line, the number item,
/// "h" for any source choice, or the empty line that stands for the Return after the code text.
inline bool Records(const std::string& journalLine, const std::string& answer) {
  if (journalLine.empty() || journalLine == answer || journalLine == Trimmed(answer)) return true;
  if (journalLine == "h") {
    std::string t = Trimmed(answer);
    return t == "h" || t == "H" || t == "d" || t == "D";
  }
  return journalLine == AsNumberItem(answer);
}

/// True when the journal lines are, in order, recordings of typed answers and of replayed task
/// file lines, each used once, each stream in its own order.
inline bool JournalFromAnswers(const Lines& journal, const Lines& typed, const Lines& replayed) {
  std::set<std::tuple<size_t, size_t, size_t>> failed;
  // Depth-first over (journal line, typed answer, replayed line); each stream is taken greedily
  // at its earliest match, which is never worse for a subsequence.
  struct Search {
    const Lines &j, &t, &r;
    std::set<std::tuple<size_t, size_t, size_t>>& failed;
    bool From(size_t ji, size_t ti, size_t ri) {
      if (ji == j.size()) return true;
      if (failed.count({ji, ti, ri})) return false;
      for (size_t k = ti; k < t.size(); ++k)
        if (Records(j[ji], t[k])) {
          if (From(ji + 1, k + 1, ri)) return true;
          break;
        }
      for (size_t k = ri; k < r.size(); ++k)
        if (Records(j[ji], r[k])) {
          if (From(ji + 1, ti, k + 1)) return true;
          break;
        }
      failed.insert({ji, ti, ri});
      return false;
    }
  } search{journal, typed, replayed, failed};
  return search.From(0, 0, 0);
}

/// Every line ends with CR LF and no line feed stands without its CR.
inline ::testing::AssertionResult CompleteCrLfLines(const std::string& text) {
  if (text.empty()) return ::testing::AssertionSuccess();
  if (text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0)
    return ::testing::AssertionFailure() << "last line not ended: ..."
                                         << testing_support::Readable(text.substr(text.size() - std::min<size_t>(text.size(), 200)));
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
    if (at == 0 || text[at - 1] != '\r') return ::testing::AssertionFailure() << "bare line feed at byte " << at;
  return ::testing::AssertionSuccess();
}

/// The protocol after a run: the earlier runs unchanged, then complete lines beginning with the
/// banner (or nothing, when the run could not write at all).
inline ::testing::AssertionResult ProtocolGrewByWholeLines(const std::string& before, const std::string& after) {
  if (after.compare(0, before.size(), before) != 0 || after.size() < before.size())
    return ::testing::AssertionFailure() << "earlier runs changed (" << before.size() << " bytes before, "
                                         << after.size() << " after)";
  const std::string run = after.substr(before.size());
  if (!run.empty() && run.compare(0, kBannerLine.size(), kBannerLine) != 0)
    return ::testing::AssertionFailure() << "the run does not begin with the banner";
  return CompleteCrLfLines(run);
}

/// Things every run must satisfy, whatever was typed.
struct RunCheck {
  std::string protocolBefore;
  Lines replayed;  ///< lines of the task file the run may replay
};

inline void CheckRun(const testing_support::RunResult& run, const std::string& input, const RunCheck& check,
                     const testing_support::TempDir& dir) {
  using testing_support::ReadFile;
  ASSERT_FALSE(run.timedOut);
  EXPECT_TRUE(run.status == 0 || run.status == 1) << "status " << run.status;
  // Nothing on the error output but the one line with the reason of a failure (no sanitizer report).
  if (run.status == 0) {
    EXPECT_EQ(run.errors, "") << "error output (a sanitizer report?)";
  } else {
    EXPECT_EQ(run.errors.rfind("deduktion: ", 0), 0u) << run.errors;
    EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << "error output (a sanitizer report?)" << run.errors;
  }
  const std::string protocol = ReadFile(dir.File("D-PROTO.MAT"));
  EXPECT_TRUE(ProtocolGrewByWholeLines(check.protocolBefore, protocol));
  const std::string runText = protocol.substr(std::min(check.protocolBefore.size(), protocol.size()));
  const bool ended = runText.size() >= kEndLines.size() &&
                     runText.compare(runText.size() - kEndLines.size(), kEndLines.size(), kEndLines) == 0;
  const bool fatal = run.screen.find(kFatalText) != std::string::npos;
  if (run.status == 0) {
    EXPECT_TRUE(ended) << "normal end without end lines";
    EXPECT_FALSE(fatal) << "normal end after the error text";
  } else {
    EXPECT_TRUE(fatal) << "status " << run.status << " without the error text";
    EXPECT_FALSE(ended) << "end lines after an error";
  }
  const std::string journal = ReadFile(dir.File("D-INTERN.MAT"));
  EXPECT_TRUE(CompleteCrLfLines(journal));
  EXPECT_TRUE(JournalFromAnswers(SplitCrLf(journal), KeyboardAnswers(input), check.replayed))
      << "journal holds a line that was never answered:\n"
      << testing_support::Readable(journal.substr(0, 4000));
}

}  // namespace faults
