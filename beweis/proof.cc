#include "beweis/proof.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <string_view>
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
// The waves replayed on numbers show a dot for so many pushes: a few milliseconds of work.
constexpr uint64_t kPushesPerDot = uint64_t{1} << 20;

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
  std::vector<uint32_t> firstLink{0};         // per statement, and one more: where its links begin
  std::vector<uint32_t> linked;               // the statements linked, statement by statement, in order

  std::span<const uint32_t> Links(uint32_t statement) const {
    return std::span<const uint32_t>(linked).subspan(firstLink[statement], firstLink[statement + 1] - firstLink[statement]);
  }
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
    if (Expandable(c)) {
      for (const ReasonLink& link : c.reasons()) {
        if (link.target) reach.linked.push_back(numberOf(link.target));
      }
    }
    reach.firstLink.push_back(static_cast<uint32_t>(reach.linked.size()));
  }
  return reach;
}

// The statements' texts as numbers, and which of them the wave loop's search takes for each
// other: a reason's copy replaces the first copy of its sentence or of its sentence's converse
// wording, and only texts of statements reached can be in the list.
struct Wordings {
  static constexpr uint32_t kNone = UINT32_MAX;
  std::vector<uint32_t> text;      // per statement
  std::vector<uint32_t> converse;  // per text: the text that is its converse wording, or kNone
  // Each statement a text of its own, none the converse wording of another: a copy replaces
  // only a copy of its own statement.
  bool apart = true;
};

Wordings NumberWordings(const Reach& reach) {
  Wordings w;
  std::unordered_map<std::string_view, uint32_t> number;
  number.reserve(reach.statements.size());
  std::vector<std::string_view> texts;
  w.text.reserve(reach.statements.size());
  for (const Conclusion* c : reach.statements) {
    auto [at, fresh] = number.try_emplace(c->text(), static_cast<uint32_t>(texts.size()));
    if (fresh) {
      texts.push_back(c->text());
    } else {
      w.apart = false;
    }
    w.text.push_back(at->second);
  }
  w.converse.assign(texts.size(), Wordings::kNone);
  std::string converse;
  for (uint32_t t = 0; t < texts.size(); ++t) {
    if (!ConverseWordingInto(texts[t], converse)) continue;
    auto found = number.find(converse);
    if (found == number.end() || found->second == t) continue;
    w.converse[t] = found->second;
    w.apart = false;
  }
  return w;
}

