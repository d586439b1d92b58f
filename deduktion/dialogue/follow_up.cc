#include "deduktion/dialogue/follow_up.h"

#include "deduktion/core/output.h"
#include "deduktion/core/relation.h"
#include "deduktion/dialogue/answers.h"
#include "platform/cp437_literal.h"

namespace ded {
using namespace platform::literals;

namespace {

constexpr std::string_view kHeading = "ZUSÄTZLICHE EINGABEN:"_cp;

}  // namespace

FollowUp AskFollowUp() {
  Screen().EmptyLine();
  Screen().Line("Wollen Sie weitere Prämissen einführen ? (J/N)"_cp);
  if (AskChoice("JN", Source::kKeyboardOnly) == 'N') return FollowUp{};
  Screen().EmptyLine();
  Screen().Line("Bringen Sie dabei zusätzliche Begriffe ins Spiel ? (J/N)"_cp);
  if (AskChoice("JN", Source::kKeyboardOnly) == 'N') {
    // The trailing blank tells this heading from the one with new concepts.
    Protocol().EmptyLine();
    Protocol().Line(std::string(kHeading) + " ");
    Protocol().Line(Underline(21));
    Protocol().EmptyLine();
    return FollowUp{FollowUp::kWithoutConcepts, std::nullopt};
  }
  Screen().EmptyLine();
  Screen().Line("Wieviele zusätzliche Begriffe bringen Sie ?"_cp);
  const int count = ReadInteger(Source::kKeyboardOnly);
  Screen().EmptyLine();
  Protocol().Line(kHeading);
  Protocol().Line(Underline(21));
  Protocol().EmptyLine();
  return FollowUp{FollowUp::kWithConcepts, count};
}

}  // namespace ded
