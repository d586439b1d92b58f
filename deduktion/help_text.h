// What `deduktion --help` prints (UTF-8: it goes to a Linux terminal or a pipe, not the dialogue).
#pragma once

#include <string_view>

namespace ded {

// A raw string literal, printed exactly as it stands: the text starts right behind the opening
// parenthesis, so no empty line comes first, and the line break before the closing one ends the
// output. A closing parenthesis directly followed by a quotation mark would end the literal early;
// the reverse order, as after " - ENDE - ", does no harm. The file names, the suffix .DED and the
// normal end line are copies of constants in dialogue/texts.h, and nothing ties them together at
// compile time, so a change there has to be repeated here by hand.
inline constexpr std::string_view kHelpText =
    R"(Aufruf: deduktion [--help | --version] [AUFGABE]

Nimmt im Dialog eine Aufgabe der Begriffslogik auf (bis zu 20 Begriffe,
VEL- und ET-Begriffe, Individuen, Prämissen als Beziehungscodes), schließt
daraus alle Folgerungen und zeigt jede mit Regel und Gründen auf dem
Bildschirm und im Protokoll. Ohne Argument beginnt der Dialog; alle Dateien
liegen im aktuellen Verzeichnis.

Optionen:
  -h, --help      diese Hilfe zeigen und beenden
  -V, --version   Programmname und Version zeigen und beenden
Beide lesen, schreiben und ändern keine Datei.
  AUFGABE         die Aufgabendatei abspielen, als wäre auf die Frage nach
                  <H>and oder <D>atei D und dann dieser Name eingegeben (die
                  Frage nach dem Lexikon kommt vorher wie sonst); ".DED" wird
                  angehängt, wenn der Name keinen Punkt hat

Dateien (Inhalt in Codepage 437 mit CR LF):
  CODE.TXT        Text über den Beziehungscode, auf Wunsch gezeigt: die Datei
                  im aktuellen Verzeichnis, sonst die installierte Fassung
                  (../share/kalvorik/CODE.TXT vom Programm aus gesehen)
  NAME.DED        Aufgabendatei: auf Wunsch eingelesen und wieder abgespielt,
                  am Ende auf Wunsch gespeichert (".DED" wird angehängt, wenn
                  der Name keinen Punkt hat); Beispiele liegen neben der
                  installierten CODE.TXT (BARBARA.DED, SOKRATES.DED, ...)
  D-PROTO.MAT     Protokoll; jeder Lauf wird angehängt (von beweis gelesen)
  D-INTERN.MAT    die Antworten dieses Laufs, bei jedem Start neu geschrieben
  A.MAT E.MAT D.MAT I.MAT
                  Anfangs-, End-, Differenz- und inverse Matrix

Ansehen der Dateien im Terminal: iconv -f CP437 D-PROTO.MAT | less

Die Eingaben: eine Zeile je Antwort; J/N-Fragen nehmen J oder N.
Eine Pipe als Tastatur wird Zeile für Zeile gelesen.

Rückgabewert:
  0   normales Ende (" - ENDE - ")
  1   allgemeiner Fehlerweg (INTERNER PROGRAMMFEHLER), Ende der Eingabe,
      Terminal weg
  2   falsches Argument
Nach SIGINT, SIGTERM oder SIGHUP endet das Programm, wenn die Dateien
vollständige Zeilen enthalten, durch eben dieses Signal.
)";

}  // namespace ded
