#include "beweis/proof.h"

#include <algorithm>
#include <memory>

#include "beweis/texts.h"
#include "platform/signals.h"

namespace bew {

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

void CollectProof(const Conclusion& chosen, ProofList& proof, ProofSearch& search, Console* progress) {
  auto push = [&](const Conclusion& of) {
    Conclusion* copy = CopyOf(of);
    proof.PushFront(copy);
    search.Pushed(copy);
    if (progress) progress->Write(texts::kProgressDot);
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

void PrintConclusion(Session& out, const Conclusion& conclusion) {
  if (!conclusion.rule.empty()) {
    out.WriteBothLine(conclusion.rule);
    out.WriteBothEnd();
  }
  out.WriteBothLine(conclusion.text);
  const ReasonLink* first = conclusion.reasons.First();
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
  for (const ReasonLink* link = first; link; link = conclusion.reasons.Next(link)) {
    out.WriteBoth(link == first ? texts::kFirstReason : texts::kFurtherReason);
    if (link->target) out.WriteBoth(link->target->text);
    out.WriteBothEnd();
  }
  out.WriteBothEnd();
}

void PrintProofEntries(Session& out, const ProofList& proof) {
  for (const Conclusion* entry = proof.First(); entry; entry = proof.Next(entry)) {
    PrintConclusion(out, *entry);
    out.WriteBothEnd();
  }
  out.WriteBothEnd();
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
  session.WriteBothEnd();
  session.WriteBoth(texts::kProofFor);
  session.WriteBothLine(chosen.text);
  session.WriteBothLine(std::string(texts::kProofUnderlineLength, texts::kProofUnderline));
  session.WriteBothEnd();
  PrintProofEntries(session, proof);
  session.Protocol().Flush();
  screen.Write(texts::kAnyKey);
  screen.EndLine();
  screen.WaitForKey();
}

}  // namespace bew
