// Task text, concepts and the declarations of VEL, ET and individual concepts.
#pragma once

#include <optional>

namespace ded {

class Session;

/// How a phase of the task input ends: the dialogue goes on, or the run comes to its normal end.
enum class PhaseOutcome { kGoOn, kEndRun };

// --- Start values ------------------------------------------------------------------------------
/// The input counters and declaration indicators take their start values (all 0, N = 0).
void ResetInputState(Session& session);

// --- Dialogues ---------------------------------------------------------------------------------
/// The optional task text that heads the protocol.
void EnterTaskText(Session& session);
/// The number of concepts (read here, or handed over by the follow-up input) and their names.
/// kEndRun when no concept number is free.
PhaseOutcome EnterConcepts(Session& session, std::optional<int> count);
/// VEL, ET and individual concepts, in this order.
void EnterDeclarations(Session& session);
void EnterVelLinks(Session& session);
void EnterEtLinks(Session& session);
void EnterIndividuals(Session& session);

// --- Effects of one declaration ----------------------------------------------------------------
/// Rule 6.1a for a concept just declared an individual.
void DeclareIndividual(Session& session, int c);

}  // namespace ded
