#include "beweis/wording.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace bew {
namespace {

// The texts the sentence forms are told by. Each begins or ends with an apostrophe.
enum FormText { kAllesAn, kIstNichtAn, kIstAn, kAlle, kSindNicht, kSind, kEinige, kEtwasAn, kFormTexts };
constexpr std::string_view kTexts[kFormTexts] = {"Alles an '", "' ist nicht an '", "' ist an '", "Alle '",
                                                 "' sind nicht '",   "' sind '",   "Einige '",   "Etwas an '"};

// Each form text as words of eight bytes: its first eight (fewer, masked, for a shorter text)
// and its last eight.
struct TextWords {
  uint64_t head = 0, headMask = 0, tail = 0;
};

constexpr uint64_t Word(std::string_view bytes) {  // little-endian, as loaded
  uint64_t word = 0;
  for (size_t i = bytes.size(); i-- > 0;) word = word << 8 | static_cast<unsigned char>(bytes[i]);
  return word;
}

constexpr auto kWords = [] {
  std::array<TextWords, kFormTexts> words{};
  for (size_t t = 0; t < kFormTexts; ++t) {
    const std::string_view text = kTexts[t];
    const size_t head = text.size() < 8 ? text.size() : 8;
    words[t].head = Word(text.substr(0, head));
    words[t].headMask = head == 8 ? ~uint64_t(0) : (uint64_t(1) << (8 * head)) - 1;
    words[t].tail = text.size() > 8 ? Word(text.substr(text.size() - 8)) : 0;
  }
  return words;
}();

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

// Where each form text first occurs in a sentence. Every occurrence begins (the texts between
// the names) or ends (the beginnings) at an apostrophe of the sentence, so one walk over its
// apostrophes, in order, finds them all.
class FormTexts {
 public:
  explicit FormTexts(std::string_view a) : a_(a) {
    for (size_t& f : found_) f = std::string_view::npos;
    const char* data = a.data();
    const size_t size = a.size();
    size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
      // Eight bytes at a time: a high bit set for every byte that is an apostrophe.
      constexpr uint64_t kLow = 0x0101010101010101u, kHigh = 0x8080808080808080u;
      for (; i + 8 <= size; i += 8) {
        uint64_t word;
        std::memcpy(&word, data + i, 8);
        const uint64_t x = word ^ (kLow * '\'');
        for (uint64_t quotes = ~(((x & ~kHigh) + ~kHigh) | x | ~kHigh); quotes; quotes &= quotes - 1) {
          At(i + static_cast<size_t>(std::countr_zero(quotes)) / 8);
        }
      }
    }
    for (; i < size; ++i) {
      if (data[i] == '\'') At(i);
    }
  }

  /// The first occurrence of the text, or npos.
  size_t Position(FormText text) const { return found_[text]; }

 private:
  // The texts that begin or end at the apostrophe at q; each is told by the characters next to
  // the apostrophe before it is compared whole.
  void At(size_t q) {
    const char* data = a_.data();
    const size_t size = a_.size();
    if (q + 2 < size && data[q + 1] == ' ') {
      if (data[q + 2] == 'i') {
        Try(kIstNichtAn, q);
        Try(kIstAn, q);
      } else if (data[q + 2] == 's') {
        Try(kSindNicht, q);
        Try(kSind, q);
      }
    }
    if (q >= 2 && data[q - 1] == ' ') {
      if (data[q - 2] == 'e') {
        TryEnding(kAlle, q);
        TryEnding(kEinige, q);
      } else if (data[q - 2] == 'n') {
        TryEnding(kAllesAn, q);
        TryEnding(kEtwasAn, q);
      }
    }
  }

  void Try(FormText text, size_t at) {
    if (found_[text] != std::string_view::npos) return;
    const std::string_view wanted = kTexts[text];
    const size_t n = wanted.size();
    if (at + n > a_.size()) return;
    if (SameBytes(a_.data() + at, a_.data() + a_.size(), text)) found_[text] = at;
  }

  // The n bytes of a form text at `at`: compared as a few words, each text's words kept
  // ready, where the sentence has the bytes for them.
  static bool SameBytes(const char* at, const char* end, FormText text) {
    const std::string_view wanted = kTexts[text];
    const size_t n = wanted.size();
    if constexpr (std::endian::native == std::endian::little) {
      if (end - at >= 8) {
        const TextWords& words = kWords[text];
        uint64_t head, tail;
        std::memcpy(&head, at, 8);
        std::memcpy(&tail, at + (n > 8 ? n - 8 : 0), 8);
        return ((head ^ words.head) & words.headMask) == 0 && (n <= 8 || tail == words.tail);
      }
    }
    for (size_t i = 0; i < n; ++i) {
      if (at[i] != wanted[i]) return false;
    }
    return true;
  }
  void TryEnding(FormText text, size_t q) {
    const size_t n = kTexts[text].size();
    if (q + 1 >= n) Try(text, q + 1 - n);
  }

  std::string_view a_;
  size_t found_[kFormTexts];
};

// Copies a few bytes with copies of fixed length (the last ones overlapping), which need no
// library call.
void CopyShort(char* to, const char* from, size_t n) {
  if (n >= 8) {
    for (size_t i = 0; i + 8 < n; i += 8) std::memcpy(to + i, from + i, 8);
    std::memcpy(to + n - 8, from + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + n - 4, from + n - 4, 4);
  } else {
    for (size_t i = 0; i < n; ++i) to[i] = from[i];
  }
}

}  // namespace

bool ConverseWordingInto(std::string_view a, std::string& converse) {
  const FormTexts texts(a);
  for (const WordingPair& pair : kPairs) {
    const size_t first = texts.Position(pair.prefix);
    if (first == std::string_view::npos) continue;
    const size_t second = texts.Position(pair.middle);
    if (second == std::string_view::npos) continue;
    // X: the first name with its closing apostrophe; Y: the second name with its apostrophe,
    // the full stop dropped.
    const std::string_view x = Between(a, first + kTexts[pair.prefix].size(), second + 1);
    const std::string_view y = Between(a, second + kTexts[pair.middle].size(), a.size() - 1);
    const std::string_view parts[] = {pair.conversePrefix, y, pair.converseMiddle, x, "."};
    size_t length = 0;
    for (std::string_view part : parts) length += part.size();
    converse.resize(length);
    char* out = converse.data();
    for (std::string_view part : parts) {
      CopyShort(out, part.data(), part.size());
      out += part.size();
    }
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
