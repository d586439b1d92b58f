// The protocol entries of the rule families: one layout, written to screen and protocol alike.
//
// An entry is, line by line on each output:
//   [rule line, empty line]                       "Syllogismus Nr. n nach Regel r", "Nach ... Regel r"
//   [opening] statement                           one sentence per bit, or a text line
//   [underline]                                   XX..X, its length per output
//   "weil:  " reason 1                            a sentence of a cell, or a text line
//   ["und:   " reason 2]
//   empty line
// The entries of each family (rule line or headline; statement; reasons):
//   syllogism        "Syllogismus Nr. n nach Regel r"; conclusion; weil cell, und cell
//   VEL, ET          "Nach VEL-Regel r", "Nach ET-Regel r"; conclusion; weil cell, und cell
//   Peirce           "Nach Regel 1.8", "2.8a", "2.8b"; conclusion; weil cell, und cell
//   individuals      "Nach Regel 6.31a", "6.32a"; conclusion; weil cell, und "'c' ist ein Individuum."
//   0.3 oder 3.2     "Nach Regel 0.3 oder 3.2"; conclusion; weil cell
//   4.0a, 4.0b       "Nach Regel 4.0a", "4.0b"; conclusion; weil "'X' ist inhaltsleer" / "widersprüchlich"
//   4.1a, 4.1b       "Nach Regel 4.1a", "4.1b"; "'X' ist ...     d.h.: " + diagonal, underline 76/75;
//                    weil cell, und cell
//   total identity   "'A' und 'B' sind totalidentisch.", underline 60/55; weil cell, und cell
//   new individual   "'X' ist ein Individuum.", underline 36/42; weil <the identity line>
//   situation        "Die Begriffslage ist widersprüchlich !", underline 38; weil cell, und cell
// The order says which output gets each line pair first; the bytes of each output do not depend
// on it, only what stands in which file when the program is stopped between the two.
#pragma once

#include <array>
#include <string_view>

#include "deduktion/core/engine.h"
#include "deduktion/core/sentences.h"
#include "deduktion/core/texts.h"

namespace ded {

/// The sentences of M(s, p) for the bits of `bit`, or a text line when `text` is set.
struct Statement {
  int s = 0, p = 0;
  RelationCode bit = 0;
  std::string_view text;
};
constexpr Statement CellStatement(int s, int p, RelationCode bit) { return {s, p, bit, {}}; }
constexpr Statement TextStatement(std::string_view text) { return {0, 0, 0, text}; }

/// Which output receives each line pair of an entry first.
enum class Order {
  kScreenFirst,    ///< syllogisms, Peirce, individual rules, consequences, identity
  kProtocolFirst,  ///< VEL and ET rules
};

struct Entry {
  std::string_view rule;     ///< the rule line ("" for a finding, which has none)
  std::string_view opening;  ///< begins the statement's first line
  Statement statement;
  size_t screenUnderline = 0, protocolUnderline = 0;  ///< 0: no underline
  std::array<Statement, 2> reasons{};
  int reasonCount = 0;
};

/// A conclusion drawn by a rule: rule line, the new sentence, one or two reasons.
constexpr Entry RuleEntry(std::string_view rule, Statement conclusion, Statement because) {
  return Entry{rule, {}, conclusion, 0, 0, {because, {}}, 1};
}
constexpr Entry RuleEntry(std::string_view rule, Statement conclusion, Statement because, Statement also) {
  return Entry{rule, {}, conclusion, 0, 0, {because, also}, 2};
}
/// A finding: its headline, underlined, and its reasons.
constexpr Entry FindingEntry(std::string_view headline, size_t screenUnderline, size_t protocolUnderline,
                             Statement because) {
  return Entry{{}, {}, TextStatement(headline), screenUnderline, protocolUnderline, {because, {}}, 1};
}
constexpr Entry FindingEntry(std::string_view headline, size_t screenUnderline, size_t protocolUnderline,
                             Statement because, Statement also) {
  return Entry{{}, {}, TextStatement(headline), screenUnderline, protocolUnderline, {because, also}, 2};
}

/// Both outputs, the first of the order first.
inline std::array<Output*, 2> Outputs(Engine& e, Order order) {
  if (order == Order::kScreenFirst) return {&e.Screen(), &e.Protocol()};
  return {&e.Protocol(), &e.Screen()};
}

/// A line, then an empty line, on both outputs.
inline void WriteBoth(Engine& e, std::string_view line, Order order) {
  for (Output* out : Outputs(e, order)) {
    out->Line(line);
    out->EmptyLine();
  }
}

/// An empty line on both outputs.
inline void EmptyLineBoth(Engine& e, Order order) {
  for (Output* out : Outputs(e, order)) out->EmptyLine();
}

inline void WriteStatement(Engine& e, const Statement& statement, Order order) {
  if (statement.text.empty()) {
    TranslateCell(e, statement.s, statement.p, statement.bit);
    return;
  }
  for (Output* out : Outputs(e, order)) out->Line(statement.text);
}

// Inline, so that at each call site the layout of its entry is known and only its lines remain.
inline void WriteEntry(Engine& e, const Entry& entry, Order order) {
  if (!entry.rule.empty()) WriteBoth(e, entry.rule, order);
  if (!entry.opening.empty()) {
    for (Output* out : Outputs(e, order)) out->Write(entry.opening);
  }
  WriteStatement(e, entry.statement, order);
  if (entry.screenUnderline != 0) {
    for (Output* out : Outputs(e, order)) {
      out->Line(Underline(out == &e.Screen() ? entry.screenUnderline : entry.protocolUnderline));
    }
  }
  for (int r = 0; r < entry.reasonCount; ++r) {
    for (Output* out : Outputs(e, order)) out->Write(r == 0 ? texts::kBecause : texts::kAnd);
    WriteStatement(e, entry.reasons[static_cast<size_t>(r)], order);
  }
  EmptyLineBoth(e, order);
}

/// A family heading on both outputs: the heading, its underline, two empty lines.
void WriteHeading(Engine& e, std::string_view heading, Order order);

/// What follows every conclusion a rule draws in M(s, p): total identity when the bit is 2 or 4,
/// the consequence engine on the cell, rule "0.3 oder 3.2" when the bit is particular, and two
/// empty lines. False when the user asked to abort.
bool FollowConclusion(Engine& e, int s, int p, RelationCode bit);

}  // namespace ded
