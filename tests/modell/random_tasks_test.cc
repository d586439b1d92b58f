// The engine against the brute-force checker on random tasks with links and individuals. Every
// model is checked element by element, every justification and conflict set for minimality.
// MODELL_RANDOM_SCALE=k runs k times as many tasks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "bench/hard_task.h"
#include "modell/engine.h"
#include "modell/replay.h"
#include "tests/modell/venn_checker.h"

namespace {

using modell::Statement;
using modell::Task;

int Scaled(int count) {
  const char* scale = std::getenv("MODELL_RANDOM_SCALE");
  return scale != nullptr ? count * std::max(1, std::atoi(scale)) : count;
}

std::string Describe(const Task& task) {
  std::string out = "N=" + std::to_string(task.ConceptCount());
  for (const auto& p : task.Premises()) out += " (" + std::to_string(p.i) + "," + std::to_string(p.k) + ")=" + std::to_string(p.b);
  for (const auto& l : task.VelLinks()) out += " vel " + std::to_string(l.At(1)) + "|" + std::to_string(l.At(2)) + "=" + std::to_string(l.At(3));
  for (const auto& l : task.EtLinks()) out += " et " + std::to_string(l.At(1)) + "&" + std::to_string(l.At(2)) + "=" + std::to_string(l.At(3));
  for (int i : task.Individuals()) out += " individual " + std::to_string(i);
  return out;
}

std::string Describe(const Statement& st) {
  return "M(" + std::to_string(st.s) + "," + std::to_string(st.p) + ") bit " + std::to_string(st.bit);
}

bool StatementHolds(const std::vector<std::uint32_t>& elements, const Statement& st) {
  bool some = false;
  for (std::uint32_t e : elements) some = some || venn::InRegion(e, st.s, st.p, st.bit);
  return some == (st.bit >= 16);
}

/// "" when the elements form a model of the task (falsifying st, when given) that loses that
/// property when any one element is dropped (or, with keepNonEmpty, loses it or leaves a concept
/// without an element that had one).
std::string ModelFault(const Task& task, const modell::Model& model, const Statement* st, bool import = false,
                       bool keepNonEmpty = false) {
  const std::uint32_t nonEmpty = keepNonEmpty ? venn::AllModels::NonEmpty(model.elements) : 0;
  const auto qualifies = [&](const std::vector<std::uint32_t>& elements) {
    if ((venn::AllModels::NonEmpty(elements) & nonEmpty) != nonEmpty) return false;
    for (int i = 0; i < task.PremiseCount(); ++i) {
      if (!venn::ElementsSatisfy(task, elements, i)) return false;
    }
    if (import && !venn::EveryConceptHasAnElement(task, elements)) return false;
    return st == nullptr || !StatementHolds(elements, *st);
  };
  const auto& elements = model.elements;
  for (size_t i = 0; i < elements.size(); ++i) {
    if (elements[i] >> task.ConceptCount()) return "element outside the concepts";
    for (size_t j = 0; j < i; ++j) {
      if (elements[i] == elements[j]) return "two equal elements";
    }
  }
  if (!qualifies(elements)) return "not a model (or the statement holds)";
  for (size_t i = 0; i < elements.size(); ++i) {
    auto smaller = elements;
    smaller.erase(smaller.begin() + static_cast<std::ptrdiff_t>(i));
    if (qualifies(smaller)) return "element " + std::to_string(i) + " can be dropped";
  }
  return {};
}

std::vector<int> Without(const std::vector<int>& set, size_t i) {
  auto rest = set;
  rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
  return rest;
}

std::string JustificationFault(const Task& task, const std::vector<int>& j, const Statement& st, bool import = false) {
  if (!venn::Checker(task, j, import).Entails(st)) return "justification does not entail";
  for (size_t i = 0; i < j.size(); ++i) {
    if (venn::Checker(task, Without(j, i), import).Entails(st)) return "premise " + std::to_string(j[i]) + " is not needed";
  }
  return {};
}

std::string ConflictSetFault(const Task& task, const std::vector<int>& set, bool import = false) {
  if (venn::Checker(task, set, import).Consistent()) return "conflict set is satisfiable";
  for (size_t i = 0; i < set.size(); ++i) {
    if (!venn::Checker(task, Without(set, i), import).Consistent()) return "premise " + std::to_string(set[i]) + " is not needed";
  }
  return {};
}

TEST(ModellRandom, ConsistencyModelsAndConflictSets) {
  venn::Generator generator(20261224);
  int contradictory = 0;
  for (int round = 0; round < Scaled(3000); ++round) {
    const Task task = generator.Next(venn::kMaxConcepts, 3);
    SCOPED_TRACE(Describe(task));
    modell::Engine engine(task);
    const modell::Consistency result = engine.CheckConsistency({8, 200});
    ASSERT_EQ(result.consistent, venn::Checker(task, venn::All(task)).Consistent());
    if (result.consistent) {
      ASSERT_EQ(ModelFault(task, result.model, nullptr, false, true), "");
      continue;
    }
    ++contradictory;
    ASSERT_FALSE(result.conflictSets.empty());
    for (size_t i = 0; i < result.conflictSets.size(); ++i) {
      ASSERT_EQ(ConflictSetFault(task, result.conflictSets[i]), "");
      for (size_t j = 0; j < i; ++j) ASSERT_NE(result.conflictSets[i], result.conflictSets[j]);
    }
  }
  EXPECT_GT(contradictory, Scaled(3000) / 20);
}

TEST(ModellRandom, QuestionsAgreeWithTheChecker) {
  venn::Generator generator(7);
  for (int round = 0; round < Scaled(2000); ++round) {
    const Task task = generator.Next(venn::kMaxConcepts, 3);
    SCOPED_TRACE(Describe(task));
    modell::Engine engine(task);
    const venn::Checker checker(task, venn::All(task));
    for (int q = 0; q < 3; ++q) {
      const Statement st = generator.Statement(task);
      SCOPED_TRACE(Describe(st));
      const modell::Answer answer = engine.Ask(st);
      ASSERT_EQ(answer.follows, checker.Entails(st));
      ASSERT_EQ(answer.follows ? JustificationFault(task, answer.justification, st)
                               : ModelFault(task, answer.countermodel, &st),
                "");
    }
  }
}

TEST(ModellRandom, AuditAgreesWithTheCheckerOnEveryBit) {
  venn::Generator generator(42);
  int unsound = 0, missed = 0;
  for (int round = 0; round < Scaled(500); ++round) {
    const Task task = generator.Next(6, 2);
    SCOPED_TRACE(Describe(task));
    // A matrix with random bits: some of them follow, some do not.
    modell::Matrix matrix;
    for (int s = 1; s <= task.ConceptCount(); ++s) {
      for (int p = 1; p <= task.ConceptCount(); ++p) matrix.AddRelation(s, p, generator.Code());
    }
    modell::Engine engine(task);
    const modell::Audit audit = engine.AuditMatrix(matrix);
    const venn::Checker checker(task, venn::All(task));
    ASSERT_EQ(audit.entries.size(), static_cast<size_t>(task.ConceptCount() * task.ConceptCount() * 8));
    for (const modell::AuditEntry& e : audit.entries) {
      const Statement& st = e.statement;
      SCOPED_TRACE(Describe(st));
      const bool inMatrix = (matrix(st.s, st.p) & st.bit) != 0;
      const bool follows = checker.Entails(st);
      using modell::AuditStatus;
      ASSERT_EQ(e.status, follows ? (inMatrix ? AuditStatus::Derived : AuditStatus::FollowsNotDerived)
                                  : (inMatrix ? AuditStatus::Unsound : AuditStatus::DoesNotFollow));
      if (e.status == AuditStatus::FollowsNotDerived) {
        ++missed;
        ASSERT_TRUE(e.justified);
        ASSERT_EQ(JustificationFault(task, e.justification, st), "");
      } else if (!follows) {
        unsound += e.status == AuditStatus::Unsound;
        ASSERT_TRUE(e.refuted);
        ASSERT_EQ(ModelFault(task, e.countermodel, &st), "");
      }
    }
    EXPECT_EQ(audit.derived + audit.followsNotDerived + audit.doesNotFollow + audit.unsound,
              static_cast<int>(audit.entries.size()));
  }
  EXPECT_GT(unsound, 0);
  EXPECT_GT(missed, 0);
}

// The audit decides what follows apart from the solver it answers questions with, and that solver
// makes those calls later, in their order: a question after the audit gets the very answer it gets
// after an audit whose every call was made at once, and so do the audit's own justifications. On
// tasks typed into deduktion, audited against its end matrix with some bits taken out.
TEST(ModellRandom, AQuestionAfterTheAuditIsAnsweredAsAfterEveryCallMadeAtOnce) {
  const Statement questions[] = {{1, 9, 4}, {3, 15, 2}, {2, 4, 16}, {5, 20, 1}, {14, 19, 32}, {6, 12, 128}};
  int differentModels = 0;
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    for (int premises : {5, 20}) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(premises) + " premises");
      const modell::Replayed typed = modell::ReplayAnswers(hard_task::Answers(premises, seed));
      // Every fifth cell empty: the bits that follow there need their justification, from cores of
      // calls that waited.
      modell::Matrix matrix;
      for (int s = 1; s <= typed.task.ConceptCount(); ++s) {
        for (int p = s; p <= typed.task.ConceptCount(); ++p) {
          if ((s * 7 + p) % 5 != 0) matrix.AddRelation(s, p, typed.matrix(s, p));
        }
      }
      modell::Engine later(typed.task), atOnce(typed.task), fresh(typed.task);
      const modell::Audit audited = later.AuditMatrix(matrix);
      modell::AuditOptions each;
      each.decideApart = false;
      const modell::Audit reference = atOnce.AuditMatrix(matrix, each);
      ASSERT_EQ(audited.entries.size(), reference.entries.size());
      for (size_t i = 0; i < audited.entries.size(); ++i) {
        ASSERT_EQ(audited.entries[i].status, reference.entries[i].status);
        ASSERT_EQ(audited.entries[i].justification, reference.entries[i].justification);
      }
      for (const Statement& st : questions) {
        SCOPED_TRACE(Describe(st));
        const modell::Answer a = later.Ask(st), b = atOnce.Ask(st), c = fresh.Ask(st);
        ASSERT_EQ(a.follows, b.follows);
        ASSERT_EQ(a.justification, b.justification);
        ASSERT_EQ(a.countermodel.elements, b.countermodel.elements);
        differentModels += c.countermodel.elements != b.countermodel.elements;
      }
    }
  }
  // The answers do depend on the calls made before: the comparison can tell.
  EXPECT_GT(differentModels, 0);
}

