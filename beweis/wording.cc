#include "beweis/wording.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace bew {
namespace {

// The texts the sentence forms are told by. Each begins or ends with an apostrophe.
enum FormText { kAllesAn, kIstNichtAn, kIstAn, kAlle, kSindNicht, kSind, kEinige, kEtwasAn, kFormTexts };
constexpr std::string_view kTexts[kFormTexts] = {"Alles an '", "' ist nicht an '", "' ist an '", "Alle '",
                                                 "' sind nicht '",   "' sind '",   "Einige '",   "Etwas an '"};

struct WordingPair {
  FormText prefix;                   // found first: the form's beginning
  FormText middle;                   // found second: between the names
  std::string_view conversePrefix;   // the converse form: before Y
  std::string_view converseMiddle;   // between Y and X
};

// Tried in this order; the first form whose two texts both occur decides.
constexpr WordingPair kPairs[] = {
    {kAllesAn, kIstNichtAn, "Alles an '", " ist nicht an '"},
    {kAllesAn, kIstAn, "Alle '", " sind '"},
    {kAlle, kSindNicht, "Alle '", " sind nicht '"},
    {kAlle, kSind, "Alles an '", " ist an '"},
    {kEinige, kSindNicht, "Etwas an '", " ist nicht an '"},
    {kEinige, kSind, "Einige '", " sind '"},
    {kEtwasAn, kIstAn, "Etwas an '", " ist an '"},
    {kEtwasAn, kIstNichtAn, "Einige '", " sind nicht '"},
};

// The text between two offsets; empty when the second lies before the first (texts whose marks
// overlap in odd names).
std::string_view Between(std::string_view text, size_t from, size_t to) {
  return from < to ? text.substr(from, to - from) : std::string_view();
}

// Where each form text first occurs in a sentence. Every occurrence begins or ends at one of
// the sentence's apostrophes, so only those places are tried; a sentence with very many of
// them is searched plainly.
class FormTexts {
 public:
  explicit FormTexts(std::string_view a) : a_(a) {
    FindQuotes();
    for (size_t& f : found_) f = kUnknown;
  }

  /// The first occurrence of the text, or npos.
  size_t Position(FormText text) {
    if (found_[text] == kUnknown) found_[text] = Find(kTexts[text]);
    return found_[text];
  }

 private:
  static constexpr size_t kMaxQuotes = 32;
  static constexpr size_t kUnknown = std::string_view::npos - 1;

  void FindQuotes() {
    const char* data = a_.data();
    const size_t size = a_.size();
    size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
      // Eight bytes at a time: a high bit set for every byte that is an apostrophe.
      constexpr uint64_t kLow = 0x0101010101010101u, kHigh = 0x8080808080808080u;
      for (; i + 8 <= size; i += 8) {
        uint64_t word;
        std::memcpy(&word, data + i, 8);
        const uint64_t x = word ^ (kLow * '\'');
        uint64_t quotes = ~(((x & ~kHigh) + ~kHigh) | x | ~kHigh);
        while (quotes) {
          if (!Add(i + static_cast<size_t>(std::countr_zero(quotes)) / 8)) return;
          quotes &= quotes - 1;
        }
      }
    }
    for (; i < size; ++i) {
      if (data[i] == '\'' && !Add(i)) return;
    }
  }

  bool Add(size_t quote) {
    if (quotes_ == kMaxQuotes) {
      plain_ = true;
      return false;
    }
    quote_[quotes_++] = quote;
    return true;
  }

  // Short texts that mostly differ early: compared here rather than by a library call.
  static bool SameBytes(const char* a, std::string_view text) {
    for (char c : text) {
      if (*a++ != c) return false;
    }
    return true;
  }

  size_t Find(std::string_view text) const {
    if (plain_) return a_.find(text);
    const size_t n = text.size();
    const char* data = a_.data();
    if (text.front() == '\'') {
      for (size_t q = 0; q < quotes_; ++q) {
        const size_t at = quote_[q];
        if (at + n <= a_.size() && SameBytes(data + at, text)) return at;
      }
    } else {
      for (size_t q = 0; q < quotes_; ++q) {
        if (quote_[q] + 1 < n) continue;
        const size_t at = quote_[q] + 1 - n;
        if (SameBytes(data + at, text)) return at;
      }
    }
    return std::string_view::npos;
  }

  std::string_view a_;
  size_t quote_[kMaxQuotes];
  size_t quotes_ = 0;
  bool plain_ = false;
  size_t found_[kFormTexts];
};

}  // namespace

bool ConverseWordingInto(std::string_view a, std::string& converse) {
  FormTexts texts(a);
  for (const WordingPair& pair : kPairs) {
    size_t first = texts.Position(pair.prefix);
    if (first == std::string_view::npos) continue;
    size_t second = texts.Position(pair.middle);
    if (second == std::string_view::npos) continue;
    // X: the first name with its closing apostrophe; Y: the second name with its apostrophe,
    // the full stop dropped.
    std::string_view x = Between(a, first + kTexts[pair.prefix].size(), second + 1);
    std::string_view y = Between(a, second + kTexts[pair.middle].size(), a.size() - 1);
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

bool SentencesEquivalent(std::string_view a, std::string_view b) {
  if (a == b) return true;
  auto converse = ConverseWording(a);
  return converse && *converse == b;
}

}  // namespace bew
