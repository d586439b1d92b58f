// "Prämisse"_cp: a UTF-8 string literal turned into CP437 bytes at compile time, so that the
// German texts of the programs can be written as they read and still be CP437 inside.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

template <std::size_t N>
struct Utf8Literal {
  char bytes[N]{};
  constexpr Utf8Literal(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) bytes[i] = s[i];
  }
};

namespace literal_detail {

template <std::size_t N>
struct Cp437Text {
  char bytes[N]{};
  std::size_t size = 0;
};

constexpr unsigned char ToCp437(char32_t cp) {
  switch (cp) {
    case U'ä': return 0x84;
    case U'ö': return 0x94;
    case U'ü': return 0x81;
    case U'Ä': return 0x8E;
    case U'Ö': return 0x99;
    case U'Ü': return 0x9A;
    case U'ß': return 0xE1;
    case U'é': return 0x82;
    case U'↑': return 0x18;
    case U'↓': return 0x19;
    default: throw "character not in the literal table";  // a compile-time error when constant
  }
}

template <std::size_t N>
constexpr Cp437Text<N> Convert(const Utf8Literal<N>& in) {
  Cp437Text<N> out;
  std::size_t i = 0;
  while (i + 1 < N) {  // the last byte is the terminating zero
    auto b = static_cast<unsigned char>(in.bytes[i]);
    if (b < 0x80) {
      out.bytes[out.size++] = static_cast<char>(b);
      ++i;
    } else if ((b & 0xE0) == 0xC0) {
      char32_t cp = ((b & 0x1Fu) << 6) | (static_cast<unsigned char>(in.bytes[i + 1]) & 0x3Fu);
      out.bytes[out.size++] = static_cast<char>(ToCp437(cp));
      i += 2;
    } else {
      char32_t cp = ((b & 0x0Fu) << 12) | ((static_cast<unsigned char>(in.bytes[i + 1]) & 0x3Fu) << 6) |
                    (static_cast<unsigned char>(in.bytes[i + 2]) & 0x3Fu);
      out.bytes[out.size++] = static_cast<char>(ToCp437(cp));
      i += 3;
    }
  }
  return out;
}

template <Utf8Literal L>
struct Stored {
  static constexpr auto text = Convert(L);
};

}  // namespace literal_detail

inline namespace literals {
template <Utf8Literal L>
constexpr std::string_view operator""_cp() {
  return {literal_detail::Stored<L>::text.bytes, literal_detail::Stored<L>::text.size};
}
}  // namespace literals

}  // namespace platform
