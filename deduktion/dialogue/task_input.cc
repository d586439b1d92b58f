/*
 * Takes in a task step by step: its text, the concepts and their names, the VEL and ET links, and
 * the individuals. Numbers and names are checked first, then recorded in the journal, and only
 * then passed to the task; links and individuals also enter the engine's matrix as relations, and
 * their sentences go out as they are accepted. Concepts must come first, because links and
 * individuals refer to them by number. Both kinds of link share one routine, driven by a table of
 * texts, Task members and journal functions.
 */
#include "deduktion/dialogue/task_input.h"

#include <string>
#include <string_view>
#include <vector>

#include "deduktion/core/engine.h"
#include "deduktion/core/output.h"
#include "deduktion/core/sentences.h"
#include "deduktion/dialogue/answers.h"
#include "deduktion/dialogue/journal.h"
#include "deduktion/dialogue/session.h"
#include "deduktion/dialogue/texts.h"

namespace ded {

namespace {

// What tells a VEL declaration from an ET declaration.
struct LinkDeclaration {
  std::string_view question;
  std::string_view countPrompt;
  std::string_view instruction;
  std::string_view heading;  // also begins the link line
  std::string_view joiner;
  RelationCode code;  // from each joined concept to the formed one
  bool emptyLineBeforeQuestion;
  // The member pointers let EnterLinks work on either list of the task without knowing which one
  // it is.
  void (Task::*declare)();
  const std::vector<ConceptLink>& (Task::*links)() const;
  void (Task::*add)(const ConceptLink&);
  journal::Recorder recordAnswer;      // the answer to the question
  void (*recordCount)(Session&, int);  // and the count of links
};

// Each joined concept lies within the formed one: a link 1, 2, 3 gives "all 1 are 3" and "all 2
// are 3".
constexpr LinkDeclaration kVel = {
    texts::kVelQuestion,
    texts::kVelCountPrompt,
    texts::kVelInstruction,
    texts::kVelEntry,
    texts::kVelJoiner,
    kAllSAreP,
    false,
    &Task::DeclareVel,
    &Task::VelLinks,
    &Task::AddVelLink,
    journal::VelQuestion,
    journal::VelCount,
};

// The reverse direction of VEL: a link 1, 2, 3 gives "all 3 are 1" and "all 3 are 2", so the
// formed concept lies within both joined ones.
constexpr LinkDeclaration kEt = {
    texts::kEtQuestion,
    texts::kEtCountPrompt,
    texts::kEtInstruction,
    texts::kEtEntry,
    texts::kEtJoiner,
    kAllPAreS,
    true,
    &Task::DeclareEt,
    &Task::EtLinks,
    &Task::AddEtLink,
    journal::EtQuestion,
    journal::EtCount,
};

// Measured against the concepts entered so far; while there are none, no number passes.
bool IsConcept(Session& session, int c) { return c >= 1 && c <= session.task.ConceptCount(); }

// A function of its own because AskChoice also gets it, to show the question again after a refused
// answer.
void ShowTaskTextQuestion(Session& session) {
  session.Screen().Line(texts::kTaskTextQuestion);
  session.Screen().Line(texts::kTaskTextQuestionEnd);
}

// A count of new list entries: never negative, and never past the 20 entries of its list.
int ReadEntryCount(Session& session, std::string_view prompt, int entriesSoFar) {
  for (;;) {
    int c = ReadInteger(session, Source::kReplayable, prompt);
    // With 18 entries in the list, 2 is accepted and 3 refused. 0 is valid and simply leads to no
    // entries.
    if (c >= 0 && entriesSoFar + c <= MaxConcepts) return c;
    session.Screen().Line(texts::kWrongInput);
  }
}

// Reads the links of one kind. Every link is stored in the task as a whole and also split into two
// relations for the engine, one from each joined concept to the formed one.
void EnterLinks(Session& session, const LinkDeclaration& kind) {
  if (kind.emptyLineBeforeQuestion) session.Screen().EmptyLine();
  session.Screen().Line(kind.question);
  // N leaves before the declaration is made in the task; the answer itself has gone to the
  // recorder by then.
  if (AskChoice(session, "JN", Source::kReplayable, kind.recordAnswer) == 'N') return;
  session.Screen().EmptyLine();
  (session.task.*kind.declare)();
  session.Screen().Line(texts::kHowMany);
  // Numbering goes on from the links already there: with 2 present and a count of 2, first is 3
  // and last is 4. A count of 0 puts last below first, and the loop does not run.
  const int first = static_cast<int>((session.task.*kind.links)().size()) + 1;
  const int c = ReadEntryCount(session, kind.countPrompt, first - 1);
  kind.recordCount(session, c);
  const int last = first - 1 + c;
  session.Screen().EmptyLine();
  session.Screen().Line(texts::kLinkInstruction);
  session.Screen().Line(kind.instruction);
  for (int number = first; number <= last; ++number) {
    ConceptLink link;
    for (;;) {
      session.Screen().EmptyLine();
      session.Screen().Line(std::string(kind.heading) + NumberItem(number));
      // Starts at the number of positions and falls to 1 at the last one, as ReadIntegerInRow
      // expects for numbers typed on one line.
      int left = static_cast<int>(std::size(link.position));
      for (int& position : link.position) position = ReadIntegerInRow(session, Source::kReplayable, left--);
      // One bad number rejects the whole link, and all its positions are read again under the same
      // heading.
      if (IsConcept(session, link.At(1)) && IsConcept(session, link.At(2)) && IsConcept(session, link.At(3))) break;
      session.Screen().Line(texts::kWrongInput);
    }
    // Recorded only after the check, so that a replay of this journal does not run into the
    // refused attempts.
    journal::Link(session, link.At(1), link.At(2), link.At(3));
    (session.task.*kind.add)(link);
    session.Screen().EmptyLine();
    const std::string line = std::string(kind.heading) + NumberItem(number) + ": " + session.engine.Name(link.At(1)) +
                             std::string(kind.joiner) + session.engine.Name(link.At(2)) + std::string(texts::kLinkNamed) + session.engine.Name(link.At(3));
    session.Screen().Line(line);
    session.Protocol().Line(line);
    session.engine.AddRelation(link.At(1), link.At(3), kind.code);
    session.engine.AddRelation(link.At(2), link.At(3), kind.code);
    TranslateCell(session.engine, link.At(1), link.At(3), kind.code);
    TranslateCell(session.engine, link.At(2), link.At(3), kind.code);
    session.Screen().EmptyLine();
    session.Protocol().EmptyLine();
    session.Protocol().EmptyLine();
  }
  session.Screen().EmptyLine();
}

}  // namespace

// Empties the task only; the replay switch, the integers typed ahead and the files stay as they
// are.
void ResetInputState(Session& session) {
  session.task.Clear();
}

// The text goes to the journal and the protocol but not into the task; nothing is derived from it.
void EnterTaskText(Session& session) {
  ShowTaskTextQuestion(session);
  if (AskChoice(session, "JN", Source::kReplayable, journal::TaskTextQuestion, ShowTaskTextQuestion) == 'N') {
    session.Screen().EmptyLine();
    session.Screen().EmptyLine();
    return;
  }
  session.Screen().EmptyLine();
  session.Screen().Line(texts::kTaskTextHint);
  session.Screen().Line(texts::kTaskTextHint2);
  session.Screen().Line(texts::kTaskTextHint3);
  session.Protocol().Line(texts::kTaskTextHeading);
  session.Protocol().Line(Underline(17));
  session.Protocol().EmptyLine();
  for (;;) {
    const std::string line =
        ReadAnswer(session, AnswerKind::kTextLine, texts::kNextLinePrompt, Mark::kWithout, Source::kReplayable).text;
    // Recorded before the test for the end line: a replay needs that line to leave this loop,
    // while the protocol does not show it.
    journal::TaskTextLine(session, line);
    if (line == texts::kTaskTextEnd) break;
    session.Protocol().Line(line);
  }
  session.Protocol().EmptyLine();
  session.Protocol().EmptyLine();
  session.Screen().EmptyLine();
  session.Screen().EmptyLine();
}

// A count passed in is tried first, without heading or question. If it is refused, the loop goes
// on with typed or replayed counts.
PhaseOutcome EnterConcepts(Session& session, std::optional<int> count) {
  if (!count) {
    session.Screen().Line(texts::kInputPart);
    session.Screen().Line(Underline(11));
    session.Screen().EmptyLine();
    session.Screen().Line(texts::kNumberConcepts);
    session.Screen().Line(texts::kNumberConceptsEnd);
  }
  int c = 0;
  for (;;) {
    if (count) {
      c = *count;
      // Used up at once; otherwise a refused count would be tried again without end.
      count.reset();
    } else {
      session.Screen().EmptyLine();
      c = ReadInteger(session, Source::kReplayable, texts::kConceptCountPrompt, Mark::kWithout);
    }
    // Unlike the counts of links and individuals, 0 is refused here.
    if (c <= 0) {
      session.Screen().EmptyLine();
      session.Screen().Line(texts::kWrongInput);
      session.Screen().EmptyLine();
      continue;
    }
    // The limit holds for old and new concepts together: with 18 present, 2 more pass and 3 do
    // not.
    if (session.task.ConceptCount() + c > MaxConcepts) {
      session.Screen().EmptyLine();
      session.Screen().Line(texts::kTooManyConcepts);
      session.Screen().EmptyLine();
      // With the list full no positive count could ever pass, so the run ends instead of asking
      // again.
      if (session.task.ConceptCount() == MaxConcepts) return PhaseOutcome::kEndRun;
      continue;
    }
    break;
  }
  journal::ConceptCount(session, c);
  const int first = session.task.AddConcepts(c);
  session.Protocol().Line(texts::kTaskHeading);
  session.Protocol().Line(Underline(12));
  session.Protocol().EmptyLine();
  session.Protocol().Line(texts::kNamesHeading);
  session.Protocol().Line(Underline(42));
  session.Protocol().EmptyLine();
  session.Screen().EmptyLine();
  session.Screen().EmptyLine();
  session.Screen().Line(texts::kNamesHint);
  session.Screen().Line(texts::kNamesHint2);
  session.Screen().Line(texts::kNamesHint3);
  session.Screen().Line(texts::kNamesHint4);
  session.Screen().Line(texts::kNamesHint5);
  session.Screen().EmptyLine();
  // ConceptCount already includes the new concepts. With 5 present and 2 added, numbers 6 and 7
  // are named and the earlier names stay.
  for (int i = first; i <= session.task.ConceptCount(); ++i) {
    const std::string heading = std::string(texts::kConceptNumber) + NumberItem(i);
    session.Screen().Line(heading);
    session.Protocol().Line(heading);
    // An empty name would make every sentence about the concept read like one about nothing.
    std::string name = ReadWord(session, Source::kReplayable);
    while (name.empty()) {
      session.Screen().Line(texts::kWrongInput);
      session.Screen().Line(heading);
      name = ReadWord(session, Source::kReplayable);
    }
    // Must come before the next line, which moves the name away; the protocol line therefore
    // fetches it back through the engine.
    journal::ConceptName(session, name);
    session.task.NameConcept(i, std::move(name));
    session.Protocol().Line(std::string(texts::kNamedAs) + session.engine.Name(i));
    session.Protocol().EmptyLine();
    session.Screen().EmptyLine();
  }
  return PhaseOutcome::kGoOn;
}

// The order of the three parts is also the order of their answers in the journal, so changing it
// would put saved task files out of step.
void EnterDeclarations(Session& session) {
  session.Screen().EmptyLine();
  session.Protocol().EmptyLine();
  EnterVelLinks(session);
  EnterEtLinks(session);
  EnterIndividuals(session);
}

void EnterVelLinks(Session& session) { EnterLinks(session, kVel); }

void EnterEtLinks(Session& session) { EnterLinks(session, kEt); }

void EnterIndividuals(Session& session) {
  session.Screen().EmptyLine();
  session.Screen().Line(texts::kIndividualQuestion);
  if (AskChoice(session, "JN", Source::kReplayable, journal::IndividualQuestion) == 'N') return;
  session.task.DeclareIndividuals();
  session.Screen().EmptyLine();
  session.Screen().Line(texts::kHowMany);
  // The list also holds the individuals that total identity derived in earlier evaluation runs.
  const int first = session.engine.IndividualCount() + 1;
  const int c = ReadEntryCount(session, texts::kIndividualCountPrompt, first - 1);
  session.Screen().EmptyLine();
  session.Screen().Line(texts::kIndividualHint);
  session.Screen().Line(texts::kIndividualHintEnd);
  journal::IndividualCount(session, c);
  // The bound is fixed by first and c, not by the engine's count, which may change while
  // individuals are being declared.
  for (int j = first; j < first + c; ++j) {
    int x = 0;
    for (;;) {
      session.Screen().EmptyLine();
      session.Screen().Line(std::string(texts::kIndividualNumber) + NumberItem(j) + ":");
      x = ReadInteger(session, Source::kReplayable);
      if (IsConcept(session, x)) break;
      session.Screen().Line(texts::kWrongInput);
    }
    journal::Individual(session, x);
    session.task.AddIndividual(x);
    DeclareIndividual(session, x);
  }
}

// Announces the individual and enters it in the matrix. The journal and the task's own list are
// left to the caller, as EnterIndividuals does just before.
void DeclareIndividual(Session& session, int c) {
  const std::string line = std::string(texts::kIndividualOpening) + session.engine.Name(c) + std::string(texts::kIndividualDeclared);
  session.Protocol().Line(line);
  session.Screen().EmptyLine();
  session.Screen().Line(line);
  // The relation sits on the diagonal: "some c are c" says that the concept is not empty.
  session.engine.AddRelation(c, c, kSomeSAreP);
  // The rule is written without a line end, because the sentence from TranslateCell completes the
  // line.
  session.Protocol().Write(texts::kRule61a);
  session.Screen().Write(texts::kRule61a);
  TranslateCell(session.engine, c, c, kSomeSAreP);
  session.Protocol().EmptyLine();
  session.Protocol().EmptyLine();
}

}  // namespace ded
