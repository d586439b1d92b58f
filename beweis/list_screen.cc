#include "beweis/list_screen.h"

#include <algorithm>

#include "beweis/proof.h"
#include "beweis/texts.h"
#include "platform/terminal.h"

namespace bew {

ListLayout LayoutFor(platform::TerminalSize size) {
  if (size.columns >= 80 && size.lines >= 25) return kStandardLayout;
  ListLayout layout{};
  layout.usable = size.columns >= kMinColumns && size.lines >= kMinLines;
  layout.standard = false;
  // The blank lines around the page go first when lines are short.
  const bool blanks = size.lines >= 8;
  layout.rows = blanks ? std::min(kRowsPerPage, size.lines - 4) : size.lines - 2;
  layout.firstLine = blanks ? 3 : 2;
  layout.keyLine = size.lines;
  // The last column stays free, so that no terminal wraps or scrolls at the edge.
  layout.lineLength = static_cast<size_t>(std::max(size.columns - 1, 1));
  layout.textLength = std::min(kShownTextLength, static_cast<size_t>(std::max(size.columns - 4, 1)));
  return layout;
}

const Conclusion* ShowPage(Console& screen, const ConclusionList& list, const Conclusion* top,
                           const ListLayout& layout) {
  if (!top) top = list.First();
  screen.Clear();
  screen.Write(texts::kListTitle.substr(0, layout.lineLength));
  screen.EndLine();
  if (layout.firstLine == 3) screen.EndLine();
  const Conclusion* entry = top;
  for (int row = 0; entry && row < layout.rows; ++row, entry = list.Next(entry)) {
    screen.Write("   ");
    screen.Write(entry->text().substr(0, layout.textLength));
    screen.EndLine();
  }
  if (layout.standard) {
    screen.MoveTo(1, 23);
    screen.EndLine();
    screen.Write(texts::kListKeys);
    screen.EndLine();
  } else {
    // No line end after the key line: on the window's last line it would scroll the page.
    screen.MoveTo(1, layout.keyLine);
    screen.Write(texts::kListKeys.substr(0, layout.lineLength));
  }
  return entry;
}

PagePlace PageStartFor(const ConclusionList& list, const Conclusion* entry, int rows) {
  PagePlace place{entry, 1};
  while (place.row < rows) {
    const Conclusion* previous = list.Prev(place.top);
    if (!previous) break;
    place.top = previous;
    ++place.row;
  }
  return place;
}

void ConclusionScreen(Session& session, const ConclusionList& list) {
  Console& screen = session.Screen();
  SingleKeys singleKeys(screen);
  ListLayout layout = LayoutFor(screen.Size());
  const Conclusion* current = list.First();
  const Conclusion* top = current;
  const Conclusion* nextPage = nullptr;
  const Conclusion* markShown = nullptr;  // of a screen that shows the mark as a line
  int row = 1;
  auto show = [&] {
    markShown = nullptr;
    if (!layout.usable) {
      screen.Clear();
      screen.Write(texts::kWindowTooSmall.substr(0, layout.lineLength));
      return;
    }
    nextPage = ShowPage(screen, list, top, layout);
  };
  // The page on which `current` stands in the last row, or whose first row it is.
  auto showEndingWith = [&] {
    const PagePlace place = PageStartFor(list, current, layout.rows);
    top = place.top;
    row = place.row;
    show();
  };
  auto showStartingWith = [&] {
    top = current;
    row = 1;
    show();
  };
  // At the window's size now; the arrow stays on its statement, and a page too short for its
  // row ends with it.
  auto redraw = [&] {
    layout = LayoutFor(screen.Size());
    if (current && layout.usable && row > layout.rows) {
      showEndingWith();
    } else {
      show();
    }
  };
  show();
  for (;;) {
    const int arrowLine = layout.firstLine + row - 1;
    if (current && layout.usable) {
      screen.WriteAt(1, arrowLine, texts::kArrow);
      if (screen.MarksAsLines() && markShown != current) {
        screen.Write(texts::kMarkLine);
        screen.Write(current->text());
        screen.EndLine();
        markShown = current;
      }
    }
    screen.MoveTo(1, layout.standard ? 25 : layout.keyLine);
    int code = screen.ReadKey();
    if (code == platform::kKeyExtended) code = screen.ReadKey();
    if (code == platform::kKeyRedraw || code == platform::kKeyResize) {
      redraw();
      continue;
    }
    if (current && layout.usable) screen.WriteAt(1, arrowLine, texts::kNoArrow);
    if (code == platform::kKeyEscape) return;
    if (!layout.usable) continue;  // a window too small: only ESC and a resize do anything
    if (!current) continue;  // an empty list: only ESC does anything
    switch (code) {
      case platform::kKeyEnter:
        BuildProof(session, *current);
        redraw();  // the window may have changed while the proof was shown
        break;
      case platform::kKeyUp:
        --row;
        current = list.Prev(current);
        if (row >= 1) break;
        if (!current) current = list.Last();
        showEndingWith();
        break;
      case platform::kKeyDown:
        ++row;
        current = list.Next(current);
        if (current && current != nextPage) break;
        if (!current) current = list.First();
        showStartingWith();
        break;
      case platform::kKeyPageUp:
        current = list.Prev(top);
        if (!current) current = list.Last();
        showEndingWith();
        break;
      case platform::kKeyPageDown:
        current = nextPage;
        if (!current) current = list.First();
        showStartingWith();
        break;
      default:
        break;
    }
  }
}

}  // namespace bew
