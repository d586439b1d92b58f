// Code page 437 <-> UTF-8. Everything above this module sees CP437 bytes only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

/// The Unicode glyph shown for a CP437 byte (control bytes as their graphic glyphs).
char32_t Cp437Glyph(unsigned char byte);
/// That glyph's UTF-8 bytes, from a constant table: usable where no memory can be had.
std::string_view Cp437GlyphUtf8(unsigned char byte);

/// CP437 bytes to UTF-8; every byte goes through the glyph table, so no byte acts on a terminal.
std::string Cp437ToUtf8(std::string_view cp437);
/// The same, appended to `out`.
void AppendCp437AsUtf8(std::string& out, std::string_view cp437);
/// The room the UTF-8 of `size` CP437 bytes may take in Cp437AsUtf8Into (the widest glyph has
/// three bytes; what is copied as a word may reach up to eight bytes further).
constexpr size_t Cp437AsUtf8Room(size_t size) { return size * 3 + 8; }
/// The same, written at `to`, which has Cp437AsUtf8Room(cp437.size()) bytes of room; returns
/// the end of what it wrote.
char* Cp437AsUtf8Into(char* to, std::string_view cp437);

/// UTF-8 to CP437; characters CP437 cannot hold and invalid sequences become "?".
std::string Utf8ToCp437(std::string_view utf8);
/// The same, into `out` (its room kept: a line read after line).
void AssignUtf8AsCp437(std::string& out, std::string_view utf8);

/// One code point to CP437, or '?' when CP437 cannot hold it.
char CodePointToCp437(char32_t cp);

}  // namespace platform
