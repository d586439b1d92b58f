// Proofs: the statements in proof order, each once, principles first, the layout written.
#include <gtest/gtest.h>

#include "beweis/proof.h"
#include "tests/beweis/beweis_fixture.h"
#include "tests/beweis/fixtures.h"

namespace {

using namespace platform::literals;
using bew::ConclusionList;
using testing_support::BeweisTest;
using testing_support::CrLf;
using testing_support::DescribeAll;
using testing_support::ProtocolText;

class ProofTest : public BeweisTest {
 protected:
  // Reads the protocol and proves the statement with that text (the newest of that text).
  std::vector<std::string> Proof(const ProtocolText& p, const std::string& text) {
    list_ = std::make_unique<ConclusionList>();
    EXPECT_EQ(Read(p.Bytes(), *list_), bew::ReadOutcome::kRead);
    const bew::Conclusion* chosen = nullptr;
    for (auto* c = list_->First(); c && !chosen; c = list_->Next(c)) {
      if (c->text() == text) chosen = c;
    }
    EXPECT_NE(chosen, nullptr) << text;
    bew::ProofList proof;
    bew::IndexedProofSearch search;
    bew::CollectProof(*chosen, proof, search);
    return DescribeAll(proof);
  }
  std::unique_ptr<ConclusionList> list_;
};

const std::string kAB = "Alle 'A' sind 'B'.";
const std::string kAC = "Alles an 'A' ist nicht an 'C'.";
const std::string kBC = "Alles an 'B' ist nicht an 'C'.";

TEST_F(ProofTest, SyllogismProofByteForByte) {
  ProtocolText p;
  p.Header().Naming(1, "A").Naming(2, "B").Naming(3, "C").Premises({kAB, kAC});
  p.Rule("Syllogismus Nr. 1 nach Regel 1.2b", kBC, {kAB, kAC});
  ConclusionList list;
  ASSERT_EQ(Read(p.Bytes(), list), bew::ReadOutcome::kRead);
  Keys({0, 72});  // an extended key ends the wait whole
  bew::BuildProof(session, *list.First());
  EXPECT_FALSE(console.KeysLeft());
  const std::string proof = CrLf({
      "",
      std::string("BEWEIS FÜR:   "_cp) + kBC,
      std::string(53, 'X'),
      "",
      kAC, std::string("Prämisse"_cp), "", "",
      kAB, std::string("Prämisse"_cp), "", "",
      "Syllogismus Nr. 1 nach Regel 1.2b", "", kBC, "weil: " + kAB, "und:  " + kAC, "", "",
      "",
  });
  EXPECT_EQ(ProofProtocol(), proof);
  // The screen: the dots of the three copies, the same lines, then the wait.
  std::string screen = proof;
  for (size_t at; (at = screen.find("\r\n")) != std::string::npos;) screen.replace(at, 2, "\n");
  EXPECT_EQ(console.Transcript().substr(console.Transcript().find("<clear>")),
            "<clear>\nBei der Arbeit...\n\n" + screen + "Weiter mit beliebiger Taste\n");
}

TEST_F(ProofTest, EdgeCases) {
  ProtocolText p;
  p.Header().Naming(1, "Mensch").Vel(1, "Hund", "Katze", "Haustier").Premises({kAB, "Alle 'B' sind 'C'.", kAC});
  p.Rule("Syllogismus Nr. 1 nach Regel 1.1", "Alle 'A' sind 'C'.", {kAB, "Alle 'B' sind 'C'."});
  p.Rule("Syllogismus Nr. 2 nach Regel 1.1", "Alle 'Mensch' sind 'Z'.", {"Alle 'Mensch' sind 'Mensch'.", kAB});
  p.Rule("Syllogismus Nr. 3 nach Regel 1.1", "Alle 'Z' sind 'Q'.",
         {"Alle 'A' sind 'C'.", "Alles an 'Z' ist an 'Mensch'.", "Alles an 'B' ist an 'A'."});
  p.Rule("Nach Regel 4.1a", "'Hund' ist inhaltsleer     d.h.: Alles an 'Hund' ist nicht an 'Hund'.", {kAB}, true);
  const std::string premise = std::string("Prämisse"_cp);
  struct Case {
    const char* what;
    std::string chosen;
    std::vector<std::string> proof;
  } cases[] = {
      {"a premise", kAB, {" | " + kAB + " | [-]"}},
      {"a logical principle", "Alle 'Mensch' sind 'Mensch'.", {" | Alle 'Mensch' sind 'Mensch'. |"}},
      {"a sentence of a link entry", "Alle 'Hund' sind 'Haustier'.",
       {" | Haustier ist ein VEL-Begriff | [-]", " | Alle 'Hund' sind 'Haustier'. | [Haustier ist ein VEL-Begriff]"}},
      {"rule 4.2", "Alles an 'Hund' ist nicht an 'Hund'.",
       {" | " + kAB + " | [-]", "Nach Regel 4.1a | 'Hund' ist inhaltsleer | [" + kAB + "]",
        "Nach Regel 4.2 | Alles an 'Hund' ist nicht an 'Hund'. | ['Hund' ist inhaltsleer]"}},
      // "A sind B" is used by two steps (also in its converse wording): written once, above
      // both; the principle deep down stands at the very top.
      {"shared statement and deep principle", "Alle 'Z' sind 'Q'.",
       {" | Alle 'Mensch' sind 'Mensch'. |", " | Alle 'B' sind 'C'. | [-]", " | " + kAB + " | [-]",
        "Syllogismus Nr. 2 nach Regel 1.1 | Alle 'Mensch' sind 'Z'. | [Alle 'Mensch' sind 'Mensch'.] [" + kAB + "]",
        "Syllogismus Nr. 1 nach Regel 1.1 | Alle 'A' sind 'C'. | [" + kAB + "] [Alle 'B' sind 'C'.]",
        "Syllogismus Nr. 3 nach Regel 1.1 | Alle 'Z' sind 'Q'. | [Alle 'A' sind 'C'.] [Alle 'Mensch' sind 'Z'.] [" +
            kAB + "]"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Proof(p, c.chosen), c.proof) << c.what;
}

TEST_F(ProofTest, LinkAndFindingLayout) {
  ProtocolText p;
  p.Header().Vel(1, "Hund", "Katze", "Haustier").Premises({kAB});
  p.Rule("Nach Regel 4.1a", "'Hund' ist inhaltsleer     d.h.: Alles an 'Hund' ist nicht an 'Hund'.", {kAB}, true);
  ConclusionList list;
  ASSERT_EQ(Read(p.Bytes(), list), bew::ReadOutcome::kRead);
  bew::BuildProof(session, *list.First());
  bew::BuildProof(session, *list.Last());  // the premise of the link entry
  const std::string body = ProofProtocol();
  EXPECT_NE(body.find(CrLf({"Nach Regel 4.2", "", "Alles an 'Hund' ist nicht an 'Hund'.",
                            "weil: 'Hund' ist inhaltsleer", "", ""})),
            std::string::npos);
  EXPECT_NE(body.find(CrLf({"", std::string("BEWEIS FÜR:   Haustier ist ein VEL-Begriff"_cp), std::string(53, 'X'), "",
                            "Haustier ist ein VEL-Begriff", std::string("Prämisse"_cp), "", "", ""})),
            std::string::npos);
}

TEST_F(ProofTest, HeadingHoldsTheFullTextOfALongStatement) {
  const std::string name(80, 'n');
  const std::string sentence = "Alle '" + name + "' sind '" + name + "'.";
  ProtocolText p;
  p.Header().Naming(1, name);
  ConclusionList list;
  ASSERT_EQ(Read(p.Bytes(), list), bew::ReadOutcome::kRead);
  bew::BuildProof(session, *list.First());
  EXPECT_NE(ProofProtocol().find(std::string("BEWEIS FÜR:   "_cp) + sentence + "\r\n"), std::string::npos);
}

// A statement resting on an earlier statement of its own wording (the same sentence, or its
// converse): the entry being expanded gives way to the copy of its reason while its links are
// still walked; the walk goes on with every link and every later entry of the wave.
TEST_F(ProofTest, EntryReplacedByItsOwnReasonWhileExpanded) {
  ProtocolText p;
  p.Header().Premises({kAB, "Alle 'B' sind 'C'.", "Alle 'C' sind 'D'."});
  p.Rule("Syllogismus Nr. 1 nach Regel 1.1", "Alles an 'B' ist an 'A'.", {kAB, "Alle 'B' sind 'C'."});
  p.Rule("Syllogismus Nr. 2 nach Regel 1.1", "Alle 'A' sind 'D'.",
         {"Alle 'C' sind 'D'.", "Alles an 'B' ist an 'A'.", "Alle 'B' sind 'C'."});
  p.Rule("Syllogismus Nr. 3 nach Regel 1.1", "Alle 'A' sind 'D'.", {"Alle 'A' sind 'D'.", kAB});
  struct Case {
    const char* what;
    std::string chosen;
    std::vector<std::string> proof;
  } cases[] = {
      {"converse wording", "Alles an 'B' ist an 'A'.",
       {" | Alle 'B' sind 'C'. | [-]", " | " + kAB + " | [-]"}},
      // Rule 3 gives way to rule 2 in the first wave, rule 1 to its own premise in the third.
      {"same wording, then converse wording", "Alle 'A' sind 'D'.",
       {" | Alle 'B' sind 'C'. | [-]", " | " + kAB + " | [-]", " | Alle 'C' sind 'D'. | [-]",
        "Syllogismus Nr. 2 nach Regel 1.1 | Alle 'A' sind 'D'. | [Alle 'C' sind 'D'.] [Alles an 'B' ist an 'A'.] "
        "[Alle 'B' sind 'C'.]"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Proof(p, c.chosen), c.proof) << c.what;
}

}  // namespace
