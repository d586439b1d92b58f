#include "deduktion/dialogue/task_input.h"

#include <string>
#include <string_view>

#include "deduktion/core/output.h"
#include "deduktion/core/relation.h"
#include "deduktion/core/sentences.h"
#include "deduktion/dialogue/answers.h"
#include "deduktion/dialogue/flow.h"
#include "platform/cp437_literal.h"

namespace ded {
using namespace platform::literals;

namespace {

constexpr std::string_view kWrongInput = "Falsche Eingabe !";

// What tells a VEL declaration from an ET declaration.
struct LinkKind {
  std::string_view question;
  std::string_view countPrompt;
  std::string_view instruction;
  std::string_view heading;  // also begins the link line
  std::string_view joiner;
  RelationCode code;  // from each joined concept to the formed one
  bool emptyLineBeforeQuestion;
  bool ProgramState::*declared;
  int ProgramState::*count;
  std::array<ConceptLink, MaxConcepts + 1> ProgramState::*list;
};

constexpr LinkKind kVel = {
    "Sind (noch nicht vermerkte) mit 'ODER' gebildete Begriffe darunter ? (J/N)",
    "Anzahl der VEL-Begriffe = ",
    "und die des daraus durch 'ODER' erzeugten neuen Begriffes ein.",
    "VEL-Eingabe Nr.",
    " VEL ",
    kAllSAreP,
    false,
    &ProgramState::velDeclared,
    &ProgramState::velLinkCount,
    &ProgramState::velLink,
};

constexpr LinkKind kEt = {
    "Sind (noch nicht vermerkte) mit 'UND' gebildete Begriffe darunter ? (J/N)",
    "Anzahl der ET-Begriffe = ",
    "und die des daraus durch 'UND' erzeugten neuen Begriffes ein.",
    "ET-Eingabe Nr.",
    " ET ",
    kAllPAreS,
    true,
    &ProgramState::etDeclared,
    &ProgramState::etLinkCount,
    &ProgramState::etLink,
};

bool IsConcept(int c) { return c >= 1 && c <= program.conceptCount; }

void ShowTaskTextQuestion() {
  Screen().Line("Wollen Sie der Aufgabe einen Namen geben oder einen sonstigen TEXT an");
  Screen().Line("den Anfang des Protokolls stellen ? (J/N)");
}

// A count of new list entries: never negative, and never past the 20 entries of its list.
int ReadEntryCount(std::string_view prompt, int entriesSoFar) {
  for (;;) {
    int c = ReadInteger(Source::kReplayable, prompt);
    if (c >= 0 && entriesSoFar + c <= MaxConcepts) return c;
    Screen().Line(kWrongInput);
  }
}

void EnterLinks(const LinkKind& kind) {
  if (kind.emptyLineBeforeQuestion) Screen().EmptyLine();
  Screen().Line(kind.question);
  if (AskChoice("JN", Source::kReplayable) == 'N') return;
  Screen().EmptyLine();
  program.*kind.declared = true;
  Screen().Line("Wieviele ?");
  int& count = program.*kind.count;
  const int c = ReadEntryCount(kind.countPrompt, count);
  JournalAnswer(c);
  const int first = count + 1;
  count += c;
  Screen().EmptyLine();
  Screen().Line("Geben Sie nacheinander die NUMMERN der beiden verknüpften Begriffe"_cp);
  Screen().Line(kind.instruction);
  for (int number = first; number <= count; ++number) {
    ConceptLink link;
    for (;;) {
      Screen().EmptyLine();
      Screen().Line(std::string(kind.heading) + NumberItem(number));
      for (int& position : link.position) position = ReadInteger(Source::kReplayable);
      if (IsConcept(link.At(1)) && IsConcept(link.At(2)) && IsConcept(link.At(3))) break;
      Screen().Line(kWrongInput);
    }
    for (int position : link.position) JournalAnswer(position);
    (program.*kind.list)[static_cast<size_t>(number)] = link;
    Screen().EmptyLine();
    const std::string line = std::string(kind.heading) + NumberItem(number) + ": " + Name(link.At(1)) +
                             std::string(kind.joiner) + Name(link.At(2)) + std::string(" heißt: "_cp) + Name(link.At(3));
    Screen().Line(line);
    Protocol().Line(line);
    AddRelation(link.At(1), link.At(3), kind.code);
    AddRelation(link.At(2), link.At(3), kind.code);
    TranslateCell(link.At(1), link.At(3), kind.code);
    TranslateCell(link.At(2), link.At(3), kind.code);
    Screen().EmptyLine();
    Protocol().EmptyLine();
    Protocol().EmptyLine();
  }
  Screen().EmptyLine();
}

}  // namespace

void ResetInputState() {
  program.conceptCount = 0;
  program.velLinkCount = 0;
  program.etLinkCount = 0;
  program.individualCount = 0;
  program.velDeclared = false;
  program.etDeclared = false;
  program.individualsDeclared = false;
}

void EnterTaskText() {
  ShowTaskTextQuestion();
  if (AskChoice("JN", Source::kReplayable, ShowTaskTextQuestion) == 'N') {
    Screen().EmptyLine();
    Screen().EmptyLine();
    return;
  }
  Screen().EmptyLine();
  Screen().Line("Sie können jetzt den TEXT der AUFGABE zeilenweise schreiben und eingeben."_cp);
  Screen().Line("Wollen Sie das NICHT, oder wollen Sie die TEXTEINGABE BEENDEN, so geben");
  Screen().Line("Sie eine Zeile   'ENDE'  (in GROSSBUCHSTABEN!) ein.");
  Protocol().Line("Text der AUFGABE:");
  Protocol().Line(Underline(17));
  Protocol().EmptyLine();
  for (;;) {
    const std::string line =
        ReadAnswer(AnswerKind::kTextLine, "NÄCHSTE ZEILE BITTE! "_cp, Mark::kWithout, Source::kReplayable).text;
    JournalAnswer(line);
    if (line == "ENDE") break;
    Protocol().Line(line);
  }
  Protocol().EmptyLine();
  Protocol().EmptyLine();
  Screen().EmptyLine();
  Screen().EmptyLine();
}

void EnterConcepts(std::optional<int> count) {
  if (!count) {
    Screen().Line("Eingabeteil");
    Screen().Line(Underline(11));
    Screen().EmptyLine();
    Screen().Line("NUMERIEREN Sie bitte alle BEGRIFFE Ihrer AUFGABE einschließlich"_cp);
    Screen().Line("der VEL-, ET- und INDIVIDUAL-Begriffe durch von 1 bis Z.");
  }
  int c = 0;
  for (;;) {
    if (count) {
      c = *count;
      count.reset();
    } else {
      Screen().EmptyLine();
      c = ReadInteger(Source::kReplayable, "Wieviele Begriffe also sind es ? - Anzahl der Begriffe = ", Mark::kWithout);
    }
    if (c <= 0) {
      Screen().EmptyLine();
      Screen().Line(kWrongInput);
      Screen().EmptyLine();
      continue;
    }
    if (program.conceptCount + c > MaxConcepts) {
      Screen().EmptyLine();
      Screen().Line("Zu viele Begriffe !");
      Screen().EmptyLine();
      if (program.conceptCount == MaxConcepts) EndRun();
      continue;
    }
    break;
  }
  JournalAnswer(c);
  const int first = program.conceptCount + 1;
  program.conceptCount += c;
  Protocol().Line("DIE AUFGABE:");
  Protocol().Line(Underline(12));
  Protocol().EmptyLine();
  Protocol().Line("Die NAMEN der darin auftretenden BEGRIFFE:");
  Protocol().Line(Underline(42));
  Protocol().EmptyLine();
  Screen().EmptyLine();
  Screen().EmptyLine();
  Screen().Line("Geben Sie die NAMEN DER BEGRIFFE nacheinander ein, und merken Sie");
  Screen().Line("sich die einzelnen vom Computer dabei festgelegten NUMMERN gut, denn");
  Screen().Line("Sie müssen dem Computer gegenüber von dann an die Nummern anstatt"_cp);
  Screen().Line("der Namen verwenden.");
  Screen().Line("Er aber wird in seinen Antworten die Namen benutzen.");
  Screen().EmptyLine();
  for (int i = first; i <= program.conceptCount; ++i) {
    const std::string heading = "Begriff Nr." + NumberItem(i);
    Screen().Line(heading);
    Protocol().Line(heading);
    std::string name = ReadWord(Source::kReplayable);
    JournalAnswer(name);
    program.conceptName[static_cast<size_t>(i)] = std::move(name);
    Protocol().Line("HEISST: " + Name(i));
    Protocol().EmptyLine();
    Screen().EmptyLine();
  }
}

void EnterDeclarations() {
  Screen().EmptyLine();
  Protocol().EmptyLine();
  EnterVelLinks();
  EnterEtLinks();
  EnterIndividuals();
}

void EnterVelLinks() { EnterLinks(kVel); }

void EnterEtLinks() { EnterLinks(kEt); }

void EnterIndividuals() {
  Screen().EmptyLine();
  Screen().Line("Sind unter den Begriffen (noch nicht vermerkte) INDIVIDUALbegriffe ? (J/N)");
  if (AskChoice("JN", Source::kReplayable) == 'N') return;
  program.individualsDeclared = true;
  Screen().EmptyLine();
  Screen().Line("Wieviele ?");
  // The list also holds the individuals that total identity derived in earlier evaluation runs.
  const int c = ReadEntryCount("Anzahl der INDIVIDUALBEGRIFFE = ", program.individualCount);
  Screen().EmptyLine();
  Screen().Line("Geben Sie die NUMMERN der Begriffe ein, die Individualbegriffe");
  Screen().Line("sein sollen.");
  JournalAnswer(c);
  const int first = program.individualCount + 1;
  program.individualCount += c;
  for (int j = first; j <= program.individualCount; ++j) {
    int x = 0;
    for (;;) {
      Screen().EmptyLine();
      Screen().Line("Individualbegriff Nr." + NumberItem(j) + ":");
      x = ReadInteger(Source::kReplayable);
      if (IsConcept(x)) break;
      Screen().Line(kWrongInput);
    }
    JournalAnswer(x);
    program.individual[static_cast<size_t>(j)] = x;
    DeclareIndividual(x);
  }
}

void DeclareIndividual(int c) {
  const std::string line = "Begriff '" + Name(c) + "' ist ein Individuum";
  Protocol().Line(line);
  Screen().EmptyLine();
  Screen().Line(line);
  AddRelation(c, c, kSomeSAreP);
  Protocol().Write("Also gilt nach Regel 6.1a: ");
  Screen().Write("Also gilt nach Regel 6.1a: ");
  TranslateCell(c, c, kSomeSAreP);
  Protocol().EmptyLine();
  Protocol().EmptyLine();
}

}  // namespace ded
