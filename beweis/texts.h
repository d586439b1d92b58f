// Every text beweis shows or writes, by the step that shows it. CP437 inside (but for the
// command line's help): "..."_cp turns the umlauts as written here into their CP437 bytes.
#pragma once

#include <string_view>

#include "platform/cp437_literal.h"

namespace bew::texts {
using namespace platform::literals;

// ---- Command line: what `beweis --help` prints -------------------------------------------------
// UTF-8, not CP437: it goes to a Linux terminal or a pipe before the program's screen starts.

inline constexpr std::string_view kCommandLineHelp =
    R"(Aufruf: beweis [--help | --version] [DATEI]
       beweis --liste [DATEI]
       beweis --beweis N [--format text|latex] [DATEI]

Liest den letzten Lauf eines Protokolls von deduktion, zeigt seine Aussagen
(die neueste zuerst) und schreibt den linearen Beweis der gewählten Aussage
auf den Bildschirm und ans Ende von b-proto.mat. Ohne Argument beginnt das
Programm; alle Dateien liegen im aktuellen Verzeichnis.

Optionen:
  -h, --help      diese Hilfe zeigen und beenden
  -V, --version   Programmname und Version zeigen und beenden
Beide lesen, schreiben und ändern keine Datei.
  DATEI           dieses Protokoll öffnen, ohne nach dem Namen zu fragen
  -l, --liste     die Aussagen des letzten Laufs nummeriert ausgeben, die
                  neueste zuerst wie in der Liste; schreibt keine Datei
  -b, --beweis N  den Beweis der N-ten Aussage ausgeben und an b-proto.mat
                  anhängen, wie ENTER in der Liste es tut; ohne Tastatur
  -f, --format latex
                  den Beweis als LaTeX-Dokument ausgeben (für pdflatex): je
                  Zeile Aussage, Regel und die Nummern der Zeilen, auf denen
                  sie beruht; b-proto.mat bekommt ihn wie sonst

Ohne DATEI wird zuerst der Name des Protokolls erfragt: RETURN nimmt
D-PROTO.MAT, ein Name ohne Punkt bekommt ".mat", ENDE beendet.

Tasten in der Liste:
  ↑ ↓             Pfeil eine Aussage hinauf, hinunter
  Bild↑ Bild↓     eine Seite (20 Aussagen, im kleineren Fenster so viele,
                  wie passen) zurück, weiter
                  (beide laufen an den Enden um; H, P, I und Q wirken ebenso)
  ENTER           Beweis der Aussage unter dem Pfeil zeigen und anhängen;
                  ist er länger als das Fenster, blättern ↑ ↓ Bild↑ Bild↓
                  Pos1 Ende; eine andere Taste führt zur Liste zurück
  Strg-L          neu zeichnen
  ESC             beenden

Dateien (Inhalt in Codepage 437 mit CR LF):
  D-PROTO.MAT     das Protokoll von deduktion (oder der eingegebene Name)
  b-proto.mat     die Beweise; jeder wird angehängt
Ansehen im Terminal: iconv -f CP437 b-proto.mat | less

Das Terminal sollte UTF-8 sprechen, 80 x 25 Zeichen sind ideal; kleinere
Fenster (ab 20 x 3) zeigen weniger Zeilen. Aus einer Pipe gelesen sind die
Bytes die Tasten (LF oder CR ist ENTER), z. B.
  printf '\n\rx\033' | beweis
Geht die Ausgabe in eine Pipe, steht nach jeder Bewegung die markierte
Aussage als Zeile "-> ..." darunter.

Rückgabewert:
  0   normales Ende
  1   das Terminal ist weg; mit --liste oder --beweis: das Protokoll nicht
      zu lesen oder ohne vollständigen Lauf, die Standardausgabe nicht
      beschreibbar
  2   falsches Argument, auch eine Nummer hinter der letzten Aussage
  255 fehlerhaftes Protokoll, Speicher erschöpft, b-proto.mat nicht zu öffnen
      oder nicht zu schreiben
Nach SIGINT, SIGTERM oder SIGHUP endet das Programm, wenn Terminal und Dateien
in Ordnung gebracht sind, durch eben dieses Signal.
)";

// ---- Driver: banner, help, the protocol's name -------------------------------------------------

inline constexpr std::string_view kProofProtocolName = "b-proto.mat";
/// The name that stands before a reason on the error output.
inline constexpr std::string_view kProgramName = "beweis";
inline constexpr std::string_view kProofProtocolUnwritable =
    "Die Protokolldatei 'b-proto.mat' konnte nicht geöffnet werden"_cp;

/// The banner's framed lines, centred between the frames; the version line stands as it is.
inline constexpr std::string_view kBannerGroup = "der Arbeitsgruppe Begriffslogik";
inline constexpr std::string_view kBannerEdition = "Neufassung für Linux-Terminals"_cp;
inline constexpr std::string_view kBannerApplications = "Anwendungen einer";
inline constexpr std::string_view kBannerLogic = "Kalvorik";
inline constexpr std::string_view kBannerVersion =
    "***        BEWEIS-PROGRAMM FÜR DEDUKTION        Fassung 31.12.1993  ***"_cp;
inline constexpr std::string_view kDateLinePrefix = "DATUM UND UHRZEIT";

