#include "platform/cp437.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace platform {
namespace {

// Byte 0 shows as a blank; 0x01-0x1F and 0x7F are the graphic glyphs of the code page.
constexpr std::array<char32_t, 256> kGlyphs = {
    U' ',    U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'\u2302',
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0',
};

const std::unordered_map<char32_t, unsigned char>& ReverseTable() {
  static const auto* table = [] {
    auto* t = new std::unordered_map<char32_t, unsigned char>();
    for (int b = 255; b >= 1; --b) (*t)[kGlyphs[static_cast<size_t>(b)]] = static_cast<unsigned char>(b);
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

// The UTF-8 bytes of each glyph, worked out by the compiler (every glyph is below U+10000).
struct Utf8Glyph {
  char bytes[3];
  unsigned char size;
};
static_assert(sizeof(Utf8Glyph) == 4);

constexpr std::array<Utf8Glyph, 256> MakeUtf8Glyphs() {
  std::array<Utf8Glyph, 256> table{};
  for (size_t b = 0; b < 256; ++b) {
    const char32_t cp = kGlyphs[b];
    Utf8Glyph& g = table[b];
    if (cp < 0x80) {
      g = {{static_cast<char>(cp), 0, 0}, 1};
    } else if (cp < 0x800) {
      g = {{static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F)), 0}, 2};
    } else {
      g = {{static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
            static_cast<char>(0x80 | (cp & 0x3F))},
           3};
    }
  }
  return table;
}

constexpr std::array<Utf8Glyph, 256> kUtf8Glyphs = MakeUtf8Glyphs();
static_assert([] {
  for (char32_t cp : kGlyphs)
    if (cp >= 0x10000) return false;
  return true;
}());

}  // namespace

char32_t Cp437Glyph(unsigned char byte) { return kGlyphs[byte]; }

std::string_view Cp437GlyphUtf8(unsigned char byte) {
  const Utf8Glyph& glyph = kUtf8Glyphs[byte];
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
      const Utf8Glyph& glyph = kUtf8Glyphs[static_cast<unsigned char>(bytes[i + at])];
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
    const Utf8Glyph& glyph = kUtf8Glyphs[static_cast<unsigned char>(bytes[i])];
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
  std::string out;
  out.reserve(n);
  out.assign(utf8.data(), i);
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
  return out;
}

}  // namespace platform
