// The real deduktion binary fed with seeded random answer streams, several starts per directory:
// whatever is typed, the program ends in time, the protocol keeps the earlier runs and grows only
// by complete lines, and the journal holds only answers that were given.
#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/faults_fixture.h"
#include "tests/e2e/faults_generator.h"
#include "tests/support/harness.h"

namespace {

using faults::CheckRun;
using faults::DialogueGenerator;
using faults::RunCheck;
using testing_support::ReadFile;
using testing_support::RunOptions;
using testing_support::RunProgram;
using testing_support::TempDir;

constexpr int kShards = 8;
constexpr int kDirectoriesPerShard = 16;  // each with up to four starts

// The task file a start may replay: one that an earlier start of this directory saved.
std::string SavedTaskFile(const TempDir& dir) {
  for (const char* name : {"T.DED", "t.ded"})
    if (testing_support::Exists(dir.File(name))) return name;
  return {};
}

std::string Shown(const std::string& input) {
  std::string shown = testing_support::Readable(input.substr(0, 3000));
  return input.size() > 3000 ? shown + "... (" + std::to_string(input.size()) + " bytes)" : shown;
}

// One start with the given keyboard in `dir`, and every check after it; true when it got as far
// as the evaluation.
bool RunAndCheck(const TempDir& dir, const std::string& input) {
  RunCheck check;
  check.protocolBefore = ReadFile(dir.File("D-PROTO.MAT"));
  // Whichever task file the start replays, its lines stand together in this stream.
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    const std::string name = entry.path().filename().string();
    if (name.size() > 4 && (name.ends_with(".DED") || name.ends_with(".ded"))) {
      for (auto& line : faults::SplitCrLf(ReadFile(entry.path().string()))) check.replayed.push_back(std::move(line));
    }
  }
  auto run = RunProgram(DEDUKTION_BIN, dir.Path(), input, RunOptions{.timeoutSeconds = 120});
  SCOPED_TRACE("input: " + Shown(input));
  CheckRun(run, input, check, dir);
  return run.screen.find("AUSWERTUNG") != std::string::npos;
}

class DialogueFuzz : public ::testing::TestWithParam<int> {};

TEST_P(DialogueFuzz, AnyAnswersKeepTheFilesWhole) {
  const int shard = GetParam();
  int tried = 0, evaluated = 0;
  for (int d = 0; d < kDirectoriesPerShard; ++d) {
    TempDir dir;
    const std::uint64_t seed = 7000u + static_cast<std::uint64_t>(shard * kDirectoriesPerShard + d);
    std::mt19937_64 setup(seed);
    if (setup() % 10 != 0) std::filesystem::copy_file(testing_support::ShippedCodeText(), dir.File("CODE.TXT"));
    const int starts = 1 + static_cast<int>(setup() % 4);
    for (int s = 0; s < starts; ++s) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ", start " + std::to_string(s));
      DialogueGenerator generator(seed * 4 + static_cast<std::uint64_t>(s), SavedTaskFile(dir));
      evaluated += RunAndCheck(dir, generator.Generate()) ? 1 : 0;
      ++tried;
      if (HasFailure()) return;
    }
  }
  std::printf("[ FIGURES  ] shard %d: inputs tried: %d, of them evaluated: %d\n", shard, tried, evaluated);
}

INSTANTIATE_TEST_SUITE_P(Shards, DialogueFuzz, ::testing::Range(0, kShards));

// The inputs the in-process fuzzer starts from (and any it found trouble with), typed through the
// real binary one after the other in one directory, so that a saved task can be replayed.
TEST(DialogueFuzzInputs, KeptInputsKeepTheFilesWhole) {
  std::vector<std::filesystem::path> inputs;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(SOURCE_DIR) + "/fuzz/corpus/dialogue_fuzz"))
    inputs.push_back(entry.path());
  std::sort(inputs.begin(), inputs.end());
  ASSERT_GE(inputs.size(), 3u);
  TempDir dir;
  std::filesystem::copy_file(testing_support::ShippedCodeText(), dir.File("CODE.TXT"));
  for (const auto& input : inputs) {
    SCOPED_TRACE(input.filename().string());
    RunAndCheck(dir, ReadFile(input.string()));
  }
}

}  // namespace