TEST(ModellRandom, ExistentialImportAgreesWithTheCheckerUnderBothReadings) {
  // Consistency, questions and the audit under the reading, each checked against every model in
  // which every concept has an element; what the engine says needs the reading is checked against
  // the models without it, and a justification against the reading it claims.
  venn::Generator generator(18031);
  int onlyWith = 0, contradictoryOnlyWith = 0;
  for (int round = 0; round < Scaled(1500); ++round) {
    const Task task = generator.Next(5, 2);
    SCOPED_TRACE(Describe(task));
    modell::EngineSetup setup;
    setup.reading.existentialImport = true;
    modell::Engine engine(task, setup);
    const venn::Checker with(task, venn::All(task), true), without(task, venn::All(task));
    const modell::Consistency consistency = engine.CheckConsistency({8, 200});
    ASSERT_EQ(consistency.consistent, with.Consistent());
    if (consistency.consistent) {
      ASSERT_EQ(ModelFault(task, consistency.model, nullptr, true), "");
    } else {
      ASSERT_EQ(consistency.onlyWithImport, without.Consistent());
      contradictoryOnlyWith += consistency.onlyWithImport;
      for (const auto& set : consistency.conflictSets) ASSERT_EQ(ConflictSetFault(task, set, true), "");
      continue;
    }
    const auto checkFollows = [&](const Statement& st, bool onlyWithImport, const std::vector<int>& justification) {
      EXPECT_EQ(onlyWithImport, !without.Entails(st));
      EXPECT_EQ(JustificationFault(task, justification, st, onlyWithImport), "");
      onlyWith += onlyWithImport;
    };
    for (int q = 0; q < 3; ++q) {
      const Statement st = generator.Statement(task);
      SCOPED_TRACE(Describe(st));
      const modell::Answer answer = engine.Ask(st);
      ASSERT_EQ(answer.follows, with.Entails(st));
      if (answer.follows) {
        checkFollows(st, answer.onlyWithImport, answer.justification);
      } else {
        EXPECT_FALSE(answer.onlyWithImport);
        EXPECT_EQ(ModelFault(task, answer.countermodel, &st, true), "");
      }
    }
    if (round % 5 != 0) continue;
    modell::Matrix matrix;
    for (int s = 1; s <= task.ConceptCount(); ++s) {
      for (int p = 1; p <= task.ConceptCount(); ++p) matrix.AddRelation(s, p, generator.Code());
    }
    const modell::Audit audit = engine.AuditMatrix(matrix, {true, true});
    int needing = 0;
    for (const modell::AuditEntry& e : audit.entries) {
      SCOPED_TRACE(Describe(e.statement));
      const bool follows = with.Entails(e.statement);
      ASSERT_EQ(e.status == modell::AuditStatus::Derived || e.status == modell::AuditStatus::FollowsNotDerived, follows);
      if (follows) {
        checkFollows(e.statement, e.onlyWithImport, e.justification);
      } else {
        EXPECT_FALSE(e.onlyWithImport);
        EXPECT_EQ(ModelFault(task, e.countermodel, &e.statement, true), "");
      }
      needing += e.onlyWithImport;
    }
    EXPECT_EQ(audit.onlyWithImport, needing);
  }
  EXPECT_GT(onlyWith, 0);
  EXPECT_GT(contradictoryOnlyWith, 0);
}

