/*
 * Tests one matrix cell for telling combinations of relations and draws what follows.
 * kConceptChecks finds an empty or contradictory concept, kPairChecks a pair that contradicts
 * itself. A concept finding goes to the diagonal cell M(X, X) and is then propagated along X's row
 * or column, where each added relation sends its cell through both tables again, to a limited
 * depth. Flags in Reported keep announced findings from coming back, and a choice to abort ends
 * the checks of the cell.
 */
#include "deduktion/core/consequences.h"

#include <string>
#include <string_view>

#include "deduktion/core/entry.h"
#include "deduktion/core/identity.h"
#include "deduktion/core/output.h"
#include "deduktion/core/sentences.h"
#include "deduktion/core/texts.h"
#include "deduktion/core/warnings.h"

namespace ded {
namespace {

// The call from outside has depth 1, so four nested levels can follow. Relations added at depth 5
// still enter the matrix, only their cells are not checked from there.
constexpr int kMaxNestingDepth = 5;

constexpr std::uint8_t kEmptyAnnounced = 16;          // R(X, X): "4.1a" written for X
constexpr std::uint8_t kContradictoryAnnounced = 32;  // R(X, X): "4.1b" written for X
// All four pair flags, 15 together. They stay clear of 16 and 32, since a cell with I = K keeps
// both kinds of flags in one byte.
constexpr std::uint8_t kPairAnnounced = 1 | 2 | 4 | 8;

/// One of the four checks that find an empty or a contradictory concept.
struct ConceptCheck {
  RelationCode pattern;
  bool xIsSubject;  ///< X is I (propagation along row I) or K (along column K)
  RelationCode diagonal;
  // Kept at Reported(X, X). The row check and the column check for the same finding share it, so
  // whichever matches first silences the other.
  std::uint8_t flag;
  std::string_view announcement;
  std::string_view finding;
  RelationCode firstReason, secondReason;
  size_t screenUnderline, protocolUnderline;
  WarningKind warning;
  std::string_view propagationRule;
  std::string_view state;  ///< the reason of every propagation step
  std::string_view noticeOpening, noticeEnd;
  // In every table row these two equal the two reasons and together make up the pattern again; the
  // second is the inclusion, kAllSAreP or kAllPAreS.
  RelationCode firstStep, secondStep;
};

// Example: M(2, 5) holding kAllSAreNotP and kAllSAreP matches the third row; X is 2, M(2, 2) gets
// kAllSAreNotP, and the propagation fills row 2.
constexpr ConceptCheck kConceptChecks[] = {
    {kAllOfSNotInP | kAllPAreS, true, kAllOfSNotInP, kEmptyAnnounced, texts::kRule41a, texts::kEmptyFinding,
     kAllOfSNotInP, kAllPAreS, 76, 76, EmptyConcept, texts::kRule40a, texts::kEmptyState, texts::kEmptyNotice,
     texts::kEmptyNoticeEnd, kAllOfSNotInP, kAllPAreS},
    {kAllSAreP | kAllOfSNotInP, false, kAllOfSNotInP, kEmptyAnnounced, texts::kRule41a, texts::kEmptyFinding,
     kAllOfSNotInP, kAllSAreP, 76, 76, EmptyConcept, texts::kRule40a, texts::kEmptyState, texts::kEmptyNotice,
     texts::kEmptyNoticeEnd, kAllOfSNotInP, kAllSAreP},
    {kAllSAreNotP | kAllSAreP, true, kAllSAreNotP, kContradictoryAnnounced, texts::kRule41b,
     texts::kContradictoryFinding, kAllSAreNotP, kAllSAreP, 75, 76, ContradictoryConcept, texts::kRule40b,
     texts::kContradictoryState, texts::kContradictoryNotice, texts::kContradictoryNoticeEnd, kAllSAreNotP,
     kAllSAreP},
    {kAllSAreNotP | kAllPAreS, false, kAllSAreNotP, kContradictoryAnnounced, texts::kRule41b,
     texts::kContradictoryFinding, kAllSAreNotP, kAllPAreS, 76, 75, ContradictoryConcept, texts::kRule40b,
     texts::kContradictoryState, texts::kContradictoryNotice, texts::kContradictoryNoticeEnd, kAllSAreNotP,
     kAllPAreS},
};

/// One of the four pairs of contradictory relations.
struct PairCheck {
  RelationCode pattern;
  std::uint8_t flag;
  RelationCode firstReason, secondReason;
};

constexpr PairCheck kPairChecks[] = {
    {kSomeSAreP | kAllSAreNotP, 1, kAllSAreNotP, kSomeSAreP},
    {kSomeSAreNotP | kAllSAreP, 2, kAllSAreP, kSomeSAreNotP},
    {kSomePAreNotS | kAllPAreS, 4, kAllPAreS, kSomePAreNotS},
    {kSomethingOfSInP | kAllOfSNotInP, 8, kAllOfSNotInP, kSomethingOfSInP},
};

bool Aborted(const Engine& e) { return e.run.abortRequest.has_value(); }

void Announce(Engine& e, const ConceptCheck& check, int x, int i, int k) {
  const std::string opening = "'" + e.Name(x) + std::string(check.finding);
  Entry entry = RuleEntry(check.announcement, CellStatement(x, x, check.diagonal),
                          CellStatement(i, k, check.firstReason), CellStatement(i, k, check.secondReason));
  entry.opening = opening;
  entry.screenUnderline = check.screenUnderline;
  entry.protocolUnderline = check.protocolUnderline;
  WriteEntry(e, entry, Order::kScreenFirst);
}

/// The warnings after an announcement; false when the user chose to abort.
bool WarnAfterAnnouncement(Engine& e, const ConceptCheck& check, int x) {
  if (!e.run.askedWarnings.Contains(check.warning)) AskWarning(e, check.warning);
  if (Aborted(e)) return false;
  const bool emptyAndContradictory = HasBits(e.Reported(x, x), kEmptyAnnounced | kContradictoryAnnounced);
  if (!e.run.askedWarnings.Contains(EmptyAndContradictory) && emptyAndContradictory) {
    AskWarning(e, EmptyAndContradictory);
  }
  if (Aborted(e)) return false;
  if (!e.run.fullProtocol && emptyAndContradictory) SetAllGeneral(e);
  return true;
}

// Without the full protocol this notice stands for the entries that Propagate would otherwise
// write step by step.
void WriteNotice(Engine& e, const ConceptCheck& check, int x) {
  const std::string opening = std::string(check.noticeOpening) + e.Name(x);
  for (Output* out : {&e.Screen(), &e.Protocol()}) {
    out->Line(opening);
    out->Line(check.noticeEnd);
    out->EmptyLine();
  }
}

void ReportPropagation(Engine& e, const ConceptCheck& check, int x, int s, int p, RelationCode bit) {
  const std::string state = "'" + e.Name(x) + std::string(check.state);
  WriteEntry(e, RuleEntry(check.propagationRule, CellStatement(s, p, bit), TextStatement(state)),
             Order::kScreenFirst);
}

void CheckAtDepth(Engine& e, int i, int k, int depth);

/// X becomes related to every concept J by the check's two steps.
void Propagate(Engine& e, const ConceptCheck& check, int x, int i, int k, int depth) {
  for (int j = 1; j <= e.ConceptCount(); ++j) {
    // X stays fixed on its own side while J takes the other: for X = K = 5 and 8 concepts the
    // cells are M(1, 5) to M(8, 5), the diagonal included.
    const int s = check.xIsSubject ? i : j;
    const int p = check.xIsSubject ? j : k;
    for (RelationCode bit : {check.firstStep, check.secondStep}) {
      // A relation already there gets no entry, no count and no nested check.
      if (HasBits(e.M(s, p), bit)) continue;
      if (e.run.fullProtocol) ReportPropagation(e, check, x, s, p, bit);
      e.AddRelation(s, p, bit);
      ++e.run.passChanges;
      if (bit == check.secondStep) CheckTotalIdentity(e, s, p);
      if (depth < kMaxNestingDepth) CheckAtDepth(e, s, p, depth + 1);
    }
  }
}

/// Checks 1 to 4; false when the call must return (abort).
bool CheckConcept(Engine& e, const ConceptCheck& check, int i, int k, int depth) {
  const int x = check.xIsSubject ? i : k;
  if (!HasBits(e.M(i, k), check.pattern) || (e.Reported(x, x) & check.flag) != 0) return true;
  // A finding already on the diagonal is announced all the same when the protocol is complete:
  // the propagation below cites "'X' ist inhaltsleer", and the proof program needs that statement.
  if (!HasBits(e.M(x, x), check.diagonal) || e.run.openingSweep || e.run.fullProtocol) {
    e.AddRelation(x, x, check.diagonal);
    ++e.run.passChanges;
    // Must come before Propagate, which gives the cells of X the very pattern of this check: the
    // nested checks would otherwise announce X again. WarnAfterAnnouncement reads the flag too.
    e.MarkReported(x, x, check.flag);
    Announce(e, check, x, i, k);
    if (!WarnAfterAnnouncement(e, check, x)) return false;
  }
  if (!e.run.fullProtocol) WriteNotice(e, check, x);
  Propagate(e, check, x, i, k, depth);
  return true;
}

/// Checks 5 to 8; false when the call must return (abort).
bool CheckPair(Engine& e, const PairCheck& check, int i, int k) {
  if (!HasBits(e.M(i, k), check.pattern) || (e.Reported(i, k) & check.flag) != 0) return true;
  // One contradiction settles the pair: all four flags are set on both cells, because M(K, I)
  // holds the converse relations and could report the same situation from the other side.
  e.MarkReported(i, k, kPairAnnounced);
  e.MarkReported(k, i, kPairAnnounced);
  WriteEntry(e,
             FindingEntry(texts::kContradictorySituation, 38, 38, CellStatement(i, k, check.firstReason),
                          CellStatement(i, k, check.secondReason)),
             Order::kScreenFirst);
  if (!e.run.askedWarnings.Contains(ContradictorySituation)) AskWarning(e, ContradictorySituation);
  if (Aborted(e)) return false;
  if (!e.run.fullProtocol) SetAllParticular(e, i, k);
  return true;
}

// Each check reads the cell anew, so relations propagated by earlier table rows count for the
// later ones and for the pair checks.
void CheckAtDepth(Engine& e, int i, int k, int depth) {
  for (const auto& check : kConceptChecks) {
    if (!CheckConcept(e, check, i, k, depth)) return;
  }
  for (const auto& check : kPairChecks) {
    if (!CheckPair(e, check, i, k)) return;
  }
}

struct Rule03or32Step {
  RelationCode bit;
  RelationCode diagonal;
};

// Two rows lead to each diagonal relation. If M(X, Y) holds both kSomeSAreNotP and kSomeSAreP, the
// third row adds kSomeSAreP to M(X, X) and is the one cited; the fourth finds it there and is
// skipped.
constexpr Rule03or32Step kRule03or32Steps[] = {
    {kSomethingOfSInP, kSomethingOfSInP},
    {kSomePAreNotS, kSomethingOfSInP},
    {kSomeSAreNotP, kSomeSAreP},
    {kSomeSAreP, kSomeSAreP},
};

}  // namespace

void CheckConsequences(Engine& e, int i, int k) { CheckAtDepth(e, i, k, 1); }

void ApplyRule03or32(Engine& e, int x, int y) {
  // Taken once, so relations that the checks below add to M(X, Y) do not feed this loop, while the
  // diagonal is read afresh at each step.
  const RelationCode v = e.M(x, y);
  for (const auto& step : kRule03or32Steps) {
    if (!HasBits(v, step.bit) || HasBits(e.M(x, x), step.diagonal)) continue;
    e.AddRelation(x, x, step.diagonal);
    WriteEntry(e, RuleEntry(texts::kRule03or32, CellStatement(x, x, step.diagonal), CellStatement(x, y, step.bit)),
               Order::kScreenFirst);
    CheckConsequences(e, x, y);
    EmptyLineBoth(e, Order::kScreenFirst);
    EmptyLineBoth(e, Order::kScreenFirst);
    if (Aborted(e)) return;
  }
}

}  // namespace ded
