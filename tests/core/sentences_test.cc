/*
 * Checks the German sentences that a relation code is turned into, and how they reach the two
 * outputs. Each set bit gives one sentence, from the highest bit down to the lowest, and a concept
 * related to itself has wordings of its own. The tests compare recorded lines, so wording, order
 * and line ends all count.
 */
#include "deduktion/core/sentences.h"

#include <gtest/gtest.h>

#include "deduktion/core/output.h"

using namespace ded;

class TranslateCellTest : public ::testing::Test {
 protected:
  // Concepts 1, 2 and 4 stay without a name; the empty-name example relies on the first two.
  void SetUp() override {
    task.AddConcepts(5);
    task.NameConcept(3, "Mensch");
    task.NameConcept(5, "Tier");
  }
  // Returns everything recorded so far, not just the lines of this call, so a test that translates
  // repeatedly must clear both outputs in between.
  std::vector<std::string> Translate(int s, int p, int code) {
    TranslateCell(engine, s, p, static_cast<RelationCode>(code));
    EXPECT_EQ(screen.Lines(), protocol.Lines());
    return protocol.Lines();
  }
  RecordingOutput screen, protocol;
  Task task;
  Engine engine{task, screen, protocol};
};

TEST_F(TranslateCellTest, TheExamples) {
  using Lines = std::vector<std::string>;
  // Code 20 is 16 + 4, so the "Einige" sentence comes before the "Alle" sentence. In a diagonal
  // cell, bits 2 and 64 use "an" where two concepts would get the swapped sentence.
  struct Case {
    int s, p, code;
    Lines lines;
  } cases[] = {
      {3, 5, 20, {"Einige 'Mensch' sind 'Tier'.", "Alle 'Mensch' sind 'Tier'."}},
      {3, 5, 2, {"Alle 'Tier' sind 'Mensch'."}},
      {3, 3, 2, {"Alles an 'Mensch' ist an 'Mensch'."}},
      {3, 3, 96, {"Etwas an 'Mensch' ist nicht an 'Mensch'.", "Einige 'Mensch' sind nicht 'Mensch'."}},
      {3, 3, 6, {"Alle 'Mensch' sind 'Mensch'.", "Alles an 'Mensch' ist an 'Mensch'."}},
      {3, 5, 255,
       {"Etwas an 'Mensch' ist an 'Tier'.", "Einige 'Tier' sind nicht 'Mensch'.",
        "Einige 'Mensch' sind nicht 'Tier'.", "Einige 'Mensch' sind 'Tier'.", "Alle 'Mensch' sind nicht 'Tier'.",
        "Alle 'Mensch' sind 'Tier'.", "Alle 'Tier' sind 'Mensch'.", "Alles an 'Mensch' ist nicht an 'Tier'."}},
      {1, 2, 1, {"Alles an '' ist nicht an ''."}},  // empty names keep their apostrophes
  };
  for (auto& c : cases) {
    screen.Clear();
    protocol.Clear();
    EXPECT_EQ(Translate(c.s, c.p, c.code), c.lines) << c.code;
  }
}

TEST_F(TranslateCellTest, SameNamesOfDifferentConceptsUseTheTwoConceptWording) {
  // The wording is chosen by concept number, not by name: 3 and 4 now read alike but remain two
  // concepts.
  task.NameConcept(4, "Mensch");
  EXPECT_EQ(Translate(3, 4, 2), std::vector<std::string>{"Alle 'Mensch' sind 'Mensch'."});
}

TEST_F(TranslateCellTest, FirstSentenceCompletesAnOpenLineAndCodeZeroKeepsItOpen) {
  protocol.Write("weil:  ");
  screen.Write("weil:  ");
  // Code 0 has no bit set, so nothing is written and the open text waits for the next sentence.
  TranslateCell(engine, 3, 5, 0);
  EXPECT_TRUE(protocol.Lines().empty());
  EXPECT_EQ(protocol.Open(), "weil:  ");
  TranslateCell(engine, 3, 5, 20);
  EXPECT_EQ(protocol.Lines(), (std::vector<std::string>{"weil:  Einige 'Mensch' sind 'Tier'.", "Alle 'Mensch' sind 'Tier'."}));
  EXPECT_EQ(screen.Lines(), protocol.Lines());
}

TEST_F(TranslateCellTest, ProtocolIsWrittenBeforeTheScreen) {
  // An output that records into one shared log shows the order of the two outputs.
  struct Logged : Output {
    Logged(std::vector<std::string>& into, const char* name) : log(into), tag(name) {}
    void Write(std::string_view) override {}
    // Only line ends are logged, so code 6, with two sentences, gives two pairs of tags. The pairs
    // alternate because each sentence goes to both outputs before the next begins.
    void EndLine() override { log.push_back(tag); }
    std::vector<std::string>& log;
    const char* tag;
  };
  std::vector<std::string> log;
  Logged s(log, "screen"), p(log, "protocol");
  Engine logged(task, s, p);
  TranslateCell(logged, 3, 5, 6);
  EXPECT_EQ(log, (std::vector<std::string>{"protocol", "screen", "protocol", "screen"}));
}
