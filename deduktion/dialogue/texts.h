// Every text the dialogue writes to the screen and the files, by dialogue step.
#pragma once

#include <string_view>

#include "platform/cp437_literal.h"
#include "platform/fixed_lines.h"

namespace ded::texts {
using namespace platform::literals;

// --- Answers -----------------------------------------------------------------------------------
inline constexpr std::string_view kIntegerHint = "Bitte eine ganze Zahl von -32768 bis 32767 eingeben !";
// The trailing " !" belongs to the text, as in the other refusals of this header, so the writer
// adds no punctuation of its own.
inline constexpr std::string_view kWrongInput = "Falsche Eingabe !";

// --- Reasons on the error output ---------------------------------------------------------------
inline constexpr std::string_view kProgramName = "deduktion";
// Has no full stop, unlike the screen version that follows, so the two are not interchangeable.
inline constexpr std::string_view kInputEnded = "Eingabe beendet";
/// On the screen when the input typed at a terminal ends.
inline constexpr std::string_view kInputEndedOnTerminal = "Eingabe beendet.";
// The ü is one byte in code page 437 but two in UTF-8, which is why the texts with umlauts or ß
// carry _cp. Plain ASCII texts are the same bytes in both and do without it. A text that gains an
// umlaut needs the suffix as well.
inline constexpr std::string_view kTaskFileTooShort = "Aufgabendatei endet zu früh"_cp;

// --- Start: another deduktion in the same directory ---------------------------------------------
inline constexpr std::string_view kAnotherRun = "In diesem Verzeichnis arbeitet schon ein anderes DEDUKTION-Programm !";

// --- Start: banner, date line, code text ---------------------------------------------------------
inline constexpr std::string_view kBannerMakers = "Anwendungsprogramme für "_cp;
inline constexpr std::string_view kBannerProduct = "Kalvorik";
inline constexpr std::string_view kBannerBy = "von";
inline constexpr std::string_view kBannerGroup = "der Arbeitsgruppe Begriffslogik";
inline constexpr std::string_view kBannerEdition = "Neufassung für Linux-Terminals"_cp;
// The blank at the end is part of the text and keeps whatever is written next on the line apart
// from it.
inline constexpr std::string_view kBannerVersion = "15.07.93 ";
inline constexpr std::string_view kDateOpening = "Datum und Uhrzeit:";
// According to the help text, this question also comes when the task file was named on the command
// line; only the H/D question and the file name are then answered in advance.
inline constexpr std::string_view kLexiconQuestion = "Beherrschen Sie unser Lexikon ? (J/N)";
inline constexpr std::string_view kGoOnWithReturn = "Weiter mit Return";

// --- Task source: typing or a task file, and saving the task -------------------------------------
inline constexpr std::string_view kTaskSourceQuestion =
    "Soll die Aufgabe von <H>and eingegeben werden, oder aus einer bestehenden";
// Second half of the question begun in kTaskSourceQuestion, so the two have to be written in this
// order. The letters H and D are the ones marked <H> and <D> in the wording.
inline constexpr std::string_view kTaskSourceChoice = "'.DED.' <D>atei gelesen werden ( H / D ) ";
inline constexpr std::string_view kTaskFileNameQuestion = "Geben Sie den Namen der einzulesenden Datei an:";
// Ends in a colon and promises a list, so the names of the existing files have to follow it.
inline constexpr std::string_view kFileNotFound = "Datei nicht gefunden. Es gibt die folgenden:";
// By the help text it is appended only to a name without a dot: BARBARA becomes BARBARA.DED, while
// BARBARA.TXT stays as typed. The question in kTaskSourceChoice spells the suffix again in its own
// literal.
inline constexpr std::string_view kTaskFileSuffix = ".DED";
inline constexpr std::string_view kSaveTaskQuestion = "Wollen Sie den Ablauf dieser Aufgabe abspeichern ? (J/N)";
inline constexpr std::string_view kSaveFileNamePrompt = "Geben Sie den Dateinamen ein: ";

// --- Task text -----------------------------------------------------------------------------------
inline constexpr std::string_view kTaskTextQuestion =
    "Wollen Sie der Aufgabe einen Namen geben oder einen sonstigen TEXT an";
inline constexpr std::string_view kTaskTextQuestionEnd = "den Anfang des Protokolls stellen ? (J/N)";
// This hint is one passage over three constants. The second breaks off at "so geben" and the third
// completes it, so none of them can be shown alone or moved.
inline constexpr std::string_view kTaskTextHint =
    "Sie können jetzt den TEXT der AUFGABE zeilenweise schreiben und eingeben."_cp;
inline constexpr std::string_view kTaskTextHint2 =
    "Wollen Sie das NICHT, oder wollen Sie die TEXTEINGABE BEENDEN, so geben";
inline constexpr std::string_view kTaskTextHint3 = "Sie eine Zeile   'ENDE'  (in GROSSBUCHSTABEN!) ein.";
inline constexpr std::string_view kTaskTextHeading = "Text der AUFGABE:";
inline constexpr std::string_view kNextLinePrompt = "NÄCHSTE ZEILE BITTE! "_cp;
// The word that closes the task text. kTaskTextHint3 quotes it to the user in a separate literal
// and asks for capitals, so a change here has to be made there too.
inline constexpr std::string_view kTaskTextEnd = "ENDE";

// --- Concepts ------------------------------------------------------------------------------------
inline constexpr std::string_view kInputPart = "Eingabeteil";
inline constexpr std::string_view kNumberConcepts =
    "NUMERIEREN Sie bitte alle BEGRIFFE Ihrer AUFGABE einschließlich"_cp;
inline constexpr std::string_view kNumberConceptsEnd = "der VEL-, ET- und INDIVIDUAL-Begriffe durch von 1 bis Z.";
// Compound concepts count as well, as the hint before says: two concepts and the one formed from
// them by 'ODER' make 3, not 2.
inline constexpr std::string_view kConceptCountPrompt = "Wieviele Begriffe also sind es ? - Anzahl der Begriffe = ";
inline constexpr std::string_view kTooManyConcepts = "Zu viele Begriffe !";
inline constexpr std::string_view kTaskHeading = "DIE AUFGABE:";
inline constexpr std::string_view kNamesHeading = "Die NAMEN der darin auftretenden BEGRIFFE:";
inline constexpr std::string_view kNamesHint = "Geben Sie die NAMEN DER BEGRIFFE nacheinander ein, und merken Sie";
inline constexpr std::string_view kNamesHint2 = "sich die einzelnen vom Computer dabei festgelegten NUMMERN gut, denn";
inline constexpr std::string_view kNamesHint3 = "Sie müssen dem Computer gegenüber von dann an die Nummern anstatt"_cp;
inline constexpr std::string_view kNamesHint4 = "der Namen verwenden.";
inline constexpr std::string_view kNamesHint5 = "Er aber wird in seinen Antworten die Namen benutzen.";
// Ends without a blank, while kNamedAs brings its own at the end. Any gap before the number
// therefore has to come from the code that writes the number.
inline constexpr std::string_view kConceptNumber = "Begriff Nr.";
inline constexpr std::string_view kNamedAs = "HEISST: ";

// --- VEL, ET and individual concepts -------------------------------------------------------------
inline constexpr std::string_view kVelQuestion =
    "Sind (noch nicht vermerkte) mit 'ODER' gebildete Begriffe darunter ? (J/N)";
inline constexpr std::string_view kVelCountPrompt = "Anzahl der VEL-Begriffe = ";
// Continues kLinkInstruction, which is shared with the ET input and breaks off before the third
// number. Entering 1, 2, 3 here declares concept 3 as 1 ODER 2, the order (A, B, C) in which
// TaskRecord keeps its links.
inline constexpr std::string_view kVelInstruction = "und die des daraus durch 'ODER' erzeugten neuen Begriffes ein.";
inline constexpr std::string_view kVelEntry = "VEL-Eingabe Nr.";
// The blanks on both sides are part of the text, so two names written directly around it stay
// apart.
inline constexpr std::string_view kVelJoiner = " VEL ";
inline constexpr std::string_view kEtQuestion =
    "Sind (noch nicht vermerkte) mit 'UND' gebildete Begriffe darunter ? (J/N)";
inline constexpr std::string_view kEtCountPrompt = "Anzahl der ET-Begriffe = ";
// The ET counterpart of kVelInstruction behind the same opening line: 1, 2, 3 declares concept 3
// as 1 UND 2.
inline constexpr std::string_view kEtInstruction = "und die des daraus durch 'UND' erzeugten neuen Begriffes ein.";
inline constexpr std::string_view kEtEntry = "ET-Eingabe Nr.";
inline constexpr std::string_view kEtJoiner = " ET ";
inline constexpr std::string_view kHowMany = "Wieviele ?";
inline constexpr std::string_view kLinkInstruction =
    "Geben Sie nacheinander die NUMMERN der beiden verknüpften Begriffe"_cp;
inline constexpr std::string_view kLinkNamed = " heißt: "_cp;
inline constexpr std::string_view kIndividualQuestion =
    "Sind unter den Begriffen (noch nicht vermerkte) INDIVIDUALbegriffe ? (J/N)";
inline constexpr std::string_view kIndividualCountPrompt = "Anzahl der INDIVIDUALBEGRIFFE = ";
inline constexpr std::string_view kIndividualHint = "Geben Sie die NUMMERN der Begriffe ein, die Individualbegriffe";
inline constexpr std::string_view kIndividualHintEnd = "sein sollen.";
inline constexpr std::string_view kIndividualNumber = "Individualbegriff Nr.";
// Opens a quotation mark that kIndividualDeclared closes, with the concept's name between them:
// Begriff 'Sokrates' ist ein Individuum. Neither half makes sense without the other.
inline constexpr std::string_view kIndividualOpening = "Begriff '";
inline constexpr std::string_view kIndividualDeclared = "' ist ein Individuum";
inline constexpr std::string_view kRule61a = "Also gilt nach Regel 6.1a: ";

// --- Premises ------------------------------------------------------------------------------------
inline constexpr std::string_view kPremisesHeading = "Die PRÄMISSEN:"_cp;
inline constexpr std::string_view kPremiseHint =
    "Es sei I die Nummer des Subjekt- , K die des Prädikatbegriffes und"_cp;
inline constexpr std::string_view kPremiseHint2 = "B die aus unserem Code hervorgehende Kennziffer für die logische"_cp;
inline constexpr std::string_view kPremiseHint3 = "Qualität und Quantität der Prämisse."_cp;
// The order is fixed as subject, predicate, code: 1, 2, 4 makes concept 1 the subject and concept
// 2 the predicate, with code 4. Swapping the first two numbers states a premise about another cell
// of the matrix.
inline constexpr std::string_view kPremiseHint4 = "Geben Sie nacheinander I, K, B .";
inline constexpr std::string_view kMorePremises = "Mehr Prämissen ? (J/N)"_cp;
/// The hint before each premise, between empty lines; the question after it, behind one.
inline constexpr platform::FixedLines kPremiseHints = platform::kFixedLines<platform::kEmptyLine, kPremiseHint, kPremiseHint2,
                                                                            kPremiseHint3, kPremiseHint4, platform::kEmptyLine>;
// The lines are template arguments, so the sequence is fixed at compile time and can name only
// constants declared before it, not text built during the run.
inline constexpr platform::FixedLines kMorePremisesQuestion = platform::kFixedLines<platform::kEmptyLine, kMorePremises>;
inline constexpr std::string_view kPremisesRight = "Stimmen die Prämissen ? (J/N)"_cp;
inline constexpr std::string_view kPremisesReallyRight = "Stimmen die Prämissen wirklich ? (J/N)"_cp;
// One letter for each choice in the order of the wording. At 78 characters it still fits a line of
// 80 columns, with little room for a longer wording.
inline constexpr std::string_view kEditingChoice =
    "Wollen Sie Löschen, Hinzufügen, Nichts oder Abbruch des Programmes ? (L/H/N/A)"_cp;
// B is a set of bits, and a deletion may take only some of them. In TaskRecord, a premise (1, 2)
// with B = 6 keeps 4 after the deletion 1, 2, 2, and premises of (2, 1) lose the bits of
// Converse(2). A premise left with no bit is dropped.
inline constexpr std::string_view kDeletionPrompt = "Geben Sie I, K, B der zu löschenden Prämisse !"_cp;
inline constexpr std::string_view kPremiseMissing = "Prämisse nicht vorhanden !"_cp;
inline constexpr std::string_view kPremiseWithdrawn = "Diese Prämisse wurde zurückgenommen: "_cp;

// --- Evaluation ----------------------------------------------------------------------------------
inline constexpr std::string_view kFullProtocolQuestion =
    "Wollen Sie ein vollständiges Protokoll ? Wenn nein, kann das Protokoll"_cp;
inline constexpr std::string_view kFullProtocolQuestion2 =
    "möglicherweise unvollständig sein und dann verweigert das Beweisprogramm"_cp;
// Closes the question spread over three constants; the J/N stands only here. The proof program it
// speaks of is beweis, which by the help text reads the protocol D-PROTO.MAT.
inline constexpr std::string_view kFullProtocolQuestionEnd = "die Zusammenarbeit  (J/N)";
inline constexpr std::string_view kStarLine = "         *********************************************";
// Equal runs of blanks centre the text between the stars. A longer text has to give up as many
// blanks as it gains characters, or the right edge no longer meets kStarLine.
inline constexpr std::string_view kEvaluationBanner = "         *       AUSWERTUNG   Fassung 27.06.93       *";
inline constexpr std::string_view kEvaluationHeading = "Es folgt die Bearbeitung der Anfangsmatrix";

// --- Matrix table, matrix files and field queries ------------------------------------------------
inline constexpr std::string_view kStartMatrixAnnouncement =
    "Die MATRIX, mit der wir beginnen, die 'ANFANGSMATRIX', wird als 'A.MAT'";
inline constexpr std::string_view kStartMatrixAnnouncementEnd = "gespeichert werden. Sie sieht jetzt so aus:";
inline constexpr std::string_view kStartMatrixSaved = "Diese Matrix wird als 'A.MAT' gespeichert:";
// The name is spelled again inside kStartMatrixAnnouncement, kStartMatrixSaved,
// kStartMatrixReminder and the help text. Renaming the file means changing all of them, and the
// other three matrix files are announced in the same way.
inline constexpr std::string_view kStartMatrixFile = "A.MAT";
inline constexpr std::string_view kEndMatrixFile = "E.MAT";
inline constexpr std::string_view kDifferenceMatrixFile = "D.MAT";
inline constexpr std::string_view kInverseMatrixFile = "I.MAT";
inline constexpr std::string_view kEndMatrixSaved = "Diese Matrix, die ENDMATRIX, wird als  E.MAT  gespeichert.";
inline constexpr std::string_view kDifferenceMatrixSaved =
    "Die DIFFERENZMATRIX von E zu A  wird als  D.MAT  gespeichert.";
inline constexpr std::string_view kInverseMatrixSaved =
    "Die 'INVERSE' Matrix, die der noch nicht aufgetretenen Beziehungen, wird";
inline constexpr std::string_view kInverseMatrixSavedEnd = "als  I.MAT  gespeichert.";
inline constexpr std::string_view kStartMatrixReminder =
    "Sie wissen, daß zuvor die Ausgangsmatrix als  A.MAT  gespeichert wurde."_cp;
inline constexpr std::string_view kCodeReadsFields = "Mit unserem CODE kann man die Felder der Matrix auslesen.";
inline constexpr std::string_view kFieldQuestion =
    "Wollen Sie einzelne Felder der Matrix gezeigt und übersetzt haben ? (J/N)"_cp;
// Row first, then column; kNoSuchRow and kNoSuchColumn tell the user which of the two numbers was
// out of range.
inline constexpr std::string_view kFieldPrompt = "Geben Sie nacheinander ZEILEN- und KOLONNENNUMMER des Feldes !";
inline constexpr std::string_view kNoSuchRow = "Zeile existiert nicht !";
inline constexpr std::string_view kNoSuchColumn = "Kolonne existiert nicht !";
inline constexpr std::string_view kFieldOpening = "FELD";
inline constexpr std::string_view kFieldContains = "ENTHÄLT:"_cp;
inline constexpr std::string_view kAnotherField = "Noch ein Feld ? (J/N)";
inline constexpr std::string_view kTranslationQuestion = "Wollen Sie eine Übersetzung der ganzen Matrix ? (J/N)"_cp;
inline constexpr std::string_view kTranslationHeading = "ÜBERSETZUNG DER MATRIX:"_cp;

// --- Follow-up input -----------------------------------------------------------------------------
inline constexpr std::string_view kFollowUpQuestion = "Wollen Sie weitere Prämissen einführen ? (J/N)"_cp;
inline constexpr std::string_view kAdditionalConceptsQuestion =
    "Bringen Sie dabei zusätzliche Begriffe ins Spiel ? (J/N)"_cp;
// Asks for the increase, not the new total: a task of 5 concepts that gains 2 is answered with 2.
inline constexpr std::string_view kAdditionalConceptsCount = "Wieviele zusätzliche Begriffe bringen Sie ?"_cp;
inline constexpr std::string_view kAdditionalHeading = "ZUSÄTZLICHE EINGABEN:"_cp;

// --- End of the run and the general error path ---------------------------------------------------
inline constexpr std::string_view kEndLine = " - ENDE - ";
// The message runs on through kFatalError5 and breaks in mid-sentence, even inside
// "Diskette/Festplatte", so the lines have to be written complete and in order.
inline constexpr std::string_view kFatalError = "Falls die Diskette/Festplatte keinen Schreibschutz hat, die Diskette/";
inline constexpr std::string_view kFatalError2 =
    "Festplatte nicht voll ist, oder sonst irgendein dummer Fehler vorliegt,";
inline constexpr std::string_view kFatalError3 =
    "ist tatsächlich ein INTERNER PROGRAMMFEHLER aufgetreten. Bitte wenden "_cp;
inline constexpr std::string_view kFatalError4 = "Sie sich in diesem Fall an den Programm - Autor mit einer genauen ";
inline constexpr std::string_view kFatalError5 = "Beschreibung der Umstände !"_cp;
// Not to be confused with kEndLine, which marks the normal end and exit status 0; the help text
// gives the general error path status 1.
inline constexpr std::string_view kFatalErrorEnd = "ENDE !";

}  // namespace ded::texts
