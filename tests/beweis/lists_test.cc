// The ring lists and the test whether two sentences say the same thing.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "beweis/lists.h"
#include "beweis/wording.h"
#include "tests/beweis/plain_search.h"

namespace {

using bew::ConverseWording;
using bew::NodeList;
using testing_support::SentencesEquivalent;
using bew::TypedList;

// A node that reports its destruction.
struct Counted : bew::ListNode {
  Counted(int v, int* gone) : value(v), destroyed(gone) {}
  ~Counted() override { ++*destroyed; }
  int value;
  int* destroyed;
};

std::vector<int> Values(const TypedList<Counted>& list) {
  std::vector<int> v;
  for (auto* n = list.First(); n; n = list.Next(n)) v.push_back(n->value);
  return v;
}

TEST(NodeList, RingOperations) {
  int destroyed = 0;
  TypedList<Counted> list;
  EXPECT_EQ(list.First(), nullptr);
  list.InsertAfter(new Counted(2, &destroyed), nullptr);  // into an empty list: appended
  list.PushFront(new Counted(1, &destroyed));
  list.Append(new Counted(4, &destroyed));
  auto* three = new Counted(3, &destroyed);
  list.InsertAfter(three, list.Next(list.First()));
  EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(list.Count(), 4u);
  EXPECT_EQ(list.Last()->value, 4);
  EXPECT_EQ(list.Prev(list.First()), nullptr);
  EXPECT_EQ(list.Prev(three)->value, 2);
  EXPECT_EQ(list.Next(list.Last()), nullptr);

  TypedList<Counted> other;
  auto* stranger = new Counted(9, &destroyed);
  other.PushFront(stranger);
  list.Remove(stranger);  // not in this list: nothing happens
  EXPECT_EQ(other.Count(), 1u);
  EXPECT_EQ(destroyed, 0);

  list.Remove(list.Last());
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(list.Last(), three);
  list.Append(new Counted(5, &destroyed));
  EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3, 5}));
  list.Remove(list.First());
  EXPECT_EQ(Values(list), (std::vector<int>{2, 3, 5}));
  list.Clear();
  EXPECT_EQ(destroyed, 5);
  EXPECT_EQ(list.Count(), 0u);
  EXPECT_EQ(list.First(), nullptr);
}

TEST(NodeList, DestroysItsNodesButLinksNotTheirTargets) {
  int destroyed = 0;
  {
    TypedList<Counted> list;
    for (int i = 0; i < 3; ++i) list.PushFront(new Counted(i, &destroyed));
  }
  EXPECT_EQ(destroyed, 3);
  bew::Conclusion target("", "Alle 'A' sind 'B'.");
  {
    bew::Conclusion holder("", "x");
    holder.reasons().Append(&target);
  }
  EXPECT_EQ(target.text(), "Alle 'A' sind 'B'.");
}

TEST(ConverseWording, EveryFormAndItsPartner) {
  const std::pair<std::string, std::string> cases[] = {
      {"Alles an 'A' ist nicht an 'B'.", "Alles an 'B' ist nicht an 'A'."},
      {"Alles an 'Hund' ist an 'Tier'.", "Alle 'Tier' sind 'Hund'."},
      {"Alle 'A' sind nicht 'B'.", "Alle 'B' sind nicht 'A'."},
      {"Alle 'Tier' sind 'Hund'.", "Alles an 'Hund' ist an 'Tier'."},
      {"Einige 'A' sind nicht 'B'.", "Etwas an 'B' ist nicht an 'A'."},
      {"Einige 'A' sind 'B'.", "Einige 'B' sind 'A'."},
      {"Etwas an 'A' ist an 'B'.", "Etwas an 'B' ist an 'A'."},
      {"Etwas an 'A' ist nicht an 'B'.", "Einige 'B' sind nicht 'A'."},
      // Names that hold a form's texts: the first occurrences decide.
      {"Alle 'Alles an 'x' sind 'y'.", "Alles an 'y' ist an 'Alles an 'x'."},
      {"Alle ' sind 'Z'.", "Alles an 'Z' ist an '."},  // marks overlap: the first name is empty
      {"Alle ' sind '", "Alles an ' ist an '."},
  };
  for (const auto& [sentence, converse] : cases) {
    auto got = ConverseWording(sentence);
    ASSERT_TRUE(got.has_value()) << sentence;
    EXPECT_EQ(*got, converse) << sentence;
  }
  EXPECT_FALSE(ConverseWording("'Hund' ist inhaltsleer").has_value());
  EXPECT_FALSE(ConverseWording("").has_value());
}

