// Reading a large protocol and proving its deepest statement, against reading the same file
// line by line.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "beweis/console.h"
#include "beweis/proof.h"
#include "beweis/reader.h"
#include "beweis/session.h"

namespace {

constexpr int kStatements = 60000;

// One run of premises and a chain of syllogisms: each conclusion rests on the one before (now
// and then in its converse wording) and on a premise, so the newest has the deepest proof.
struct BenchFile {
  std::string path;
  ~BenchFile() { std::remove(path.c_str()); }
};

const std::string& ProtocolPath() {
  static const BenchFile file{[] {
    std::string name = "/tmp/kalvorik-bench-" + std::to_string(::getpid()) + ".mat";
    std::ofstream out(name, std::ios::binary);
    std::mt19937 random(7);
    auto line = [&](const std::string& text) { out << text << "\r\n"; };
    line("Alte Zeile");
    line("Datum und Uhrzeit:" + std::string(40, ' ') + "07-01-1994  09:05:00");
    line("");
    line("Die PR\x8eMISSEN:");
    line(std::string(14, 'X'));
    line("");
    for (int i = 0; i < 100; ++i) line("Alle 'P" + std::to_string(i) + "' sind 'Grund'.");
    line("");
    std::string previous = "Alle 'P0' sind 'Grund'.";
    for (int i = 1; i < kStatements; ++i) {
      std::string conclusion = "Alle 'Begriff " + std::to_string(i) + "' sind 'Grund'.";
      std::string reason = previous;
      if (i % 7 == 0) reason = "Alles an 'Grund' ist an 'Begriff " + std::to_string(i - 1) + "'.";
      if (i == 1) reason = previous;
      line("Syllogismus Nr. " + std::to_string(i) + " nach Regel 1.1");
      line("");
      line(conclusion);
      line("weil:  " + reason);
      line("und:   Alle 'P" + std::to_string(random() % 100) + "' sind 'Grund'.");
      line("");
      previous = conclusion;
    }
    return name;
  }()};
  return file.path;
}

// A session that shows nothing and writes its proofs nowhere.
struct QuietSession {
  QuietSession() { session.Protocol().Open("/dev/null", platform::TextWriter::Mode::kAppend); }
  bew::NullConsole console;
  bew::Session session{console};
};

void BM_ReadLinesPlain(benchmark::State& state) {
  for (auto _ : state) {
    std::ifstream in(ProtocolPath(), std::ios::binary);
    std::string line;
    size_t lines = 0;
    while (std::getline(in, line)) ++lines;
    benchmark::DoNotOptimize(lines);
  }
}
BENCHMARK(BM_ReadLinesPlain)->Unit(benchmark::kMillisecond);

void BM_ReadProtocol(benchmark::State& state) {
  QuietSession quiet;
  for (auto _ : state) {
    auto list = std::make_unique<bew::ConclusionList>();
    bew::ProtocolLines file;
    file.Open(ProtocolPath());
    bew::ProtocolReader(file, *list, quiet.console);
    state.counters["statements"] = list->Count();
    state.PauseTiming();  // the program frees the list only at its end
    list.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReadProtocol)->Unit(benchmark::kMillisecond);

void BM_FindLastRun(benchmark::State& state) {
  for (auto _ : state) {
    bew::ProtocolLines file;
    file.Open(ProtocolPath());
    benchmark::DoNotOptimize(bew::FindLastRun(file, [] {}));
  }
}
BENCHMARK(BM_FindLastRun)->Unit(benchmark::kMillisecond);

void BM_LargestProof(benchmark::State& state) {
  QuietSession quiet;
  bew::ConclusionList list;
  bew::ProtocolLines file;
  file.Open(ProtocolPath());
  bew::ProtocolReader(file, list, quiet.console);
  for (auto _ : state) bew::BuildProof(quiet.session, *list.First());
  bew::ProofList proof;
  bew::IndexedProofSearch search;
  bew::CollectProof(*list.First(), proof, search);
  state.counters["proof entries"] = proof.Count();
}
BENCHMARK(BM_LargestProof)->Unit(benchmark::kMillisecond);

// One run: the first three sentences as premises, then statement i (from 3 on) saying said[i],
// derived from the statements reasonsOf(i) names, asked in order of i.
std::string ProtocolSaying(const std::vector<std::string>& said, const std::function<std::vector<int>(int)>& reasonsOf) {
  std::string bytes;
  auto line = [&](const std::string& text) { bytes.append(text).append("\r\n"); };
  line("Datum und Uhrzeit:" + std::string(40, ' ') + "07-01-1994  09:05:00");
  line("");
  line("Die PR\x8eMISSEN:");
  line(std::string(14, 'X'));
  line("");
  for (int i = 0; i < 3; ++i) line(said[static_cast<size_t>(i)]);
  line("");
  for (int i = 3; i < static_cast<int>(said.size()); ++i) {
    line("Syllogismus Nr. " + std::to_string(i) + " nach Regel 1.1");
    line("");
    line(said[static_cast<size_t>(i)]);
    const std::vector<int> reasons = reasonsOf(i);
    for (size_t k = 0; k < reasons.size(); ++k) line((k == 0 ? "weil:  " : "und:   ") + said[static_cast<size_t>(reasons[k])]);
    line("");
  }
  return bytes;
}

// Statements reached by paths of many lengths: each rests on the one before and on the third
// before, so the waves push the deeper ones again for every length that reaches them. The texts
// decide which copies the proof's search takes for each other:
enum class HubTexts {
  kOwn,          // every statement a sentence of its own
  kRepeated,     // every eighth says the sentence of the one half its number once more
  kScattered,    // every eighth says the sentence of one drawn at random before it once more
  kCraftedNames, // names that hold the sentence forms' texts: no converse wording words back
  kRotated,      // as kCraftedNames, and every eighth is worded as the converse of the one half
                 // its number, whose own converse is a third sentence
};

std::string HubProtocol(int statements, HubTexts texts = HubTexts::kOwn) {
  // The converse wording of "Einige 'X' sind 'Y' sind 'Z'." is "Einige 'Y' sind 'Z' sind 'X'.".
  auto own = [&](int i) {
    const std::string n = std::to_string(i);
    if (texts == HubTexts::kOwn || texts == HubTexts::kRepeated || texts == HubTexts::kScattered) return "Alle 'Begriff " + n + "' sind 'Grund'.";
    return "Einige 'Begriff " + n + "' sind 'Grund' sind 'Teil " + n + "'.";
  };
  std::vector<std::string> said;
  std::mt19937 random(11);
  for (int i = 0; i < statements; ++i) {
    std::string s = own(i);
    if (i >= 16 && i % 8 == 0) {
      const std::string& half = said[static_cast<size_t>(i / 2)];
      if (texts == HubTexts::kRepeated) s = half;
      if (texts == HubTexts::kScattered) s = said[3 + random() % static_cast<unsigned>(i - 3)];
      if (texts == HubTexts::kRotated) s = "Einige 'Grund' sind 'Teil " + std::to_string(i / 2) + "' sind 'Begriff " +
                                           std::to_string(i / 2) + "'.";
    }
    said.push_back(s);
  }
  return ProtocolSaying(said, [](int i) { return std::vector<int>{i - 1, i - 3}; });
}

// Each statement rests on one to three of the twenty before it, and every eighth says again the
// sentence of one drawn at random before it: many path lengths, which the waves do not keep apart.
std::string DagProtocol(int statements) {
  std::vector<std::string> said;
  std::mt19937 random(13);
  for (int i = 0; i < statements; ++i) {
    std::string s = "Alle 'Begriff " + std::to_string(i) + "' sind 'Grund'.";
    if (i >= 16 && i % 8 == 0) s = said[3 + random() % static_cast<unsigned>(i - 3)];
    said.push_back(s);
  }
  return ProtocolSaying(said, [&](int i) {
    std::vector<int> reasons(1 + random() % 3);
    for (int& reason : reasons) reason = i - 1 - static_cast<int>(random() % std::min(i, 20));
    return reasons;
  });
}

enum class HubWay { kProof, kInWaves, kReplayed };

template <HubWay kWay>
void ProveFirst(benchmark::State& state, std::string protocol) {
  QuietSession quiet;
  bew::ConclusionList list;
  bew::ProtocolLines file;
  file.OpenBytes(std::move(protocol));
  bew::ProtocolReader(file, list, quiet.console);
  for (auto _ : state) {
    bew::ProofList proof;
    bew::IndexedProofSearch search;
    if constexpr (kWay == HubWay::kInWaves) {
      bew::CollectProofInWaves(*list.First(), proof, search, nullptr);
    } else if constexpr (kWay == HubWay::kReplayed) {
      bew::ReplayProofWaves(*list.First(), proof);
    } else {
      bew::CollectProof(*list.First(), proof, search);
    }
    state.counters["proof entries"] = proof.Count();
  }
}

template <HubWay kWay>
void HubProof(benchmark::State& state, HubTexts texts) {
  ProveFirst<kWay>(state, HubProtocol(static_cast<int>(state.range(0)), texts));
}

void BM_HubProof(benchmark::State& state) { HubProof<HubWay::kProof>(state, HubTexts::kOwn); }
BENCHMARK(BM_HubProof)->Arg(1000)->Arg(3000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

// The same proofs with every push of the waves, as far as they take a few seconds.
void BM_HubProofInWaves(benchmark::State& state) { HubProof<HubWay::kInWaves>(state, HubTexts::kOwn); }
BENCHMARK(BM_HubProofInWaves)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_HubProofRepeated(benchmark::State& state) { HubProof<HubWay::kProof>(state, HubTexts::kRepeated); }
BENCHMARK(BM_HubProofRepeated)->Arg(1000)->Arg(3000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

// The same proofs with every push of the waves replayed on numbers.
void BM_HubProofRepeatedReplayed(benchmark::State& state) { HubProof<HubWay::kReplayed>(state, HubTexts::kRepeated); }
BENCHMARK(BM_HubProofRepeatedReplayed)->Arg(1000)->Arg(3000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

// Sentences said again by statements far apart: the waves change as much as they push, and the
// proof gives way to the replay.
void BM_HubProofScattered(benchmark::State& state) { HubProof<HubWay::kProof>(state, HubTexts::kScattered); }
BENCHMARK(BM_HubProofScattered)->Arg(1000)->Arg(3000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

void BM_HubProofScatteredReplayed(benchmark::State& state) { HubProof<HubWay::kReplayed>(state, HubTexts::kScattered); }
BENCHMARK(BM_HubProofScatteredReplayed)->Arg(1000)->Arg(3000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

void BM_DagProofScattered(benchmark::State& state) { ProveFirst<HubWay::kProof>(state, DagProtocol(static_cast<int>(state.range(0)))); }
BENCHMARK(BM_DagProofScattered)->Arg(1000)->Arg(3000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

void BM_HubProofCraftedNames(benchmark::State& state) { HubProof<HubWay::kProof>(state, HubTexts::kCraftedNames); }
BENCHMARK(BM_HubProofCraftedNames)->Arg(1000)->Arg(3000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

void BM_HubProofRotated(benchmark::State& state) { HubProof<HubWay::kProof>(state, HubTexts::kRotated); }
BENCHMARK(BM_HubProofRotated)->Arg(1000)->Arg(3000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
