// Whole lines of constant screen text with the UTF-8 that shows them worked out by the compiler:
// the screen copies them where it would convert them again at every showing (the hints around
// each premise are most of what a long task writes to the screen).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/cp437_glyphs.h"

namespace platform {

/// Lines of CP437 text, each followed by '\n', and the same lines as the screen shows them.
struct FixedLines {
  std::string_view cp437;
  std::string_view utf8;
};

/// An empty line among fixed lines.
inline constexpr std::string_view kEmptyLine{};

namespace fixed_detail {

constexpr size_t Utf8Size(std::string_view cp437) {
  size_t size = 0;
  for (char c : cp437) size += glyph_detail::kUtf8Glyphs[static_cast<unsigned char>(c)].size;
  return size;
}

constexpr bool HasNoLineEnd(std::string_view cp437) { return cp437.find('\n') == std::string_view::npos; }

template <const std::string_view&... Lines>
struct Joined {
  // A '\n' of the text itself would end a line where the text goes on.
  static_assert((HasNoLineEnd(Lines) && ...), "a fixed line holds no line end");
  static constexpr size_t kCp437Size = (Lines.size() + ... + 0) + sizeof...(Lines);
  static constexpr size_t kUtf8Size = (Utf8Size(Lines) + ... + 0) + sizeof...(Lines);

  static constexpr std::array<char, kCp437Size> cp437 = [] {
    std::array<char, kCp437Size> out{};
    size_t at = 0;
    for (std::string_view line : {Lines...}) {
      for (char c : line) out[at++] = c;
      out[at++] = '\n';
    }
    return out;
  }();

  static constexpr std::array<char, kUtf8Size> utf8 = [] {
    std::array<char, kUtf8Size> out{};
    size_t at = 0;
    for (std::string_view line : {Lines...}) {
      for (char c : line) {
        const glyph_detail::Utf8Glyph& glyph = glyph_detail::kUtf8Glyphs[static_cast<unsigned char>(c)];
        for (size_t i = 0; i < glyph.size; ++i) out[at++] = glyph.bytes[i];
      }
      out[at++] = '\n';
    }
    return out;
  }();
};

}  // namespace fixed_detail

/// The lines named, in their order (kEmptyLine for an empty one).
template <const std::string_view&... Lines>
inline constexpr FixedLines kFixedLines{
    {fixed_detail::Joined<Lines...>::cp437.data(), fixed_detail::Joined<Lines...>::kCp437Size},
    {fixed_detail::Joined<Lines...>::utf8.data(), fixed_detail::Joined<Lines...>::kUtf8Size}};

}  // namespace platform
