/*
 * Turns a task, its consistency result, the audit and the answers into report lines. The public
 * parts append to the caller's `out` and close with an empty line, so they can be strung together;
 * none changes the report or depends on another having run. They share the helpers below: a
 * premise number becomes its sentences or declaration, a model becomes one or two lines per
 * element, and a statement becomes its typed form with the sentence. Numbers are 0-based for
 * premises and 1-based for concepts, and printed from 1 in both cases.
 */
#include "modell/report.h"

#include <cstdio>

#include "deduktion/core/output.h"
#include "deduktion/core/relation.h"
#include "deduktion/core/sentences.h"
#include "deduktion/dialogue/texts.h"
#include "modell/texts.h"
#include "platform/clock.h"

namespace modell {

namespace {

// Pads to two places, so 7 gives "07"; a larger number keeps all its digits. The buffer holds any
// int with its sign.
std::string TwoDigits(int value) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d", value);
  return digits;
}

/// "(3)" for premise number 2: the report counts premises from 1.
std::string PremiseNumber(int premise) { return "(" + std::to_string(premise + 1) + ")"; }

}  // namespace

std::string ReportDateLine() {
  // The clock is read once, so date and time belong to the same moment. On 5 March 2024 at 9:07
  // the line ends in "05.03.2024   09:07".
  const platform::DateTime now = platform::Now();
  return std::string(texts::kDateLinePrefix) + std::string(36, ' ') + TwoDigits(now.day) + "." +
         TwoDigits(now.month) + "." + std::to_string(now.year) + "   " + TwoDigits(now.hour) + ":" +
         TwoDigits(now.minute);
}

std::string Report::StatementLine(const Statement& st) const {
  return ded::NumberItem(st.s) + ded::NumberItem(st.p) + ded::NumberItem(st.bit) + " " + StatementText(st);
}

std::string Report::Quoted(int c) const { return "'" + task_.Name(c) + "'"; }

std::string Report::StatementText(const Statement& st) const {
  return ded::Sentence(task_.Name(st.s), task_.Name(st.p),
                       st.s == st.p, st.bit);
}

Lines Report::PremiseTexts(int premise) const {
  // The number runs through all four kinds of premise; from here on `i` is the index within the
  // one kind.
  const PremiseRef ref = RefOf(task_, premise);
  const auto i = static_cast<size_t>(ref.index);
  const auto name = [this](int c) { return task_.Name(c); };
  // The declaration lines as deduktion's protocol has them.
  const auto link = [&](std::string_view heading, std::string_view joiner, const Link& l, size_t number) {
    // Counted within the links of its kind, not by premise number: the first VEL link is entry 1
    // even after ten relation premises. Position 3 is the concept the other two make up.
    return std::string(heading) + ded::NumberItem(static_cast<int>(number) + 1) + ": " + name(l.At(1)) +
           std::string(joiner) + name(l.At(2)) + std::string(ded::texts::kLinkNamed) + name(l.At(3));
  };
  switch (ref.kind) {
    case PremiseKind::Relation: {
      const RelationPremise& r = task_.Premises()[i];
      Lines lines;
      // `bit` is an int that shifts from 128 down to 0, which ends the loop. Code 36 gives the
      // sentence of 32, then that of 4; code 0 gives no lines.
      for (int bit = 128; bit >= 1; bit >>= 1) {
        if (r.b & bit) lines.push_back(StatementText({r.i, r.k, static_cast<std::uint8_t>(bit)}));
      }
      return lines;
    }
    case PremiseKind::Vel: return {link(ded::texts::kVelEntry, ded::texts::kVelJoiner, task_.VelLinks()[i], i)};
    case PremiseKind::Et: return {link(ded::texts::kEtEntry, ded::texts::kEtJoiner, task_.EtLinks()[i], i)};
    case PremiseKind::Individual:
      return {std::string(ded::texts::kIndividualOpening) + name(task_.Individuals()[i]) +
              std::string(ded::texts::kIndividualDeclared)};
  }
  return {};
}

void Report::Header(Lines& out, const std::string& dateLine, const std::string& source, bool complete) const {
  out.push_back(std::string(texts::kTitle));
  out.push_back(dateLine);
  out.push_back(std::string(texts::kTaskFrom) + source);
  if (!complete) out.push_back(std::string(texts::kIncomplete));
  out.emplace_back();
}

void Report::TaskPart(Lines& out) const {
  out.push_back(std::string(texts::kConceptsHeading));
  if (task_.ConceptCount() == 0) out.push_back(std::string(texts::kNone));
  for (int c = 1; c <= task_.ConceptCount(); ++c) out.push_back(" " + ded::NumberItem(c) + Quoted(c));
  out.emplace_back();
  out.push_back(std::string(texts::kPremisesHeading));
  if (task_.PremiseCount() == 0) out.push_back(std::string(texts::kNone));
  for (int i = 0; i < task_.PremiseCount(); ++i) {
    std::string number = PremiseNumber(i);
    // Right-aligned to five columns: "(3)" gets two spaces, "(120)" none. The test keeps the
    // unsigned subtraction from wrapping for longer numbers.
    number.insert(0, number.size() < 5 ? 5 - number.size() : 0, ' ');
    bool first = true;
    for (const std::string& text : PremiseTexts(i)) {
      // Further sentences of the same premise stand under the first, with blanks in place of the
      // number.
      out.push_back((first ? number : std::string(number.size(), ' ')) + " " + text);
      first = false;
    }
  }
  out.emplace_back();
  // Existential import is a reading and no premise, so it has no number and is stated after the
  // list.
  if (reading_.existentialImport) {
    out.push_back(std::string(texts::kImportReading));
    out.emplace_back();
  }
}

