#include "beweis/proof.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "beweis/texts.h"
#include "beweis/wording.h"
#include "platform/signals.h"

namespace bew {

// ---- CollectProof -----------------------------------------------------------------------------

namespace {

// A copy stands for its statement: it needs no texts and links of its own.
ProofEntry* CopyOf(const Conclusion& of) { return new ProofEntry(of); }

bool Expandable(const Conclusion& entry) {
  const ReasonLink* first = entry.reasons().First();
  return first && first->target;
}

// Pushes beyond four for every copy in the list (and some) count as many: a statement pushed
// about once for each of its links takes about two.
constexpr uint64_t kPushesPerCopy = 4;
constexpr uint64_t kFewPushes = 64;
// Placing the list directly shows a dot for so many statements placed.
constexpr uint64_t kPlacedPerDot = 1024;

}  // namespace

namespace {

// The wave loop: every reason of every entry of a wave is pushed, and the copy of the same
// statement pushed before gives way. Stops (false) where the limit says; the list then holds what
// was gathered. `pushes` counts the pushes, the first copy's included.
bool ExpandWaves(ProofList& proof, ProofSearch& search, Console* progress, WaveLimit limit, uint64_t& pushes) {
  auto push = [&](const Conclusion& of) {
    ProofEntry* copy = CopyOf(of);
    proof.PushFront(copy);
    search.Pushed(copy);
    if (++pushes > limit.dotsShown && progress) progress->Write(texts::kProgressDot);
  };
  // A wave walks the copies pushed by the previous one: from the front as it stood when the
  // wave began, up to the first entry of the previous wave (none: the end of the list).
  ProofEntry* waveStart = proof.First();
  ProofEntry* waveEnd = nullptr;
  for (;;) {
    const uint64_t before = pushes;
    ProofEntry* next = waveStart;
    while (next != waveEnd) {
      platform::ThrowIfInterrupted();
      ProofEntry* entry = next;
      next = proof.Next(entry);
      if (!Expandable(entry->of)) continue;
      // An entry can be replaced by the copy of one of its own reasons (the same or the
      // converse wording); it leaves the list then, but lives until its links are walked.
      std::unique_ptr<ProofEntry> replaced;
      for (const ReasonLink* link = entry->reasons().First(); link; link = entry->reasons().Next(link)) {
        const Conclusion* target = link->target;
        if (!target) continue;
        if (limit.pushesPerCopy && pushes > limit.pushesPerCopy * (proof.Count() + kFewPushes)) return false;
        if (ProofEntry* same = search.FirstEquivalent(proof, target->text())) {
          // The marks move past the copy that goes.
          if (same == waveStart) waveStart = proof.Next(same);
          if (same == waveEnd) waveEnd = proof.Next(same);
          if (same == next) next = proof.Next(same);
          search.Removing(same);
          if (same == entry) {
            proof.Unlink(entry);
            replaced.reset(entry);
          } else {
            proof.Remove(same);
          }
        }
        push(*target);
      }
    }
    if (pushes == before) return true;
    waveEnd = waveStart;
    waveStart = proof.First();
  }
}

// Logical principles to the front; those further down end up further up.
void PrinciplesFirst(ProofList& proof) {
  for (ProofEntry* entry = proof.First(); entry;) {
    ProofEntry* after = proof.Next(entry);
    if (entry->reasons().Empty()) {
      proof.PushFront(CopyOf(entry->of));
      proof.Remove(entry);
    }
    entry = after;
  }
}

// The statements a proof can reach, each once, with the links the wave loop walks.
struct Reach {
  std::vector<const Conclusion*> statements;  // [0]: the chosen one
  std::vector<std::vector<uint32_t>> links;   // per statement: its walked links, in order
};

Reach Reachable(const Conclusion& chosen) {
  Reach reach;
  std::unordered_map<const Conclusion*, uint32_t> number;
  auto numberOf = [&](const Conclusion* c) {
    auto [at, fresh] = number.try_emplace(c, static_cast<uint32_t>(reach.statements.size()));
    if (fresh) reach.statements.push_back(c);
    return at->second;
  };
  numberOf(&chosen);
  for (size_t i = 0; i < reach.statements.size(); ++i) {
    platform::ThrowIfInterrupted();
    const Conclusion& c = *reach.statements[i];
    std::vector<uint32_t> walked;
    if (Expandable(c)) {
      for (const ReasonLink& link : c.reasons()) {
        if (link.target) walked.push_back(numberOf(link.target));
      }
    }
    reach.links.push_back(std::move(walked));
  }
  return reach;
}

// Whether the wave loop's search treats the proof's statements as classes of one statement
// each: every converse wording words back to its sentence (odd names can break that), and no
// two statements share a sentence or its converse.
bool OneStatementPerWording(const Reach& reach) {
  std::unordered_set<std::string> wordings;
  wordings.reserve(reach.statements.size());
  std::string converse, back;
  for (const Conclusion* c : reach.statements) {
    std::string_view key = c->text();
    if (ConverseWordingInto(c->text(), converse)) {
      if (!ConverseWordingInto(converse, back) || back != c->text()) return false;
      if (converse < key) key = converse;
    }
    if (!wordings.emplace(key).second) return false;
  }
  return true;
}

// The list the wave loop ends with, placed directly: each statement once, no search.
void Place(const Reach& reach, ProofList& proof, Console* progress) {
  const size_t n = reach.statements.size();
  // With one statement per class the copy of a statement pushed last is the one left, and the
  // list is the statements by the time of their last push, newest first. A statement is last
  // pushed in the wave of its longest path from the chosen one; its parents in that wave are
  // those last pushed one wave before, walked newest first, so the order of each wave follows
  // from the order of the one before.
  std::vector<uint32_t> wave(n, 0);
  {
    // Longest paths: the statements in an order where each stands before its reasons (the
    // reverse of a depth-first finish order), walked without recursion: chains are long.
    std::vector<uint32_t> finished;
    finished.reserve(n);
    std::vector<uint8_t> state(n, 0);  // 0 new, 1 open, 2 finished
    std::vector<std::pair<uint32_t, uint32_t>> stack{{0, 0}};
    state[0] = 1;
    while (!stack.empty()) {
      auto& [node, nextLink] = stack.back();
      const std::vector<uint32_t>& links = reach.links[node];
      if (nextLink < links.size()) {
        const uint32_t child = links[nextLink++];
        if (state[child] == 0) {
          state[child] = 1;
          stack.emplace_back(child, 0);
        }
        continue;
      }
      state[node] = 2;
      finished.push_back(node);
      stack.pop_back();
    }
    for (auto it = finished.rbegin(); it != finished.rend(); ++it) {
      for (uint32_t child : reach.links[*it]) wave[child] = std::max(wave[child], wave[*it] + 1);
    }
  }
  uint32_t waves = 0;
  for (uint32_t w : wave) waves = std::max(waves, w);
  std::vector<std::vector<uint32_t>> byWave(waves + 1);  // each in the order of the last pushes
  byWave[0].push_back(0);
  std::vector<uint64_t> lastPush(n, 0);
  std::vector<std::pair<uint64_t, uint32_t>> pushed;
  uint64_t clock = 0;
  for (uint32_t w = 1; w <= waves; ++w) {
    pushed.clear();
    const std::vector<uint32_t>& walked = byWave[w - 1];
    for (auto it = walked.rbegin(); it != walked.rend(); ++it) {
      for (uint32_t child : reach.links[*it]) {
        if (wave[child] != w) continue;  // pushed again later
        lastPush[child] = ++clock;
        pushed.emplace_back(clock, child);
      }
    }
    for (const auto& [at, child] : pushed) {
      if (lastPush[child] == at) byWave[w].push_back(child);
    }
  }
  uint64_t placed = 0;
  for (const std::vector<uint32_t>& statements : byWave) {
    platform::ThrowIfInterrupted();
    for (uint32_t s : statements) {
      proof.PushFront(CopyOf(*reach.statements[s]));
      if (progress && ++placed % kPlacedPerDot == 0) progress->Write(texts::kProgressDot);
    }
  }
  PrinciplesFirst(proof);
}

}  // namespace

bool PlaceProof(const Conclusion& chosen, ProofList& proof, Console* progress) {
  const Reach reach = Reachable(chosen);
  if (!OneStatementPerWording(reach)) return false;
  Place(reach, proof, progress);
  return true;
}

void CollectProof(const Conclusion& chosen, ProofList& proof, ProofSearch& search, Console* progress) {
  // Where every statement is pushed about once the waves run as they are, a dot per push; where
  // statements are reached by paths of many lengths the pushes grow with the square of the
  // statements, and the waves give way to placing the list.
  uint64_t pushes = 0;
  if (CollectProofInWaves(chosen, proof, search, progress, {kPushesPerCopy, 0}, &pushes)) return;
  for (ProofEntry* entry = proof.First(); entry; entry = proof.Next(entry)) search.Removing(entry);
  proof.Clear();
  const Reach reach = Reachable(chosen);
  if (OneStatementPerWording(reach)) return Place(reach, proof, progress);
  // The same waves again to their end, the dots shown so far not again.
  CollectProofInWaves(chosen, proof, search, progress, {0, pushes});
}

bool CollectProofInWaves(const Conclusion& chosen, ProofList& proof, ProofSearch& search, Console* progress,
                         WaveLimit limit, uint64_t* pushes) {
  uint64_t counted = 1;
  ProofEntry* copy = CopyOf(chosen);
  proof.PushFront(copy);
  search.Pushed(copy);
  if (progress && limit.dotsShown == 0) progress->Write(texts::kProgressDot);
  const bool whole = ExpandWaves(proof, search, progress, limit, counted);
  if (pushes) *pushes = counted;
  if (!whole) return false;
  PrinciplesFirst(proof);
  return true;
}

// ---- Output -----------------------------------------------------------------------------------

void PrintConclusion(Session& out, const Conclusion& conclusion) {
  if (!conclusion.rule().empty()) {
    out.WriteBothLine(conclusion.rule());
    out.WriteBothEnd();
  }
  out.WriteBothLine(conclusion.text());
  const ReasonList& reasons = conclusion.reasons();
  const ReasonLink* first = reasons.First();
  if (!first) {
    out.WriteBothLine(texts::kPrinciple);
    out.WriteBothEnd();
    return;
  }
  if (!first->target) {
    out.WriteBothLine(texts::kPremise);
    out.WriteBothEnd();
    return;
  }
  for (const ReasonLink* link = first; link; link = reasons.Next(link)) {
    out.WriteBoth(link == first ? texts::kFirstReason : texts::kFurtherReason);
    if (link->target) out.WriteBoth(link->target->text());
    out.WriteBothEnd();
  }
  out.WriteBothEnd();
}

void PrintProofEntries(Session& out, const ProofList& proof) {
  for (const ProofEntry* entry = proof.First(); entry; entry = proof.Next(entry)) {
    PrintConclusion(out, entry->of);
    out.WriteBothEnd();
  }
  out.WriteBothEnd();
}

void PrintProof(Session& out, const Conclusion& chosen, const ProofList& proof) {
  out.WriteBothEnd();
  out.WriteBoth(texts::kProofFor);
  out.WriteBothLine(chosen.text());
  out.WriteBothLine(std::string(texts::kProofUnderlineLength, texts::kProofUnderline));
  out.WriteBothEnd();
  PrintProofEntries(out, proof);
}

void BuildProof(Session& session, const Conclusion& chosen) {
  Console& screen = session.Screen();
  screen.Clear();
  screen.Write(texts::kWorking);
  ProofList proof;
  session.proofUnderConstruction = &proof;
  struct Forget {
    Session& session;
    ~Forget() { session.proofUnderConstruction = nullptr; }
  } forget{session};
  IndexedProofSearch search;
  CollectProof(chosen, proof, search, &screen);

  screen.EndLine();
  screen.EndLine();
  PrintProof(session, chosen, proof);
  session.Protocol().Flush();
  screen.Write(texts::kAnyKey);
  screen.EndLine();
  screen.WaitForKey();
}

}  // namespace bew
