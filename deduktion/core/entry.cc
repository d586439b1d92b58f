#include "deduktion/core/entry.h"

#include "deduktion/core/consequences.h"
#include "deduktion/core/identity.h"
#include "deduktion/core/sentences.h"
#include "deduktion/core/texts.h"

namespace ded {
namespace {

constexpr std::string_view kReasonOpening[2] = {texts::kBecause, texts::kAnd};

std::array<Output*, 2> Outputs(Engine& e, Order order) {
  if (order == Order::kScreenFirst) return {&e.Screen(), &e.Protocol()};
  return {&e.Protocol(), &e.Screen()};
}

void WriteStatement(Engine& e, const Statement& statement, Order order) {
  if (statement.text.empty()) {
    TranslateCell(e, statement.s, statement.p, statement.bit);
    return;
  }
  for (Output* out : Outputs(e, order)) out->Line(statement.text);
}

}  // namespace

Entry RuleEntry(std::string_view rule, Statement conclusion, Statement because) {
  return Entry{rule, {}, conclusion, 0, 0, {because, {}}, 1};
}

Entry RuleEntry(std::string_view rule, Statement conclusion, Statement because, Statement also) {
  return Entry{rule, {}, conclusion, 0, 0, {because, also}, 2};
}

Entry FindingEntry(std::string_view headline, size_t screenUnderline, size_t protocolUnderline, Statement because) {
  return Entry{{}, {}, TextStatement(headline), screenUnderline, protocolUnderline, {because, {}}, 1};
}

Entry FindingEntry(std::string_view headline, size_t screenUnderline, size_t protocolUnderline, Statement because,
                   Statement also) {
  return Entry{{}, {}, TextStatement(headline), screenUnderline, protocolUnderline, {because, also}, 2};
}

void WriteBoth(Engine& e, std::string_view line, Order order) {
  for (Output* out : Outputs(e, order)) {
    out->Line(line);
    out->EmptyLine();
  }
}

void EmptyLineBoth(Engine& e, Order order) {
  for (Output* out : Outputs(e, order)) out->EmptyLine();
}

void WriteHeading(Engine& e, std::string_view heading, Order order) {
  for (Output* out : Outputs(e, order)) {
    out->Line(heading);
    out->Line(Underline(heading.size()));
    out->EmptyLine();
    out->EmptyLine();
  }
}

void WriteEntry(Engine& e, const Entry& entry, Order order) {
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
    for (Output* out : Outputs(e, order)) out->Write(kReasonOpening[r]);
    WriteStatement(e, entry.reasons[static_cast<size_t>(r)], order);
  }
  EmptyLineBoth(e, order);
}

bool FollowConclusion(Engine& e, int s, int p, RelationCode bit) {
  if (bit == kAllPAreS || bit == kAllSAreP) CheckTotalIdentity(e, s, p);
  CheckConsequences(e, s, p);
  if (bit > kAllSAreNotP) ApplyRule03or32(e, s, p);
  EmptyLineBoth(e, Order::kScreenFirst);
  EmptyLineBoth(e, Order::kScreenFirst);
  return e.abortRequest == 0;
}

}  // namespace ded