TEST(SentencesEquivalent, SameOrConverseOfTheFirst) {
  EXPECT_TRUE(SentencesEquivalent("Alle 'A' sind 'B'.", "Alle 'A' sind 'B'."));
  EXPECT_TRUE(SentencesEquivalent("Alle 'A' sind 'B'.", "Alles an 'B' ist an 'A'."));
  EXPECT_FALSE(SentencesEquivalent("Alle 'A' sind 'B'.", "Alle 'B' sind 'A'."));
  EXPECT_TRUE(SentencesEquivalent("'Hund' ist inhaltsleer", "'Hund' ist inhaltsleer"));
  EXPECT_FALSE(SentencesEquivalent("'Hund' ist inhaltsleer", "'Katze' ist inhaltsleer"));
}

// A list far larger than its first block, texts longer than a block among its statements, the
// index made for many before, while and not at all: every statement keeps its rule, text, links
// and place, the newest of a text or of its converse wording is found, and a cleared list is
// empty and takes statements anew.
TEST(ConclusionList, KeepsEveryStatementAcrossItsBlocks) {
  struct Case {
    const char* what;
    std::optional<uint64_t> expectBefore;
    int expectAfter;  // statements; -1: never
  };
  const Case cases[] = {
      {"as they come", std::nullopt, -1},
      {"made for many first", uint64_t(1) << 20, -1},
      {"made for many on the way", std::nullopt, 2000},
  };
  constexpr int kStatements = 5000;
  constexpr int kTexts = 3000;  // then the texts come again
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bew::ConclusionList list;
    if (c.expectBefore) list.Expect(*c.expectBefore);
    std::vector<std::string> rules, texts;
    std::vector<std::vector<const bew::Conclusion*>> links;
    std::vector<const bew::Conclusion*> added;
    for (int i = 0; i < kStatements; ++i) {
      std::string text = "Alle 'B" + std::to_string(i % kTexts) + "' sind 'C'.";
      if (i % 997 == 5) text = std::string(40000, 'x') + std::to_string(i);
      rules.push_back(i % 2 ? "Syllogismus Nr. " + std::to_string(i) + " nach Regel 1.1" : "");
      texts.push_back(text);
      links.push_back(i == 0 ? std::vector<const bew::Conclusion*>{nullptr}
                             : std::vector<const bew::Conclusion*>{added[i - 1], added[i / 2]});
      added.push_back(list.Add(rules.back(), texts.back(), links.back()));
      if (i + 1 == c.expectAfter) list.Expect(uint64_t(1) << 22);
    }
    ASSERT_EQ(list.Count(), uint32_t(kStatements));
    int i = 0, wrong = 0;
    for (const bew::Conclusion* s = list.Last(); s; s = list.Prev(s), ++i) {
      ASSERT_LT(i, kStatements);
      std::vector<const bew::Conclusion*> targets;
      for (const bew::ReasonLink& link : s->reasons()) targets.push_back(link.target);
      wrong += s != added[i] || s->rule() != rules[i] || s->text() != texts[i] || targets != links[i];
    }
    EXPECT_EQ(i, kStatements);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(list.First(), added.back());
    EXPECT_EQ(list.FindConclusion("Alle 'B7' sind 'C'."), added[kTexts + 7]);
    EXPECT_EQ(list.FindConclusion("Alles an 'C' ist an 'B7'."), added[kTexts + 7]);
    EXPECT_EQ(list.FindConclusion("Alle 'B2999' sind 'C'."), added[2999]);
    EXPECT_EQ(list.FindConclusion(texts[1999]), added[1999]);
    EXPECT_EQ(list.FindConclusion("Alle 'B3000' sind 'C'."), nullptr);

    list.Clear();
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(list.FindConclusion("Alle 'B7' sind 'C'."), nullptr);
    list.Expect(uint64_t(1) << 20);  // as the reader does at a run's start
    EXPECT_EQ(list.FindConclusion("Alle 'B7' sind 'C'."), nullptr);
    const bew::Conclusion* again = list.Add("", "Alle 'B7' sind 'C'.", {nullptr});
    EXPECT_EQ(list.FindConclusion("Alles an 'C' ist an 'B7'."), again);
    EXPECT_EQ(list.Count(), 1u);
  }
}

