// The protocols the list and proof view are driven on, in-process and on a real terminal alike:
// thirty premises for paging, and a chain whose newest proof is far longer than a window.
#pragma once

#include <string>
#include <vector>

#include "tests/beweis/fixtures.h"
#include "tests/support/harness.h"

namespace testing_support::premise_list {

inline const std::string kKeyLine = "\u2191 \u2193 PgUp PgDn  Cursor bewegen    ENTER  Wahl    ESC  Programmende";
inline const std::string kScrollKeys = "\u2191 \u2193 PgUp PgDn Home End  bl\u00e4ttern    andere Taste  weiter";
inline const std::string kProofMark = "BEWEIS F\x9aR:   ";
inline constexpr int kPremises = 30;

// "Alle 'P1' sind 'Q'." is the oldest, so the list shows "Alle 'P30' sind 'Q'." first.
inline std::string Premise(int i) { return "Alle 'P" + std::to_string(i) + "' sind 'Q'."; }

inline void WritePremises(const TempDir& dir) {
  std::vector<std::string> premises;
  for (int i = 1; i <= kPremises; ++i) premises.push_back(Premise(i));
  ProtocolText p;
  p.Header().Premises(premises);
  WriteFile(dir.File("D-PROTO.MAT"), p.Bytes());
}

// The premise whose shown text is `shown`: exactly one must begin with it.
inline std::string StatementShown(const std::string& shown) {
  std::string found;
  int matches = 0;
  for (int i = 1; i <= kPremises; ++i) {
    if (!shown.empty() && Premise(i).rfind(shown, 0) == 0) {
      found = Premise(i);
      ++matches;
    }
  }
  return matches == 1 ? found : "";
}

// A chain of 35 rule entries: the newest statement's proof is some 210 lines long.
inline constexpr int kChain = 35;
inline std::string Link(int i) { return "Alle 'C" + std::to_string(i) + "' sind 'Q'."; }

inline void WriteChain(const TempDir& dir) {
  ProtocolText p;
  p.Header().Premises({Link(0)});
  for (int i = 1; i <= kChain; ++i) p.Rule("Syllogismus Nr. " + std::to_string(i) + " nach Regel 1.1", Link(i), {Link(i - 1)});
  WriteFile(dir.File("D-PROTO.MAT"), p.Bytes());
}

// The statement b-proto.mat proved last.
inline std::string LastProved(const std::string& proofProtocol) {
  size_t at = proofProtocol.rfind(kProofMark);
  if (at == std::string::npos) return "";
  at += kProofMark.size();
  return proofProtocol.substr(at, proofProtocol.find("\r\n", at) - at);
}

}  // namespace testing_support::premise_list
