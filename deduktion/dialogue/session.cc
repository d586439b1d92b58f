#include "deduktion/dialogue/session.h"

#include "platform/console.h"
#include "platform/signals.h"

namespace ded {

DialogueState dialogue;

bool ConsoleKeyboard::ReadLine(std::string& line) { return platform::ReadConsoleLine(line); }

bool ConsoleKeyboard::EchoesInput() const { return platform::InputIsTerminal(); }

void ConsoleScreen::Write(std::string_view text) { platform::ScreenWrite(text); }

void ConsoleScreen::EndLine() {
  platform::ScreenEndLine();
  platform::ThrowIfInterrupted();
}

void FileOutput::Write(std::string_view text) { file_.Write(text); }

void FileOutput::EndLine() {
  file_.EndLine();
  platform::ThrowIfInterrupted();
}

void FlushFiles() {
  // Only whole lines reach the files: a program stopped while it waits leaves no half line.
  if (dialogue.protocolFile.IsOpen()) dialogue.protocolFile.FlushCompleteLines();
  if (dialogue.journal.IsOpen()) dialogue.journal.FlushCompleteLines();
  platform::ScreenFlush();
}

}  // namespace ded
