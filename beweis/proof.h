// Proof construction: the statements a conclusion rests on, ordered so that each stands below
// everything it uses, written to the screen and to the proof protocol.
#pragma once

#include <string_view>

#include "beweis/lists.h"
#include "beweis/session.h"
#include "beweis/statement_index.h"

namespace bew {

using ProofList = TypedList<Conclusion>;

/// Finds, among the copies of a proof under construction, the first one (from the front) whose
/// text is equivalent to a sentence. The program keeps an index; tests compare it with a walk.
class ProofSearch {
 public:
  virtual ~ProofSearch() = default;
  /// The first copy of the list whose text is the sentence or its converse wording, or none.
  virtual Conclusion* FirstEquivalent(const ProofList& proof, std::string_view sentence) = 0;
  /// A copy was pushed to the front of the list.
  virtual void Pushed(Conclusion* copy) = 0;
  /// A copy is about to leave the list.
  virtual void Removing(Conclusion* copy) = 0;
};

/// The program's search: the copies by text. Copies only ever enter at the front, so the newest
/// copy of a text is the first of them in the list.
class IndexedProofSearch : public ProofSearch {
 public:
  Conclusion* FirstEquivalent(const ProofList&, std::string_view sentence) override {
    return index_.NewestEquivalent(sentence);
  }
  void Pushed(Conclusion* copy) override { index_.Add(copy); }
  void Removing(Conclusion* copy) override { index_.Remove(copy); }

 private:
  StatementIndex index_;
};

/// Steps 2 to 4 of a proof: the copies of the chosen statement and of everything it rests on,
/// in proof order, logical principles first. A dot goes to `progress` after every copy of the
/// expansion.
void CollectProof(const Conclusion& chosen, ProofList& proof, ProofSearch& search, Console* progress = nullptr);

/// BuildProof: builds the proof of a statement, writes it to screen and proof protocol, waits
/// for a key and discards it.
void BuildProof(Session& session, const Conclusion& chosen);

/// The entries of a proof from the first, each followed by a line end, then one more line end.
void PrintProofEntries(Session& out, const ProofList& proof);

/// PrintConclusion: one statement of a proof with its rule and its reasons, through WriteBoth.
void PrintConclusion(Session& out, const Conclusion& conclusion);

}  // namespace bew
