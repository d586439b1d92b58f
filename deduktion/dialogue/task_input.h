// Task text, concepts and the declarations of VEL, ET and individual concepts.
#pragma once

#include <optional>

namespace ded {

// --- Start values ------------------------------------------------------------------------------
/// The input counters and declaration indicators take their start values (all 0, N = 0).
void ResetInputState();

// --- Dialogues ---------------------------------------------------------------------------------
/// The optional task text that heads the protocol.
void EnterTaskText();
/// The number of concepts (read here, or handed over by the follow-up input) and their names.
/// Ends the program when no concept number is free.
void EnterConcepts(std::optional<int> count);
/// VEL, ET and individual concepts, in this order.
void EnterDeclarations();
void EnterVelLinks();
void EnterEtLinks();
void EnterIndividuals();

// --- Effects of one declaration ----------------------------------------------------------------
/// Rule 6.1a for a concept just declared an individual.
void DeclareIndividual(int c);

}  // namespace ded
