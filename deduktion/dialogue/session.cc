#include "deduktion/dialogue/session.h"

#include "deduktion/core/warnings.h"
#include "deduktion/dialogue/answers.h"
#include "platform/console.h"
#include "platform/signals.h"

namespace ded {

bool ConsoleKeyboard::ReadLine(std::string& line) { return editor_.ReadLine(line); }

bool ConsoleKeyboard::EchoesInput() const { return platform::InputIsTerminal(); }

void ConsoleScreen::Write(std::string_view text) { platform::ScreenWrite(text); }

void ConsoleScreen::EndLine() {
  platform::ScreenEndLine();
  platform::ThrowIfInterrupted();
}

void ProtocolFile::EndLine() {
  OutFile::EndLine();
  platform::ThrowIfInterrupted();
}

Session::Session(LineSource& keyboardSource, Output& screen, Disk& fileDisk)
    : Session(keyboardSource, screen, protocolFile, fileDisk) {}

Session::Session(LineSource& keyboardSource, Output& screen, Output& protocol, Disk& fileDisk)
    : keyboard(&keyboardSource),
      disk(fileDisk),
      protocolFile(fileDisk),
      journal(fileDisk),
      taskFile(fileDisk),
      // The warnings' J/N question: keyboard only; a refused answer shows the question line again.
      engine(screen, protocol, [this](std::string_view letters) {
        return AskChoice(*this, letters, Source::kKeyboardOnly, [](Session& s) { WriteAbortQuestion(s.Screen()); });
      }) {}

void Session::FlushFiles() {
  // Only whole lines reach the files: a program stopped while it waits leaves no half line.
  protocolFile.FlushCompleteLines();
  journal.FlushCompleteLines();
  platform::ScreenFlush();
}

}  // namespace ded
