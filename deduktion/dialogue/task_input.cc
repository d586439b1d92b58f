#include "deduktion/dialogue/task_input.h"

#include <string>
#include <string_view>
#include <vector>

#include "deduktion/core/output.h"
#include "deduktion/core/engine.h"
#include "deduktion/core/sentences.h"
#include "deduktion/dialogue/answers.h"
#include "deduktion/dialogue/session.h"
#include "deduktion/dialogue/session.h"
#include "platform/cp437_literal.h"

namespace ded {
using namespace platform::literals;

namespace {

constexpr std::string_view kWrongInput = "Falsche Eingabe !";

// What tells a VEL declaration from an ET declaration.
struct LinkDeclaration {
  std::string_view question;
  std::string_view countPrompt;
  std::string_view instruction;
  std::string_view heading;  // also begins the link line
  std::string_view joiner;
  RelationCode code;  // from each joined concept to the formed one
  bool emptyLineBeforeQuestion;
  bool Engine::*declared;
  int Engine::*count;
  std::array<ConceptLink, MaxConcepts + 1> Engine::*list;
  std::vector<ConceptLink> TaskRecord::*recorded;
};

constexpr LinkDeclaration kVel = {
    "Sind (noch nicht vermerkte) mit 'ODER' gebildete Begriffe darunter ? (J/N)",
    "Anzahl der VEL-Begriffe = ",
    "und die des daraus durch 'ODER' erzeugten neuen Begriffes ein.",
    "VEL-Eingabe Nr.",
    " VEL ",
    kAllSAreP,
    false,
    &Engine::velDeclared,
    &Engine::velLinkCount,
    &Engine::velLink,
    &TaskRecord::velLinks,
};

constexpr LinkDeclaration kEt = {
    "Sind (noch nicht vermerkte) mit 'UND' gebildete Begriffe darunter ? (J/N)",
    "Anzahl der ET-Begriffe = ",
    "und die des daraus durch 'UND' erzeugten neuen Begriffes ein.",
    "ET-Eingabe Nr.",
    " ET ",
    kAllPAreS,
    true,
    &Engine::etDeclared,
    &Engine::etLinkCount,
    &Engine::etLink,
    &TaskRecord::etLinks,
};

bool IsConcept(Session& session, int c) { return c >= 1 && c <= session.engine.conceptCount; }

void ShowTaskTextQuestion(Session& session) {
  session.Screen().Line("Wollen Sie der Aufgabe einen Namen geben oder einen sonstigen TEXT an");
  session.Screen().Line("den Anfang des Protokolls stellen ? (J/N)");
}

// A count of new list entries: never negative, and never past the 20 entries of its list.
int ReadEntryCount(Session& session, std::string_view prompt, int entriesSoFar) {
  for (;;) {
    int c = ReadInteger(session, Source::kReplayable, prompt);
    if (c >= 0 && entriesSoFar + c <= MaxConcepts) return c;
    session.Screen().Line(kWrongInput);
  }
}

void EnterLinks(Session& session, const LinkDeclaration& kind) {
  if (kind.emptyLineBeforeQuestion) session.Screen().EmptyLine();
  session.Screen().Line(kind.question);
  if (AskChoice(session, "JN", Source::kReplayable) == 'N') return;
  session.Screen().EmptyLine();
  session.engine.*kind.declared = true;
  session.Screen().Line("Wieviele ?");
  int& count = session.engine.*kind.count;
  const int c = ReadEntryCount(session, kind.countPrompt, count);
  JournalAnswer(session, c);
  const int first = count + 1;
  count += c;
  session.Screen().EmptyLine();
  session.Screen().Line("Geben Sie nacheinander die NUMMERN der beiden verknüpften Begriffe"_cp);
  session.Screen().Line(kind.instruction);
  for (int number = first; number <= count; ++number) {
    ConceptLink link;
    for (;;) {
      session.Screen().EmptyLine();
      session.Screen().Line(std::string(kind.heading) + NumberItem(number));
      for (int& position : link.position) position = ReadInteger(session, Source::kReplayable);
      if (IsConcept(session, link.At(1)) && IsConcept(session, link.At(2)) && IsConcept(session, link.At(3))) break;
      session.Screen().Line(kWrongInput);
    }
    for (int position : link.position) JournalAnswer(session, position);
    (session.engine.*kind.list)[static_cast<size_t>(number)] = link;
    (session.record.*kind.recorded).push_back(link);
    session.Screen().EmptyLine();
    const std::string line = std::string(kind.heading) + NumberItem(number) + ": " + session.engine.Name(link.At(1)) +
                             std::string(kind.joiner) + session.engine.Name(link.At(2)) + std::string(" heißt: "_cp) + session.engine.Name(link.At(3));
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

void ResetInputState(Session& session) {
  session.engine.conceptCount = 0;
  session.engine.velLinkCount = 0;
  session.engine.etLinkCount = 0;
  session.engine.individualCount = 0;
  session.engine.velDeclared = false;
  session.engine.etDeclared = false;
  session.engine.individualsDeclared = false;
}

void EnterTaskText(Session& session) {
  ShowTaskTextQuestion(session);
  if (AskChoice(session, "JN", Source::kReplayable, ShowTaskTextQuestion) == 'N') {
    session.Screen().EmptyLine();
    session.Screen().EmptyLine();
    return;
  }
  session.Screen().EmptyLine();
  session.Screen().Line("Sie können jetzt den TEXT der AUFGABE zeilenweise schreiben und eingeben."_cp);
  session.Screen().Line("Wollen Sie das NICHT, oder wollen Sie die TEXTEINGABE BEENDEN, so geben");
  session.Screen().Line("Sie eine Zeile   'ENDE'  (in GROSSBUCHSTABEN!) ein.");
  session.Protocol().Line("Text der AUFGABE:");
  session.Protocol().Line(Underline(17));
  session.Protocol().EmptyLine();
  for (;;) {
    const std::string line =
        ReadAnswer(session, AnswerKind::kTextLine, "NÄCHSTE ZEILE BITTE! "_cp, Mark::kWithout, Source::kReplayable).text;
    JournalAnswer(session, line);
    if (line == "ENDE") break;
    session.Protocol().Line(line);
  }
  session.Protocol().EmptyLine();
  session.Protocol().EmptyLine();
  session.Screen().EmptyLine();
  session.Screen().EmptyLine();
}

PhaseOutcome EnterConcepts(Session& session, std::optional<int> count) {
  if (!count) {
    session.Screen().Line("Eingabeteil");
    session.Screen().Line(Underline(11));
    session.Screen().EmptyLine();
    session.Screen().Line("NUMERIEREN Sie bitte alle BEGRIFFE Ihrer AUFGABE einschließlich"_cp);
    session.Screen().Line("der VEL-, ET- und INDIVIDUAL-Begriffe durch von 1 bis Z.");
  }
  int c = 0;
  for (;;) {
    if (count) {
      c = *count;
      count.reset();
    } else {
      session.Screen().EmptyLine();
      c = ReadInteger(session, Source::kReplayable, "Wieviele Begriffe also sind es ? - Anzahl der Begriffe = ", Mark::kWithout);
    }
    if (c <= 0) {
      session.Screen().EmptyLine();
      session.Screen().Line(kWrongInput);
      session.Screen().EmptyLine();
      continue;
    }
    if (session.engine.conceptCount + c > MaxConcepts) {
      session.Screen().EmptyLine();
      session.Screen().Line("Zu viele Begriffe !");
      session.Screen().EmptyLine();
      if (session.engine.conceptCount == MaxConcepts) return PhaseOutcome::kEndRun;
      continue;
    }
    break;
  }
  JournalAnswer(session, c);
  const int first = session.engine.conceptCount + 1;
  session.engine.conceptCount += c;
  session.Protocol().Line("DIE AUFGABE:");
  session.Protocol().Line(Underline(12));
  session.Protocol().EmptyLine();
  session.Protocol().Line("Die NAMEN der darin auftretenden BEGRIFFE:");
  session.Protocol().Line(Underline(42));
  session.Protocol().EmptyLine();
  session.Screen().EmptyLine();
  session.Screen().EmptyLine();
  session.Screen().Line("Geben Sie die NAMEN DER BEGRIFFE nacheinander ein, und merken Sie");
  session.Screen().Line("sich die einzelnen vom Computer dabei festgelegten NUMMERN gut, denn");
  session.Screen().Line("Sie müssen dem Computer gegenüber von dann an die Nummern anstatt"_cp);
  session.Screen().Line("der Namen verwenden.");
  session.Screen().Line("Er aber wird in seinen Antworten die Namen benutzen.");
  session.Screen().EmptyLine();
  for (int i = first; i <= session.engine.conceptCount; ++i) {
    const std::string heading = "Begriff Nr." + NumberItem(i);
    session.Screen().Line(heading);
    session.Protocol().Line(heading);
    std::string name = ReadWord(session, Source::kReplayable);
    JournalAnswer(session, name);
    session.record.conceptNames.push_back(name);
    session.engine.conceptName[static_cast<size_t>(i)] = std::move(name);
    session.Protocol().Line("HEISST: " + session.engine.Name(i));
    session.Protocol().EmptyLine();
    session.Screen().EmptyLine();
  }
  return PhaseOutcome::kGoOn;
}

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
  session.Screen().Line("Sind unter den Begriffen (noch nicht vermerkte) INDIVIDUALbegriffe ? (J/N)");
  if (AskChoice(session, "JN", Source::kReplayable) == 'N') return;
  session.engine.individualsDeclared = true;
  session.Screen().EmptyLine();
  session.Screen().Line("Wieviele ?");
  // The list also holds the individuals that total identity derived in earlier evaluation runs.
  const int c = ReadEntryCount(session, "Anzahl der INDIVIDUALBEGRIFFE = ", session.engine.individualCount);
  session.Screen().EmptyLine();
  session.Screen().Line("Geben Sie die NUMMERN der Begriffe ein, die Individualbegriffe");
  session.Screen().Line("sein sollen.");
  JournalAnswer(session, c);
  const int first = session.engine.individualCount + 1;
  session.engine.individualCount += c;
  for (int j = first; j <= session.engine.individualCount; ++j) {
    int x = 0;
    for (;;) {
      session.Screen().EmptyLine();
      session.Screen().Line("Individualbegriff Nr." + NumberItem(j) + ":");
      x = ReadInteger(session, Source::kReplayable);
      if (IsConcept(session, x)) break;
      session.Screen().Line(kWrongInput);
    }
    JournalAnswer(session, x);
    session.engine.individual[static_cast<size_t>(j)] = x;
    session.record.individuals.push_back(x);
    DeclareIndividual(session, x);
  }
}

void DeclareIndividual(Session& session, int c) {
  const std::string line = "Begriff '" + session.engine.Name(c) + "' ist ein Individuum";
  session.Protocol().Line(line);
  session.Screen().EmptyLine();
  session.Screen().Line(line);
  session.engine.AddRelation(c, c, kSomeSAreP);
  session.Protocol().Write("Also gilt nach Regel 6.1a: ");
  session.Screen().Write("Also gilt nach Regel 6.1a: ");
  TranslateCell(session.engine, c, c, kSomeSAreP);
  session.Protocol().EmptyLine();
  session.Protocol().EmptyLine();
}

}  // namespace ded
