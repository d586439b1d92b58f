#include "beweis/driver.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#include "beweis/list_screen.h"
#include "beweis/proof.h"
#include "beweis/reader.h"
#include "beweis/session.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/cp437_literal.h"
#include "platform/dirlist.h"
#include "platform/signals.h"
#include "platform/terminal.h"

namespace bew {
using namespace platform::literals;

namespace {

constexpr size_t kBannerWidth = 71;
constexpr size_t kBannerLines = 8;
constexpr size_t kMemoryReserve = 1 << 20;

char* memoryReserve = nullptr;

std::string Framed(std::string_view text) {
  const size_t inner = kBannerWidth - 6;
  size_t left = text.size() < inner ? (inner - text.size()) / 2 : 0;
  std::string line = "***" + std::string(left, ' ') + std::string(text);
  if (line.size() < kBannerWidth - 3) line.append(kBannerWidth - 3 - line.size(), ' ');
  return line + "***";
}

const std::string kBanner[kBannerLines] = {
    std::string(kBannerWidth, '*'),
    Framed("der Arbeitsgruppe Begriffslogik"),
    Framed("Neufassung für Linux-Terminals"_cp),
    Framed(""),
    Framed("Anwendungen einer"),
    Framed("Kalvorik"),
    std::string("***        BEWEIS-PROGRAMM FÜR DEDUKTION        Fassung 31.12.1993  ***"_cp),
    std::string(kBannerWidth, '*'),
};

constexpr std::string_view kHelp[] = {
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

void ShowDirectory() {
  Console& screen = Screen();
  screen.EndLine();
  screen.EndLine();
  screen.Write("Datei nicht gefunden! Es gibt die folgenden:");
  screen.EndLine();
  screen.EndLine();
  for (const std::string& line : platform::ColumnLayout(platform::DirectoryNames())) {
    screen.Write(line);
    screen.EndLine();
  }
  screen.EndLine();
  screen.Write("Weiter mit beliebiger Taste");
  screen.EndLine();
  screen.WaitForKey();
}

void WriteHeader() {
  for (const std::string& line : kBanner) WriteBothLine(line);
  WriteBothEnd();
  session.proofProtocol.Line(ProofDateLine());
  session.proofProtocol.EndLine();
  for (std::string_view line : kHelp) {
    Screen().Write(line);
    Screen().EndLine();
  }
}

int Run() {
  ConclusionList conclusions;
  try {
    session.proofProtocol.Open(kProofProtocolName, platform::TextWriter::Mode::kAppend);
  } catch (const platform::FileError&) {
    platform::ErrorWrite("Die Protokolldatei 'b-proto.mat' konnte nicht geöffnet werden"_cp);
    std::fputc('\n', stderr);
    return 255;
  }
  platform::FullScreen fullScreen;
  Screen().Clear();
  WriteHeader();
  session.proofProtocol.Flush();  // a full disk shows itself before the user chooses anything
  if (std::optional<std::string> name = ReadProtocolName()) {
    ProtocolLines file;
    if (!file.Open(*name)) {
      ShowDirectory();
    } else if (ProtocolReader(file, conclusions) == ReadOutcome::kRead) {
      ConclusionScreen(conclusions);
      Screen().Clear();
    }
  }
  session.proofProtocol.Close();
  platform::ScreenFlush();
  return 0;
}

// Something the program cannot go on from; the message goes to the error output.
int Fail(std::string_view message) {
  try {
    platform::ScreenFlush();
  } catch (...) {
  }
  platform::RestoreTerminal();
  platform::ErrorWrite(message);
  std::fputc('\n', stderr);
  session.proofProtocol.Abandon();
  return 255;
}

}  // namespace

std::string TwoDigits(int value) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d", value);
  return digits;
}

const std::string* BannerLines() { return kBanner; }

std::string ProofDateLine() {
  platform::DateTime now = platform::Now();
  return "DATUM UND UHRZEIT" + std::string(36, ' ') + TwoDigits(now.day) + "." + TwoDigits(now.month) + "." +
         std::to_string(now.year) + "   " + TwoDigits(now.hour) + ":" + TwoDigits(now.minute);
}

std::optional<std::string> ProtocolFileName(std::string answer) {
  if (answer.empty()) answer = "d-proto.mat";
  for (char& c : answer) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  if (answer == "ENDE") return std::nullopt;
  if (answer.find('.') == std::string::npos) answer += ".mat";
  return answer;
}

std::optional<std::string> ReadProtocolName() {
  Screen().Write("Name der Protokolldatei: ");
  std::string answer;
  if (!Screen().ReadLine(answer)) return std::nullopt;  // the end of input ends like "ENDE"
  return ProtocolFileName(answer);
}

void ReportMemoryFull() {
  static bool reporting = false;
  delete[] memoryReserve;
  memoryReserve = nullptr;
  std::set_new_handler(nullptr);  // running out again while reporting ends at once
  if (!reporting && session.console) {
    reporting = true;
    try {
      if (session.proofUnderConstruction) PrintProofEntries(*session.proofUnderConstruction);
      WriteBothEnd();
      WriteBoth("Schade: Hauptspeicher voll!  --->  Programmabruch !    <ENTER>");
      WriteBothEnd();
      WriteBothEnd();
      session.proofProtocol.Flush();
      Screen().WaitForKey();
    } catch (...) {
    }
  }
  session.proofProtocol.Abandon();
  try {
    platform::ScreenFlush();
  } catch (...) {
  }
  platform::RestoreTerminal();
  std::_Exit(255);
}

void InstallMemoryReport() {
  if (!memoryReserve) memoryReserve = new char[kMemoryReserve];
  std::set_new_handler(ReportMemoryFull);
}

int RunBeweis(Console& console) {
  session.console = &console;
  try {
    return Run();
  } catch (const ProgramEnd& end) {
    session.proofProtocol.Abandon();
    platform::ScreenFlush();
    return end.status;
  } catch (const platform::Interrupted& interrupted) {
    session.proofProtocol.Abandon();
    try {
      platform::ScreenFlush();
    } catch (...) {
    }
    return 128 + interrupted.Signal();
  } catch (const platform::TerminalGone&) {
    session.proofProtocol.Abandon();
    return 1;
  } catch (const platform::FileError& error) {
    return Fail(std::string("Fehler: ") + error.what());
  } catch (const std::bad_alloc&) {
    ReportMemoryFull();
  }
  return 255;
}

}  // namespace bew
