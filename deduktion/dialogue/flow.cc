#include "deduktion/dialogue/flow.h"

#include <cstdio>
#include <new>
#include <optional>

#include "deduktion/core/output.h"
#include "deduktion/core/relation.h"
#include "deduktion/dialogue/answers.h"
#include "deduktion/dialogue/evaluation.h"
#include "deduktion/dialogue/follow_up.h"
#include "deduktion/dialogue/premises.h"
#include "deduktion/dialogue/session.h"
#include "deduktion/dialogue/task_files.h"
#include "deduktion/dialogue/task_input.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/cp437_literal.h"
#include "platform/signals.h"

namespace ded {
using namespace platform::literals;

namespace {

constexpr size_t kBannerWidth = 78;

std::string Padded(std::string text) {
  if (text.size() < kBannerWidth) text.append(kBannerWidth - text.size(), ' ');
  return text;
}

std::string Centered(std::string_view text) {
  size_t left = (kBannerWidth - text.size()) / 2;
  return Padded(std::string(left, ' ') + std::string(text));
}

std::string TwoDigits(int v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

std::string DateLine() {
  platform::DateTime now = platform::Now();
  char year[8];
  std::snprintf(year, sizeof year, "%04d", now.year);
  return "Datum und Uhrzeit:" + std::string(40, ' ') + TwoDigits(now.month) + "-" + TwoDigits(now.day) + "-" +
         year + "  " + TwoDigits(now.hour) + ":" + TwoDigits(now.minute) + ":" + TwoDigits(now.second);
}

FileOutput protocolOutput(dialogue.protocolFile);

// Whole lines stay; a line left open when the program stopped is not written.
void CloseFilesOnFailure() {
  dialogue.protocolFile.Abandon();
  dialogue.journal.Abandon();
  dialogue.taskFile.Close();
  try {
    platform::ScreenFlush();
  } catch (const platform::TerminalGone&) {
  }
}

}  // namespace

void OpenProtocol() { dialogue.protocolFile.Open(kProtocolName, platform::TextWriter::Mode::kAppend); }

void WriteRunHeader() {
  const std::string lines[] = {
      std::string(kBannerWidth, 'X'),
      Padded(std::string(9, ' ') + std::string("Anwendungsprogramme für "_cp) + "Kalvorik"),
      std::string(37, ' ') + "von" + std::string(38, ' '),
      Centered("der Arbeitsgruppe Begriffslogik"),
      Centered("Neufassung für Linux-Terminals"_cp),
      std::string(69, ' ') + "15.07.93 ",
      std::string(kBannerWidth, 'X'),
      "",
  };
  for (const auto& line : lines) Screen().Line(line);
  for (const auto& line : lines) Protocol().Line(line);
  const std::string date = DateLine();
  Screen().Line(date);
  Protocol().Line(date);
  Screen().EmptyLine();
  Protocol().EmptyLine();
}

void OfferCodeText() {
  Screen().Line("Beherrschen Sie unser Lexikon ? (J/N)");
  std::string answer;
  for (;;) {
    answer = ReadWord(Source::kKeyboardOnly);
    if (answer == "J" || answer == "j" || answer == "N" || answer == "n") break;
  }
  const bool show = answer == "N" || answer == "n";
  if (show) {
    Screen().EmptyLine();
    platform::TextReader code;
    if (!code.Open(kCodeTextName)) throw platform::FileError("cannot open CODE.TXT");
    std::string line;
    while (code.ReadLine(line)) Screen().Line(line);
    code.Close();
    Screen().Line("Weiter mit Return");
    ReadWord(Source::kKeyboardOnly);
  }
  JournalAnswer(answer);
  if (show) JournalAnswer(std::string_view());
}

void RunTask() {
  OpenProtocol();
  WriteRunHeader();
  InitialiseCore();
  Screen().EmptyLine();
  dialogue.journal.Open(kJournalName, platform::TextWriter::Mode::kReplace);
  OfferCodeText();
  ResetInputState();
  dialogue.replayActive = false;
  Screen().EmptyLine();
  ChooseTaskSource();
  Screen().EmptyLine();
  EnterTaskText();
  std::optional<int> conceptCount;
  bool withConcepts = true;
  for (;;) {
    if (withConcepts) EnterConcepts(conceptCount);
    EnterDeclarations();
    if (EnterPremises() == PremiseOutcome::kAbandoned) EndRun();
    RunEvaluation();
    FollowUp next = AskFollowUp();
    if (next.kind == FollowUp::kFinished) {
      OfferSaveTask();
      EndRun();
    }
    withConcepts = next.kind == FollowUp::kWithConcepts;
    conceptCount = next.count;
  }
}

void EndRun() {
  Screen().EmptyLine();
  Screen().Line(" - ENDE - ");
  Screen().EmptyLine();
  Protocol().EmptyLine();
  Protocol().Line(" - ENDE - ");
  Protocol().EmptyLine();
  dialogue.taskFile.Close();
  if (dialogue.journal.IsOpen()) dialogue.journal.Close();
  dialogue.protocolFile.Close();
  platform::ScreenFlush();
  throw ProgramExit{0};
}

void ReportFatalError(bool wait) {
  try {
    Screen().EmptyLine();
    Screen().Line("Falls die Diskette/Festplatte keinen Schreibschutz hat, die Diskette/");
    Screen().Line("Festplatte nicht voll ist, oder sonst irgendein dummer Fehler vorliegt,");
    Screen().Line("ist tatsächlich ein INTERNER PROGRAMMFEHLER aufgetreten. Bitte wenden "_cp);
    Screen().Line("Sie sich in diesem Fall an den Programm - Autor mit einer genauen ");
    Screen().Line("Beschreibung der Umstände !"_cp);
    Screen().EmptyLine();
    Screen().Line("ENDE !");
    CloseFilesOnFailure();
    if (wait) ReadWord(Source::kKeyboardOnly);
  } catch (...) {
    // Nothing more can be shown or read; the files are closed below either way.
  }
  CloseFilesOnFailure();
}

int RunDeduktion(LineSource& keyboard, Output& screen) {
  dialogue.keyboard = &keyboard;
  dialogue.replayActive = false;
  program.screen = &screen;
  program.protocol = &protocolOutput;
  try {
    RunTask();
  } catch (const ProgramExit& exit) {
    return exit.status;
  } catch (const platform::Interrupted& interrupted) {
    CloseFilesOnFailure();
    return 128 + interrupted.Signal();
  } catch (const platform::TerminalGone&) {
    CloseFilesOnFailure();
    return 1;
  } catch (const EndOfInput&) {
    ReportFatalError(false);
    return 1;
  } catch (const std::exception&) {
    ReportFatalError(true);
    return 1;
  }
  return 1;
}

}  // namespace ded
