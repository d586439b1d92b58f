// Engines are independent objects: two of them in one process, their work interleaved, each end
// exactly where it would have ended alone.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "deduktion/core/engine.h"
#include "deduktion/core/passes.h"

namespace {

struct Task {
  std::vector<std::string> names;
  struct Premise {
    int s, p;
    ded::RelationCode code;
  };
  std::vector<Premise> premises;
  char answer;  // to every warning question
};

// An empty concept with a contradictory situation, answered J (abort) ...
const Task kAborting = {{"A", "B", "C"}, {{1, 2, 1}, {1, 2, 2}, {2, 3, 4}, {1, 3, 16}}, 'J'};
// ... and a chain of syllogisms, answered N.
const Task kChain = {{"P", "Q", "R", "S"}, {{1, 2, 4}, {2, 3, 4}, {3, 4, 4}, {4, 1, 16}}, 'N'};

struct Outcome {
  std::vector<std::string> screen, protocol;
  std::string matrix;
  int passes, syllogisms;
  std::optional<ded::WarningKind> abort;
  ded::WarningSet asked;
  bool operator==(const Outcome&) const = default;
};

class TaskRun {
 public:
  explicit TaskRun(const Task& task)
      : engine(concepts, screen, protocol, [&task](std::string_view) { return task.answer; }) {
    concepts.AddConcepts(static_cast<int>(task.names.size()));
    for (size_t c = 0; c < task.names.size(); ++c) concepts.NameConcept(static_cast<int>(c) + 1, task.names[c]);
    engine.run.fullProtocol = true;
    for (const auto& premise : task.premises) engine.AddRelation(premise.s, premise.p, premise.code);
  }
  Outcome Result() const {
    std::string matrix;
    for (int s = 1; s <= engine.ConceptCount(); ++s) {
      for (int p = 1; p <= engine.ConceptCount(); ++p) matrix += std::to_string(engine.M(s, p)) + ' ';
    }
    return {screen.Lines(), protocol.Lines(), matrix, engine.run.passNumber, engine.run.syllogismNumber,
            engine.run.abortRequest, engine.run.askedWarnings};
  }

  ded::RecordingOutput screen, protocol;
  ded::Task concepts;
  ded::Engine engine;
};

TEST(Engine, TwoEnginesSideBySideEndAsEachWouldAlone) {
  TaskRun aborting(kAborting), chain(kChain);
  // Both are set up before either runs: shared state would carry the first one's findings,
  // warnings or abort into the second.
  ded::RunPasses(aborting.engine);
  ded::RunPasses(chain.engine);

  TaskRun abortingAlone(kAborting);
  ded::RunPasses(abortingAlone.engine);
  TaskRun chainAlone(kChain);
  ded::RunPasses(chainAlone.engine);

  EXPECT_EQ(aborting.Result(), abortingAlone.Result());
  EXPECT_EQ(chain.Result(), chainAlone.Result());
  EXPECT_NE(aborting.engine.run.abortRequest, 0);
  EXPECT_FALSE(chain.engine.run.abortRequest);
  EXPECT_GT(chain.engine.run.syllogismNumber, 0);
  // The aborted engine's names never leak into the other's sentences.
  for (const auto& line : chain.protocol.Lines()) EXPECT_EQ(line.find("'A'"), std::string::npos) << line;
}

TEST(Engine, AStartedEngineHasTheStartMatrixAndNoNames) {
  ded::NullOutput screen, protocol;
  ded::Task task;
  ded::Engine used(task, screen, protocol);
  task.AddConcepts(1);
  task.NameConcept(1, "A");
  used.AddRelation(1, 2, 255);
  task.Clear();
  used.Initialise();
  for (int s = 0; s <= ded::MaxConcepts; ++s) {
    for (int p = 0; p <= ded::MaxConcepts; ++p) EXPECT_EQ(used.M(s, p), s == p && s != 0 ? 6 : 0);
  }
  EXPECT_EQ(used.Name(1), "");
}

}  // namespace
