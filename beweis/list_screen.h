// The list screen: the statements newest first, 20 to a page, an arrow to choose one.
#pragma once

#include "beweis/lists.h"
#include "beweis/session.h"

namespace bew {

constexpr int kRowsPerPage = 20;
constexpr size_t kShownTextLength = 76;

/// Where a page begins and on which row a statement stands on it.
struct PagePlace {
  const Conclusion* top;
  int row;
};

/// ShowPage: draws the page whose first row is `top` (none: the first statement) and returns
/// the statement after its last row, or none.
const Conclusion* ShowPage(Console& screen, const ConclusionList& list, const Conclusion* top);
/// PageStartFor: the page on which the entry stands in the last row, or the first page when
/// fewer than 19 entries precede it.
PagePlace PageStartFor(const ConclusionList& list, const Conclusion* entry);
/// ConclusionScreen: browses the list until ESC; ENTER builds the proof under the arrow.
void ConclusionScreen(Session& session, const ConclusionList& list);

}  // namespace bew
