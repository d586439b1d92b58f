#include "beweis/console.h"

#include <algorithm>

#include "beweis/texts.h"
#include "platform/console.h"
#include "platform/terminal.h"

namespace bew {
namespace {

constexpr size_t kMaxNameLength = 199;

bool ScrollKey(int code) {
  switch (code) {
    case platform::kKeyUp:
    case platform::kKeyDown:
    case platform::kKeyPageUp:
    case platform::kKeyPageDown:
    case platform::kKeyHome:
    case platform::kKeyEnd:
      return true;
    default:
      return false;
  }
}

}  // namespace

void TerminalConsole::Write(std::string_view text) {
  shown_.back().append(text);
  platform::ScreenWrite(text);
}

void TerminalConsole::EndLine() {
  shown_.emplace_back();
  platform::ScreenEndLine();
}

void TerminalConsole::Clear() {
  shown_.assign(1, std::string());
  placed_ = false;
  platform::ClearScreen();
}

void TerminalConsole::MoveTo(int column, int line) {
  placed_ = true;
  platform::MoveCursor(column, line);
}

void TerminalConsole::WriteAt(int column, int line, std::string_view text) {
  // A pipe has no cursor to place: the text would land in the middle of the transcript.
  if (!platform::OutputIsTerminal()) return;
  placed_ = true;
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
  // After Ctrl-Z and fg the whole screen comes back, not the question alone.
  const bool redrawable = platform::OutputIsTerminal() && !placed_;
  if (!keyboard.ReadLine(line, kMaxNameLength, redrawable ? std::function<void()>([this] { Replay(); }) : nullptr)) {
    return false;
  }
  if (!keyboard.IsTerminal()) {
    // A piped answer is shown after its prompt, so that a scripted screen reads as a transcript.
    platform::ScreenWrite(line);
    platform::ScreenEndLine();
  }
  shown_.back().append(line);  // the terminal echoed it
  shown_.emplace_back();
  return true;
}

platform::TerminalSize TerminalConsole::Size() { return platform::CurrentTerminalSize(); }

bool TerminalConsole::MarksAsLines() { return !platform::OutputIsTerminal() && platform::InputIsTerminal(); }

std::vector<std::string> TerminalConsole::Rows(int columns, bool withOpenLine) const {
  const size_t width = static_cast<size_t>(std::max(columns, 1));
  std::vector<std::string> rows;
  for (size_t i = 0; i < shown_.size(); ++i) {
    const std::string& line = shown_[i];
    if (i + 1 == shown_.size() && line.empty() && !withOpenLine) break;
    if (line.empty()) rows.emplace_back();
    for (size_t at = 0; at < line.size(); at += width) rows.push_back(line.substr(at, width));
  }
  return rows;
}

void TerminalConsole::Replay() {
  platform::ClearScreen();
  for (size_t i = 0; i < shown_.size(); ++i) {
    if (i > 0) platform::ScreenEndLine();
    platform::ScreenWrite(shown_[i]);
  }
}

void TerminalConsole::ShowScrolling(const std::vector<std::string>& rows, size_t top, platform::TerminalSize size) {
  platform::ClearScreen();
  const size_t page = static_cast<size_t>(std::max(size.lines - 1, 1));
  for (size_t i = 0; i < page && top + i < rows.size(); ++i) {
    platform::MoveCursor(1, static_cast<int>(i) + 1);
    platform::ScreenWrite(rows[top + i]);
  }
  if (size.lines > 1) {
    platform::MoveCursor(1, size.lines);
    platform::ScreenWrite(texts::kScrollKeys.substr(0, static_cast<size_t>(std::max(size.columns - 1, 0))));
  }
}

void TerminalConsole::WaitForKey() {
  // What was written at cursor positions cannot be drawn again from the lines, and a pipe
  // keeps everything anyway.
  if (!platform::OutputIsTerminal() || placed_) {
    Console::WaitForKey();
    return;
  }
  platform::ScreenFlush();
  platform::RawMode raw;
  std::vector<std::string> rows;  // of the scrolling view; none while everything fits
  size_t top = 0;
  platform::TerminalSize size{};
  auto show = [&](bool drawnAlready) {
    size = Size();
    if (Rows(size.columns, true).size() <= static_cast<size_t>(size.lines)) {
      rows.clear();
      if (!drawnAlready) Replay();
      return;
    }
    rows = Rows(size.columns, false);
    const size_t page = static_cast<size_t>(std::max(size.lines - 1, 1));
    top = std::min(top, rows.size() > page ? rows.size() - page : 0);
    ShowScrolling(rows, top, size);
  };
  show(true);
  for (;;) {
    platform::ScreenFlush();
    int code = platform::StandardKeyboard().ReadCode();
    if (code == platform::kKeyRedraw || code == platform::kKeyResize) {
      show(false);
      continue;
    }
    if (code != platform::kKeyExtended) return;
    code = platform::StandardKeyboard().ReadCode();
    if (rows.empty() || !ScrollKey(code)) return;
    const size_t page = static_cast<size_t>(std::max(size.lines - 1, 1));
    const size_t last = rows.size() > page ? rows.size() - page : 0;
    switch (code) {
      case platform::kKeyUp: top = top > 0 ? top - 1 : 0; break;
      case platform::kKeyDown: top = std::min(top + 1, last); break;
      case platform::kKeyPageUp: top = top > page ? top - page : 0; break;
      case platform::kKeyPageDown: top = std::min(top + page, last); break;
      case platform::kKeyHome: top = 0; break;
      case platform::kKeyEnd: top = last; break;
      default: break;
    }
    ShowScrolling(rows, top, size);
  }
}

}  // namespace bew
