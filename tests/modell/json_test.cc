// The JSON document read back with a JSON parser: it must say what the engine found, in terms a
// script can check on its own (the task rebuilt from the document, its models checked element by
// element, its premise sets against the brute-force checker).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "modell/engine.h"
#include "modell/json.h"
#include "platform/cp437.h"
#include "tests/modell/venn_checker.h"

namespace {

using nlohmann::json;
using modell::Statement;
using modell::Task;

/// The task as the document states it.
Task TaskOf(const json& doc) {
  Task task;
  for (const json& c : doc.at("concepts")) {
    EXPECT_EQ(c.at("number").get<int>(), task.ConceptCount() + 1);
    // AddConcepts returns the number of the concept it has just added, so names attach in document
    // order; the check above makes sure the document numbers them the same way, from 1.
    task.NameConcept(task.AddConcepts(1), c.at("name").get<std::string>());  // UTF-8 here
  }
  // Premises count from 0, unlike concepts, and share one series across all kinds. Justifications
  // and conflict sets refer to them by these numbers.
  int number = 0;
  for (const json& p : doc.at("premises")) {
    EXPECT_EQ(p.at("number").get<int>(), number++);
    const std::string kind = p.at("kind").get<std::string>();
    if (kind == "relation") {
      task.AddPremise(p.at("I").get<int>(), p.at("K").get<int>(), p.at("B").get<std::uint8_t>());
    } else if (kind == "vel" || kind == "et") {
      const ded::ConceptLink link{{p.at("A").get<int>(), p.at("B").get<int>(), p.at("C").get<int>()}};
      kind == "vel" ? task.AddVelLink(link) : task.AddEtLink(link);
    } else {
      // Any kind not matched above ends here and fails the test, though reading goes on.
      EXPECT_EQ(kind, "individual");
      task.AddIndividual(p.at("concept").get<int>());
    }
  }
  return task;
}

// Turns each element's list of concepts into a bit mask with concept c at bit c - 1, so [1, 3]
// becomes 1 | 4 = 5. An empty list gives 0, an element outside every concept.
std::vector<std::uint32_t> ElementsOf(const json& model) {
  std::vector<std::uint32_t> elements;
  for (const json& element : model) {
    std::uint32_t e = 0;
    int last = 0;
    for (int c : element.get<std::vector<int>>()) {
      // Strictly ascending from 0 also rules out duplicates and a concept number below 1.
      EXPECT_GT(c, last) << "concepts of an element ascending";
      last = c;
      e |= 1u << (c - 1);
    }
    elements.push_back(e);
  }
  return elements;
}

// A model must satisfy every premise of the task; one failing premise is enough to reject it.
bool IsModel(const Task& task, const std::vector<std::uint32_t>& elements) {
  for (int i = 0; i < task.PremiseCount(); ++i) {
    if (!venn::ElementsSatisfy(task, elements, i)) return false;
  }
  return true;
}

// Bits below 16 say that a region is empty, bits from 16 up that it is occupied. With a single
// element in concept 1 only, {1, 2, 4} finds its region occupied and so is false. With no
// elements, the first sort is true and the second false.
bool Holds(const std::vector<std::uint32_t>& elements, const Statement& st) {
  bool some = false;
  for (std::uint32_t e : elements) some = some || venn::InRegion(e, st.s, st.p, st.bit);
  return some == (st.bit >= 16);
}

Statement StatementOf(const json& entry) {
  return {entry.at("I").get<int>(), entry.at("K").get<int>(), entry.at("bit").get<std::uint8_t>()};
}

/// Checks one entry's evidence: a justification entails, a countermodel refutes.
void CheckEvidence(const Task& task, const json& entry, bool follows) {
  // Callers pass the task read back from the document, so the premise numbers in the evidence are
  // tested against the document's own premises.
  const Statement st = StatementOf(entry);
  if (follows) {
    // A failed ASSERT leaves only this function; the calling test carries on with its next entry.
    ASSERT_TRUE(entry.contains("justification"));
    // The checker gets just the listed premises, so a justification that leaves out a needed one
    // fails. An empty list claims that the statement holds without premises.
    EXPECT_TRUE(venn::Checker(task, entry.at("justification").get<std::vector<int>>()).Entails(st));
  }
  if (entry.contains("countermodel")) {
    EXPECT_FALSE(follows);
    const auto elements = ElementsOf(entry.at("countermodel"));
    EXPECT_TRUE(IsModel(task, elements));
    EXPECT_FALSE(Holds(elements, st));
  }
}

TEST(ModellJsonParsed, RandomDocumentsSayWhatTheCheckerFinds) {
  // The fixed seed makes every run produce the same tasks, so a failing round can be repeated.
  venn::Generator generator(1225);
  for (int round = 0; round < 150; ++round) {
    Task task = generator.Next(5, 2);
    task.NameConcept(task.ConceptCount(), task.Name(task.ConceptCount()) + "\"\\\x01\x7f\x94");  // quote, backslash, CP437 glyphs ☺ ⌂ ö
    modell::Matrix matrix;
    for (int s = 1; s <= task.ConceptCount(); ++s) {
      // The codes are random and independent of the premises, so the matrix can hold bits that
      // follow as well as bits that do not.
      for (int p = 1; p <= task.ConceptCount(); ++p) matrix.AddRelation(s, p, generator.Code());
    }
    modell::Engine engine(task);
    const modell::Consistency consistency = engine.CheckConsistency({8, 1000});
    std::optional<modell::Audit> audit;
    // Contradictory premises entail everything, so the matrix is audited only when a model exists.
    // Questions are asked in both cases.
    if (consistency.consistent) audit = engine.AuditMatrix(matrix);
    std::vector<std::pair<Statement, modell::Answer>> questions;
    for (int q = 0; q < 2; ++q) {
      const Statement st = generator.Statement(task);
      questions.emplace_back(st, engine.Ask(st));
    }
    modell::JsonTexts texts;
    // These callbacks return CP437 text with characters JSON must escape. Byte 81 is ü and byte 8e
    // is Ä, so the document must show them as the UTF-8 pairs c3 bc and c3 84.
    texts.statement = [](const Statement& st) { return "\"S" + std::to_string(st.s) + "\\\x81"; };
    texts.premise = [](int premise) { return "P\x8e" + std::to_string(premise); };
    const modell::JsonRun run{"D-INTERN.MAT", round % 2 == 0};
    const std::string text = modell::WriteJson(task, consistency, audit ? &*audit : nullptr, questions, texts, &run);
    SCOPED_TRACE(text.substr(0, 600));

    const json doc = json::parse(text);
    EXPECT_EQ(doc.at("source"), "D-INTERN.MAT");
    EXPECT_EQ(doc.at("complete"), round % 2 == 0);
    const Task read = TaskOf(doc);
    ASSERT_EQ(read.ConceptCount(), task.ConceptCount());
    for (int c = 1; c <= task.ConceptCount(); ++c) EXPECT_EQ(read.Name(c), platform::Cp437ToUtf8(task.Name(c)));
    // The counts must agree before the loop below uses one index for both tasks and for the
    // document's array.
    ASSERT_EQ(read.PremiseCount(), task.PremiseCount());
    for (int i = 0; i < task.PremiseCount(); ++i) {
      EXPECT_EQ(doc.at("premises")[static_cast<size_t>(i)].at("text"), "P\xc3\x84" + std::to_string(i));
      // Each premise read back holds in exactly the models the original one holds in.
      for (std::uint32_t probe = 0; probe < (1u << task.ConceptCount()); ++probe) {
        EXPECT_EQ(venn::ElementsSatisfy(read, {probe}, i), venn::ElementsSatisfy(task, {probe}, i));
      }
    }

    const json& verdict = doc.at("consistency");
    // The verdict is worked out a second time by the brute-force checker, so the engine is not
    // measured against itself.
    const bool consistent = venn::Checker(task, venn::All(task)).Consistent();
    ASSERT_EQ(verdict.at("consistent").get<bool>(), consistent);
    if (consistent) {
      EXPECT_TRUE(IsModel(read, ElementsOf(verdict.at("model"))));
      std::vector<int> empty;  // "nothing is c" follows
      for (int c = 1; c <= task.ConceptCount(); ++c) {
        if (venn::Checker(task, venn::All(task)).Entails({c, c, 8})) empty.push_back(c);
      }
      // The key may be missing when no concept is forced empty; that is read as an empty list.
      EXPECT_EQ(verdict.contains("emptyInEveryModel") ? verdict.at("emptyInEveryModel").get<std::vector<int>>()
                                                     : std::vector<int>{},
                empty);
      EXPECT_FALSE(verdict.contains("conflictSets"));
      EXPECT_EQ(doc.at("summary").at("unsound").get<int>(), audit->unsound);
    } else {
      EXPECT_FALSE(doc.contains("summary"));
      // The array must still be present when nothing was audited, since at() throws on a missing
      // key.
      EXPECT_TRUE(doc.at("statements").empty());
      for (const json& set : verdict.at("conflictSets")) {
        // Each conflict set has to be contradictory by itself, without the task's other premises.
        EXPECT_FALSE(venn::Checker(read, set.get<std::vector<int>>()).Consistent());
      }
    }

    if (audit) {
      const json& statements = doc.at("statements");
      ASSERT_EQ(statements.size(), audit->entries.size());
      const venn::Checker checker(task, venn::All(task));
      for (const json& entry : statements) {
        const Statement st = StatementOf(entry);
        const bool follows = checker.Entails(st);
        const bool inMatrix = (matrix(st.s, st.p) & st.bit) != 0;
        // Two facts give four states: a bit that follows is "derived" if the matrix has it and
        // "follows" if not; a bit that does not follow is "unsound" if the matrix has it and
        // "does-not-follow" if not.
        const char* status = follows ? (inMatrix ? "derived" : "follows") : (inMatrix ? "unsound" : "does-not-follow");
        ASSERT_EQ(entry.at("status"), status);
        EXPECT_EQ(entry.at("text"), "\"S" + std::to_string(st.s) + "\\\xc3\xbc");
        // Only statements missing from the matrix must carry a justification; "derived" entries
        // are not checked for one. Both states that do not follow may carry a countermodel, which
        // is then tested.
        if (entry.at("status") == "follows") CheckEvidence(read, entry, true);
        if (!follows) CheckEvidence(read, entry, false);
      }
    }

    const json& asked = doc.at("questions");
    ASSERT_EQ(asked.size(), questions.size());
    for (size_t q = 0; q < asked.size(); ++q) {
      const Statement st = StatementOf(asked[q]);
      EXPECT_EQ(st.s, questions[q].first.s);
      EXPECT_EQ(st.bit, questions[q].first.bit);
      const bool follows = venn::Checker(task, venn::All(task)).Entails(st);
      ASSERT_EQ(asked[q].at("follows").get<bool>(), follows);
      CheckEvidence(read, asked[q], follows);
      // Exactly one of the two must be present. CheckEvidence alone would accept a refuted
      // question without a countermodel.
      EXPECT_NE(asked[q].contains("justification"), asked[q].contains("countermodel"));
    }
  }
}

}  // namespace
