// The task modell decides is the one deduktion understood: the journal or task file typed back
// into deduktion's own dialogue gives its record and exactly its end matrix (E.MAT of the real run).
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "deduktion/core/task.h"
#include "modell/driver.h"
#include "modell/replay.h"
#include "tests/e2e/faults_generator.h"
#include "tests/support/harness.h"

namespace {

using testing_support::ReadFile;
using testing_support::RunOptions;
using testing_support::RunProgram;
using testing_support::SplitCrLf;
using testing_support::TempDir;
using Lines = std::vector<std::string>;
using Triples = std::vector<std::array<int, 3>>;

Triples PremisesOf(const modell::Task& task) {
  Triples out;
  for (const auto& p : task.Premises()) out.push_back({p.i, p.k, p.b});
  return out;
}

// The converse bits of the other cell go too, as they go from the matrix.
TEST(Task, ADeletionTakesTheConverseBitsFromTheOtherCell) {
  struct Case {
    const char* what;
    int i, k;
    ded::RelationCode deleted;
    Triples left;
  } cases[] = {
      {"converse of a subset bit", 2, 1, 2, {{1, 2, 16}, {2, 1, 32}, {3, 3, 6}}},
      {"converse of a particular bit", 1, 2, 64, {{1, 2, 4 | 16}, {3, 3, 6}}},
      {"symmetric bit from both cells", 2, 1, 16, {{1, 2, 4}, {2, 1, 32}, {3, 3, 6}}},
      {"one concept: a bit and its converse", 3, 3, 2, {{1, 2, 4 | 16}, {2, 1, 32}}},
  };
  for (const auto& c : cases) {
    ded::Task record;
    record.AddPremise(1, 2, 4 | 16);
    record.AddPremise(2, 1, 32);
    record.AddPremise(3, 3, 6);
    record.DeletePremise(c.i, c.k, c.deleted);
    Triples left;
    for (const auto& p : record.Premises()) left.push_back({p.i, p.k, p.b});
    EXPECT_EQ(left, c.left) << c.what;
  }
}

class Replay : public ::testing::Test {
 protected:
  /// The replay of a file, in its directory (CODE.TXT is read from there).
  static modell::Replayed ReplayIn(const TempDir& dir, const std::string& file) {
    testing_support::InDirectory inDir(dir.Path());
    EXPECT_TRUE(inDir.Entered());
    modell::Replayed replayed = modell::ReplayAnswers(modell::ReadAnswers(file));
    EXPECT_TRUE(inDir.Leave());
    return replayed;
  }
};

// VEL, ET and an individual, a premise taken back by deleting its converse, a follow-up round
// (its evaluation asks two warning questions).
const Lines kJournal = {"j", "h", "N", "4", "A", "B", "C", "D", "J", " 1 ", " 1 ", " 2 ", " 3 ", "J", " 1 ",
                        " 1 ", " 4 ", " 2 ", "J", " 1 ", " 4 ", " 1 ", " 2 ", " 4 ", "J", " 3 ", " 4 ", " 16 ",
                        "N", "N", "L", " 2 ", " 1 ", " 2 ", "N", "J", "N", "N", "N", "J", "N", "N", "N", "N",
                        " 2 ", " 4 ", " 32 ", "N", "J", "N", "N", "N", "N", "N", "N"};

TEST_F(Replay, TheJournalGivesTheTaskAsAccepted) {
  const modell::Replayed replayed = modell::ReplayAnswers(kJournal);
  EXPECT_TRUE(replayed.complete);
  const modell::Task& task = replayed.task;
  EXPECT_EQ(task.Names(), (Lines{"A", "B", "C", "D"}));
  ASSERT_EQ(task.VelLinks().size(), 1u);
  EXPECT_EQ(task.VelLinks()[0].position, (std::array<int, 3>{1, 2, 3}));
  ASSERT_EQ(task.EtLinks().size(), 1u);
  EXPECT_EQ(task.EtLinks()[0].position, (std::array<int, 3>{1, 4, 2}));
  EXPECT_EQ(task.Individuals(), (std::vector<int>{4}));
  // (1, 2, 4) went with the deletion of (2, 1, 2); the follow-up round added (2, 4, 32).
  EXPECT_EQ(PremisesOf(task), (Triples{{3, 4, 16}, {2, 4, 32}}));
  EXPECT_EQ(replayed.matrix(1, 2) & 4, 0);
  EXPECT_EQ(replayed.matrix(3, 4) & 16, 16);
}

TEST_F(Replay, TheRoundsGiveTheDeletedBitsAndTheStartOfTheLastEvaluation) {
  const modell::Replayed replayed = modell::ReplayAnswers(kJournal);
  // Deleted in the first round through its converse: the bit of the premise as entered.
  ASSERT_EQ(replayed.rounds.deleted.size(), 1u);
  EXPECT_EQ((Triples{{replayed.rounds.deleted[0].s, replayed.rounds.deleted[0].p, replayed.rounds.deleted[0].bit}}),
            (Triples{{1, 2, 4}}));
  // The follow-up round started from the first round's end matrix with its new premise.
  int cells = 0;
  for (const modell::RelationPremise& c : replayed.rounds.start) {
    ++cells;
    if (c.i == 1 && c.k == 2) {
      EXPECT_EQ(c.b & 4, 0);
    }
    if (c.i == 3 && c.k == 4) {
      EXPECT_EQ(c.b & 16, 16);
    }
    if (c.i == 2 && c.k == 4) {
      EXPECT_EQ(c.b & 32, 32);
    }
  }
  EXPECT_GT(cells, 0);
  // Before any evaluation there is no start to speak of.
  const Lines cut(kJournal.begin(), kJournal.begin() + 26);
  EXPECT_TRUE(modell::ReplayAnswers(cut).rounds.start.empty());
}

TEST_F(Replay, AJournalThatEndsEarlyGivesWhatWasAcceptedUpToThere) {
  // Up to the second premise's I: its K and B never came.
  const Lines cut(kJournal.begin(), kJournal.begin() + 26);
  const modell::Replayed replayed = modell::ReplayAnswers(cut);
  EXPECT_FALSE(replayed.complete);
  EXPECT_EQ(replayed.task.ConceptCount(), 4);
  EXPECT_EQ(PremisesOf(replayed.task), (Triples{{1, 2, 4}}));
  EXPECT_EQ(replayed.task.Individuals(), (std::vector<int>{4}));
  EXPECT_EQ(replayed.matrix(1, 2) & 4, 4);
  EXPECT_TRUE(modell::ReplayAnswers({}).task.Names().empty());
}

// N, the N*N cells and the names of E.MAT.
using Cells = std::array<std::array<std::uint8_t, ded::MaxConcepts + 1>, ded::MaxConcepts + 1>;

Cells ReadMatrixFile(const std::string& bytes, int& n) {
  const Lines lines = SplitCrLf(bytes);
  Cells m{};
  n = lines.empty() ? 0 : std::stoi(lines[0]);
  for (int s = 1; s <= n; ++s) {
    for (int p = 1; p <= n; ++p)
      m[static_cast<size_t>(s)][static_cast<size_t>(p)] =
          static_cast<std::uint8_t>(std::stoi(lines[static_cast<size_t>((s - 1) * n + p)]));
  }
  return m;
}

void ExpectEndMatrix(const modell::Replayed& replayed, const std::string& endMatrixFile) {
  int n = 0;
  const Cells expected = ReadMatrixFile(endMatrixFile, n);
  ASSERT_EQ(replayed.task.ConceptCount(), n);
  for (int s = 1; s <= n; ++s) {
    for (int p = 1; p <= n; ++p)
      ASSERT_EQ(replayed.matrix(s, p),
                expected[static_cast<size_t>(s)][static_cast<size_t>(p)])
          << "M(" << s << ", " << p << ")";
  }
}

// The random dialogues of the fault tests (noise, deletions, follow-ups, saved and replayed task
// files), typed into the real deduktion; whenever it got to the save question, the journal and
// the task file it saved replay to its E.MAT.
TEST_F(Replay, JournalAndTaskFileGiveDeduktionsEndMatrix) {
  constexpr int kDirectories = 50;
  int compared = 0, taskFiles = 0;
  for (int d = 0; d < kDirectories; ++d) {
    TempDir dir;
    std::filesystem::copy_file(testing_support::ShippedCodeText(), dir.File("CODE.TXT"));
    for (int s = 0; s < 3; ++s) {
      const std::uint64_t seed = 5100u + static_cast<std::uint64_t>(d * 3 + s);
      SCOPED_TRACE("seed " + std::to_string(seed));
      const bool saved = testing_support::Exists(dir.File("T.DED"));
      const std::string input = faults::DialogueGenerator(seed, saved ? "T" : "").Generate();
      std::filesystem::remove(dir.File("T.DED"));
      std::filesystem::remove(dir.File("E.MAT"));
      const auto run = RunProgram(DEDUKTION_BIN, dir.Path(), input, RunOptions{.timeoutSeconds = 60});
      ASSERT_FALSE(run.timedOut);
      if (run.screen.find("Wollen Sie den Ablauf dieser Aufgabe abspeichern") == std::string::npos) continue;
      const modell::Replayed journal = ReplayIn(dir, "D-INTERN.MAT");
      EXPECT_TRUE(journal.complete);
      ExpectEndMatrix(journal, ReadFile(dir.File("E.MAT")));
      ++compared;
      if (testing_support::Exists(dir.File("T.DED"))) {
        const modell::Replayed taskFile = ReplayIn(dir, "T.DED");
        EXPECT_TRUE(taskFile.complete);
        ExpectEndMatrix(taskFile, ReadFile(dir.File("E.MAT")));
        EXPECT_EQ(PremisesOf(taskFile.task), PremisesOf(journal.task));
        ++taskFiles;
      }
      if (HasFailure()) return;
    }
  }
  EXPECT_GE(compared, 25);
  EXPECT_GE(taskFiles, 5);
  std::printf("[ FIGURES  ] journals compared with E.MAT: %d, task files: %d\n", compared, taskFiles);
}

}  // namespace

