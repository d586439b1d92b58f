#include "deduktion/core/consequences.h"

#include <string>
#include <string_view>

#include "deduktion/core/identity.h"
#include "deduktion/core/output.h"
#include "deduktion/core/relation.h"
#include "deduktion/core/sentences.h"
#include "deduktion/core/warnings.h"
#include "platform/cp437_literal.h"

namespace ded {
namespace {

using namespace platform::literals;

constexpr int kMaxNestingDepth = 5;

constexpr std::uint8_t kEmptyAnnounced = 16;          // R(X, X): "4.1a" written for X
constexpr std::uint8_t kContradictoryAnnounced = 32;  // R(X, X): "4.1b" written for X
constexpr std::uint8_t kPairAnnounced = 1 | 2 | 4 | 8;

/// One of the four checks that find an empty or a contradictory concept.
struct ConceptCheck {
  RelationCode pattern;
  bool xIsSubject;  ///< X is I (propagation along row I) or K (along column K)
  RelationCode diagonal;
  std::uint8_t flag;
  std::string_view announcement;
  std::string_view finding;
  RelationCode firstReason, secondReason;
  size_t screenUnderline, protocolUnderline;
  WarningKind warning;
  std::string_view propagationRule;
  std::string_view state;  ///< the reason of every propagation step
  std::string_view noticeOpening, noticeEnd;
  RelationCode firstStep, secondStep;
};

constexpr std::string_view kEmptyState = "' ist inhaltsleer";
constexpr std::string_view kContradictoryState = "' ist widersprüchlich"_cp;
constexpr std::string_view kEmptyNotice = "Nach Regel 4.0a folgt nun ( unprotokolliert ), dass ";
constexpr std::string_view kContradictoryNotice = "Nach Regel 4.0b folgt nun ( unprotokolliert ), dass ";
constexpr std::string_view kEmptyNoticeEnd = "Gattung und Inhaltsfremd zu allen anderen Begriffen wird.";
constexpr std::string_view kContradictoryNoticeEnd = "Art und Divers zu allen anderen Begriffen wird.";

constexpr ConceptCheck kConceptChecks[] = {
    {kAllOfSNotInP | kAllPAreS, true, kAllOfSNotInP, kEmptyAnnounced, "Nach Regel 4.1a",
     "' ist inhaltsleer     d.h.: ", kAllOfSNotInP, kAllPAreS, 76, 76, EmptyConcept, "Nach Regel 4.0a",
     kEmptyState, kEmptyNotice, kEmptyNoticeEnd, kAllOfSNotInP, kAllPAreS},
    {kAllSAreP | kAllOfSNotInP, false, kAllOfSNotInP, kEmptyAnnounced, "Nach Regel 4.1a",
     "' ist inhaltsleer     d.h.: ", kAllOfSNotInP, kAllSAreP, 76, 76, EmptyConcept, "Nach Regel 4.0a",
     kEmptyState, kEmptyNotice, kEmptyNoticeEnd, kAllOfSNotInP, kAllSAreP},
    {kAllSAreNotP | kAllSAreP, true, kAllSAreNotP, kContradictoryAnnounced, "Nach Regel 4.1b",
     "' ist widersprüchlich     d.h.: "_cp, kAllSAreNotP, kAllSAreP, 75, 76, ContradictoryConcept,
     "Nach Regel 4.0b", kContradictoryState, kContradictoryNotice, kContradictoryNoticeEnd, kAllSAreNotP,
     kAllSAreP},
    {kAllSAreNotP | kAllPAreS, false, kAllSAreNotP, kContradictoryAnnounced, "Nach Regel 4.1b",
     "' ist widersprüchlich     d.h.: "_cp, kAllSAreNotP, kAllPAreS, 76, 75, ContradictoryConcept,
     "Nach Regel 4.0b", kContradictoryState, kContradictoryNotice, kContradictoryNoticeEnd, kAllSAreNotP,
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

std::uint8_t& R(int s, int p) { return program.reported[s][p]; }

bool Aborted() { return program.abortRequest != 0; }

void WriteReasons(int s, int p, RelationCode first, RelationCode second) {
  Protocol().Write("weil:  ");
  Screen().Write("weil:  ");
  TranslateCell(s, p, first);
  Protocol().Write("und:   ");
  Screen().Write("und:   ");
  TranslateCell(s, p, second);
}

void Announce(const ConceptCheck& check, int x, int i, int k) {
  Screen().Line(check.announcement);
  Screen().EmptyLine();
  Protocol().Line(check.announcement);
  Protocol().EmptyLine();
  const std::string finding = "'" + Name(x) + std::string(check.finding);
  Screen().Write(finding);
  Protocol().Write(finding);
  TranslateCell(x, x, check.diagonal);
  Screen().Line(Underline(check.screenUnderline));
  Protocol().Line(Underline(check.protocolUnderline));
  WriteReasons(i, k, check.firstReason, check.secondReason);
  Screen().EmptyLine();
  Protocol().EmptyLine();
}

/// The warnings after an announcement; false when the user chose to abort.
bool WarnAfterAnnouncement(const ConceptCheck& check, int x) {
  if ((program.askedWarnings & check.warning) == 0) AskWarning(check.warning);
  if (Aborted()) return false;
  const bool emptyAndContradictory = HasBits(R(x, x), kEmptyAnnounced | kContradictoryAnnounced);
  if ((program.askedWarnings & EmptyAndContradictory) == 0 && emptyAndContradictory) {
    AskWarning(EmptyAndContradictory);
  }
  if (Aborted()) return false;
  if (program.fullProtocol == 0 && emptyAndContradictory) SetAllGeneral();
  return true;
}

void WriteNotice(const ConceptCheck& check, int x) {
  const std::string opening = std::string(check.noticeOpening) + Name(x);
  for (Output* out : {program.screen, program.protocol}) {
    out->Line(opening);
    out->Line(check.noticeEnd);
    out->EmptyLine();
  }
}

void ReportPropagation(const ConceptCheck& check, int x, int s, int p, RelationCode bit) {
  Screen().Line(check.propagationRule);
  Screen().EmptyLine();
  Protocol().Line(check.propagationRule);
  Protocol().EmptyLine();
  TranslateCell(s, p, bit);
  Protocol().Write("weil:  ");
  Screen().Write("weil:  ");
  const std::string state = "'" + Name(x) + std::string(check.state);
  Screen().Line(state);
  Protocol().Line(state);
  Screen().EmptyLine();
  Protocol().EmptyLine();
}

void CheckAtDepth(int i, int k, int depth);

/// X becomes related to every concept J by the check's two steps.
void Propagate(const ConceptCheck& check, int x, int i, int k, int depth) {
  for (int j = 1; j <= program.conceptCount; ++j) {
    const int s = check.xIsSubject ? i : j;
    const int p = check.xIsSubject ? j : k;
    for (RelationCode bit : {check.firstStep, check.secondStep}) {
      if (HasBits(M(s, p), bit)) continue;
      if (program.fullProtocol == 1) ReportPropagation(check, x, s, p, bit);
      AddRelation(s, p, bit);
      ++program.passChanges;
      if (bit == check.secondStep) CheckTotalIdentity(s, p);
      if (depth < kMaxNestingDepth) CheckAtDepth(s, p, depth + 1);
    }
  }
}

/// Checks 1 to 4; false when the call must return (abort).
bool CheckConcept(const ConceptCheck& check, int i, int k, int depth) {
  const int x = check.xIsSubject ? i : k;
  if (!HasBits(M(i, k), check.pattern) || (R(x, x) & check.flag) != 0) return true;
  // A finding already on the diagonal is announced all the same when the protocol is complete:
  // the propagation below cites "'X' ist inhaltsleer", and the proof program needs that statement.
  if (!HasBits(M(x, x), check.diagonal) || program.openingSweep != 0 || program.fullProtocol == 1) {
    AddRelation(x, x, check.diagonal);
    ++program.passChanges;
    R(x, x) |= check.flag;
    Announce(check, x, i, k);
    if (!WarnAfterAnnouncement(check, x)) return false;
  }
  if (program.fullProtocol == 0) WriteNotice(check, x);
  Propagate(check, x, i, k, depth);
  return true;
}

/// Checks 5 to 8; false when the call must return (abort).
bool CheckPair(const PairCheck& check, int i, int k) {
  if (!HasBits(M(i, k), check.pattern) || (R(i, k) & check.flag) != 0) return true;
  R(i, k) |= kPairAnnounced;
  R(k, i) |= kPairAnnounced;
  const std::string_view finding = "Die Begriffslage ist widersprüchlich !"_cp;
  Screen().Line(finding);
  Protocol().Line(finding);
  Screen().Line(Underline(38));
  Protocol().Line(Underline(38));
  Screen().Write("weil:  ");
  Protocol().Write("weil:  ");
  TranslateCell(i, k, check.firstReason);
  Screen().Write("und:   ");
  Protocol().Write("und:   ");
  TranslateCell(i, k, check.secondReason);
  Screen().EmptyLine();
  Protocol().EmptyLine();
  if ((program.askedWarnings & ContradictorySituation) == 0) AskWarning(ContradictorySituation);
  if (Aborted()) return false;
  if (program.fullProtocol == 0) SetAllParticular(i, k);
  return true;
}

void CheckAtDepth(int i, int k, int depth) {
  for (const auto& check : kConceptChecks) {
    if (!CheckConcept(check, i, k, depth)) return;
  }
  for (const auto& check : kPairChecks) {
    if (!CheckPair(check, i, k)) return;
  }
}

struct Rule03or32Step {
  RelationCode bit;
  RelationCode diagonal;
};

constexpr Rule03or32Step kRule03or32Steps[] = {
    {kSomethingOfSInP, kSomethingOfSInP},
    {kSomePAreNotS, kSomethingOfSInP},
    {kSomeSAreNotP, kSomeSAreP},
    {kSomeSAreP, kSomeSAreP},
};

}  // namespace

void CheckConsequences(int i, int k) { CheckAtDepth(i, k, 1); }

void ApplyRule03or32(int x, int y) {
  const RelationCode v = M(x, y);
  for (const auto& step : kRule03or32Steps) {
    if (!HasBits(v, step.bit) || HasBits(M(x, x), step.diagonal)) continue;
    Screen().Line("Nach Regel 0.3 oder 3.2");
    Screen().EmptyLine();
    Protocol().Line("Nach Regel 0.3 oder 3.2");
    Protocol().EmptyLine();
    AddRelation(x, x, step.diagonal);
    TranslateCell(x, x, step.diagonal);
    Protocol().Write("weil:  ");
    Screen().Write("weil:  ");
    TranslateCell(x, y, step.bit);
    Protocol().EmptyLine();
    Screen().EmptyLine();
    CheckConsequences(x, y);
    Screen().EmptyLine();
    Protocol().EmptyLine();
    Screen().EmptyLine();
    Protocol().EmptyLine();
    if (Aborted()) return;
  }
}

}  // namespace ded
