// The journal example of a short task (concepts Tier and Lebewesen, one premise) and helpers to
// type or replay it through the real binary.
#pragma once

#include <string>
#include <vector>

#include "tests/support/harness.h"

namespace task_file_testing {

using Lines = std::vector<std::string>;

/// Journal lines 1 to 14: everything up to the confirmation of the premises.
inline const Lines kInputAnswers = {"j", "h", "N", " 2 ", "Tier", "Lebewesen", "N", "N", "N",
                                    " 1 ", " 2 ", " 4 ", "N", "J"};

/// Journal lines 15 to 18: complete protocol, no single fields, no whole-matrix translation, no
/// further premises.
inline const Lines kEvaluationAnswers = {"J", "N", "N", "N"};

/// The whole journal of the example.
inline Lines JournalExample() {
  Lines all = kInputAnswers;
  all.insert(all.end(), kEvaluationAnswers.begin(), kEvaluationAnswers.end());
  return all;
}

/// The example saved as a task file: the journal and a last line "n".
inline Lines TaskFileExample() {
  Lines all = JournalExample();
  all.push_back("n");
  return all;
}

/// The first n lines.
inline Lines First(const Lines& lines, size_t n) { return Lines(lines.begin(), lines.begin() + static_cast<long>(n)); }

/// Keyboard input: one line per item, each ended by a line feed.
inline std::string Keys(const Lines& lines) {
  std::string all;
  for (const auto& l : lines) all += l + "\n";
  return all;
}

inline Lines Join(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

/// The keyboard of a start that replays `name` and confirms with `confirm`; `save` answers
/// the save question (and, after J, gives the name).
inline std::string ReplayKeys(const std::string& name, const std::string& confirm, const Lines& save) {
  return Keys(Join(Join({"j", "d", name, confirm}, kEvaluationAnswers), save));
}

/// Everything after the run header (banner, date line and its empty line) of the last run.
inline std::string AfterHeader(const std::string& protocol) {
  const std::string date = "Datum und Uhrzeit:";
  size_t at = protocol.rfind(date);
  if (at == std::string::npos) return {};
  size_t end = protocol.find("\r\n", at);
  return protocol.substr(end + 4);  // the date line's CR LF and the empty line
}

inline bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

inline int CountOf(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

}  // namespace task_file_testing
