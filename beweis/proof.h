// Proof construction: the statements a conclusion rests on, ordered so that each stands below
// everything it uses, written to the screen and to the proof protocol.
#pragma once

#include <cstdint>
#include <string_view>

#include "beweis/lists.h"
#include "beweis/session.h"
#include "beweis/statement_index.h"

namespace bew {

/// Finds, among the copies of a proof under construction, the first one (from the front) whose
/// text is equivalent to a sentence. The program keeps an index; tests compare it with a walk.
class ProofSearch {
 public:
  virtual ~ProofSearch() = default;
  /// The first copy of the list whose text is the sentence or its converse wording, or none.
  virtual ProofEntry* FirstEquivalent(const ProofList& proof, std::string_view sentence) = 0;
  /// A copy was pushed to the front of the list.
  virtual void Pushed(ProofEntry* copy) = 0;
  /// A copy is about to leave the list.
  virtual void Removing(ProofEntry* copy) = 0;
};

/// The program's search: the copies by text. Copies only ever enter at the front, so the newest
/// copy of a text is the first of them in the list.
class IndexedProofSearch : public ProofSearch {
 public:
  ProofEntry* FirstEquivalent(const ProofList&, std::string_view sentence) override {
    return index_.NewestEquivalent(sentence);
  }
  void Pushed(ProofEntry* copy) override { index_.Add(copy); }
  void Removing(ProofEntry* copy) override { index_.Remove(copy); }

 private:
  StatementIndex index_;
};

/// The copies of the chosen statement and of everything it rests on, in proof order, logical
/// principles first: the list of CollectProofInWaves. A dot goes to `progress` after every copy
/// pushed while the pushes stay few (about two per copy in the list); where they grow beyond,
/// PlaceProof places the list where it can, with a dot for every 1024 statements placed,
/// FollowProofWaves makes it where its changes stay few, and ReplayProofWaves otherwise, with a
/// dot for every 2^20 pushes.
void CollectProof(const Conclusion& chosen, ProofList& proof, ProofSearch& search, Console* progress = nullptr);

/// Where the waves may stop.
struct WaveLimit {
  uint64_t pushesPerCopy = 0;  ///< stop beyond so many pushes for each copy in the list; 0: never
  uint64_t dotsShown = 0;      ///< the first pushes that had their dot already
};

/// The proof expanded in waves: each reason of an entry of a wave is pushed to the front, the
/// copy of the same statement (or of its converse wording) found through `search` gives way,
/// the copies pushed form the next wave. False when the limit stopped it; `pushes` (if given)
/// counts the copies pushed.
bool CollectProofInWaves(const Conclusion& chosen, ProofList& proof, ProofSearch& search, Console* progress,
                         WaveLimit limit = {}, uint64_t* pushes = nullptr);

/// The list CollectProofInWaves ends with, in work that grows with the statements and links,
/// when a reason's copy can only replace a copy of the same statement: no two of the statements
/// reached are the same sentence, and none is the converse wording of another; false (and
/// nothing placed) otherwise.
bool PlaceProof(const Conclusion& chosen, ProofList& proof, Console* progress = nullptr);

/// The list CollectProofInWaves ends with, from the same pushes made on numbers: each push
/// a few steps, whichever copies replace each other.
void ReplayProofWaves(const Conclusion& chosen, ProofList& proof, Console* progress = nullptr);

/// The list CollectProofInWaves ends with, from what changes between each wave and the one two
/// before, with a dot for every 2^14 changes: work that grows with the changes, not the pushes.
/// False (and nothing placed) where a converse wording's converse is a third sentence.
bool FollowProofWaves(const Conclusion& chosen, ProofList& proof, Console* progress = nullptr);

/// BuildProof: builds the proof of a statement, writes it to screen and proof protocol, waits
/// for a key and discards it.
void BuildProof(Session& session, const Conclusion& chosen);

/// The proof block as b-proto.mat holds it: an empty line, the heading with the statement, its
/// underline, an empty line and the entries; through WriteBoth.
void PrintProof(Session& out, const Conclusion& chosen, const ProofList& proof);

/// The entries of a proof from the first, each followed by a line end, then one more line end.
void PrintProofEntries(Session& out, const ProofList& proof);

/// PrintConclusion: one statement of a proof with its rule and its reasons, through WriteBoth.
void PrintConclusion(Session& out, const Conclusion& conclusion);

}  // namespace bew
