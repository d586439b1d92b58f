// The LaTeX form of a proof: one item per entry in proof order, its rule or kind, and the items
// it rests on by number, found in the same or the converse wording; TeX's special characters
// escaped.
#include <gtest/gtest.h>

#include <sstream>

#include "beweis/batch.h"
#include "beweis/proof.h"
#include "tests/beweis/beweis_fixture.h"
#include "tests/beweis/fixtures.h"

namespace {

using namespace platform::literals;
using testing_support::ProtocolText;

class LatexTest : public testing_support::BeweisTest {
 protected:
  // The item and note lines of the LaTeX proof of the newest statement.
  std::vector<std::string> Items(const ProtocolText& p) {
    bew::ConclusionList list;
    EXPECT_EQ(Read(p.Bytes(), list), bew::ReadOutcome::kRead);
    bew::ProofList proof;
    bew::IndexedProofSearch search;
    bew::CollectProof(*list.First(), proof, search);
    document_ = bew::LatexProof(*list.First(), proof);
    std::vector<std::string> items;
    std::istringstream in(document_);
    bool inList = false;
    for (std::string line; std::getline(in, line);) {
      if (line == "\\end{enumerate}") inList = false;
      if (inList) items.push_back(line);
      if (line == "\\begin{enumerate}") inList = true;
    }
    return items;
  }
  std::string document_;
};

TEST_F(LatexTest, ItemsWithRulesAndTheNumbersTheyRestOn) {
  // The second rule names its reason in the converse wording ("Einige 'C' sind 'A'.").
  ProtocolText p;
  p.Header().Naming(1, "A").Naming(2, "B").Naming(3, "C").Premises({"Alle 'B' sind 'C'.", "Einige 'A' sind 'B'."});
  p.Rule("Syllogismus Nr. 1 nach Regel 2.2aa", "Einige 'A' sind 'C'.", {"Einige 'A' sind 'B'.", "Alle 'B' sind 'C'."});
  p.Rule("Nach Regel 0.3 oder 3.2", "Einige 'C' sind 'C'.", {"Einige 'C' sind 'A'."});
  EXPECT_EQ(Items(p), (std::vector<std::string>{
                          "\\item Alle '{}B'{} sind '{}C'{}.\\\\",
                          "{\\small Prämisse}",
                          "\\item Einige '{}A'{} sind '{}B'{}.\\\\",
                          "{\\small Prämisse}",
                          "\\item Einige '{}A'{} sind '{}C'{}.\\\\",
                          "{\\small Syllogismus Nr. 1 nach Regel 2.2aa; aus 2, 1}",
                          "\\item Einige '{}C'{} sind '{}C'{}.\\\\",
                          "{\\small Nach Regel 0.3 oder 3.2; aus 3}",
                      }));
  EXPECT_EQ(document_.rfind("\\documentclass", 0), 0u);
  EXPECT_NE(document_.find("\\section*{Beweis für: Einige '{}C'{} sind '{}C'{}.}\n"), std::string::npos);
  EXPECT_TRUE(document_.ends_with("\\end{document}\n"));
}

TEST_F(LatexTest, SpecialCharactersAndLettersOutsideTheFont) {
  struct Case {
    std::string name;  // CP437
    std::string shown;
  };
  const Case cases[] = {
      {"Gr\x94\xe1" "e", "Größe"},
      {"50% & $x_1#", "50\\% \\& \\$x\\_1\\#"},
      {"{a\\b}^~", "\\{a$\\backslash$b\\}\\^{}\\~{}"},
      {"a--b<c>|\"", "a-{}-{}b$<$c$>$$|${\\ttfamily\\char34}"},
      {"\xc9\xcd\xbb \xe3", "?{}?{}?{} ?{}"},  // box drawing and pi
      {"!`?`", "!{}`{}?{}`{}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    ProtocolText p;
    p.Header().Naming(1, c.name).Premises({"Alle '" + c.name + "' sind '" + c.name + "'."});
    const std::vector<std::string> items = Items(p);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0], "\\item Alle '{}" + c.shown + "'{} sind '{}" + c.shown + "'{}.\\\\");
  }
}

}  // namespace