// The list the wave loop ends with, placed directly: each statement once, no search.
void Place(const Reach& reach, ProofList& proof, Console* progress) {
  const size_t n = reach.statements.size();
  // Where a copy replaces only a copy of its own statement, the one pushed last is left, and the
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
      const std::span<const uint32_t> links = reach.Links(node);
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
      for (uint32_t child : reach.Links(*it)) wave[child] = std::max(wave[child], wave[*it] + 1);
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
      for (uint32_t child : reach.Links(*it)) {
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

// The wave loop again, on numbers: a copy is its push's number and its statement, the copies of
// a text alive are a stack (the search always takes the newest of a text, the first in the
// list), and a wave is the run of numbers the wave before pushed. Every push is made as in the
// list, with no text compared and nothing allocated for a copy, so the list it ends with is the
// list's, also where copies of several statements replace each other.
class WaveReplay {
 public:
  WaveReplay(const Reach& reach, const Wordings& wordings, Console* progress)
      : reach_(reach), wordings_(wordings), progress_(progress), newest_(wordings.converse.size()) {}

  void Run(ProofList& proof) {
    Push(0);
    while (!pushed_.statements.empty()) {
      platform::ThrowIfInterrupted();
      std::swap(walked_, pushed_);
      pushed_.first = pushes_;
      pushed_.statements.clear();
      pushed_.gone.clear();
      // From the front: the newest copy first. A copy that goes while it is walked is walked on.
      for (size_t i = walked_.statements.size(); i-- > 0;) {
        if (walked_.gone[i] == Mark::kGone) continue;
        for (uint32_t child : reach_.Links(walked_.statements[i])) Push(child);
      }
    }
    std::vector<Copy> left;
    for (const Copy& copy : newest_) {
      if (copy.number != kNoCopy) left.push_back(copy);
    }
    for (const auto& [text, copies] : older_) left.insert(left.end(), copies.begin(), copies.end());
    std::sort(left.begin(), left.end(), [](const Copy& a, const Copy& b) { return a.number > b.number; });
    for (const Copy& copy : left) proof.Append(CopyOf(*reach_.statements[copy.statement]));
    PrinciplesFirst(proof);
  }

 private:
  static constexpr uint64_t kNoCopy = UINT64_MAX;
  struct Copy {
    uint64_t number = kNoCopy;
    uint32_t statement = 0;
  };
  // Not a character type: a store of a mark may not alias everything else.
  enum class Mark : uint8_t { kAlive, kGone };
  // The wave being walked or pushed: its statements from its first number on, and which of
  // those copies are gone.
  struct Wave {
    uint64_t first = 0;
    std::vector<uint32_t> statements;
    std::vector<Mark> gone;
  };

  // Inlined into the walk: a push is a few loads and stores, and a call would double it.
  [[gnu::always_inline]] void Push(uint32_t statement) {
    const uint32_t text = wordings_.text[statement];
    const uint32_t converse = wordings_.converse[text];
    uint32_t same = newest_[text].number != kNoCopy ? text : Wordings::kNone;
    if (converse != Wordings::kNone && newest_[converse].number != kNoCopy &&
        (same == Wordings::kNone || newest_[converse].number > newest_[text].number)) {
      same = converse;
    }
    if (same != Wordings::kNone) {
      const uint64_t number = newest_[same].number;
      if (number >= pushed_.first) {
        pushed_.gone[number - pushed_.first] = Mark::kGone;
      } else if (number >= walked_.first) {
        walked_.gone[number - walked_.first] = Mark::kGone;
      }
      newest_[same] = Copy{};
      if (converse != Wordings::kNone) {  // else no text reached has an older copy alive
        if (auto kept = older_.find(same); kept != older_.end()) {
          newest_[same] = kept->second.back();
          kept->second.pop_back();
          if (kept->second.empty()) older_.erase(kept);
        }
      }
    }
    if (newest_[text].number != kNoCopy) older_[text].push_back(newest_[text]);
    newest_[text] = {pushes_, statement};
    pushed_.statements.push_back(statement);
    pushed_.gone.push_back(Mark::kAlive);
    if (++pushes_ % kPushesPerDot == 0) {
      platform::ThrowIfInterrupted();
      if (progress_) progress_->Write(texts::kProgressDot);
    }
  }

  const Reach& reach_;
  const Wordings& wordings_;
  Console* progress_;
  // The newest copy alive of each text, and the older ones: only a text with a converse wording
  // among the texts can have more than one, when a copy of the converse went in its place.
  std::vector<Copy> newest_;
  std::unordered_map<uint32_t, std::vector<Copy>> older_;
  Wave walked_, pushed_;
  uint64_t pushes_ = 0;
};

}  // namespace

bool PlaceProof(const Conclusion& chosen, ProofList& proof, Console* progress) {
  const Reach reach = Reachable(chosen);
  if (!NumberWordings(reach).apart) return false;
  Place(reach, proof, progress);
  return true;
}

void CollectProof(const Conclusion& chosen, ProofList& proof, ProofSearch& search, Console* progress) {
  // Where every statement is pushed about once the waves run as they are, a dot per push; where
  // statements are reached by paths of many lengths the pushes grow with the square of the
  // statements, and the waves give way to placing the list, or, where copies of several
  // statements replace each other, to the same waves on numbers.
  uint64_t pushes = 0;
  if (CollectProofInWaves(chosen, proof, search, progress, {kPushesPerCopy, 0}, &pushes)) return;
  for (ProofEntry* entry = proof.First(); entry; entry = proof.Next(entry)) search.Removing(entry);
  proof.Clear();
  const Reach reach = Reachable(chosen);
  const Wordings wordings = NumberWordings(reach);
  if (wordings.apart) return Place(reach, proof, progress);
  WaveReplay(reach, wordings, progress).Run(proof);
}

void ReplayProofWaves(const Conclusion& chosen, ProofList& proof, Console* progress) {
  const Reach reach = Reachable(chosen);
  const Wordings wordings = NumberWordings(reach);
  WaveReplay(reach, wordings, progress).Run(proof);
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
