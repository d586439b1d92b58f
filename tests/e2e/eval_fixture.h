// Shared pieces of the end-to-end tests of the evaluation run: the typed lines of a task and the
// fixed parts of the protocol.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/harness.h"

namespace e2e {

using Lines = std::vector<std::string>;

/// The typed lines, each ended by a Return.
inline std::string Typed(const Lines& lines) {
  std::string all;
  for (const auto& line : lines) all += line + "\n";
  return all;
}

inline Lines Concat(std::initializer_list<Lines> parts) {
  Lines all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

using testing_support::SplitCrLf;

/// The run header as the protocol holds it; lines 4 and 5 (author and address, free text of 78
/// characters) are taken from the protocol itself after their length is checked.
inline Lines RunHeader(const Lines& protocol) {
  EXPECT_GE(protocol.size(), 5u);
  if (protocol.size() < 5) return {};
  EXPECT_EQ(protocol[3].size(), 78u);
  EXPECT_EQ(protocol[4].size(), 78u);
  return {
      std::string(78, 'X'),
      "         Anwendungsprogramme f\x81r Kalvorik" + std::string(37, ' '),
      std::string(37, ' ') + "von" + std::string(38, ' '),
      protocol[3],
      protocol[4],
      std::string(69, ' ') + "15.07.93 ",
      std::string(78, 'X'),
      "",
      "Datum und Uhrzeit:" + std::string(40, ' ') + "MM-DD-YYYY  hh:mm:ss",
      "",
  };
}

/// The naming section for concepts first..first+names-1.
inline Lines NamingSection(int first, const Lines& names) {
  Lines lines = {"DIE AUFGABE:", std::string(12, 'X'), "", "Die NAMEN der darin auftretenden BEGRIFFE:",
                 std::string(42, 'X'), ""};
  for (size_t i = 0; i < names.size(); ++i) {
    lines.push_back("Begriff Nr. " + std::to_string(first + static_cast<int>(i)) + " ");
    lines.push_back("HEISST: " + names[i]);
    lines.push_back("");
  }
  return lines;
}

inline Lines PremiseHeading() { return {"Die PR\x8EMISSEN:", std::string(14, 'X'), ""}; }

/// The framed table as ShowMatrix lays it out, from its row lines.
inline Lines Table(const std::string& header, const Lines& rows) {
  Lines lines = {std::string(77, '*'), "", header};
  for (const auto& row : rows) {
    lines.push_back("");
    lines.push_back(row);
  }
  lines.insert(lines.end(), {"", std::string(77, '*'), ""});
  return lines;
}

inline Lines StartMatrixSection(const Lines& table) {
  return Concat({{"", "", std::string(77, 'X'), "", "Diese Matrix wird als 'A.MAT' gespeichert:", ""}, table});
}

inline Lines EvaluationHeading() {
  return {"", "Es folgt die Bearbeitung der Anfangsmatrix", std::string(42, 'X'), "", ""};
}

inline Lines PassHeading() { return {"ANWENDUNG DER SYLLOGISMENREGELN:", std::string(32, 'X'), "", ""}; }

inline Lines PassEnd(int pass) { return {"**** DURCHLAUF " + std::to_string(pass) + " BEENDET ****", "", ""}; }

inline Lines EndMatrixSection(const Lines& table) {
  return Concat({table, {"", "Mit unserem CODE kann man die Felder der Matrix auslesen.", ""}});
}

inline Lines EndLines() { return {"", " - ENDE - ", ""}; }

}  // namespace e2e