void Report::PremiseList(Lines& out, const std::vector<int>& premises, std::string_view first,
                         std::string_view next) const {
  // Set outside both loops: `first` opens the first line of the whole list, `next` every later
  // one, even within the same premise. Each line repeats its premise's number, and an empty list
  // writes nothing.
  bool isFirst = true;
  for (int premise : premises) {
    for (const std::string& text : PremiseTexts(premise)) {
      out.push_back(std::string(isFirst ? first : next) + PremiseNumber(premise) + " " + text);
      isFirst = false;
    }
  }
}

void Report::ModelLines(Lines& out, const Model& model) const {
  const std::string indent(14, ' ');
  for (size_t e = 0; e < model.elements.size(); ++e) {
    std::string in, notIn;
    for (int c = 1; c <= task_.ConceptCount(); ++c) {
      // Each concept goes into exactly one of the two lists, by its bit in the element.
      std::string& list = (model.elements[e] & Bit(c)) ? in : notIn;
      list += (list.empty() ? "" : ", ") + Quoted(c);
    }
    std::string head = std::string(texts::kElement) + std::to_string(e + 1) + ":";
    // Brings the label to the width of `indent`, so that both lists of an element start in the
    // same column.
    head.resize(indent.size(), ' ');
    out.push_back(head + (in.empty() ? std::string(texts::kInNone) : std::string(texts::kIn) + in));
    // Left out for an element that belongs to every concept.
    if (!notIn.empty()) out.push_back(indent + std::string(texts::kNotIn) + notIn);
  }
}

void Report::ConsistencyPart(Lines& out, const Consistency& consistency) const {
  out.push_back(std::string(texts::kConsistencyHeading));
  if (consistency.consistent) {
    // A model without elements is a model too: the universe may be empty, and then there is
    // nothing to list.
    if (consistency.model.elements.empty()) {
      out.push_back(std::string(texts::kEmptyModel));
    } else {
      out.push_back(std::string(texts::kConsistent) + std::to_string(consistency.model.elements.size()) +
                    std::string(texts::kElements));
      ModelLines(out, consistency.model);
    }
    if (!consistency.emptyInEveryModel.empty()) {
      std::string names;
      for (int c : consistency.emptyInEveryModel) names += (names.empty() ? "" : ", ") + Quoted(c);
      out.push_back(std::string(texts::kEmptyInEveryModel) + names);
    }
  } else {
    out.push_back(std::string(texts::kContradictory));
    out.push_back(std::string(texts::kContradictory2));
    for (size_t s = 0; s < consistency.conflictSets.size(); ++s) {
      out.push_back(std::string(texts::kSet) + std::to_string(s + 1) + ":");
      PremiseList(out, consistency.conflictSets[s], "    ", "    ");
    }
    // Tells the reader whether the sets above are all there are or whether the enumeration may
    // have left some out.
    out.push_back(std::string(consistency.allConflictSets ? texts::kAllSets : texts::kMoreSets));
    if (consistency.onlyWithImport) out.push_back(std::string(texts::kContradictoryOnlyWithImport));
  }
  out.emplace_back();
}

