// Every text of modell: the report (CP437, like the other programs' texts), and the help and the
// reason lines (UTF-8: they go to the Linux terminal or a pipe as they stand).
#pragma once

#include <string_view>

#include "platform/cp437_literal.h"

namespace modell::texts {
using namespace platform::literals;

// --- Files -----------------------------------------------------------------------------------
inline constexpr std::string_view kJournalName = "D-INTERN.MAT";
// The help text repeats this name and that of the journal as plain words, so a renamed file needs
// a change there too.
inline constexpr std::string_view kReportName = "m-proto.mat";

// --- The report ------------------------------------------------------------------------------
inline constexpr std::string_view kTitle = "MODELL: WAS AUS DER AUFGABE FOLGT UND WAS NICHT";
inline constexpr std::string_view kDateLinePrefix = "DATUM UND UHRZEIT";
inline constexpr std::string_view kTaskFrom = "Aufgabe aus: ";
// The suffix turns the UTF-8 of the source into CP437, where an umlaut is one byte. Texts in plain
// ASCII go without it, since both encodings give those characters the same bytes; a report text
// that gains an umlaut needs the suffix as well.
inline constexpr std::string_view kIncomplete =
    "Das Journal endet vorzeitig: geprüft wird, was bis dahin angenommen war."_cp;

inline constexpr std::string_view kConceptsHeading = "BEGRIFFE:";
inline constexpr std::string_view kPremisesHeading = "PRÄMISSEN:"_cp;
inline constexpr std::string_view kNone = "  keine";
inline constexpr std::string_view kImportReading =
    "Mit --existenz: jeder Begriff hat mindestens ein Element (Existenzannahme).";
inline constexpr std::string_view kOnlyWithImport = "    nur mit --existenz (jeder Begriff hat ein Element)";

inline constexpr std::string_view kConsistencyHeading = "WIDERSPRUCHSFREIHEIT:";
// The number of elements goes between this and the next text, so the blank at the end here and the
// one at the start there belong to the sentence: "Ein Modell mit 2 Element(e), keines
// entbehrlich:".
inline constexpr std::string_view kConsistent = "Widerspruchsfrei. Ein Modell mit "_cp;
inline constexpr std::string_view kElements = " Element(e), keines entbehrlich:";
// Premises that only forbid elements hold when there are none: "all A are B" is false only if some
// A lies outside B. This case has its own sentence, because there is no element to list.
inline constexpr std::string_view kEmptyModel =
    "Widerspruchsfrei: die Prämissen gelten schon, wenn es kein Element gibt."_cp;
// A concept can be forced empty without a contradiction: "all A are B" and "no A is B" together
// leave A no element, yet a model with A empty satisfies both.
inline constexpr std::string_view kEmptyInEveryModel = "In jedem Modell leer (widersprüchlich): "_cp;
inline constexpr std::string_view kElement = "  Element ";
inline constexpr std::string_view kIn = "in ";
inline constexpr std::string_view kNotIn = "nicht in ";
inline constexpr std::string_view kInNone = "in keinem Begriff";
inline constexpr std::string_view kContradictory =
    "Die Prämissen sind widersprüchlich. Minimale widersprüchliche Mengen"_cp;
// Minimal means that no premise of a set can be spared: "all A are B", "no A is B" and "some A is
// A" contradict each other, while dropping any one of them leaves a satisfiable pair.
inline constexpr std::string_view kContradictory2 =
    "von Prämissen (ohne eine beliebige ihrer Prämissen ist der Rest erfüllbar):"_cp;
inline constexpr std::string_view kSet = "  Menge ";
inline constexpr std::string_view kAllSets = "Das sind alle minimalen widersprüchlichen Mengen."_cp;
// "All A are B" and "no A is B" are such a case: with A empty both hold, and the demand that A has
// an element breaks them.
inline constexpr std::string_view kContradictoryOnlyWithImport =
    "Erst --existenz macht sie widersprüchlich: mit leeren Begriffen sind sie erfüllbar."_cp;
// The limits stand here and again in the help text as fixed words, so changing them in the search
// means changing both texts. A search cut short cannot claim what kAllSets says.
inline constexpr std::string_view kMoreSets = "Die Suche endete an ihrer Grenze (32 Mengen, 500 ms); es kann weitere geben.";

inline constexpr std::string_view kAuditHeading = "PRÜFUNG DER ENDMATRIX:"_cp;
// With no model of the premises there is no countermodel either, so the answer for every bit would
// be the same and an audit bit by bit would tell nothing.
inline constexpr std::string_view kEverythingFollows = "Aus widersprüchlichen Prämissen folgt jede Aussage;"_cp;
inline constexpr std::string_view kEverythingFollows2 = "die Endmatrix wird nicht Bit für Bit geprüft."_cp;
// Two numbers go into the gaps of these three texts, statements first and then fields. With 8 bits
// to a field the first is eight times the second: 9 fields make 72 statements.
inline constexpr std::string_view kAuditCells = "Jedes Bit jedes Feldes, ";
inline constexpr std::string_view kAuditCells2 = " Aussagen (";
inline constexpr std::string_view kAuditCells3 = " Felder zu 8 Bits):";
// The labels of the counts are padded to one width of 35 characters, so that the numbers stand in
// one column. A new or longer label needs the same width as the others.
inline constexpr std::string_view kCountDerived = "  abgeleitet:                      ";
inline constexpr std::string_view kCountFollows = "  folgt, aber nicht abgeleitet:    ";
inline constexpr std::string_view kCountNotFollows = "  folgt nicht:                     ";
inline constexpr std::string_view kCountUnsound = "  abgeleitet, folgt aber nicht:    ";
inline constexpr std::string_view kCountOnlyWithImport = "  davon nur mit --existenz:        ";
inline constexpr std::string_view kDerivedOnlyWithImportHeading =
    "Abgeleitet, folgt aber nur mit --existenz (jeder Begriff hat ein Element):";
inline constexpr std::string_view kCountOutdated = "  überholt:                        "_cp;
inline constexpr std::string_view kOutdatedHeading =
    "Überholt: abgeleitet aus einer später gelöschten Prämisse (I K B, je mit der gelöschten):"_cp;
inline constexpr std::string_view kDeletedBit = "    gelöscht: "_cp;
inline constexpr std::string_view kFollowsHeading =
    "Folgt, aber nicht abgeleitet (I K B, je mit einer minimalen Begründung):"_cp;
inline constexpr std::string_view kNothingMissed = "Alles, was folgt, ist abgeleitet.";
inline constexpr std::string_view kUnsoundHeading =
    "!!! FEHLER DER REGELN: abgeleitet, aber folgt nicht (mit Gegenmodell):";
// This and the next label are both 11 characters wide, so the premises of a reason line up below
// each other.
inline constexpr std::string_view kBecause = "    weil:  ";
inline constexpr std::string_view kAnd = "    und:   ";
// A statement such as "all A are A" holds in every model, so its minimal reason is the empty set
// and there is no premise to name.
inline constexpr std::string_view kAlways = "    weil:  sie immer gilt (ohne Prämisse)"_cp;
inline constexpr std::string_view kAlwaysWithImport = "    weil:  jeder Begriff ein Element hat (ohne Prämisse)"_cp;

inline constexpr std::string_view kQuestionsHeading = "FRAGEN:";
inline constexpr std::string_view kQuestion = "Frage: ";
inline constexpr std::string_view kFollows = "  folgt.";
inline constexpr std::string_view kFollowsNot = "  folgt nicht. Gegenmodell (Prämissen wahr, Aussage falsch), "_cp;
inline constexpr std::string_view kCounterElements = " Element(e):";
inline constexpr std::string_view kCounterEmpty = "  folgt nicht: sie ist falsch, wenn es kein Element gibt.";
inline constexpr std::string_view kPrompt = "Frage (I K B), leer = Ende: ";
inline constexpr std::string_view kPromptHint = "Bitte I, K und B als ganze Zahlen (I, K von 1 bis ";
// A field has 8 bits, so codes end at 255, and 0 would ask for no bit. A code may join several: 5
// is 1 + 4 and asks two bits, each by itself.
inline constexpr std::string_view kPromptHintEnd = ", B von 1 bis 255).";

// --- The picture (--svg) --------------------------------------------------------------------
inline constexpr std::string_view kSvgLegend = "Schraffiert: ein leerer Bereich.";
inline constexpr std::string_view kSvgLegend2 = "Ein Kreuz mit Nummer: das Element des Bereichs (wie im Bericht).";
// DrawSvg sets this in place of kSvgLegend and kSvgLegend2 when the figures are tables. It
// converts the texts from CP437 to UTF-8, so umlauts need the suffix here although the picture is
// UTF-8.
inline constexpr std::string_view kSvgTableLegend =
    "Eine Zeile je Element, ein Kreuz bei jedem Begriff, in dem es liegt."_cp;
inline constexpr std::string_view kSvgElement = "Element";
inline constexpr std::string_view kSvgOthersEmpty = "Alle übrigen Bereiche sind leer."_cp;
inline constexpr std::string_view kSvgModel = "Modell der Prämissen, "_cp;
inline constexpr std::string_view kSvgElements = " Element(e)";
inline constexpr std::string_view kSvgNoModel = "Die Prämissen sind widersprüchlich: kein Modell."_cp;
inline constexpr std::string_view kSvgCountermodel = "Gegenmodell zu: ";
inline constexpr std::string_view kSvgFollows = "Folgt, kein Gegenmodell: ";

// --- Standard error (UTF-8) ------------------------------------------------------------------
inline constexpr std::string_view kNotFound = "Datei nicht gefunden";
inline constexpr std::string_view kNotReadable = "Datei nicht lesbar";
inline constexpr std::string_view kNotWritable = "Datei nicht beschreibbar";
// No suffix in spite of the umlaut: this goes out as UTF-8, and a byte converted to CP437 would
// show wrongly on the terminal.
inline constexpr std::string_view kLeadsToOwnFile = "führt auf eine andere Datei der Programme";
inline constexpr std::string_view kPictureOverOwnFile = "eine Datei der Programme, nicht für das Bild";
inline constexpr std::string_view kPictureOverTask = "die Aufgabe selbst, nicht für das Bild";
inline constexpr std::string_view kNoTaskInJournal = "keine Aufgabe im Journal";
inline constexpr std::string_view kNoTaskInFile = "keine Aufgabe in der Datei";
// platform/arguments.cc has the same words as a literal of its own, for a help text that cannot be
// written; a new wording has to go into both.
inline constexpr std::string_view kStdoutNotWritable = "Standardausgabe nicht beschreibbar";
inline constexpr std::string_view kUnsoundReason = "FEHLER DER REGELN: abgeleitet, folgt aber nicht: ";

// --- The command line (UTF-8) ----------------------------------------------------------------
inline constexpr std::string_view kHelpText =
    R"(Aufruf: modell [OPTION]... [AUFGABE]

Entscheidet für die Aufgabe, die deduktion zuletzt bearbeitet hat (das Journal
D-INTERN.MAT im aktuellen Verzeichnis) oder die eine Aufgabendatei enthält,
genau nach der Mengensemantik: ob die Prämissen widerspruchsfrei sind (ein
Modell, sonst minimale widersprüchliche Mengen von Prämissen), welche
Aussagen folgen, ohne abgeleitet zu sein (je mit einer minimalen Begründung),
und gestellte Fragen ("folgt" mit Begründung, "folgt nicht" mit Gegenmodell).
Die Antworten werden in deduktions eigenem Dialog abgespielt; keine Datei von
deduktion wird geschrieben oder geändert.

Argument:
  AUFGABE           Aufgabendatei (".DED" wird angehängt, wenn der Name keinen
                    Punkt hat; gibt es den Namen nicht genau so, gilt die eine
                    Datei, deren Name sich nur in der Schreibung unterscheidet)
Optionen:
  -f, --frage I,K,B eine Frage: folgt Bit B von M(I, K)? Ein Code mit mehreren
                    Bits fragt jedes; die Option darf mehrmals stehen
      --json        ein JSON-Dokument auf die Standardausgabe statt des
                    Berichts; dann wird keine Datei geschrieben außer dem
                    Bild von --svg
      --existenz    Existenzannahme: jeder Begriff hat mindestens ein Element;
                    Widerspruchsfreiheit, Prüfung und Fragen gelten dann unter
                    dieser Lesart, und der Bericht nennt, was nur mit ihr folgt
      --svg DATEI   das Modell der Prämissen und das Gegenmodell jeder Frage
                    von -f als Bild (SVG) in DATEI: bis 5 Begriffe ein
                    Venn-Diagramm, bei mehr eine Tabelle der Elemente
  -h, --help        diese Hilfe zeigen und beenden
  -V, --version     Programmname und Version zeigen und beenden
Auf einem Terminal (und ohne --json) fragt modell nach dem Bericht nach
weiteren Fragen "I K B", bis eine leere Zeile oder das Ende der Eingabe kommt.

Dateien (Inhalt in Codepage 437 mit CR LF):
  D-INTERN.MAT      das Journal des letzten Laufs von deduktion (gelesen)
  NAME.DED          eine Aufgabendatei (gelesen)
  m-proto.mat       der Bericht; jeder wird angehängt
  DATEI (--svg)     das Bild (UTF-8); eine frühere Datei wird ersetzt
                    (nie die Aufgabe oder eine Datei der Programme)
Ansehen im Terminal: iconv -f CP437 m-proto.mat | less

Grenze: widersprüchliche Mengen werden bis 32 Stück oder 500 ms gesucht.

Rückgabewert:
  0   fertig
  1   Fehler: kein Journal, Aufgabe nicht lesbar, keine Aufgabe darin
      (kein Begriff benannt), eine Datei oder die Standardausgabe nicht
      beschreibbar (ein Grund auf der Standardfehlerausgabe)
  2   falsches Argument, auch eine Frage nach einem Begriff, den die Aufgabe
      nicht hat
  3   Fehler der Regeln: eine abgeleitete Aussage folgt nicht
Nach SIGINT, SIGTERM oder SIGHUP endet das Programm durch eben dieses Signal.
)";

}  // namespace modell::texts
