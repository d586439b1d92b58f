// Reading a large protocol and proving its deepest statement, against reading the same file
// line by line.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <string>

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

// Statements reached by paths of many lengths: each rests on the one before and on the third
// before, so the waves push the deeper ones again for every length that reaches them.
std::string HubProtocol(int statements) {
  std::string bytes;
  auto line = [&](const std::string& text) { bytes.append(text).append("\r\n"); };
  auto sentence = [](int i) { return "Alle 'Begriff " + std::to_string(i) + "' sind 'Grund'."; };
  line("Datum und Uhrzeit:" + std::string(40, ' ') + "07-01-1994  09:05:00");
  line("");
  line("Die PR\x8eMISSEN:");
  line(std::string(14, 'X'));
  line("");
  for (int i = 0; i < 3; ++i) line(sentence(i));
  line("");
  for (int i = 3; i < statements; ++i) {
    line("Syllogismus Nr. " + std::to_string(i) + " nach Regel 1.1");
    line("");
    line(sentence(i));
    line("weil:  " + sentence(i - 1));
    line("und:   " + sentence(i - 3));
    line("");
  }
  return bytes;
}

template <bool kInWaves>
void HubProof(benchmark::State& state) {
  QuietSession quiet;
  bew::ConclusionList list;
  bew::ProtocolLines file;
  file.OpenBytes(HubProtocol(static_cast<int>(state.range(0))));
  bew::ProtocolReader(file, list, quiet.console);
  for (auto _ : state) {
    bew::ProofList proof;
    bew::IndexedProofSearch search;
    if constexpr (kInWaves) {
      bew::CollectProofInWaves(*list.First(), proof, search, nullptr);
    } else {
      bew::CollectProof(*list.First(), proof, search);
    }
    state.counters["proof entries"] = proof.Count();
  }
}

void BM_HubProof(benchmark::State& state) { HubProof<false>(state); }
BENCHMARK(BM_HubProof)->Arg(1000)->Arg(3000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

// The same proofs with every push of the waves, as far as they take a few seconds.
void BM_HubProofInWaves(benchmark::State& state) { HubProof<true>(state); }
BENCHMARK(BM_HubProofInWaves)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
