#include "platform/cp437.h"

#include "platform/cp437_glyphs.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace platform {
namespace {

const std::unordered_map<char32_t, unsigned char>& ReverseTable() {
  static const auto* table = [] {
    auto* t = new std::unordered_map<char32_t, unsigned char>();
    for (int b = 255; b >= 1; --b) (*t)[glyph_detail::kGlyphs[static_cast<size_t>(b)]] = static_cast<unsigned char>(b);
    // Typed control characters keep their byte; the glyph table only serves the screen.
    for (int b = 1; b < 0x20; ++b) (*t)[static_cast<char32_t>(b)] = static_cast<unsigned char>(b);
    (*t)[0x7F] = 0x7F;
    (*t)[U' '] = 0x20;
    // Look-alikes that keyboards produce for the Greek letters of the code page.
    (*t)[U'\u03B2'] = 0xE1;
    (*t)[U'\u03BC'] = 0xE6;
    (*t)[U'\u2211'] = 0xE4;
    (*t)[U'\u03A9'] = 0xEA;
    (*t)[U'\u2126'] = 0xEA;
    (*t)[U'\u2208'] = 0xEE;
    return t;
  }();
  return *table;
}

}  // namespace

char32_t Cp437Glyph(unsigned char byte) { return glyph_detail::kGlyphs[byte]; }

std::string_view Cp437GlyphUtf8(unsigned char byte) {
  const glyph_detail::Utf8Glyph& glyph = glyph_detail::kUtf8Glyphs[byte];
  return {glyph.bytes, glyph.size};
}

// A high bit in every byte of eight that needs the glyph table (one outside 0x20..0x7E), none
// elsewhere. A borrow may mark a byte above one that needs the table; the bytes so marked in
// error are plain and go through the table as well.
constexpr uint64_t NotPlain(uint64_t w) {
  constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
  const uint64_t del = w ^ (0x7F * kOnes);
  const uint64_t below = (w - 0x20 * kOnes) & ~w;  // a high bit where a byte is under 0x20
  const uint64_t isDel = (del - kOnes) & ~del;     // a high bit where a byte is 0x7F
  return (w | below | isDel) & kHighs;
}

char* Cp437AsUtf8Into(char* to, std::string_view cp437) {
  // Runs of printable ASCII, the bulk of every text, are found and copied eight bytes at a time;
  // any other byte copies its glyph's whole table entry (the size byte behind it is overwritten
  // or cut off).
  const char* bytes = cp437.data();
  const size_t size = cp437.size();
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    std::memcpy(to, &word, 8);
    uint64_t marked = NotPlain(word);
    if (marked == 0) {
      to += 8;
      continue;
    }
    // The plain bytes stand in place already; each marked one is given its glyph and the rest
    // of the word stored again behind it (a word an umlaut took 69 instructions byte by byte).
    size_t done = 0;  // bytes of the word that have their place
    while (marked != 0) {
      const size_t at = static_cast<size_t>(std::countr_zero(marked)) / 8;
      marked &= marked - 1;
      to += at - done;
      const glyph_detail::Utf8Glyph& glyph = glyph_detail::kUtf8Glyphs[static_cast<unsigned char>(bytes[i + at])];
      std::memcpy(to, &glyph, sizeof glyph);
      to += glyph.size;
      done = at + 1;
      if (done < 8) {
        const uint64_t rest = word >> (8 * done);
        std::memcpy(to, &rest, 8);
      }
    }
    to += 8 - done;
  }
  for (; i < size; ++i) {
    const glyph_detail::Utf8Glyph& glyph = glyph_detail::kUtf8Glyphs[static_cast<unsigned char>(bytes[i])];
    std::memcpy(to, &glyph, sizeof glyph);
    to += glyph.size;
  }
  return to;
}

void AppendCp437AsUtf8(std::string& out, std::string_view cp437) {
  // Converted straight into room made for the longest result.
  const size_t start = out.size();
  out.resize(start + Cp437AsUtf8Room(cp437.size()));
  char* const begin = out.data();
  out.resize(static_cast<size_t>(Cp437AsUtf8Into(begin + start, cp437) - begin));
}

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size() + cp437.size() / 4);
  AppendCp437AsUtf8(out, cp437);
  return out;
}

char CodePointToCp437(char32_t cp) {
  if (cp >= 0x20 && cp < 0x7F) return static_cast<char>(cp);
  const auto& table = ReverseTable();
  auto it = table.find(cp);
  return it == table.end() ? '?' : static_cast<char>(it->second);
}

std::string Utf8ToCp437(std::string_view utf8) {
  std::string out;
  AssignUtf8AsCp437(out, utf8);
  return out;
}

void AssignUtf8AsCp437(std::string& out, std::string_view utf8) {
  // The bytes 01 to 7F stand for themselves: a typed answer is mostly such a run, taken at once
  // (eight bytes a step while none has its high bit set and none is zero).
  constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
  const size_t n = utf8.size();
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t w;
    std::memcpy(&w, utf8.data() + i, 8);
    if ((((w - kOnes) | w) & kHighs) != 0) break;
  }
  while (i < n && utf8[i] != 0 && static_cast<unsigned char>(utf8[i]) < 0x80) ++i;
  out.assign(utf8.data(), i);
  if (i == n) return;
  out.reserve(n);
  while (i < n) {
    auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      out.push_back(CodePointToCp437(b));
      ++i;
      continue;
    }
    int extra = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if ((b & 0xE0) == 0xC0) {
      extra = 1, cp = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2, cp = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3, cp = b & 0x07, min = 0x10000;
    } else {
      out.push_back('?');  // stray continuation byte or invalid lead byte
      ++i;
      continue;
    }
    size_t j = i + 1;
    bool ok = true;
    for (int k = 0; k < extra; ++k, ++j) {
      if (j >= n || (static_cast<unsigned char>(utf8[j]) & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[j]) & 0x3F);
    }
    if (!ok || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back('?');
      i = ok ? j : i + 1;  // a truncated sequence gives one "?" and resynchronises
      if (!ok) {
        while (i < n && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) ++i;
      }
      continue;
    }
    out.push_back(CodePointToCp437(cp));
    i = j;
  }
}

}  // namespace platform
