// Random tasks through deduktion with the complete protocol, up to two follow-up inputs, then
// beweis on the protocol: every complete protocol is read without "Fehler bei: ", and the newest
// statements are proved.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/support/harness.h"

namespace {

using testing_support::ReadFile;
using testing_support::Readable;
using testing_support::RunOptions;
using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::TempDir;
using Lines = std::vector<std::string>;

constexpr int kShards = 4;
constexpr int kTasksPerShard = 50;

// One input phase of a task: new concepts (none in a follow-up without them), declarations and
// premises, always valid, so that every line is accepted.
struct Phase {
  Lines lines;
};

class TaskGenerator {
 public:
  explicit TaskGenerator(std::uint64_t seed) : rng_(seed) {}

  /// The phases of one task: the first with its concepts, then up to two follow-ups.
  std::vector<Phase> Generate() {
    std::vector<Phase> phases;
    concepts_ = 0;
    const int rounds = Int(0, 9) < 6 ? 1 : Int(2, 3);
    for (int r = 0; r < rounds; ++r) {
      Phase phase;
      int added = r == 0 ? Int(2, 7) : (Int(0, 1) ? Int(1, 3) : 0);
      if (concepts_ + added > 20) added = 0;
      if (r > 0) phase.lines.push_back(added > 0 ? "J" : "N");  // additional concepts?
      if (added > 0) {
        phase.lines.push_back(std::to_string(added));
        for (int i = 0; i < added; ++i) phase.lines.push_back(kNames[static_cast<size_t>(concepts_ + i)]);
        concepts_ += added;
      }
      Links(phase.lines, velLinks_);
      Links(phase.lines, etLinks_);
      Individuals(phase.lines);
      for (int p = 0, count = Int(1, 2 * concepts_); p < count; ++p) {
        phase.lines.insert(phase.lines.end(), {Concept(), Concept(), Code(), p + 1 < count ? "J" : "N"});
      }
      phase.lines.insert(phase.lines.end(), {"J", "J"});  // premises confirmed, complete protocol
      phases.push_back(phase);
    }
    return phases;
  }

 private:
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  std::string Concept() { return std::to_string(Int(1, concepts_)); }
  std::string Code() { return std::to_string(Int(0, 2) ? 1 << Int(0, 7) : Int(1, 255)); }

  void Links(Lines& lines, int& total) {
    const int count = std::min(Int(0, 4) == 0 ? Int(1, 2) : 0, 20 - total);
    if (count == 0) {
      lines.push_back("N");
      return;
    }
    lines.insert(lines.end(), {"J", std::to_string(count)});
    for (int i = 0; i < count * 3; ++i) lines.push_back(Concept());
    total += count;
  }

  void Individuals(Lines& lines) {
    const int count = std::min(Int(0, 4) == 0 ? Int(1, 2) : 0, 20 - individuals_ - 2);
    if (count <= 0) {
      lines.push_back("N");
      return;
    }
    lines.insert(lines.end(), {"J", std::to_string(count)});
    for (int i = 0; i < count; ++i) lines.push_back(Concept());
    individuals_ += count;
  }

  static inline const Lines kNames = {"Tier",  "Hund",   "Katze", "Lebewesen", "sterblich", "Mensch", "Sokrates",
                                      "Pflanze", "Baum", "gr\xc3\xbcn", "Stein", "zahm", "Haustier", "Fido",
                                      "Vogel", "fliegt", "Pinguin", "Fisch", "schwimmt", "Wal"};
  std::mt19937_64 rng_;
  int concepts_ = 0, velLinks_ = 0, etLinks_ = 0, individuals_ = 0;
};

// Typed input for the phases, with `aborts[r]` answers N to the warnings of evaluation r; the
// last evaluation known gets enough N for any warnings and the closing questions.
std::string Input(const std::vector<Phase>& phases, const std::vector<int>& aborts) {
  Lines lines = {"j", "h", "N"};
  const size_t rounds = std::min(phases.size(), aborts.size() + 1);
  for (size_t r = 0; r < rounds; ++r) {
    if (r > 0) lines.push_back("J");  // further premises
    lines.insert(lines.end(), phases[r].lines.begin(), phases[r].lines.end());
    if (r < aborts.size() && r + 1 < rounds) {
      lines.insert(lines.end(), static_cast<size_t>(aborts[r]), "N");
      lines.insert(lines.end(), {"N", "N"});  // no fields, no translation
    } else {
      lines.insert(lines.end(), 10, "N");  // warnings, fields, translation, follow-up, saving
    }
  }
  std::string all;
  for (const auto& line : lines) all += line + "\n";
  return all;
}

// Warning questions asked in evaluation r (each answered N at once).
int WarningsOf(const std::string& screen, size_t r) {
  size_t at = 0;
  for (size_t i = 0; i <= r; ++i) {
    at = screen.find("die Zusammenarbeit  (J/N)", at);
    if (at == std::string::npos) return 0;
    ++at;
  }
  const size_t end = screen.find("Wollen Sie einzelne Felder", at);
  int count = 0;
  for (size_t q = screen.find("Wollen Sie abbrechen ? (J/N)", at); q < end;
       q = screen.find("Wollen Sie abbrechen ? (J/N)", q + 1))
    ++count;
  return count;
}

class CrossProgram : public ::testing::TestWithParam<int> {};

TEST_P(CrossProgram, BeweisReadsEveryCompleteProtocolOfDeduktion) {
  int tasks = 0, followUps = 0;
  for (int t = 0; t < kTasksPerShard; ++t) {
    const std::uint64_t seed = 9100u + static_cast<std::uint64_t>(GetParam() * kTasksPerShard + t);
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::vector<Phase> phases = TaskGenerator(seed).Generate();
    // The warnings of each evaluation are counted by running the task up to it.
    std::vector<int> aborts;
    TempDir dir;
    std::string input;
    RunResult typed;
    for (size_t r = 0; r < phases.size(); ++r) {
      input = Input(phases, aborts);
      typed = RunProgram(DEDUKTION_BIN, dir.Path(), input, RunOptions{.timeoutSeconds = 60});
      ASSERT_EQ(typed.status, 0) << Readable(input) << typed.screen;
      aborts.push_back(WarningsOf(typed.screen, r));
    }
    ++tasks;
    followUps += static_cast<int>(phases.size()) - 1;
    ASSERT_EQ(typed.screen.find("( unprotokolliert )"), std::string::npos);
    // RETURN for D-PROTO.MAT, then ENTER and a key for the newest three statements, ESC.
    RunResult proved = RunProgram(BEWEIS_BIN, dir.Path(), "\n\rxP\rxP\rx\x1b", RunOptions{.timeoutSeconds = 60});
    const std::string proofs = ReadFile(dir.File("b-proto.mat"));
    EXPECT_EQ(proved.status, 0) << proved.screen;
    ASSERT_EQ(proofs.find("Fehler bei: "), std::string::npos)
        << "input:\n" << Readable(input) << "\nproof protocol:\n" << Readable(proofs) << "\nprotocol:\n"
        << Readable(ReadFile(dir.File("D-PROTO.MAT")));
    EXPECT_EQ(proved.errors, "");
  }
  std::printf("[ FIGURES  ] shard %d: tasks read by beweis: %d, follow-up inputs among them: %d\n", GetParam(), tasks,
              followUps);
}

INSTANTIATE_TEST_SUITE_P(Shards, CrossProgram, ::testing::Range(0, kShards));

}  // namespace
