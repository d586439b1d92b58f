#include "beweis/proof.h"

#include <algorithm>
#include <memory>

#include "beweis/session.h"
#include "beweis/wording.h"
#include "platform/cp437_literal.h"
#include "platform/signals.h"

namespace bew {
using namespace platform::literals;

// ---- IndexedProofSearch -----------------------------------------------------------------------

const IndexedProofSearch::Copy* IndexedProofSearch::Newest(std::string_view text) const {
  auto it = byText_.find(text);
  return it == byText_.end() || it->second.empty() ? nullptr : &it->second.back();
}

Conclusion* IndexedProofSearch::FirstEquivalent(const ProofList&, std::string_view sentence) {
  const Copy* same = Newest(sentence);
  const Copy* converse = nullptr;
  if (auto wording = ConverseWording(sentence)) converse = Newest(*wording);
  if (same && converse) return (same->order > converse->order ? same : converse)->copy;
  if (same) return same->copy;
  return converse ? converse->copy : nullptr;
}

void IndexedProofSearch::Pushed(Conclusion* copy) { byText_[copy->text].push_back(Copy{++pushed_, copy}); }

void IndexedProofSearch::Removing(Conclusion* copy) {
  auto it = byText_.find(copy->text);
  if (it == byText_.end()) return;
  auto& copies = it->second;
  // Mostly the newest copy goes, so look from the back.
  auto found = std::find_if(copies.rbegin(), copies.rend(), [copy](const Copy& c) { return c.copy == copy; });
  if (found != copies.rend()) copies.erase(std::next(found).base());
}

// ---- CollectProof -----------------------------------------------------------------------------

namespace {

Conclusion* CopyOf(const Conclusion& of) {
  auto copy = std::make_unique<Conclusion>(of.rule, of.text);
  CopyReasons(of.reasons, copy->reasons);
  return copy.release();
}

bool Expandable(const Conclusion& entry) {
  const ReasonLink* first = entry.reasons.First();
  return first && first->target;
}

}  // namespace

void CollectProof(const Conclusion& chosen, ProofList& proof, ProofSearch& search, void (*onPush)()) {
  auto push = [&](const Conclusion& of) {
    Conclusion* copy = CopyOf(of);
    proof.PushFront(copy);
    search.Pushed(copy);
    if (onPush) onPush();
  };
  push(chosen);

  // A wave walks the copies pushed by the previous one: from the front as it stood when the
  // wave began, up to the first entry of the previous wave (none: the end of the list).
  Conclusion* waveStart = proof.First();
  Conclusion* waveEnd = nullptr;
  for (;;) {
    uint64_t pushes = 0;
    Conclusion* next = waveStart;
    while (next != waveEnd) {
      platform::ThrowIfInterrupted();
      Conclusion* entry = next;
      next = proof.Next(entry);
      if (!Expandable(*entry)) continue;
      // An entry can be replaced by the copy of one of its own reasons (the same or the
      // converse wording); it leaves the list then, but lives until its links are walked.
      std::unique_ptr<Conclusion> replaced;
      for (const ReasonLink* link = entry->reasons.First(); link; link = entry->reasons.Next(link)) {
        const Conclusion* target = link->target;
        if (!target) continue;
        if (Conclusion* same = search.FirstEquivalent(proof, target->text)) {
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
        ++pushes;
      }
    }
    if (pushes == 0) break;
    waveEnd = waveStart;
    waveStart = proof.First();
  }

  // Logical principles to the front; those further down end up further up.
  for (Conclusion* entry = proof.First(); entry;) {
    Conclusion* after = proof.Next(entry);
    if (entry->reasons.Empty()) {
      proof.PushFront(CopyOf(*entry));
      proof.Remove(entry);
    }
    entry = after;
  }
}

// ---- Output -----------------------------------------------------------------------------------

void PrintConclusion(const Conclusion& conclusion) {
  if (!conclusion.rule.empty()) {
    WriteBothLine(conclusion.rule);
    WriteBothEnd();
  }
  WriteBothLine(conclusion.text);
  const ReasonLink* first = conclusion.reasons.First();
  if (!first) {
    WriteBothLine("Logischer Grundsatz");
    WriteBothEnd();
    return;
  }
  if (!first->target) {
    WriteBothLine("Prämisse"_cp);
    WriteBothEnd();
    return;
  }
  for (const ReasonLink* link = first; link; link = conclusion.reasons.Next(link)) {
    WriteBoth(link == first ? "weil: " : "und:  ");
    if (link->target) WriteBoth(link->target->text);
    WriteBothEnd();
  }
  WriteBothEnd();
}

void PrintProofEntries(const NodeList& proof) {
  for (const ListNode* entry = proof.First(); entry; entry = proof.Next(entry)) {
    entry->Print();
    WriteBothEnd();
  }
  WriteBothEnd();
}

void BuildProof(const Conclusion& chosen) {
  Console& screen = Screen();
  screen.Clear();
  screen.Write("Bei der Arbeit");
  ProofList proof;
  session.proofUnderConstruction = &proof;
  struct Forget {
    ~Forget() { session.proofUnderConstruction = nullptr; }
  } forget;
  IndexedProofSearch search;
  CollectProof(chosen, proof, search, [] { Screen().Write("."); });

  screen.EndLine();
  screen.EndLine();
  WriteBothEnd();
  WriteBoth("BEWEIS FÜR:   "_cp);
  WriteBothLine(chosen.text);
  WriteBothLine(std::string(53, 'X'));
  WriteBothEnd();
  PrintProofEntries(proof);
  session.proofProtocol.Flush();
  screen.Write("Weiter mit beliebiger Taste");
  screen.EndLine();
  screen.WaitForKey();
}

}  // namespace bew