void Report::AuditPart(Lines& out, const Audit* audit) const {
  out.push_back(std::string(texts::kAuditHeading));
  // From a contradictory task every statement follows, so there is nothing to compare the matrix
  // with.
  if (audit == nullptr) {
    out.push_back(std::string(texts::kEverythingFollows));
    out.push_back(std::string(texts::kEverythingFollows2));
    out.emplace_back();
    return;
  }
  // Right-aligns the number in five columns, as the premise numbers are.
  const auto count = [](std::string_view label, int n) {
    std::string number = std::to_string(n);
    return std::string(label) + std::string(number.size() < 5 ? 5 - number.size() : 0, ' ') + number;
  };
  const int n = task_.ConceptCount();
  // Eight bits for each of the n x n cells: 20 concepts give 3200.
  out.push_back(std::string(texts::kAuditCells) + std::to_string(n * n * 8) + std::string(texts::kAuditCells2) +
                std::to_string(n) + " x " + std::to_string(n) + std::string(texts::kAuditCells3));
  out.push_back(count(texts::kCountDerived, audit->derived));
  out.push_back(count(texts::kCountFollows, audit->followsNotDerived));
  // "davon" counts of the statements that follow, so it stands under them, not under those that do not.
  if (reading_.existentialImport) out.push_back(count(texts::kCountOnlyWithImport, audit->onlyWithImport));
  out.push_back(count(texts::kCountNotFollows, audit->doesNotFollow));
  // These two lines appear only when there is something to report. The counts are printed as the
  // audit gives them, bit by bit, so a list below that joins converses can be shorter than its
  // count.
  if (audit->unsound > 0) out.push_back(count(texts::kCountUnsound, audit->unsound));
  if (audit->outdated > 0) out.push_back(count(texts::kCountOutdated, audit->outdated));
  out.emplace_back();
  if (audit->unsound > 0) {
    out.push_back(std::string(texts::kUnsoundHeading));
    for (const AuditEntry& e : audit->entries) {
      // Listed without joining converses, each with the model in which it fails.
      if (e.status != AuditStatus::Unsound) continue;
      out.push_back("  " + StatementLine(e.statement));
      ModelLines(out, e.countermodel);
    }
    out.emplace_back();
  }
  // Relies on `entries` holding every bit, ordered by s, then p, then bit from 1 up. With n = 4,
  // the statement (2, 3, 8) has k = 3 and stands at (1 * 4 + 2) * 8 + 3 = 51.
  const auto at = [&](const Statement& st) -> const AuditEntry& {
    int k = 0;
    while (st.bit >> (k + 1)) ++k;
    return audit->entries[static_cast<size_t>(((st.s - 1) * n + (st.p - 1)) * 8 + k)];
  };
  // A bit and its converse in the other cell are one sentence: listed once, at the first.
  const auto listedAtConverse = [&](const AuditEntry& e) {
    const Statement converse{e.statement.p, e.statement.s, ded::Converse(e.statement.bit)};
    const AuditEntry& other = at(converse);
    // Both entries lie in one vector, so comparing addresses compares positions and only the later
    // one is dropped. The status and the import mark must agree too, otherwise both are listed. An
    // entry that is its own converse is not before itself and stays.
    return other.status == e.status && other.onlyWithImport == e.onlyWithImport && &other < &e;
  };
  bool derivedOnlyWithImport = false;
  for (const AuditEntry& e : audit->entries) {
    if (e.status != AuditStatus::Derived || !e.onlyWithImport || listedAtConverse(e)) continue;
    // The heading waits for the first entry that passes the filter; the same flag then decides on
    // the closing empty line.
    if (!derivedOnlyWithImport) out.push_back(std::string(texts::kDerivedOnlyWithImportHeading));
    derivedOnlyWithImport = true;
    out.push_back("  " + StatementLine(e.statement));
  }
  if (derivedOnlyWithImport) out.emplace_back();
  if (audit->outdated > 0) {
    out.push_back(std::string(texts::kOutdatedHeading));
    for (const AuditEntry& e : audit->entries) {
      if (e.status != AuditStatus::Outdated) continue;
      out.push_back("  " + StatementLine(e.statement));
      // Beneath the outdated statement stand the deleted bits it needed.
      for (const Statement& d : e.deletedNeeded) out.push_back(std::string(texts::kDeletedBit) + StatementLine(d));
    }
    out.emplace_back();
  }
  // Has to stay the last section, since it returns here when nothing was missed.
  if (audit->followsNotDerived == 0) {
    out.push_back(std::string(texts::kNothingMissed));
    out.emplace_back();
    return;
  }
  out.push_back(std::string(texts::kFollowsHeading));
  for (const AuditEntry& e : audit->entries) {
    if (e.status != AuditStatus::FollowsNotDerived || listedAtConverse(e)) continue;
    out.push_back("  " + StatementLine(e.statement));
    if (e.onlyWithImport) out.push_back(std::string(texts::kOnlyWithImport));
    // No premises in the justification means the statement holds whatever the task says, or by
    // existential import alone. PremiseList then adds nothing.
    if (e.justification.empty()) out.push_back(std::string(e.onlyWithImport ? texts::kAlwaysWithImport : texts::kAlways));
    PremiseList(out, e.justification, texts::kBecause, texts::kAnd);
  }
  out.emplace_back();
}

void Report::QuestionPart(Lines& out, const Statement& st, const Answer& answer) const {
  out.push_back(std::string(texts::kQuestion) + StatementLine(st));
  // There are three outcomes: it follows, with its reasons; it fails already in the empty
  // universe; or it fails in a model whose elements are listed.
  if (answer.follows) {
    out.push_back(std::string(texts::kFollows));
    if (answer.onlyWithImport) out.push_back(std::string(texts::kOnlyWithImport));
    if (answer.justification.empty())
      out.push_back(std::string(answer.onlyWithImport ? texts::kAlwaysWithImport : texts::kAlways));
    PremiseList(out, answer.justification, texts::kBecause, texts::kAnd);
  } else if (answer.countermodel.elements.empty()) {
    out.push_back(std::string(texts::kCounterEmpty));
  } else {
    out.push_back(std::string(texts::kFollowsNot) + std::to_string(answer.countermodel.elements.size()) +
                  std::string(texts::kCounterElements));
    ModelLines(out, answer.countermodel);
  }
  out.emplace_back();
}

}  // namespace modell
