#include "deduktion/core/link_rules.h"

#include <span>
#include <string>

#include "deduktion/core/consequences.h"
#include "deduktion/core/identity.h"
#include "deduktion/core/output.h"
#include "deduktion/core/sentences.h"

namespace ded {
namespace {

struct KindProfile {
  std::span<const LinkRule> rules;
  std::string_view heading;
  std::string_view prefix;
};

KindProfile Profile(LinkKind kind) {
  const std::span<const LinkRule> all(RuleTable);
  if (kind == LinkKind::kVel) return {all.first(18), "ANWENDUNG DER VEL-REGELN:", "Nach VEL-Regel "};
  return {all.last(18), "ANWENDUNG DER ET-REGELN:", "Nach ET-Regel "};
}

void WriteHeading(Output& out, std::string_view heading) {
  out.Line(heading);
  out.Line(Underline(heading.size()));
  out.EmptyLine();
  out.EmptyLine();
}

void Reason(std::string_view prefix, int s, int p, RelationCode bit) {
  Protocol().Write(prefix);
  Screen().Write(prefix);
  TranslateCell(s, p, bit);
}

void Report(std::string_view ruleLine, int c1, int c2, int c3, int x, const LinkRule& rule) {
  Protocol().Line(ruleLine);
  Protocol().EmptyLine();
  Screen().Line(ruleLine);
  Screen().EmptyLine();
  TranslateCell(c3, x, rule.bit3);
  Reason("weil:  ", c1, x, rule.bit1);
  Reason("und:   ", c2, x, rule.bit2);
  Screen().EmptyLine();
  Protocol().EmptyLine();
}

}  // namespace

void ApplyLinkRules(LinkKind kind) {
  const KindProfile profile = Profile(kind);
  WriteHeading(Protocol(), profile.heading);
  WriteHeading(Screen(), profile.heading);

  const bool vel = kind == LinkKind::kVel;
  for (const LinkRule& rule : profile.rules) {
    const std::string ruleLine = std::string(profile.prefix) + std::string(rule.name);
    for (int l = 1; l <= (vel ? program.velLinkCount : program.etLinkCount); ++l) {
      const auto index = static_cast<size_t>(l);
      const ConceptLink& link = vel ? program.velLink[index] : program.etLink[index];
      const int c1 = link.At(rule.pos1);
      const int c2 = link.At(rule.pos2);
      const int c3 = link.At(rule.pos3);
      for (int x = 1; x <= program.conceptCount; ++x) {
        if (!HasBits(M(c1, x), rule.bit1) || !HasBits(M(c2, x), rule.bit2)) continue;
        if (HasBits(M(c3, x), rule.bit3)) continue;
        AddRelation(c3, x, rule.bit3);
        Report(ruleLine, c1, c2, c3, x, rule);
        ++program.passChanges;
        if (rule.bit3 == 2 || rule.bit3 == 4) CheckTotalIdentity(c3, x);
        CheckConsequences(c3, x);
        if (rule.bit3 > 8) ApplyRule03or32(c3, x);
        Screen().EmptyLine();
        Protocol().EmptyLine();
        Screen().EmptyLine();
        Protocol().EmptyLine();
        if (program.abortRequest != 0) return;
      }
    }
  }
}

}  // namespace ded