// Every model of tasks of up to 4 concepts, under both readings. The consistency model has
// non-empty just the concepts taken one by one in their order, each when some model has it
// non-empty with those taken before (all that can be, without individuals), and no model with
// them non-empty has fewer elements; the concepts said to be empty in every model are those no
// model gives an element. No countermodel, of a question or of the audit, has an element to spare.
TEST(ModellRandom, ModelsHaveTheFewestElementsTheirPurposeAllows) {
  venn::Generator generator(2512);
  int grown = 0, emptied = 0;
  for (int round = 0; round < Scaled(800); ++round) {
    const Task task = generator.Next(4, 2);
    for (const bool import : {false, true}) {
      SCOPED_TRACE(Describe(task) + (import ? " existential import" : ""));
      modell::EngineSetup setup;
      setup.reading.existentialImport = import;
      modell::Engine engine(task, setup);
      const venn::AllModels all(task, import);
      const modell::Consistency consistency = engine.CheckConsistency({8, 200});
      ASSERT_EQ(consistency.consistent, !all.Models().empty());
      if (!consistency.consistent) continue;

      const auto nonEmpty = venn::AllModels::NonEmpty;
      std::uint32_t taken = 0, possible = 0;
      for (const auto& m : all.Models()) possible |= nonEmpty(m);
      for (int c = 1; c <= task.ConceptCount(); ++c) {
        const std::uint32_t want = taken | modell::Bit(c);
        if (all.Fewest([&](const auto& m) { return (nonEmpty(m) & want) == want; }) >= 0) taken = want;
      }
      std::vector<int> empty;
      for (int c = 1; c <= task.ConceptCount(); ++c) {
        if ((possible & modell::Bit(c)) == 0) empty.push_back(c);
      }
      const auto& model = consistency.model.elements;
      ASSERT_EQ(ModelFault(task, consistency.model, nullptr, import, true), "");
      EXPECT_EQ(nonEmpty(model), taken);
      EXPECT_EQ(static_cast<int>(model.size()), all.Fewest([&](const auto& m) { return nonEmpty(m) == taken; }));
      EXPECT_EQ(consistency.emptyInEveryModel, empty);
      grown += static_cast<int>(model.size()) > all.Fewest([](const auto&) { return true; });
      emptied += !empty.empty();

      const auto fewestFalsifying = [&](const Statement& st) {
        return all.Fewest([&](const auto& m) { return !StatementHolds(m, st); });
      };
      for (int q = 0; q < 3; ++q) {
        const Statement st = generator.Statement(task);
        SCOPED_TRACE(Describe(st));
        const modell::Answer answer = engine.Ask(st);
        ASSERT_EQ(answer.follows, fewestFalsifying(st) < 0);
        if (answer.follows) continue;
        ASSERT_EQ(ModelFault(task, answer.countermodel, &st, import), "");
        EXPECT_EQ(static_cast<int>(answer.countermodel.elements.size()), fewestFalsifying(st));
      }
      if (round % 4 != 0) continue;
      modell::Matrix matrix;
      for (int s = 1; s <= task.ConceptCount(); ++s) {
        for (int p = 1; p <= task.ConceptCount(); ++p) matrix.AddRelation(s, p, generator.Code());
      }
      const modell::Audit audit = engine.AuditMatrix(matrix);
      for (const modell::AuditEntry& e : audit.entries) {
        if (!e.refuted) continue;
        SCOPED_TRACE(Describe(e.statement));
        ASSERT_EQ(ModelFault(task, e.countermodel, &e.statement, import), "");
        EXPECT_EQ(static_cast<int>(e.countermodel.elements.size()), fewestFalsifying(e.statement));
      }
    }
  }
  EXPECT_GT(grown, 0);
  EXPECT_GT(emptied, 0);
}

