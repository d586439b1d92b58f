// When two sentences say the same: the same text, or the converse wording of the first.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bew {

/// The sentence with its two names exchanged in the matching form, or none.
std::optional<std::string> ConverseWording(std::string_view sentence);
/// ConverseWording into a buffer that keeps its memory between calls; false for none.
bool ConverseWordingInto(std::string_view sentence, std::string& converse);

}  // namespace bew
