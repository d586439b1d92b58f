#include "beweis/wording.h"

namespace bew {
namespace {

// The text between two offsets; empty when the second lies before the first (texts whose marks
// overlap in odd names).
std::string_view Between(std::string_view text, size_t from, size_t to) {
  return from < to ? text.substr(from, to - from) : std::string_view();
}

}  // namespace

bool ConverseWordingInto(std::string_view a, std::string& converse) {
  // Every form's texts hold an apostrophe: most texts that are no sentence go at once.
  if (a.find('\'') == std::string_view::npos) return false;
  for (const WordingPair& pair : kWordingPairs) {
    const size_t first = a.find(pair.prefix);
    if (first == std::string_view::npos) continue;
    const size_t second = a.find(pair.middle);
    if (second == std::string_view::npos) continue;
    // X: the first name with its closing apostrophe; Y: the second name with its apostrophe,
    // the full stop dropped.
    const std::string_view x = Between(a, first + pair.prefix.size(), second + 1);
    const std::string_view y = Between(a, second + pair.middle.size(), a.size() - 1);
    converse.clear();
    converse.append(pair.conversePrefix).append(y).append(pair.converseMiddle).append(x).append(".");
    return true;
  }
  return false;
}

std::optional<std::string> ConverseWording(std::string_view a) {
  std::string converse;
  if (!ConverseWordingInto(a, converse)) return std::nullopt;
  return converse;
}

}  // namespace bew
