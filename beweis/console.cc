#include "beweis/console.h"

#include <algorithm>

#include "beweis/texts.h"
#include "platform/scroll_view.h"
#include "platform/terminal.h"

namespace bew {
namespace {

constexpr size_t kMaxNameLength = 199;

}  // namespace

void TerminalConsole::Write(std::string_view text) {
  if (terminal_.OutputIsTerminal()) shown_.append(text);
  terminal_.Write(text);
}

void TerminalConsole::EndLine() {
  if (terminal_.OutputIsTerminal()) lineStarts_.push_back(shown_.size());
  terminal_.EndLine();
}

void TerminalConsole::Clear() {
  shown_.clear();
  lineStarts_.assign(1, 0);
  viewStart_ = 0;
  placed_ = false;
  terminal_.Clear();
}

void TerminalConsole::MoveTo(int column, int line) {
  placed_ = true;
  terminal_.MoveCursor(column, line);
}

void TerminalConsole::WriteAt(int column, int line, std::string_view text) {
  // A pipe has no cursor to place: the text would land in the middle of the transcript.
  if (!terminal_.OutputIsTerminal()) return;
  placed_ = true;
  terminal_.MoveCursor(column, line);
  terminal_.Write(text);
}

int TerminalConsole::ReadKey() {
  terminal_.Flush();
  platform::RawMode raw(terminal_);
  return terminal_.Keys().ReadCode();
}

bool TerminalConsole::ReadLine(std::string& line) {
  terminal_.Flush();
  platform::Keyboard& keyboard = terminal_.Keys();
  // After Ctrl-Z and fg the whole screen comes back, not the question alone.
  const bool redrawable = terminal_.OutputIsTerminal() && !placed_;
  if (!keyboard.ReadLine(line, kMaxNameLength, redrawable ? std::function<void()>([this] { Replay(); }) : nullptr)) {
    return false;
  }
  if (!keyboard.IsTerminal()) {
    // A piped answer is shown after its prompt, so that a scripted screen reads as a transcript.
    terminal_.Write(line);
    terminal_.EndLine();
  }
  if (terminal_.OutputIsTerminal()) {
    shown_.append(line);  // the terminal echoed it
    lineStarts_.push_back(shown_.size());
  }
  return true;
}

platform::TerminalSize TerminalConsole::Size() { return terminal_.Size(); }

void TerminalConsole::Flush() { terminal_.Flush(); }

void TerminalConsole::Restore() noexcept {
  try {
    terminal_.Flush();
  } catch (...) {
  }
  terminal_.Restore();
}

void TerminalConsole::HoldSingleKeys(bool on) {
  if (on) {
    terminal_.EnterRaw();
  } else {
    terminal_.LeaveRaw();
  }
}

void TerminalConsole::HoldOwnPage(bool on) {
  if (on) {
    terminal_.EnterFullScreen();
  } else {
    terminal_.LeaveFullScreen();
  }
}

bool TerminalConsole::MarksAsLines() { return !terminal_.OutputIsTerminal() && terminal_.InputIsTerminal(); }

std::vector<std::string> TerminalConsole::Rows(int columns, bool withOpenLine, size_t lines) const {
  const size_t width = static_cast<size_t>(std::max(columns, 1));
  std::vector<std::string> rows;
  for (size_t i = 0; i < std::min(lines, LineCount()); ++i) {
    const std::string_view line = Line(i);
    if (i + 1 == LineCount() && line.empty() && !withOpenLine) break;
    if (line.empty()) rows.emplace_back();
    for (size_t at = 0; at < line.size(); at += width) rows.emplace_back(line.substr(at, width));
  }
  return rows;
}

void TerminalConsole::Replay() {
  terminal_.Clear();
  for (size_t i = 0; i < LineCount(); ++i) {
    if (i > 0) terminal_.EndLine();
    terminal_.Write(Line(i));
  }
}

void TerminalConsole::MarkViewStart() {
  // An open line with text is ended before anything else is written after it.
  viewStart_ = lineStarts_.back() == shown_.size() ? LineCount() - 1 : LineCount();
}

void TerminalConsole::WaitForKey() {
  // What was written at cursor positions cannot be drawn again from the lines, and a pipe
  // keeps everything anyway.
  if (!terminal_.OutputIsTerminal() || placed_) {
    Console::WaitForKey();
    return;
  }
  terminal_.Flush();
  platform::RawMode raw(terminal_);
  platform::ScrollView view;
  bool scrolling = false;  // none while everything fits
  bool opened = false;
  auto show = [&](bool drawnAlready) {
    const platform::TerminalSize size = Size();
    scrolling = Rows(size.columns, true).size() > static_cast<size_t>(size.lines);
    if (!scrolling) {
      if (!drawnAlready) Replay();
      return;
    }
    view.Layout(Rows(size.columns, false), size);
    if (!opened) view.SetTop(Rows(size.columns, false, viewStart_).size());
    opened = true;
    view.Draw(terminal_);
  };
  show(true);
  for (;;) {
    terminal_.Flush();
    int code = terminal_.Keys().ReadCode();
    if (code == platform::kKeyRedraw || code == platform::kKeyResize) {
      show(false);
      continue;
    }
    if (code != platform::kKeyExtended) return;
    code = terminal_.Keys().ReadCode();
    if (!scrolling || !platform::IsScrollKey(code)) return;
    view.Move(code);
    view.Draw(terminal_);
  }
}

}  // namespace bew
