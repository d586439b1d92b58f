// When two sentences say the same: the same text, or the converse wording of the first.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bew {

/// A sentence form by its fixed texts, and the form that says the same with the names exchanged.
struct WordingPair {
  std::string_view prefix;          ///< the form's beginning, before X
  std::string_view middle;          ///< between X and Y
  std::string_view conversePrefix;  ///< the converse form: before Y
  std::string_view converseMiddle;  ///< between Y and X
};

/// Tried in this order; the first form whose two texts both occur decides.
inline constexpr WordingPair kWordingPairs[] = {
    {"Alles an '", "' ist nicht an '", "Alles an '", " ist nicht an '"},
    {"Alles an '", "' ist an '", "Alle '", " sind '"},
    {"Alle '", "' sind nicht '", "Alle '", " sind nicht '"},
    {"Alle '", "' sind '", "Alles an '", " ist an '"},
    {"Einige '", "' sind nicht '", "Etwas an '", " ist nicht an '"},
    {"Einige '", "' sind '", "Einige '", " sind '"},
    {"Etwas an '", "' ist an '", "Etwas an '", " ist an '"},
    {"Etwas an '", "' ist nicht an '", "Einige '", " sind nicht '"},
};

/// The sentence with its two names exchanged in the matching form, or none.
std::optional<std::string> ConverseWording(std::string_view sentence);
/// ConverseWording into a buffer that keeps its memory between calls; false for none.
bool ConverseWordingInto(std::string_view sentence, std::string& converse);

}  // namespace bew
