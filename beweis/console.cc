#include "beweis/console.h"

#include "platform/console.h"
#include "platform/terminal.h"

namespace bew {
namespace {

constexpr size_t kMaxNameLength = 199;

}  // namespace

void TerminalConsole::Write(std::string_view text) { platform::ScreenWrite(text); }

void TerminalConsole::EndLine() { platform::ScreenEndLine(); }

void TerminalConsole::Clear() { platform::ClearScreen(); }

void TerminalConsole::MoveTo(int column, int line) { platform::MoveCursor(column, line); }

void TerminalConsole::WriteAt(int column, int line, std::string_view text) {
  // A pipe has no cursor to place: the text would land in the middle of the transcript.
  if (!platform::OutputIsTerminal()) return;
  platform::MoveCursor(column, line);
  platform::ScreenWrite(text);
}

int TerminalConsole::ReadKey() {
  platform::ScreenFlush();
  platform::RawMode raw;
  return platform::StandardKeyboard().ReadCode();
}

bool TerminalConsole::ReadLine(std::string& line) {
  platform::ScreenFlush();
  platform::Keyboard& keyboard = platform::StandardKeyboard();
  if (!keyboard.ReadLine(line, kMaxNameLength)) return false;
  if (!keyboard.IsTerminal()) {
    // A piped answer is shown after its prompt, so that a scripted screen reads as a transcript.
    platform::ScreenWrite(line);
    platform::ScreenEndLine();
  }
  return true;
}

}  // namespace bew
