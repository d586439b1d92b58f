#include "deduktion/dialogue/session.h"

#include "deduktion/core/warnings.h"
#include "deduktion/dialogue/answers.h"
#include "deduktion/dialogue/journal.h"
#include "platform/scroll_view.h"
#include "platform/signals.h"

namespace ded {

bool ConsoleKeyboard::ReadLine(std::string& line) { return editor_.ReadLine(line); }

bool ConsoleKeyboard::EchoesInput() const { return terminal_.InputIsTerminal(); }

bool ConsoleKeyboard::LineReady() const { return terminal_.LineReady(); }

void ConsoleScreen::Write(std::string_view text) {
  if (keeping_) stretch_.back().append(text);
  terminal_.Write(text);
}

void ConsoleScreen::EndLine() {
  if (keeping_) stretch_.emplace_back();
  terminal_.EndLine();
  platform::ThrowIfInterrupted();
}

void ConsoleScreen::Line(std::string_view text) {
  Echoed(text);
  terminal_.Write(text);
  terminal_.EndLine();
  platform::ThrowIfInterrupted();
}

void ConsoleScreen::WriteLines(const platform::FixedLines& lines) {
  // A stretch kept for the view takes them line by line.
  if (keeping_) return Output::WriteLines(lines);
  terminal_.WriteShown(lines.utf8);
  platform::ThrowIfInterrupted();
}

void ConsoleScreen::BeginStretch() {
  // Only a terminal on both sides can show the view; a pipe's transcript keeps everything.
  keeping_ = terminal_.InputIsTerminal() && terminal_.OutputIsTerminal();
  stretch_.assign(1, std::string());
  mark_ = 0;
}

void ConsoleScreen::MarkStretch() { mark_ = stretch_.size() - 1; }

void ConsoleScreen::Echoed(std::string_view line) {
  // Kept as a whole line: the terminal has shown it, or is about to.
  if (!keeping_) return;
  stretch_.back().append(line);
  stretch_.emplace_back();
}

void ConsoleScreen::ReviewStretch() {
  if (!keeping_) return;
  keeping_ = false;
  std::vector<std::string> lines;
  lines.swap(stretch_);
  if (lines.back().empty()) lines.pop_back();
  platform::ScrollThroughIfLong(terminal_, lines, mark_);
}

void ConsoleScreen::Show() { terminal_.Flush(); }

void ProtocolFile::EndLine() {
  if (!locked_) {
    // A reader holds its shared lock only while it loads the file.
    LockOut();
    locked_ = true;
  }
  OutFile::EndLine();
  platform::ThrowIfInterrupted();
}

void ProtocolFile::LetReadersIn() {
  if (!locked_) return;
  Unlock();
  locked_ = false;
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
      engine(task, screen, protocol, [this](std::string_view letters) {
        return AskChoice(*this, letters, Source::kKeyboardOnly, journal::Warning,
                         [](Session& s) { WriteAbortQuestion(s.Screen()); });
      }) {}

void Session::FlushFiles() {
  // Only whole lines reach the files: a program stopped while it waits leaves no half line.
  protocolFile.FlushCompleteLines();
  protocolFile.LetReadersIn();
  journal.FlushCompleteLines();
  Screen().Show();
}

void Session::FlushFirstLines() {
  if (!protocolFile.TookBytes()) protocolFile.FlushCompleteLines();
  if (!journal.TookBytes()) journal.FlushCompleteLines();
}

}  // namespace ded
