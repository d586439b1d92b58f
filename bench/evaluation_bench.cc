// Time of one evaluation run of a 20-concept task with the complete protocol written to a file,
// against the time of writing the same bytes with a plain buffered write.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "deduktion/core/engine.h"
#include "deduktion/core/output.h"
#include "deduktion/core/passes.h"
#include "deduktion/dialogue/session.h"

namespace {

using Clock = std::chrono::steady_clock;

/// Counts what is written, to pick tasks without timing them.
class CountingOutput : public ded::Output {
 public:
  void Write(std::string_view text) override {
    bytes += text.size();
    for (std::string_view rule : {"Nach VEL-Regel ", "Nach ET-Regel ", "Nach Regel 1.8", "Nach Regel 2.8", "Nach Regel 6.3"}) {
      if (text.substr(0, rule.size()) == rule) ++linkAndIndividualConclusions;
    }
  }
  void EndLine() override { bytes += 2; }
  size_t bytes = 0;
  int linkAndIndividualConclusions = 0;
};

/// The two families of tasks: premises alone, or premises with every kind of concept.
enum class Family { kPremises, kEveryKind };

/// Links and individuals as the input enters them, with the relations their input states.
void AddStructure(ded::Task& task, ded::Engine& p, std::mt19937& random) {
  auto pickConcept = [&] { return 1 + static_cast<int>(random() % 20); };
  task.DeclareVel();
  task.DeclareEt();
  task.DeclareIndividuals();
  const auto vel = 2 + random() % 5, et = 2 + random() % 5, individuals = 1 + random() % 4;
  for (unsigned i = 0; i < vel; ++i) {
    const int a = pickConcept(), b = pickConcept(), c = pickConcept();
    task.AddVelLink({{a, b, c}});
    p.AddRelation(a, c, ded::kAllSAreP);
    p.AddRelation(b, c, ded::kAllSAreP);
  }
  for (unsigned i = 0; i < et; ++i) {
    const int b = pickConcept(), c = pickConcept();
    int a = pickConcept();
    // Half of the ET links share a component with a VEL link, with what the Peirce rules ask for.
    if (random() % 2) {
      const ded::ConceptLink v = task.VelLinks()[random() % vel];
      const int shared = 1 + static_cast<int>(random() % 2);
      a = v.At(shared);
      p.AddRelation(b, v.At(3), ded::kAllSAreP);
      if (random() % 2) {
        p.AddRelation(c, v.At(3 - shared), ded::kAllSAreP);
      } else {
        p.AddRelation(b, v.At(3 - shared), ded::kSomeSAreNotP);
      }
    }
    task.AddEtLink({{a, b, c}});
    p.AddRelation(a, c, ded::kAllPAreS);
    p.AddRelation(b, c, ded::kAllPAreS);
  }
  for (unsigned i = 0; i < individuals; ++i) {
    const int c = pickConcept();
    task.AddIndividual(c);
    p.AddRelation(c, c, ded::kSomeSAreP);
  }
}

/// Task number `seed` of a family: 20 concepts, up to 60 random premises of one or two bits, and
/// for kEveryKind 2 to 6 VEL links, 2 to 6 ET links and 1 to 4 individuals before them.
void LoadTask(ded::Task& task, ded::Engine& e, unsigned seed, Family family = Family::kPremises) {
  task.AddConcepts(20);
  for (int c = 1; c <= 20; ++c) task.NameConcept(c, "Begriff " + std::to_string(c));
  std::mt19937 random(seed);
  if (family == Family::kEveryKind) AddStructure(task, e, random);
  const auto premises = 1 + random() % 60;
  for (unsigned i = 0; i < premises; ++i) {
    const int s = 1 + static_cast<int>(random() % 20), p = 1 + static_cast<int>(random() % 20);
    unsigned code = 1u << (random() % 8);
    if (random() % 4 == 0) code |= 1u << (random() % 8);
    e.AddRelation(s, p, static_cast<ded::RelationCode>(code));
  }
  e.run.fullProtocol = true;
}

char AnswerNo(std::string_view) { return 'N'; }

struct Pick {
  unsigned seed = 0;
  size_t bytes = 0;
  int passes = 0;
  int linkAndIndividualConclusions = 0;
};

/// The worst cases of a family: the largest protocol, the most passes for the fewest bytes, and
/// the most conclusions of the VEL, ET, Peirce and individual rules.
struct WorstCases {
  Pick largest, densest, mostLinkWork;
};

WorstCases FindWorstCases(unsigned count, Family family) {
  WorstCases worst;
  for (unsigned seed = 0; seed < count; ++seed) {
    CountingOutput protocol;
    ded::NullOutput screen;
    ded::Task task;
    ded::Engine engine(task, screen, protocol, AnswerNo);
    LoadTask(task, engine, seed, family);
    ded::RunPasses(engine);
    const Pick pick{seed, protocol.bytes, engine.run.passNumber, protocol.linkAndIndividualConclusions};
    if (pick.bytes > worst.largest.bytes) worst.largest = pick;
    if (pick.passes > worst.densest.passes || (pick.passes == worst.densest.passes && pick.bytes < worst.densest.bytes)) {
      worst.densest = pick;
    }
    if (pick.linkAndIndividualConclusions > worst.mostLinkWork.linkAndIndividualConclusions) worst.mostLinkWork = pick;
  }
  return worst;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

/// One evaluation into the file; its duration, opening and closing included.
double Evaluate(unsigned seed, Family family, const std::string& path) {
  platform::RealDisk disk;
  ded::ProtocolFile protocol(disk);
  ded::NullOutput screen;
  ded::Task task;
  ded::Engine engine(task, screen, protocol, AnswerNo);
  LoadTask(task, engine, seed, family);
  const auto start = Clock::now();
  protocol.Open(path, ded::WriteMode::kReplace);
  ded::RunPasses(engine);
  protocol.Close();
  return Seconds(Clock::now() - start);
}

struct Counts {
  int syllogisms = 0, passes = 0;
};

/// One evaluation with both outputs dropped: the rules' own share.
double EvaluateInMemory(unsigned seed, Family family, Counts& counts) {
  ded::NullOutput protocol, screen;
  ded::Task task;
  ded::Engine engine(task, screen, protocol, AnswerNo);
  LoadTask(task, engine, seed, family);
  const auto start = Clock::now();
  ded::RunPasses(engine);
  const auto took = Clock::now() - start;
  counts = {engine.run.syllogismNumber, engine.run.passNumber};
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

void Report(const char* what, unsigned seed, Family family, const std::string& dir) {
  const std::string protocolPath = dir + "/D-PROTO.MAT";
  const std::string plainPath = dir + "/plain.txt";
  constexpr int kRounds = 31;
  std::vector<double> evaluation, plain, inMemory;
  Counts counts;
  for (int r = 0; r < kRounds; ++r) {
    evaluation.push_back(Evaluate(seed, family, protocolPath));
    inMemory.push_back(EvaluateInMemory(seed, family, counts));
  }
  const int syllogisms = counts.syllogisms, passes = counts.passes;
  const auto lines = LinesOf(protocolPath);
  const auto bytes = std::filesystem::file_size(protocolPath);
  for (int r = 0; r < kRounds; ++r) plain.push_back(PlainWrite(plainPath, lines));
  const double e = Fastest(evaluation), w = Fastest(plain);
  std::printf("%s (task %u): %zu lines, %ju bytes, %d syllogisms, %d passes\n", what, seed, lines.size(),
              static_cast<uintmax_t>(bytes), syllogisms, passes);
  if (family == Family::kEveryKind) {
    auto count = [&](std::initializer_list<const char*> starts) {
      return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return std::any_of(starts.begin(), starts.end(), [&](const char* start) { return line.rfind(start, 0) == 0; });
      });
    };
    std::printf("  conclusions: %td VEL, %td ET, %td Peirce, %td individual rules\n", count({"Nach VEL-Regel "}),
                count({"Nach ET-Regel "}), count({"Nach Regel 1.8", "Nach Regel 2.8"}), count({"Nach Regel 6.3"}));
  }
  std::printf("  evaluation with the protocol file: %.3f ms (fastest of %d rounds)\n", e * 1e3, kRounds);
  std::printf("  the same without any output: %.3f ms\n", Fastest(inMemory) * 1e3);
  std::printf("  plain buffered write of the same lines: %.3f ms\n", w * 1e3);
  std::printf("  ratio: %.2f\n", e / w);
}

}  // namespace

int main() {
  const auto dir = std::filesystem::temp_directory_path() / ("evaluation_bench." + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const WorstCases premises = FindWorstCases(2000, Family::kPremises);
  Report("largest protocol", premises.largest.seed, Family::kPremises, dir.string());
  Report("most passes per byte", premises.densest.seed, Family::kPremises, dir.string());
  const WorstCases everyKind = FindWorstCases(2000, Family::kEveryKind);
  Report("with VEL, ET and individuals, largest protocol", everyKind.largest.seed, Family::kEveryKind, dir.string());
  Report("with VEL, ET and individuals, most passes per byte", everyKind.densest.seed, Family::kEveryKind,
         dir.string());
  Report("with VEL, ET and individuals, most of their conclusions", everyKind.mostLinkWork.seed, Family::kEveryKind,
         dir.string());
  std::filesystem::remove_all(dir);
  return 0;
}
