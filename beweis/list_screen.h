// The list screen: the statements newest first, 20 to a page, an arrow to choose one. A window
// smaller than 80 by 25 gets smaller pages and cut lines.
#pragma once

#include "beweis/lists.h"
#include "beweis/session.h"

namespace bew {

constexpr int kRowsPerPage = 20;
constexpr size_t kShownTextLength = 76;
/// The smallest window the list is shown in: a title, one statement and the key line.
constexpr int kMinColumns = 20;
constexpr int kMinLines = 3;

/// Where the parts of the list screen stand in a window of a size.
struct ListLayout {
  bool usable;        // false: the window is too small for the list
  bool standard;      // the 80 by 25 screen as it always was
  int rows;           // statements on a page
  int firstLine;      // the screen line of the first row
  int keyLine;        // the screen line of the key line
  size_t textLength;  // a statement is cut to this
  size_t lineLength;  // the title and the key line are cut to this
};
ListLayout LayoutFor(platform::TerminalSize size);
inline const ListLayout kStandardLayout = {true, true, kRowsPerPage, 3, 24, kShownTextLength, 79};

/// Where a page begins and on which row a statement stands on it.
struct PagePlace {
  const Conclusion* top;
  int row;
};

/// ShowPage: draws the page whose first row is `top` (none: the first statement) and returns
/// the statement after its last row, or none.
const Conclusion* ShowPage(Console& screen, const ConclusionList& list, const Conclusion* top,
                           const ListLayout& layout = kStandardLayout);
/// PageStartFor: the page on which the entry stands in the last row, or the first page when
/// fewer than rows - 1 entries precede it.
PagePlace PageStartFor(const ConclusionList& list, const Conclusion* entry, int rows = kRowsPerPage);
/// ConclusionScreen: browses the list until ESC; ENTER builds the proof under the arrow.
void ConclusionScreen(Session& session, const ConclusionList& list);

}  // namespace bew