namespace {

// A journal that asked to see the code text replays where there is none to show.
TEST_F(Replay, AJournalThatShowedTheCodeTextNeedsNone) {
  TempDir dir;
  Lines journal = kJournal;
  journal.front() = "N";
  journal.insert(journal.begin() + 1, "");
  testing_support::WriteFile(dir.File("D-INTERN.MAT"), testing_support::CrLf(journal));
  const modell::Replayed replayed = ReplayIn(dir, "D-INTERN.MAT");
  EXPECT_TRUE(replayed.complete);
  EXPECT_EQ(PremisesOf(replayed.task), (Triples{{3, 4, 16}, {2, 4, 32}}));
}

// Only the code text itself may be missing: a task file whose name merely ends in CODE.TXT is
// not found, the directory is shown and the next name is taken, as in deduktion.
TEST_F(Replay, AMissingTaskFileEndingInCodeTextIsNotFound) {
  TempDir dir;
  testing_support::WriteFile(dir.File("T.DED"), testing_support::CrLf(kJournal));
  const Lines typed = {"j", "d", "MYCODE.TXT", "T"};
  testing_support::WriteFile(dir.File("A.TXT"), testing_support::CrLf(typed));
  std::string input;
  for (const std::string& line : typed) input += line + "\n";
  ASSERT_EQ(RunProgram(DEDUKTION_BIN, dir.Path(), input).status, 1);
  const modell::Replayed deduktion = ReplayIn(dir, "D-INTERN.MAT");
  const modell::Replayed named = ReplayIn(dir, "A.TXT");
  EXPECT_EQ(PremisesOf(deduktion.task), (Triples{{3, 4, 16}}));
  EXPECT_EQ(PremisesOf(named.task), PremisesOf(deduktion.task));
  EXPECT_EQ(named.complete, deduktion.complete);
}

}  // namespace
