/*
 * Wraps text to the window's width and shows one page of rows at a time. ScrollThroughIfLong reads
 * keys in a loop, lets the view move its top row and draws again; a redraw or resize event wraps
 * the lines anew first. Layout has to come before SetTop, which clamps to the rows held by then.
 */
#include "platform/scroll_view.h"

#include <algorithm>

namespace platform {

std::vector<std::string> WrapRows(const std::vector<std::string>& lines, int columns) {
  const size_t width = static_cast<size_t>(std::max(columns, 1));
  std::vector<std::string> rows;
  for (const std::string& line : lines) {
    if (line.empty()) rows.emplace_back();
    for (size_t at = 0; at < line.size(); at += width) rows.push_back(line.substr(at, width));
  }
  return rows;
}

bool IsScrollKey(int code) {
  switch (code) {
    case kKeyUp:
    case kKeyDown:
    case kKeyPageUp:
    case kKeyPageDown:
    case kKeyHome:
    case kKeyEnd:
      return true;
    default:
      return false;
  }
}

// One line is left for the keys; at least 1, so that paging still advances in a one-line window.
size_t ScrollView::Page() const { return static_cast<size_t>(std::max(size_.lines - 1, 1)); }

// The last full page: 100 rows in a 25-line window give page 24 and last top row 76.
size_t ScrollView::Last() const { return rows_.size() > Page() ? rows_.size() - Page() : 0; }

void ScrollView::Layout(std::vector<std::string> rows, TerminalSize size) {
  rows_ = std::move(rows);
  size_ = size;
  top_ = std::min(top_, Last());
}

void ScrollView::SetTop(size_t top) { top_ = std::min(top, Last()); }

void ScrollView::Move(int code) {
  const size_t page = Page(), last = Last();
  switch (code) {
    case kKeyUp: top_ = top_ > 0 ? top_ - 1 : 0; break;
    case kKeyDown: top_ = std::min(top_ + 1, last); break;
    // Compared first, because the unsigned difference would wrap below zero.
    case kKeyPageUp: top_ = top_ > page ? top_ - page : 0; break;
    case kKeyPageDown: top_ = std::min(top_ + page, last); break;
    case kKeyHome: top_ = 0; break;
    case kKeyEnd: top_ = last; break;
    default: break;
  }
}

void ScrollView::Draw(Terminal& terminal) const {
  terminal.Clear();
  const size_t page = Page();
  for (size_t i = 0; i < page && top_ + i < rows_.size(); ++i) {
    terminal.MoveCursor(1, static_cast<int>(i) + 1);
    terminal.Write(rows_[top_ + i]);
  }
  if (size_.lines > 1) {
    terminal.MoveCursor(1, size_.lines);
    // One column stays free, so the bottom right corner is not written, which could scroll the
    // window.
    terminal.Write(kScrollViewKeys.substr(0, static_cast<size_t>(std::max(size_.columns - 1, 0))));
  }
}

void ScrollThroughIfLong(Terminal& terminal, const std::vector<std::string>& lines, size_t startLine) {
  if (!terminal.InputIsTerminal() || !terminal.OutputIsTerminal()) return;
  TerminalSize size = terminal.Size();
  // The whole height counts here: 25 rows fit 25 lines without a key line.
  if (WrapRows(lines, size.columns).size() <= static_cast<size_t>(size.lines)) return;
  terminal.Flush();
  RawMode raw(terminal);
  FullScreen page(terminal);
  ScrollView view;
  // The start row is where the start line begins at the width the view opens with.
  std::vector<std::string> before(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(std::min(startLine, lines.size())));
  view.Layout(WrapRows(lines, size.columns), size);
  view.SetTop(WrapRows(before, size.columns).size());
  view.Draw(terminal);
  for (;;) {
    terminal.Flush();
    int code = terminal.Keys().ReadCode();
    if (code == kKeyRedraw || code == kKeyResize) {
      size = terminal.Size();
      view.Layout(WrapRows(lines, size.columns), size);
      view.Draw(terminal);
      continue;
    }
    // End of input comes as kKeyEscape and ends the view too.
    if (code != kKeyExtended) break;
    code = terminal.Keys().ReadCode();
    if (!IsScrollKey(code)) break;
    view.Move(code);
    view.Draw(terminal);
  }
}

}  // namespace platform
