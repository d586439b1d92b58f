/*
 * Turns the accepted answers into lines of session.journal. Typed answers are passed on unchanged,
 * numbers go through Number, and both end in Line, the one place that checks whether the journal
 * is open. An answer made of several numbers becomes several lines, so the order of calls within a
 * recorder is part of the format.
 */
#include "deduktion/dialogue/journal.h"

#include "deduktion/core/output.h"
#include "deduktion/dialogue/session.h"

namespace ded::journal {

namespace {

// Closed once the run is past its last answer (save question, abandoned premises): no line then.
void Line(Session& session, std::string_view text) {
  if (session.journal.IsOpen()) session.journal.Line(text);
}

// room lends NumberItemIn its storage, so it has to live until Line has written the item.
void Number(Session& session, int number) {
  char room[16];
  Line(session, NumberItemIn(number, room));
}

}  // namespace

void CodeTextOffer(Session& session, std::string_view answer) { Line(session, answer); }
// OfferCodeText drops the word it reads after the code text, so whatever was typed there leaves an
// empty line.
void CodeTextShown(Session& session) { Line(session, {}); }
void TaskSource(Session& session) { Line(session, "h"); }
void TaskTextQuestion(Session& session, std::string_view answer) { Line(session, answer); }
void TaskTextLine(Session& session, std::string_view line) { Line(session, line); }
void ConceptCount(Session& session, int count) { Number(session, count); }
void ConceptName(Session& session, std::string_view name) { Line(session, name); }
void VelQuestion(Session& session, std::string_view answer) { Line(session, answer); }
void VelCount(Session& session, int count) { Number(session, count); }
void EtQuestion(Session& session, std::string_view answer) { Line(session, answer); }
void EtCount(Session& session, int count) { Number(session, count); }
void Link(Session& session, int first, int second, int made) {
  Number(session, first);
  Number(session, second);
  Number(session, made);
}
void IndividualQuestion(Session& session, std::string_view answer) { Line(session, answer); }
void IndividualCount(Session& session, int count) { Number(session, count); }
void Individual(Session& session, int conceptNumber) { Number(session, conceptNumber); }
void Premise(Session& session, int i, int k, int b) {
  Number(session, i);
  Number(session, k);
  Number(session, b);
}
void MorePremises(Session& session, std::string_view answer) { Line(session, answer); }
void Confirmation(Session& session, std::string_view answer) { Line(session, answer); }
void EditingChoice(Session& session, std::string_view answer) { Line(session, answer); }
// Not limited to J and N: AskForFullProtocol records whatever word it read.
void FullProtocol(Session& session, std::string_view answer) { Line(session, answer); }
void Warning(Session& session, std::string_view answer) { Line(session, answer); }
void FieldQuestion(Session& session, std::string_view answer) { Line(session, answer); }
// QueryFields calls this after both numbers have passed the range check, so a refused row or
// column leaves no line.
void Field(Session& session, int row, int column) {
  Number(session, row);
  Number(session, column);
}
void AnotherField(Session& session, std::string_view answer) { Line(session, answer); }
void Translation(Session& session, std::string_view answer) { Line(session, answer); }
void FollowUp(Session& session, std::string_view answer) { Line(session, answer); }
void AdditionalConcepts(Session& session, std::string_view answer) { Line(session, answer); }

}  // namespace ded::journal
