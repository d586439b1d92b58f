#include "deduktion/dialogue/follow_up.h"

#include "deduktion/core/output.h"
#include "deduktion/core/engine.h"
#include "deduktion/dialogue/session.h"
#include "deduktion/dialogue/answers.h"
#include "deduktion/dialogue/session.h"
#include "platform/cp437_literal.h"

namespace ded {
using namespace platform::literals;

namespace {

constexpr std::string_view kHeading = "ZUSÄTZLICHE EINGABEN:"_cp;

}  // namespace

FollowUp AskFollowUp(Session& session) {
  session.Screen().EmptyLine();
  session.Screen().Line("Wollen Sie weitere Prämissen einführen ? (J/N)"_cp);
  if (AskChoice(session, "JN", Source::kKeyboardOnly) == 'N') return FollowUp{};
  session.Screen().EmptyLine();
  session.Screen().Line("Bringen Sie dabei zusätzliche Begriffe ins Spiel ? (J/N)"_cp);
  if (AskChoice(session, "JN", Source::kKeyboardOnly) == 'N') {
    // The trailing blank tells this heading from the one with new concepts.
    session.Protocol().EmptyLine();
    session.Protocol().Line(std::string(kHeading) + " ");
    session.Protocol().Line(Underline(21));
    session.Protocol().EmptyLine();
    return FollowUp{FollowUp::kWithoutConcepts, std::nullopt};
  }
  session.Screen().EmptyLine();
  session.Screen().Line("Wieviele zusätzliche Begriffe bringen Sie ?"_cp);
  const int count = ReadInteger(session, Source::kKeyboardOnly);
  session.Screen().EmptyLine();
  session.Protocol().Line(kHeading);
  session.Protocol().Line(Underline(21));
  session.Protocol().EmptyLine();
  return FollowUp{FollowUp::kWithConcepts, count};
}

}  // namespace ded