inline constexpr std::string_view kHelp[] = {
    "Dieser Zusatz zum DEDUKTIVen Programm verarbeitet den letzten Durchlauf",
    "des DEDUKTIVen Programmes aus einer PROTOKOLLDATEI. Dieser Durchlauf",
    "muß ein vollständiges Protokoll erzeugt haben. Das Programm verlangt die"_cp,
    "Eingabe des Namens der Protokolldatei. Gibt man hier ENDE ein, so bricht",
    "das Programm ab, mit RETURN wird die Standard-Protokolldatei 'D-PROTO.MAT'",
    "geladen.",
    "",
    "Die aus der Protokolldatei erstellte Liste der Konklusionen ist umgekehrt",
    "sortiert, die letzten Konklusionen des Protokolls finden sich als erste",
    "in der Liste.",
    "",
};

inline constexpr std::string_view kAskProtocolName = "Name der Protokolldatei: ";
inline constexpr std::string_view kDefaultProtocolName = "d-proto.mat";
inline constexpr std::string_view kEndAnswer = "ENDE";
inline constexpr std::string_view kFileNotFound = "Datei nicht gefunden! Es gibt die folgenden:";
/// Before the system's reason when the protocol is there but cannot be opened.
inline constexpr std::string_view kCannotOpen = "Datei nicht zu öffnen: "_cp;
inline constexpr std::string_view kAnyKey = "Weiter mit beliebiger Taste";
inline constexpr std::string_view kErrorPrefix = "Fehler: ";
inline constexpr std::string_view kMemoryFull = "Schade: Hauptspeicher voll!  --->  Programmabruch !    <ENTER>";

// ---- Reading the protocol: what deduktion's entries are told by ----------------------------------

inline constexpr std::string_view kRunStart = "Datum und Uhrzeit";
inline constexpr std::string_view kUnprotocolled = "( unprotokolliert )";
inline constexpr std::string_view kNamingKey = "HEISST: ";
inline constexpr std::string_view kVelLinkKey = "VEL-Eingabe Nr. ";
inline constexpr std::string_view kEtLinkKey = "ET-Eingabe Nr. ";
inline constexpr std::string_view kIndividualKey = " ist ein Individuum";
inline constexpr std::string_view kConceptKey = "Begriff ";
inline constexpr std::string_view kPremisesKey = "Die PRÄMISSEN:"_cp;
inline constexpr std::string_view kFindingKeys[] = {"Die Begriffslage ist widersprüchlich !"_cp,
                                                    "' sind totalidentisch.", "' ist ein Individuum."};
inline constexpr std::string_view kRuleKeys[] = {"ach Regel ", "Nach VEL-Regel ", "Nach ET-Regel "};
inline constexpr std::string_view kWithdrawn = "Diese Prämisse wurde zurückgenommen:"_cp;
inline constexpr std::string_view kLinkName = "heißt:"_cp;
inline constexpr std::string_view kVelConcept = " ist ein VEL-Begriff";
inline constexpr std::string_view kEtConcept = " ist ein ET-Begriff";
inline constexpr std::string_view kEmptyMark = "' ist inhaltsleer";
inline constexpr std::string_view kContradictoryMark = "' ist widersprüchlich"_cp;
/// The statements beweis adds of its own: a naming's "Alle 'X' sind 'X'.", an individual's and
/// an emptiness finding's consequence.
inline constexpr std::string_view kNamingAll = "Alle '";
inline constexpr std::string_view kNamingAre = "' sind '";
inline constexpr std::string_view kNamingEnd = "'.";
inline constexpr std::string_view kIndividualRule = "Nach Regel 6.1a";
inline constexpr std::string_view kFindingRule = "Nach Regel 4.2";

// ---- Reading the protocol: what beweis shows -------------------------------------------------------

inline constexpr std::string_view kWorking = "Bei der Arbeit";
inline constexpr std::string_view kProgressDot = ".";
inline constexpr std::string_view kNoCompleteRun = "Kein Protokoll vorhanden oder aber Protokoll nicht vollständig!"_cp;
inline constexpr std::string_view kBrokenAt = "Fehler bei: ";
inline constexpr std::string_view kBrokenExplanation[] = {
    "Wenn Sie das untersuchte Protokoll nicht manipuliert haben, dann ist ein",
    "ernster Fehler aufgetreten. Melden Sie sich bitte beim Programmautor !",
    "Programmende <ENTER>",
};

// ---- List screen ---------------------------------------------------------------------------------

inline constexpr std::string_view kListTitle = "LISTE DER KONKLUSIONEN";
inline constexpr std::string_view kListKeys = "↑ ↓ PgUp PgDn  Cursor bewegen    ENTER  Wahl    ESC  Programmende"_cp;
inline constexpr std::string_view kArrow = "->";
inline constexpr std::string_view kNoArrow = "  ";
/// Instead of the list when the window cannot show a title, one statement and the key line.
inline constexpr std::string_view kWindowTooSmall = "Fenster zu klein: mindestens 20 x 3 Zeichen, ESC beendet";
/// Where the screen is no terminal but the keys come from one: the marked statement once more.
inline constexpr std::string_view kMarkLine = "-> ";
// A screen longer than the window (a long proof) is shown in the scroll view, with its own key
// line (platform/scroll_view.h).


// ---- Proof output --------------------------------------------------------------------------------

inline constexpr std::string_view kProofFor = "BEWEIS FÜR:   "_cp;
inline constexpr char kProofUnderline = 'X';
inline constexpr size_t kProofUnderlineLength = 53;
inline constexpr std::string_view kPrinciple = "Logischer Grundsatz";
inline constexpr std::string_view kPremise = "Prämisse"_cp;
inline constexpr std::string_view kFirstReason = "weil: ";
inline constexpr std::string_view kFurtherReason = "und:  ";

}  // namespace bew::texts
