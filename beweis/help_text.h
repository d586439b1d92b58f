// What `beweis --help` prints (UTF-8: it goes to a Linux terminal or a pipe, not the screen).
#pragma once

#include <string_view>

namespace bew {

// Holds the whole usage text as one constant, so nothing is assembled at run time. It is a raw
// literal: line breaks and backslashes reach the reader as typed, and the printf example keeps its
// \n, \r and \033 for the shell to interpret. In that example LF accepts the default name, CR
// builds the proof under the arrow, x returns to the list and ESC ends. The text repeats values
// set in code, such as the 20 statements of kRowsPerPage and exit code 255, so change both
// together. It ends with a line break of its own.
inline constexpr std::string_view kHelpText =
    R"(Aufruf: beweis [--help | --version]

Liest den letzten Lauf eines Protokolls von deduktion, zeigt seine Aussagen
(die neueste zuerst) und schreibt den linearen Beweis der gewählten Aussage
auf den Bildschirm und ans Ende von b-proto.mat. Ohne Argument beginnt das
Programm; alle Dateien liegen im aktuellen Verzeichnis.

Optionen:
  -h, --help      diese Hilfe zeigen und beenden
  -V, --version   Programmname und Version zeigen und beenden
Beide lesen, schreiben und ändern keine Datei.

Zuerst wird der Name des Protokolls erfragt: RETURN nimmt D-PROTO.MAT, ein
Name ohne Punkt bekommt ".mat", ENDE beendet.

Tasten in der Liste:
  ↑ ↓             Pfeil eine Aussage hinauf, hinunter
  Bild↑ Bild↓     eine Seite (20 Aussagen) zurück, weiter
                  (beide laufen an den Enden um; H, P, I und Q wirken ebenso)
  ENTER           Beweis der Aussage unter dem Pfeil zeigen und anhängen;
                  eine beliebige Taste führt zur Liste zurück
  ESC             beenden

Dateien (Inhalt in Codepage 437 mit CR LF):
  D-PROTO.MAT     das Protokoll von deduktion (oder der eingegebene Name)
  b-proto.mat     die Beweise; jeder wird angehängt
Ansehen im Terminal: iconv -f CP437 b-proto.mat | less

Das Terminal sollte UTF-8 sprechen, 80 x 25 Zeichen sind ideal. Aus einer
Pipe gelesen sind die Bytes die Tasten (LF oder CR ist ENTER), z. B.
  printf '\n\rx\033' | beweis

Rückgabewert:
  0   normales Ende
  1   das Terminal ist weg
  2   falsches Argument
  255 fehlerhaftes Protokoll, Speicher erschöpft, b-proto.mat nicht zu öffnen
      oder nicht zu schreiben
Nach SIGINT, SIGTERM oder SIGHUP endet das Programm, wenn Terminal und Dateien
in Ordnung gebracht sind, durch eben dieses Signal.
)";

}  // namespace bew