// A text of any length is found from a copy of it among other bytes: what decides its place in
// the index is its own bytes alone, whatever lies before and behind them.
TEST(ConclusionList, FindsTextsOfEveryLengthFromAnotherCopy) {
  bew::ConclusionList list;
  std::vector<const bew::Conclusion*> added;
  const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (size_t length = 1; length <= 40; ++length) added.push_back(list.Add("", letters.substr(0, length), {nullptr}));
  list.Add("", "Alle 'A' sind 'B'.", {nullptr});  // none of them the newest
  for (size_t length = 1; length <= 40; ++length) {
    for (char around : {'\0', 'x', '\xff'}) {
      const std::string other = std::string(9, around) + letters.substr(0, length) + std::string(9, around);
      EXPECT_EQ(list.FindConclusion(std::string_view(other).substr(9, length)), added[length - 1]) << length;
    }
  }
  // A foreseen text, then a statement of no text at all (as a rule's without its sentence).
  const std::string foreseen = "Alle 'X' sind 'Y'.";
  list.Foresee(foreseen);
  const bew::Conclusion* same = list.Add("", foreseen, {nullptr});
  const bew::Conclusion* empty = list.Add("Nach Regel 6.1a", std::string_view(), {nullptr});
  EXPECT_EQ(list.FindConclusion(""), empty);
  EXPECT_EQ(list.FindConclusion("Alles an 'Y' ist an 'X'."), same);
  list.Add("", "Alle 'A' sind 'B'.", {nullptr});
  EXPECT_EQ(list.FindConclusion(""), empty);
  EXPECT_EQ(list.FindConclusion(foreseen), same);
}

// A rule line comes back byte for byte, whether the list keeps it as a syllogism's number, once
// for all statements, or as text; so does the statement's text behind it.
TEST(ConclusionList, RuleLinesComeBackAsTheyWere) {
  const std::string rules[] = {
      "Syllogismus Nr. 1 nach Regel 1.1",
      "Syllogismus Nr. 0 nach Regel 1.1",
      "Syllogismus Nr. 4294967295 nach Regel 2.3b",
      "Syllogismus Nr. 4294967296 nach Regel 2.3b",  // beyond 32 bits
      "Syllogismus Nr. 12345678901 nach Regel 1.1",  // eleven digits
      "Syllogismus Nr. 007 nach Regel 1.1",          // a leading zero
      "Syllogismus Nr.  5 nach Regel 1.1",
      "Syllogismus Nr. nach Regel 1.1",
      "Syllogismus Nr. 12",
      "Syllogismus Nr. ",
      "Syllogismus Nr. 3" + std::string(64, 'r'),
      "Syllogismus Nr. 3" + std::string(65, 'r'),  // a rest longer than is made again
      "Nach VEL-Regel 3",
      "Nach Regel 0.3 oder 3.2",
      "",
      std::string(255, 'n'),
      std::string(256, 'n'),
      std::string(199, '\xff'),
  };
  bew::ConclusionList list;
  std::vector<std::pair<const bew::Conclusion*, std::string>> added;
  for (int round = 0; round < 2; ++round) {  // the second time, every line is one kept already
    for (const std::string& rule : rules) {
      const std::string text = "Alle 'A" + std::to_string(added.size()) + "' sind 'B'.";
      added.emplace_back(list.Add(rule, text, {nullptr}), rule);
    }
  }
  // More different lines than the list keeps once.
  for (int i = 0; i < 5000; ++i) {
    const std::string rule = "Nach Regel " + std::to_string(i);
    added.emplace_back(list.Add(rule, "Alle 'A" + std::to_string(added.size()) + "' sind 'B'.", {nullptr}), rule);
  }
  for (size_t i = 0; i < added.size(); ++i) {
    const auto& [statement, rule] = added[i];
    ASSERT_EQ(std::string_view(statement->rule()), rule) << i;
    ASSERT_EQ(statement->rule().size(), rule.size()) << i;
    ASSERT_EQ(statement->rule().empty(), rule.empty()) << i;
    ASSERT_EQ(statement->text(), "Alle 'A" + std::to_string(i) + "' sind 'B'.") << i;
  }
  const bew::Conclusion alone(rules[0], "Alle 'A' sind 'B'.");
  EXPECT_EQ(std::string_view(alone.rule()), rules[0]);
  EXPECT_EQ(alone.text(), "Alle 'A' sind 'B'.");
}

}  // namespace
