// The protocol entries of the rule families: one layout, written to screen and protocol alike.
//
// An entry is, line by line on each output:
//   [rule line, empty line]                       "Syllogismus Nr. n nach Regel r", "Nach ... Regel r"
//   [opening] statement                           one sentence per bit, or a text line
//   [underline]                                   XX..X, its length per output
//   "weil:  " reason 1                            a sentence of a cell, or a text line
//   ["und:   " reason 2]
//   empty line
// The order says which output gets each line pair first; the bytes of each output do not depend
// on it, only what stands in which file when the program is stopped between the two.
#pragma once

#include <array>
#include <string_view>

#include "deduktion/core/engine.h"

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
Entry RuleEntry(std::string_view rule, Statement conclusion, Statement because);
Entry RuleEntry(std::string_view rule, Statement conclusion, Statement because, Statement also);
/// A finding: its headline, underlined, and its reasons.
Entry FindingEntry(std::string_view headline, size_t screenUnderline, size_t protocolUnderline, Statement because);
Entry FindingEntry(std::string_view headline, size_t screenUnderline, size_t protocolUnderline, Statement because,
                   Statement also);

void WriteEntry(Engine& e, const Entry& entry, Order order);

/// A line, then an empty line, on both outputs.
void WriteBoth(Engine& e, std::string_view line, Order order);
/// An empty line on both outputs.
void EmptyLineBoth(Engine& e, Order order);
/// A family heading on both outputs: the heading, its underline, two empty lines.
void WriteHeading(Engine& e, std::string_view heading, Order order);

/// What follows every conclusion a rule draws in M(s, p): total identity when the bit is 2 or 4,
/// the consequence engine on the cell, rule "0.3 oder 3.2" when the bit is particular, and two
/// empty lines. False when the user asked to abort.
bool FollowConclusion(Engine& e, int s, int p, RelationCode bit);

}  // namespace ded
