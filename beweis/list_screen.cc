#include "beweis/list_screen.h"

#include "beweis/proof.h"
#include "beweis/texts.h"
#include "platform/terminal.h"

namespace bew {
const Conclusion* ShowPage(Console& screen, const ConclusionList& list, const Conclusion* top) {
  if (!top) top = list.First();
  screen.Clear();
  screen.Write(texts::kListTitle);
  screen.EndLine();
  screen.EndLine();
  const Conclusion* entry = top;
  for (int row = 0; entry && row < kRowsPerPage; ++row, entry = list.Next(entry)) {
    screen.Write("   ");
    screen.Write(std::string_view(entry->text).substr(0, kShownTextLength));
    screen.EndLine();
  }
  screen.MoveTo(1, 23);
  screen.EndLine();
  screen.Write(texts::kListKeys);
  screen.EndLine();
  return entry;
}

PagePlace PageStartFor(const ConclusionList& list, const Conclusion* entry) {
  PagePlace place{entry, 1};
  while (place.row < kRowsPerPage) {
    const Conclusion* previous = list.Prev(place.top);
    if (!previous) break;
    place.top = previous;
    ++place.row;
  }
  return place;
}

void ConclusionScreen(Session& session, const ConclusionList& list) {
  Console& screen = session.Screen();
  platform::RawMode raw;
  const Conclusion* current = list.First();
  const Conclusion* top = current;
  const Conclusion* nextPage = ShowPage(screen, list, top);
  int row = 1;
  // The page on which `current` stands in the last row, or whose first row it is.
  auto showEndingWith = [&] {
    const PagePlace place = PageStartFor(list, current);
    top = place.top;
    row = place.row;
    nextPage = ShowPage(screen, list, top);
  };
  auto showStartingWith = [&] {
    top = current;
    row = 1;
    nextPage = ShowPage(screen, list, top);
  };
  for (;;) {
    if (current) screen.WriteAt(1, row + 2, texts::kArrow);
    screen.MoveTo(1, 25);
    int code = screen.ReadKey();
    if (code == platform::kKeyExtended) code = screen.ReadKey();
    if (current) screen.WriteAt(1, row + 2, texts::kNoArrow);
    if (code == platform::kKeyEscape) return;
    if (!current) continue;  // an empty list: only ESC does anything
    switch (code) {
      case platform::kKeyEnter:
        BuildProof(session, *current);
        nextPage = ShowPage(screen, list, top);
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
