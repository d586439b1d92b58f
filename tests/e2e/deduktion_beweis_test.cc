// The two programs together: protocols that deduktion wrote, read and proved by beweis.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/harness.h"

namespace {

using testing_support::CrLf;
using testing_support::ReadFile;
using testing_support::RunProgram;
using testing_support::TempDir;

// Everything b-proto.mat holds after its header (banner, empty line, date line, empty line).
std::string ProofsOf(const std::string& proofProtocol) {
  const std::string dateLine = "DATUM UND UHRZEIT";
  size_t at = proofProtocol.rfind(dateLine);
  if (at == std::string::npos) return {};
  at = proofProtocol.find("\r\n", at);
  return proofProtocol.substr(at + 4);  // the date line's end and the empty line after it
}

}  // namespace

TEST(DeduktionAndBeweis, TheRoadOfOneTaskEndsInItsProof) {
  TempDir dir;
  // Concepts A, B, C; premises 1 2 4 and 1 3 1; complete protocol; no queries; no follow-up.
  auto typed = RunProgram(DEDUKTION_BIN, dir.Path(),
                          "j\nh\nN\n3\nA\nB\nC\nN\nN\nN\n1\n2\n4\nJ\n1\n3\n1\nN\nJ\nJ\nN\nN\nN\nN\n");
  ASSERT_EQ(typed.status, 0) << typed.screen;
  // RETURN for D-PROTO.MAT, ENTER on the newest statement, a key after the proof, ESC.
  auto proved = RunProgram(BEWEIS_BIN, dir.Path(), "\n\rx\x1b");
  ASSERT_EQ(proved.status, 0) << proved.screen;
  EXPECT_EQ(ProofsOf(ReadFile(dir.File("b-proto.mat"))),
            CrLf({"", "BEWEIS F\x9AR:   Alles an 'B' ist nicht an 'C'.", std::string(53, 'X'), "",
                  "Alles an 'A' ist nicht an 'C'.", "Pr\x84misse", "", "",  //
                  "Alle 'A' sind 'B'.", "Pr\x84misse", "", "",              //
                  "Syllogismus Nr. 1 nach Regel 1.2b", "", "Alles an 'B' ist nicht an 'C'.",
                  "weil: Alle 'A' sind 'B'.", "und:  Alles an 'A' ist nicht an 'C'.", "", "", ""}));
}

TEST(DeduktionAndBeweis, EveryKindOfConceptGivesAProtocolThatBeweisProves) {
  TempDir dir;
  // Lebewesen = Tier VEL Pflanze, Haustier = Tier ET zahm, Fido an individual, and premises that
  // let each family of rules draw a conclusion.
  auto typed = RunProgram(DEDUKTION_BIN, dir.Path(),
                          "j\nh\nN\n7\nTier\nPflanze\nLebewesen\nzahm\nHaustier\nFido\nStein\n"
                          "J\n1\n1\n2\n3\nJ\n1\n1\n4\n5\nJ\n1\n6\n"
                          "1\n7\n8\nJ\n2\n7\n8\nJ\n6\n1\n16\nJ\n6\n4\n4\nJ\n4\n3\n4\nJ\n5\n2\n4\nJ\n6\n7\n32\nN\n"
                          "J\nJ\nN\nN\nN\nN\n");
  ASSERT_EQ(typed.status, 0) << typed.screen;
  const std::string protocol = ReadFile(dir.File("D-PROTO.MAT"));
  for (const char* rule : {"Nach VEL-Regel 1.4a", "Nach ET-Regel 2.7ba", "Nach Regel 1.8", "Nach Regel 6.31a",
                           "Nach Regel 6.32a", "Nach Regel 0.3 oder 3.2", "nach Regel 2.2aa"})
    ASSERT_NE(protocol.find(rule), std::string::npos) << rule;
  // Prove every statement of the list, newest first: ENTER, a key after the proof, cursor down.
  std::string keys = "\n";
  for (int i = 0; i < 80; ++i) keys += "\rxP";
  keys += "\x1b";
  auto proved = RunProgram(BEWEIS_BIN, dir.Path(), keys);
  EXPECT_EQ(proved.status, 0) << proved.screen;
  const std::string proofs = ReadFile(dir.File("b-proto.mat"));
  EXPECT_EQ(proofs.find("Fehler bei: "), std::string::npos) << testing_support::Readable(proofs);
  for (const char* rule : {"Nach VEL-Regel 1.4a", "Nach ET-Regel 2.7ba", "Nach Regel 1.8", "Nach Regel 6.31a",
                           "Nach Regel 6.32a"})
    EXPECT_NE(proofs.find(rule), std::string::npos) << rule;
  EXPECT_NE(proofs.find("Lebewesen ist ein VEL-Begriff\r\nPr\x84misse"), std::string::npos);
  EXPECT_NE(proofs.find("Haustier ist ein ET-Begriff\r\nPr\x84misse"), std::string::npos);
  EXPECT_NE(proofs.find("'Fido' ist ein Individuum.\r\nPr\x84misse"), std::string::npos);
  EXPECT_NE(proofs.find("Alle 'Tier' sind 'Tier'.\r\nLogischer Grundsatz"), std::string::npos);
}

// C = A ET B, and neither A nor B shares any content with C: rule 1.4b makes C empty on its
// diagonal. The complete protocol must announce that finding, or the propagation's reason
// "'C' ist inhaltsleer" rests on nothing and beweis stops with "Fehler bei: ".
TEST(DeduktionAndBeweis, AFindingDrawnOntoTheDiagonalIsAnnouncedForTheProof) {
  TempDir dir;
  auto typed = RunProgram(DEDUKTION_BIN, dir.Path(),
                          "j\nh\nN\n3\nA\nB\nC\nN\nJ\n1\n1\n2\n3\nN\n1\n3\n1\nJ\n2\n3\n1\nN\nJ\nJ\nN\nN\nN\nN\nN\n");
  ASSERT_EQ(typed.status, 0) << typed.screen;
  const std::string protocol = ReadFile(dir.File("D-PROTO.MAT"));
  ASSERT_NE(protocol.find("Nach ET-Regel 1.4b"), std::string::npos);
  EXPECT_NE(protocol.find("'C' ist inhaltsleer     d.h.: Alles an 'C' ist nicht an 'C'."), std::string::npos);
  std::string keys = "\n";
  for (int i = 0; i < 40; ++i) keys += "\rxP";
  auto proved = RunProgram(BEWEIS_BIN, dir.Path(), keys + "\x1b");
  EXPECT_EQ(proved.status, 0);
  EXPECT_EQ(ReadFile(dir.File("b-proto.mat")).find("Fehler bei: "), std::string::npos);
}
