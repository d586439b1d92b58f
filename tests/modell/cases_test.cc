// Named tasks whose answers are known by hand, and the JSON document of a small task.
#include <gtest/gtest.h>

#include "modell/engine.h"
#include "modell/json.h"

namespace {

using modell::Answer;
using modell::Bit;
using modell::ConceptSet;
using modell::Statement;
using modell::Task;

Task Concepts(int n) {
  Task task;
  task.AddConcepts(n);
  for (int c = 1; c <= n; ++c) task.NameConcept(c, std::string(1, static_cast<char>('A' + c - 1)));
  return task;
}

struct QuestionCase {
  const char* name;
  Task task;
  Statement question;
  bool follows;
  std::vector<int> justification;  // when it follows
  size_t countermodelSize;          // when not
};

void PrintTo(const QuestionCase& c, std::ostream* out) { *out << c.name; }

class Questions : public testing::TestWithParam<QuestionCase> {};

TEST_P(Questions, AnswerAsWorkedOutByHand) {
  const QuestionCase& c = GetParam();
  modell::Engine engine(c.task);
  const Answer answer = engine.Ask(c.question);
  ASSERT_EQ(answer.follows, c.follows);
  if (c.follows) {
    EXPECT_EQ(answer.justification, c.justification);
  } else {
    EXPECT_EQ(answer.countermodel.elements.size(), c.countermodelSize);
  }
}

Task WithPremises(int n, std::vector<modell::RelationPremise> premises) {
  Task task = Concepts(n);
  for (const auto& p : premises) task.AddPremise(p.i, p.k, p.b);
  return task;
}

Task Barbara() { return WithPremises(3, {{1, 2, 4}, {2, 3, 4}, {1, 1, 16}}); }

Task VelUnion() {  // C = A ∪ B, A ⊆ D, B ⊆ D, and an unrelated premise
  Task task = WithPremises(4, {{1, 4, 4}, {2, 4, 4}, {1, 2, 16}});
  task.AddVelLink({{1, 2, 3}});
  return task;
}

Task EtIndividual() {  // C = A ∩ B, X individual in A and in B
  Task task = WithPremises(4, {{4, 1, 4}, {4, 2, 4}});
  task.AddEtLink({{1, 2, 3}});
  task.AddIndividual(4);
  return task;
}

Task IndividualAndD() {
  Task task = WithPremises(2, {{2, 2, 16}});
  task.AddIndividual(1);
  return task;
}

Task EmptyUniverse() { return WithPremises(2, {{1, 1, 1 | 8}}); }  // A = U and A = ∅

INSTANTIATE_TEST_SUITE_P(
    Modell, Questions,
    testing::Values(
        QuestionCase{"Barbara", Barbara(), {1, 3, 4}, true, {0, 1}, 0},
        QuestionCase{"BarbaraParticularNeedsTheExistentPremise", Barbara(), {1, 3, 16}, true, {0, 1, 2}, 0},
        QuestionCase{"ConverseOfBarbaraFails", Barbara(), {3, 1, 4}, false, {}, 2},
        QuestionCase{"VelUnionInsideD", VelUnion(), {3, 4, 4}, true, {0, 1, 3}, 0},
        QuestionCase{"VelUnionIsNotInsideA", VelUnion(), {3, 1, 4}, false, {}, 2},
        QuestionCase{"EtHoldsTheIndividual", EtIndividual(), {4, 3, 4}, true, {0, 1, 2}, 0},
        QuestionCase{"IndividualIsNotEmpty", EtIndividual(), {4, 4, 16}, true, {3}, 0},
        QuestionCase{"DiagonalInclusionNeedsNoPremise", Concepts(1), {1, 1, 4}, true, {}, 0},
        QuestionCase{"SomeConceptIsNotEmptyFails", Concepts(1), {1, 1, 16}, false, {}, 0},
        QuestionCase{"EmptyUniverseEmptiesEveryConcept", EmptyUniverse(), {2, 2, 8}, true, {0}, 0},
        QuestionCase{"EmptyUniverseLetsEveryParticularFail", EmptyUniverse(), {2, 1, 128}, false, {}, 0},
        // Some D are D, X an individual: every element in X or D is one element in both.
        QuestionCase{"OneElementInsideTheIndividualAndD", IndividualAndD(), {2, 1, 128}, false, {}, 1}),
    [](const testing::TestParamInfo<QuestionCase>& param) { return std::string(param.param.name); });

modell::EngineSetup Traditional() {
  modell::EngineSetup setup;
  setup.reading.existentialImport = true;
  return setup;
}

// The moods of the traditional syllogism that need every concept to be non-empty (S = 1, M = 2,
// P = 3), and two that do not.
struct MoodCase {
  const char* name;
  std::vector<modell::RelationPremise> premises;
  Statement conclusion;
  bool followsWithout;
};

void PrintTo(const MoodCase& c, std::ostream* out) { *out << c.name; }

class Moods : public testing::TestWithParam<MoodCase> {};

TEST_P(Moods, FollowOnlyWithExistentialImportWhenTheyNeedIt) {
  const MoodCase& c = GetParam();
  const Task task = WithPremises(3, c.premises);
  modell::Engine plain(task);
  const Answer without = plain.Ask(c.conclusion);
  EXPECT_EQ(without.follows, c.followsWithout);
  EXPECT_FALSE(without.onlyWithImport);
  if (!without.follows) {
    // The countermodel leaves a concept empty: that is what the reading forbids.
    ConceptSet some = 0;
    for (ConceptSet e : without.countermodel.elements) some |= e;
    EXPECT_NE(some, Bit(1) | Bit(2) | Bit(3));
  }

  modell::Engine traditional(task, Traditional());
  const Answer with = traditional.Ask(c.conclusion);
  ASSERT_TRUE(with.follows);
  EXPECT_EQ(with.onlyWithImport, !c.followsWithout);
  EXPECT_EQ(with.justification, (std::vector<int>{0, 1}));
}

INSTANTIATE_TEST_SUITE_P(
    Modell, Moods,
    testing::Values(
        // All M are P, all M are S: some S are P.
        MoodCase{"Darapti", {{2, 3, 4}, {2, 1, 4}}, {1, 3, 16}, false},
        // No M is P, all M are S: some S are not P.
        MoodCase{"Felapton", {{2, 3, 8}, {2, 1, 4}}, {1, 3, 32}, false},
        // All P are M, all M are S: some S are P.
        MoodCase{"Bamalip", {{3, 2, 4}, {2, 1, 4}}, {1, 3, 16}, false},
        // All M are P, all S are M: some S are P (the subaltern of Barbara).
        MoodCase{"Barbari", {{2, 3, 4}, {1, 2, 4}}, {1, 3, 16}, false},
        MoodCase{"Barbara", {{2, 3, 4}, {1, 2, 4}}, {1, 3, 4}, true},
        MoodCase{"Celarent", {{2, 3, 8}, {1, 2, 4}}, {1, 3, 8}, true}),
    [](const testing::TestParamInfo<MoodCase>& param) { return std::string(param.param.name); });

TEST(ModellConsistency, ExistentialImportMakesAnEmptyConceptAContradiction) {
  // All A are B, no A is B: A is empty, which the reading does not allow.
  const Task task = WithPremises(2, {{1, 2, 4}, {1, 2, 8}});
  modell::Engine plain(task);
  ASSERT_TRUE(plain.CheckConsistency().consistent);
  modell::Engine traditional(task, Traditional());
  const auto result = traditional.CheckConsistency();
  ASSERT_FALSE(result.consistent);
  EXPECT_TRUE(result.onlyWithImport);
  EXPECT_EQ(result.conflictSets, (std::vector<std::vector<int>>{{0, 1}}));

  // A contradiction of its own stays one, not one of the reading.
  modell::Engine both(WithPremises(2, {{1, 2, 16}, {1, 2, 8}}), Traditional());
  EXPECT_FALSE(both.CheckConsistency().onlyWithImport);

  // Without premises the reading alone holds: one element in every concept.
  modell::Engine alone(Concepts(3), Traditional());
  const auto model = alone.CheckConsistency();
  ASSERT_TRUE(model.consistent);
  EXPECT_EQ(model.model.elements, (std::vector<ConceptSet>{Bit(1) | Bit(2) | Bit(3)}));
  const Answer diagonal = alone.Ask({2, 2, 16});
  EXPECT_TRUE(diagonal.follows);
  EXPECT_TRUE(diagonal.onlyWithImport);
  EXPECT_TRUE(diagonal.justification.empty());
}

TEST(ModellConsistency, EmptyUniverseIsAModelButNotWithAnIndividual) {
  Task task = EmptyUniverse();
  modell::Engine consistent(task);
  const auto model = consistent.CheckConsistency();
  ASSERT_TRUE(model.consistent);
  EXPECT_TRUE(model.model.elements.empty());

  task.AddIndividual(2);
  modell::Engine contradictory(task);
  const auto conflicts = contradictory.CheckConsistency();
  ASSERT_FALSE(conflicts.consistent);
  EXPECT_EQ(conflicts.conflictSets, (std::vector<std::vector<int>>{{0, 1}}));
  EXPECT_TRUE(conflicts.allConflictSets);
}

// The consistency model: each concept non-empty when it can be with the ones before it, then the
// fewest elements; the concepts that can have no element are named.
struct ConsistencyCase {
  const char* name;
  Task task;
  std::vector<ConceptSet> model;
  std::vector<int> emptyInEveryModel;
};

void PrintTo(const ConsistencyCase& c, std::ostream* out) { *out << c.name; }

class ConsistencyModels : public testing::TestWithParam<ConsistencyCase> {};

TEST_P(ConsistencyModels, AsWorkedOutByHand) {
  const ConsistencyCase& c = GetParam();
  modell::Engine engine(c.task);
  const auto result = engine.CheckConsistency();
  ASSERT_TRUE(result.consistent);
  EXPECT_EQ(result.model.elements, c.model);
  EXPECT_EQ(result.emptyInEveryModel, c.emptyInEveryModel);
}

Task TwoPartsOfAnIndividual() {  // X individual, A ⊆ X, B ⊆ X, A ∩ B = ∅
  Task task = WithPremises(3, {{2, 1, 4}, {3, 1, 4}, {2, 3, 8}});
  task.AddIndividual(1);
  return task;
}

Task NoTwoShare(int n) {  // every concept non-empty, no two meet: as many elements as concepts
  Task task = Concepts(n);
  for (int c = 1; c <= n; ++c) task.AddPremise(c, c, 16);
  for (int c = 1; c <= n; ++c) {
    for (int d = c + 1; d <= n; ++d) task.AddPremise(c, d, 8);
  }
  return task;
}

std::vector<ConceptSet> Singletons(int n) {
  std::vector<ConceptSet> elements;
  for (int c = 1; c <= n; ++c) elements.push_back(Bit(c));
  return elements;
}

Task OutsideEverything() {  // A ∪ B ≠ U, A = ∅, B = ∅
  return WithPremises(2, {{1, 2, 128}, {1, 1, 8}, {2, 2, 8}});
}

INSTANTIATE_TEST_SUITE_P(
    Modell, ConsistencyModels,
    testing::Values(
        // Nothing asks for an element, yet one element shows that A ⊆ B lets all three be non-empty.
        ConsistencyCase{"OneElementForEveryConcept", WithPremises(3, {{1, 2, 4}}), {Bit(1) | Bit(2) | Bit(3)}, {}},
        ConsistencyCase{"AnEmptyConceptIsNamed", WithPremises(2, {{1, 2, 4}, {1, 2, 8}}), {Bit(2)}, {1}},
        // A and B can each be non-empty, not both: A, the first, is.
        ConsistencyCase{"TheIndividualTakesTheFirstPart", TwoPartsOfAnIndividual(), {Bit(1) | Bit(2)}, {}},
        ConsistencyCase{"AsManyElementsAsConceptsThatNoTwoShare", NoTwoShare(12), Singletons(12), {}},
        ConsistencyCase{"OneElementInNoConcept", OutsideEverything(), {0}, {1, 2}},
        ConsistencyCase{"NoElementAtAll", EmptyUniverse(), {}, {1, 2}}),
    [](const testing::TestParamInfo<ConsistencyCase>& param) { return std::string(param.param.name); });

TEST(ModellConsistency, EveryConflictSetOfARepeatedClash) {
  // X individual, some X are P (twice), some X are not P: two conflict sets of three premises.
  Task task = WithPremises(2, {{1, 2, 16}, {1, 2, 32}, {1, 2, 16}});
  task.AddIndividual(1);
  modell::Engine engine(task);
  const auto result = engine.CheckConsistency();
  ASSERT_FALSE(result.consistent);
  auto sets = result.conflictSets;
  std::sort(sets.begin(), sets.end());
  EXPECT_EQ(sets, (std::vector<std::vector<int>>{{0, 1, 3}, {1, 2, 3}}));
  EXPECT_TRUE(result.allConflictSets);
}

TEST(ModellConsistency, TheLimitStopsAfterTheFirstSet) {
  Task task = WithPremises(2, {{1, 2, 16}, {1, 2, 32}, {1, 2, 16}});
  task.AddIndividual(1);
  modell::Engine engine(task);
  const auto result = engine.CheckConsistency({1, 1000});
  EXPECT_EQ(result.conflictSets.size(), 1u);
  EXPECT_FALSE(result.allConflictSets);
}

TEST(ModellConsistency, ModelOfIndividualsHasOneElementEach) {
  // X and Y individuals, X ⊆ Y: one element, in both; Z with "some Z are not Y" adds a second.
  Task task = WithPremises(3, {{1, 2, 4}, {3, 2, 32}});
  task.AddIndividual(1);
  task.AddIndividual(2);
  modell::Engine engine(task);
  const auto result = engine.CheckConsistency();
  ASSERT_TRUE(result.consistent);
  ASSERT_EQ(result.model.elements.size(), 2u);
  EXPECT_EQ(result.model.elements[0] & (Bit(1) | Bit(2)), 0u);
  EXPECT_EQ(result.model.elements[1] & (Bit(1) | Bit(2)), Bit(1) | Bit(2));
}

TEST(ModellAudit, ClassifiesDerivedMissedAndUnsoundBits) {
  modell::Matrix matrix;
  matrix.AddRelation(1, 2, 4);
  matrix.AddRelation(2, 3, 4);
  matrix.AddRelation(3, 1, 4);  // does not follow
  modell::Engine engine(Barbara());
  const modell::Audit audit = engine.AuditMatrix(matrix);
  const auto at = [&](int s, int p, int bitIndex) {
    return audit.entries[static_cast<size_t>(((s - 1) * 3 + (p - 1)) * 8 + bitIndex)];
  };
  EXPECT_EQ(at(1, 1, 1).status, modell::AuditStatus::Derived);
  EXPECT_EQ(at(1, 3, 2).status, modell::AuditStatus::FollowsNotDerived);  // A ⊆ C
  EXPECT_EQ(at(1, 3, 2).justification, (std::vector<int>{0, 1}));
  EXPECT_EQ(at(3, 1, 1).status, modell::AuditStatus::FollowsNotDerived);  // converse form of A ⊆ C
  EXPECT_EQ(at(3, 1, 2).status, modell::AuditStatus::Unsound);
  EXPECT_TRUE(at(3, 1, 2).refuted);
  // Each bit off the diagonal stands in the matrix with its converse: C ⊆ A unsound as M(3, 1)
  // and M(1, 3), A ⊆ B and B ⊆ C derived in both of their cells.
  EXPECT_EQ(audit.unsound, 2);
  EXPECT_EQ(audit.derived, 3 * 2 + 2 * 2);
}

TEST(ModellJson, DocumentOfAContradictoryTaskAndOneQuestion) {
  Task task = WithPremises(2, {{1, 2, 16}, {1, 2, 8}});
  task.NameConcept(1, "\x8e" "pfel");  // CP437 Ä
  task.NameConcept(2, "Birnen \"gr\x81n\"");  // and ü
  task.AddIndividual(2);
  modell::Engine engine(task);
  const auto consistency = engine.CheckConsistency();
  const Statement question{2, 1, 64};
  modell::JsonTexts texts;
  texts.statement = [](const Statement& st) { return "S" + std::to_string(st.s) + "\x84"; };  // ä
  const std::string json = modell::WriteJson(task, consistency, nullptr, {{question, engine.Ask(question)}}, texts);
  EXPECT_EQ(json,
            "{\n"
            "  \"concepts\": [\n"
            "    {\"number\": 1, \"name\": \"\xc3\x84pfel\"},\n"
            "    {\"number\": 2, \"name\": \"Birnen \\\"gr\xc3\xbcn\\\"\"}],\n"
            "  \"premises\": [\n"
            "    {\"number\": 0, \"kind\": \"relation\", \"I\": 1, \"K\": 2, \"B\": 16},\n"
            "    {\"number\": 1, \"kind\": \"relation\", \"I\": 1, \"K\": 2, \"B\": 8},\n"
            "    {\"number\": 2, \"kind\": \"individual\", \"concept\": 2}],\n"
            "  \"consistency\": {\"consistent\": false, \"conflictSets\": [[0, 1]], \"complete\": true},\n"
            "  \"statements\": [],\n"
            "  \"questions\": [\n"
            "    {\"I\": 2, \"K\": 1, \"bit\": 64, \"text\": \"S2\xc3\xa4\", \"follows\": true, \"justification\": [0, 1]}]\n"
            "}\n");
}

TEST(ModellJson, AuditEntriesCarryTheirJustificationOrCountermodel) {
  modell::Matrix matrix;
  modell::Engine engine(WithPremises(1, {{1, 1, 8}}));
  const modell::Audit audit = engine.AuditMatrix(matrix);
  const std::string json = modell::WriteJson(engine.task(), engine.CheckConsistency(), &audit, {}, {});
  EXPECT_NE(json.find("{\"I\": 1, \"K\": 1, \"bit\": 1, \"status\": \"does-not-follow\", \"countermodel\": [[]]}"),
            std::string::npos);
  EXPECT_NE(json.find("{\"I\": 1, \"K\": 1, \"bit\": 4, \"status\": \"derived\"}"), std::string::npos);
  EXPECT_NE(json.find("{\"I\": 1, \"K\": 1, \"bit\": 8, \"status\": \"follows\", \"justification\": [0]}"),
            std::string::npos);
  EXPECT_NE(json.find("\"consistency\": {\"consistent\": true, \"model\": [], \"emptyInEveryModel\": [1]}"),
            std::string::npos);
}

}  // namespace
