#include "beweis/list_screen.h"

#include "beweis/proof.h"
#include "beweis/session.h"
#include "platform/cp437_literal.h"
#include "platform/terminal.h"

namespace bew {
using namespace platform::literals;

const Conclusion* ShowPage(const ConclusionList& list, const Conclusion* top) {
  Console& screen = Screen();
  if (!top) top = list.First();
  screen.Clear();
  screen.Write("LISTE DER KONKLUSIONEN");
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
  screen.Write("↑ ↓ PgUp PgDn  Cursor bewegen    ENTER  Wahl    ESC  Programmende"_cp);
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

void ConclusionScreen(const ConclusionList& list) {
  Console& screen = Screen();
  platform::RawMode raw;
  const Conclusion* current = list.First();
  const Conclusion* top = current;
  const Conclusion* nextPage = ShowPage(list, top);
  int row = 1;
  for (;;) {
    if (current) screen.WriteAt(1, row + 2, "->");
    screen.MoveTo(1, 25);
    int code = screen.ReadKey();
    if (code == platform::kKeyExtended) code = screen.ReadKey();
    if (current) screen.WriteAt(1, row + 2, "  ");
    if (code == platform::kKeyEscape) return;
    if (!current) continue;  // an empty list: only ESC does anything
    switch (code) {
      case platform::kKeyEnter:
        BuildProof(*current);
        nextPage = ShowPage(list, top);
        break;
      case platform::kKeyUp:
        --row;
        current = list.Prev(current);
        if (row >= 1) break;
        if (!current) current = list.Last();
        {
          PagePlace place = PageStartFor(list, current);
          top = place.top;
          row = place.row;
        }
        nextPage = ShowPage(list, top);
        break;
      case platform::kKeyDown:
        ++row;
        current = list.Next(current);
        if (current && current != nextPage) break;
        if (!current) current = list.First();
        top = current;
        row = 1;
        nextPage = ShowPage(list, top);
        break;
      case platform::kKeyPageUp: {
        current = list.Prev(top);
        if (!current) current = list.Last();
        PagePlace place = PageStartFor(list, current);
        top = place.top;
        row = place.row;
        nextPage = ShowPage(list, top);
        break;
      }
      case platform::kKeyPageDown:
        current = nextPage;
        if (!current) current = list.First();
        top = current;
        nextPage = ShowPage(list, top);
        row = 1;
        break;
      default:
        break;
    }
  }
}

}  // namespace bew