// A follow-up round: the end matrix against the premises as they now stand, what the last round
// started from (random cells) and the bits deletions took out (random too).
TEST(ModellRandom, AuditOfRoundsWithDeletionsAgreesWithTheChecker) {
  venn::Generator generator(1812);
  int outdated = 0, unsound = 0;
  for (int round = 0; round < Scaled(300); ++round) {
    const Task task = generator.Next(5, 2);
    modell::Rounds rounds;
    Task started = task, history = task;
    const int n = task.ConceptCount();
    for (int s = 1; s <= n; ++s) {
      for (int p = 1; p <= n; ++p) {
        if (round % 3 != 0 && generator.Code() % 4 == 0) rounds.start.push_back({s, p, generator.Code()});
        const std::uint8_t code = generator.Code();
        if (code % 5 == 0) rounds.deleted.push_back({s, p, static_cast<std::uint8_t>(code & -code)});
      }
    }
    for (const modell::RelationPremise& c : rounds.start) started.AddPremise(c.i, c.k, c.b);
    for (const Statement& d : rounds.deleted) history.AddPremise(d.s, d.p, d.bit);
    SCOPED_TRACE(Describe(task) + " / start " + Describe(started) + " / history " + Describe(history));
    modell::Matrix matrix;
    for (int s = 1; s <= n; ++s) {
      for (int p = 1; p <= n; ++p) matrix.AddRelation(s, p, generator.Code());
    }
    modell::Engine engine(task);
    const modell::Audit audit = engine.AuditMatrix(matrix, {}, &rounds);
    const venn::Checker now(task, venn::All(task));
    const venn::Checker fromStart(started, venn::All(started));
    for (const modell::AuditEntry& e : audit.entries) {
      const Statement& st = e.statement;
      SCOPED_TRACE(Describe(st));
      const bool inMatrix = (matrix(st.s, st.p) & st.bit) != 0;
      using modell::AuditStatus;
      AuditStatus expected = now.Entails(st) ? (inMatrix ? AuditStatus::Derived : AuditStatus::FollowsNotDerived)
                                             : (inMatrix ? AuditStatus::Unsound : AuditStatus::DoesNotFollow);
      if (expected == AuditStatus::Unsound && !rounds.start.empty() && fromStart.Entails(st)) expected = AuditStatus::Outdated;
      ASSERT_EQ(e.status, expected);
      if (e.status == AuditStatus::Unsound) ++unsound;
      if (e.status != AuditStatus::Outdated) {
        ASSERT_TRUE(e.deletedNeeded.empty());
        continue;
      }
      ++outdated;
      // What is listed was deleted, and with the premises as they stand it entails the bit
      // whenever all deleted bits together do.
      Task needed = task;
      for (const Statement& d : e.deletedNeeded) {
        bool wasDeleted = false;
        for (const Statement& x : rounds.deleted) wasDeleted = wasDeleted || (x.s == d.s && x.p == d.p && x.bit == d.bit);
        ASSERT_TRUE(wasDeleted);
        needed.AddPremise(d.s, d.p, d.bit);
      }
      const venn::Checker withAll(history, venn::All(history));
      if (withAll.Entails(st)) {
        ASSERT_TRUE(venn::Checker(needed, venn::All(needed)).Entails(st));
      } else {
        ASSERT_TRUE(e.deletedNeeded.empty());
      }
    }
    EXPECT_EQ(audit.derived + audit.followsNotDerived + audit.doesNotFollow + audit.unsound + audit.outdated,
              static_cast<int>(audit.entries.size()));
  }
  EXPECT_GT(outdated, 0);
  EXPECT_GT(unsound, 0);
}

}  // namespace
