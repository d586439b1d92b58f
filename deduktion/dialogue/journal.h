// The journal D-INTERN.MAT: the answers the dialogue accepted, one a line, each as it was typed
// (a number as a number item). Typed back in this order they make the same run again: a task file
// is a saved journal and is replayed so, and modell rebuilds a run from it. A refused answer is
// never written, nor are the readings that only steer the program (the task file's name, the
// keys that go on, the save question and its file name).
//
// The records of a run, in their order ([...]: only then; *: once per item; a loop goes back):
//
//   CodeTextOffer        J/N: is the code known (N shows CODE.TXT)
//   CodeTextShown        [after N] an empty line
//   TaskSource           "h", also when the task comes from a file: a replayed start leaves the
//                        journal of a typed one
//   TaskTextQuestion     J/N
//   TaskTextLine*        [after J] each line of the task text, the end marker last
//   ConceptCount         how many new concepts
//   ConceptName*         the name of each
//   VelQuestion          J/N; [after J] VelCount, then VelLink* (three lines a link: the two
//                        concepts and the concept they make)
//   EtQuestion           J/N; [after J] EtCount, then EtLink* (as VelLink)
//   IndividualQuestion   J/N; [after J] IndividualCount, then Individual* (its concept)
//   Premise              I, K and B (three lines), then MorePremises (J/N): J -> Premise
//   Confirmation         J/N; [after N] EditingChoice (L/H/N/A): L -> Deletion (I, K and B) and
//                        MorePremises, H -> Premise, N -> Confirmation, A -> the journal closes
//   FullProtocol         the answer as typed (N or n: the short protocol)
//   Warning*             J/N to each warning question of the evaluation run
//   FieldQuestion        J/N; [after J] Field (row, column) and AnotherField (J/N): J -> Field
//   Translation          J/N
//   FollowUp             J/N; [after N] the journal closes before the save question
//   AdditionalConcepts   J/N: J -> ConceptCount (the count asked here), N -> VelQuestion
#pragma once

#include <string_view>

namespace ded {

class Session;

namespace journal {

/// The function that writes the record of one answer, for the readers that take any of them.
using Recorder = void (*)(Session&, std::string_view answer);

void CodeTextOffer(Session& session, std::string_view answer);
void CodeTextShown(Session& session);
void TaskSource(Session& session);
void TaskTextQuestion(Session& session, std::string_view answer);
void TaskTextLine(Session& session, std::string_view line);
void ConceptCount(Session& session, int count);
void ConceptName(Session& session, std::string_view name);
void VelQuestion(Session& session, std::string_view answer);
void VelCount(Session& session, int count);
void EtQuestion(Session& session, std::string_view answer);
void EtCount(Session& session, int count);
/// The three concepts of a VEL or ET link, in the order typed.
void Link(Session& session, int first, int second, int made);
void IndividualQuestion(Session& session, std::string_view answer);
void IndividualCount(Session& session, int count);
void Individual(Session& session, int conceptNumber);
/// A premise, or a premise to delete: I, K and B.
void Premise(Session& session, int i, int k, int b);
void MorePremises(Session& session, std::string_view answer);
void Confirmation(Session& session, std::string_view answer);
void EditingChoice(Session& session, std::string_view answer);
void FullProtocol(Session& session, std::string_view answer);
void Warning(Session& session, std::string_view answer);
void FieldQuestion(Session& session, std::string_view answer);
void Field(Session& session, int row, int column);
void AnotherField(Session& session, std::string_view answer);
void Translation(Session& session, std::string_view answer);
void FollowUp(Session& session, std::string_view answer);
void AdditionalConcepts(Session& session, std::string_view answer);

}  // namespace journal
}  // namespace ded
