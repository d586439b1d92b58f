// Time of one evaluation run of a 20-concept task with the complete protocol written to a file,
// against the time of writing the same bytes with a plain buffered write.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <utility>
#include <string>
#include <vector>

#include <unistd.h>

#include "deduktion/core/output.h"
#include "deduktion/core/passes.h"
#include "deduktion/core/relation.h"
#include "deduktion/dialogue/session.h"
#include "platform/textfile.h"

namespace {

using Clock = std::chrono::steady_clock;

/// Counts what is written, to pick tasks without timing them.
class CountingOutput : public ded::Output {
 public:
  void Write(std::string_view text) override { bytes += text.size(); }
  void EndLine() override { bytes += 2; }
  size_t bytes = 0;
};

/// Task number `seed` of a fixed family: 20 concepts, up to 60 random premises of one or two bits.
void LoadTask(unsigned seed) {
  ded::program = ded::ProgramState{};
  ded::InitialiseCore();
  ded::program.conceptCount = 20;
  for (int c = 1; c <= 20; ++c) ded::program.conceptName[static_cast<size_t>(c)] = "Begriff " + std::to_string(c);
  std::mt19937 random(seed);
  const auto premises = 1 + random() % 60;
  for (unsigned i = 0; i < premises; ++i) {
    const int s = 1 + static_cast<int>(random() % 20), p = 1 + static_cast<int>(random() % 20);
    unsigned code = 1u << (random() % 8);
    if (random() % 4 == 0) code |= 1u << (random() % 8);
    ded::AddRelation(s, p, static_cast<ded::RelationCode>(code));
  }
  ded::program.fullProtocol = 1;
  ded::program.askChoice = [](std::string_view) { return 'N'; };
}

struct Pick {
  unsigned seed = 0;
  size_t bytes = 0;
  int passes = 0;
};

/// The worst cases of the family: the largest protocol, and the most passes for the fewest bytes.
std::pair<Pick, Pick> WorstCases(unsigned count) {
  Pick largest, densest;
  for (unsigned seed = 0; seed < count; ++seed) {
    LoadTask(seed);
    CountingOutput protocol;
    ded::NullOutput screen;
    ded::program.protocol = &protocol;
    ded::program.screen = &screen;
    ded::RunPasses();
    const Pick pick{seed, protocol.bytes, ded::program.passNumber};
    if (pick.bytes > largest.bytes) largest = pick;
    if (pick.passes > densest.passes || (pick.passes == densest.passes && pick.bytes < densest.bytes)) densest = pick;
  }
  ded::program.protocol = nullptr;
  ded::program.screen = nullptr;
  return {largest, densest};
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

/// One evaluation into the file; its duration, opening and closing included.
double Evaluate(unsigned seed, const std::string& path) {
  LoadTask(seed);
  const auto start = Clock::now();
  platform::TextWriter file;
  file.Open(path, platform::TextWriter::Mode::kReplace);
  ded::FileOutput protocol(file);
  ded::NullOutput screen;
  ded::program.protocol = &protocol;
  ded::program.screen = &screen;
  ded::RunPasses();
  file.Close();
  const auto took = Clock::now() - start;
  ded::program.protocol = nullptr;
  ded::program.screen = nullptr;
  return Seconds(took);
}

/// One evaluation with both outputs dropped: the rules' own share.
double EvaluateInMemory(unsigned seed) {
  LoadTask(seed);
  ded::NullOutput protocol, screen;
  ded::program.protocol = &protocol;
  ded::program.screen = &screen;
  const auto start = Clock::now();
  ded::RunPasses();
  const auto took = Clock::now() - start;
  ded::program.protocol = nullptr;
  ded::program.screen = nullptr;
  return Seconds(took);
}

std::vector<std::string> LinesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) lines.push_back(line + "\n");  // the CR stays in the line
  return lines;
}

/// The same lines written with stdio's buffering; its duration, opening and closing included.
double PlainWrite(const std::string& path, const std::vector<std::string>& lines) {
  const auto start = Clock::now();
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) throw std::runtime_error("cannot open " + path);
  for (const auto& line : lines) std::fwrite(line.data(), 1, line.size(), out);
  std::fclose(out);
  return Seconds(Clock::now() - start);
}

// The fastest round: what the code costs without the noise of a busy machine.
double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

void Report(const char* what, unsigned seed, const std::string& dir) {
  const std::string protocolPath = dir + "/D-PROTO.MAT";
  const std::string plainPath = dir + "/plain.txt";
  constexpr int kRounds = 31;
  std::vector<double> evaluation, plain, inMemory;
  for (int r = 0; r < kRounds; ++r) {
    evaluation.push_back(Evaluate(seed, protocolPath));
    inMemory.push_back(EvaluateInMemory(seed));
  }
  const int syllogisms = ded::program.syllogismNumber, passes = ded::program.passNumber;
  const auto lines = LinesOf(protocolPath);
  const auto bytes = std::filesystem::file_size(protocolPath);
  for (int r = 0; r < kRounds; ++r) plain.push_back(PlainWrite(plainPath, lines));
  const double e = Fastest(evaluation), w = Fastest(plain);
  std::printf("%s (task %u): %zu lines, %ju bytes, %d syllogisms, %d passes\n", what, seed, lines.size(),
              static_cast<uintmax_t>(bytes), syllogisms, passes);
  std::printf("  evaluation with the protocol file: %.3f ms (fastest of %d rounds)\n", e * 1e3, kRounds);
  std::printf("  the same without any output: %.3f ms\n", Fastest(inMemory) * 1e3);
  std::printf("  plain buffered write of the same lines: %.3f ms\n", w * 1e3);
  std::printf("  ratio: %.2f\n", e / w);
}

}  // namespace

int main() {
  const auto dir = std::filesystem::temp_directory_path() / ("evaluation_bench." + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto [largest, densest] = WorstCases(2000);
  Report("largest protocol", largest.seed, dir.string());
  Report("most passes per byte", densest.seed, dir.string());
  std::filesystem::remove_all(dir);
  return 0;
}
