// Pictures of models as SVG text: for up to five concepts a Venn diagram (each concept a labelled
// curve, every region in no element shaded, the region of each element marked with a cross and
// the element's number), for more a table of the elements and their concepts. No I/O: the
// program writes the text to a file, a browser page puts it into the page.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "modell/task.h"

namespace modell {

/// The largest number of concepts drawn as a Venn diagram.
constexpr int kMaxVennConcepts = 5;

/// One picture: a title (CP437) and the model drawn, or none (then only the title stands).
struct Figure {
  std::string title;
  std::optional<Model> model;
};

/// One SVG document (UTF-8) with the figures one below the other. Element k of a model is its
/// k-th element (from 1), as in the report. Ids in the document begin with `idPrefix`.
std::string DrawSvg(const Task& task, const std::vector<Figure>& figures, const std::string& idPrefix = "m");

}  // namespace modell
