// A text longer than the window, a page at a time: the rows of its lines at the window's width,
// a key line at the bottom, ↑ ↓ PgUp PgDn Home End to move, any other key to go on. beweis shows
// a long proof in it, deduktion an evaluation that ran past the window.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp437_literal.h"
#include "platform/terminal.h"

namespace platform {

/// The view's key line (CP437), at the window's last line.
inline constexpr std::string_view kScrollViewKeys = "↑ ↓ PgUp PgDn Home End  blättern    andere Taste  weiter"_cp;

/// The screen rows of CP437 lines at `columns` (a long line wraps; an empty line is one row).
std::vector<std::string> WrapRows(const std::vector<std::string>& lines, int columns);

/// True for the keys that move the view (extended codes).
bool IsScrollKey(int code);

/// Where the view stands in rows of one width, and how it is drawn.
class ScrollView {
 public:
  /// The rows to show at a size; `top` is kept where it stood, as far as the rows allow.
  void Layout(std::vector<std::string> rows, TerminalSize size);
  /// The first row shown.
  void SetTop(size_t top);
  size_t Top() const { return top_; }
  /// Moves for a scroll key; other keys change nothing.
  void Move(int code);
  /// Clears the screen and draws the page from the top row, the key line below it.
  void Draw(Terminal& terminal) const;

 private:
  size_t Page() const;
  size_t Last() const;

  std::vector<std::string> rows_;
  TerminalSize size_{80, 25};
  size_t top_ = 0;
};

/// Shows `lines` (CP437) on `terminal` in the view on the program's own screen page when they do
/// not fit the window, from the row where line `startLine` begins, until a key that is not the
/// view's (taken whole); the window may change its size meanwhile. Returns at once when they
/// fit, or when input and output are not both a terminal.
void ScrollThroughIfLong(Terminal& terminal, const std::vector<std::string>& lines, size_t startLine);

}  // namespace platform
