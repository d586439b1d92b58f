#include "platform/cp437.h"

#include <gtest/gtest.h>

#include "platform/cp437_literal.h"
#include "platform/fixed_lines.h"

using namespace platform;
using namespace platform::literals;

TEST(Cp437, GlyphTableMatchesTheCodePage) {
  struct Case {
    unsigned char byte;
    char32_t glyph;
  } cases[] = {
      {0x01, U'\u263A'}, {0x18, U'\u2191'}, {0x19, U'\u2193'}, {0x1B, U'\u2190'}, {0x0A, U'\u25D9'},
      {0x7F, U'\u2302'}, {0x84, U'ä'},      {0x94, U'ö'},      {0x81, U'ü'},      {0x8E, U'Ä'},
      {0x99, U'Ö'},      {0x9A, U'Ü'},      {0xE1, U'ß'},      {0xB3, U'\u2502'}, {0xFF, U'\u00A0'},
      {'A', U'A'},
  };
  for (const auto& c : cases) EXPECT_EQ(Cp437Glyph(c.byte), c.glyph) << int(c.byte);
}

TEST(Cp437, EveryByteSurvivesTheRoundTripExceptZero) {
  std::string all;
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(all)), all);
}

// Plain text is taken several bytes at a time: any byte, at any place among plain ones, is
// converted as it is alone.
TEST(Cp437, EveryByteAnywhereInPlainTextIsConvertedAsAlone) {
  for (int b = 0; b < 256; ++b) {
    for (size_t at = 0; at < 17; ++at) {
      std::string text(17, 'a');
      text[at] = static_cast<char>(b);
      std::string expected;
      for (char c : text) expected += Cp437ToUtf8(std::string(1, c));
      ASSERT_EQ(Cp437ToUtf8(text), expected) << "byte " << b << " at " << at;
    }
  }
}

// Typed text too: any character (a NUL, a control byte, a letter of two or three bytes, a byte
// that begins or ends no sequence) at any place among plain bytes is converted as it is alone.
TEST(Cp437, EveryCharacterAnywhereInTypedPlainTextIsConvertedAsAlone) {
  const std::string characters[] = {std::string(1, '\0'), "\x01", "\x7F", "\xC3\xA4", "\xE2\x94\x82", "\x80", "\xFF", "\xC3"};
  for (const std::string& character : characters) {
    for (size_t at = 0; at < 17; ++at) {
      const std::string text = std::string(at, 'a') + character + std::string(17 - at, 'b');
      const std::string expected = std::string(at, 'a') + Utf8ToCp437(character) + std::string(17 - at, 'b');
      ASSERT_EQ(Utf8ToCp437(text), expected) << "character " << int(static_cast<unsigned char>(character[0])) << " at " << at;
    }
  }
  EXPECT_EQ(Utf8ToCp437(std::string(1, '\0')), "?");
  EXPECT_EQ(Utf8ToCp437("\x01\x7F"), "\x01\x7F");
}

// Several bytes of one word that need the glyph table (a control byte, an umlaut, a box
// glyph, DEL), at any two places among plain ones, are converted as they are alone.
TEST(Cp437, AnyTwoBytesAnywhereInPlainTextAreConvertedAsAlone) {
  const char special[] = {'\x01', '\x1F', '\x7F', '\x84', '\xB3', '\xFF', '\x00'};
  for (char a : special) {
    for (char b : special) {
      for (size_t first = 0; first < 17; ++first) {
        for (size_t second = first + 1; second < 17; ++second) {
          std::string text(17, 'a');
          text[first] = a;
          text[second] = b;
          std::string expected;
          for (char c : text) expected += Cp437ToUtf8(std::string(1, c));
          ASSERT_EQ(Cp437ToUtf8(text), expected) << int(static_cast<unsigned char>(a)) << " at " << first << ", "
                                                 << int(static_cast<unsigned char>(b)) << " at " << second;
        }
      }
    }
  }
}

// Appending keeps what is there, also when every byte takes the most room (three bytes each).
TEST(Cp437, AppendingWidestGlyphsKeepsTheTextBefore) {
  for (size_t length = 0; length < 20; ++length) {
    const std::string text(length, '\xB3');
    std::string out = "vorher";
    AppendCp437AsUtf8(out, text);
    std::string expected = "vorher";
    for (size_t i = 0; i < length; ++i) expected += "\u2502";
    ASSERT_EQ(out, expected) << length;
  }
}

TEST(Cp437, ControlBytesNeverReachTheTerminalAsControls) {
  std::string shown = Cp437ToUtf8("\x1B[2J\r\x07");
  for (char c : shown) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20) << int(c);
  EXPECT_EQ(shown, "\u2190[2J\u266A\u2022");
}

TEST(Cp437, TypedTextIsConverted) {
  struct Case {
    const char* utf8;
    std::string cp437;
  } cases[] = {
      {"Prämisse", "Pr\x84misse"},
      {"Übung ß", "\x9A" "bung \xE1"},
      {"€uro", "?uro"},              // not in the code page
      {"a\xC3", "a?"},               // truncated sequence
      {"\xFF\xFEx", "??x"},          // invalid bytes
      {"\xE2\x82", "?"},             // truncated three-byte sequence
      {"\xC0\xAF", "?"},             // overlong encoding
      {"\xED\xA0\x80", "?"},         // surrogate
      {"\xF0\x9F\x98\x80!", "?!"},   // emoji
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToCp437(c.utf8), c.cp437) << c.utf8;
}

TEST(Cp437, LiteralsAreCp437AtCompileTime) {
  constexpr std::string_view text = "Prämisse zurückgenommen: ÜBERSETZUNG daß"_cp;
  EXPECT_EQ(text, "Pr\x84misse zur\x81" "ckgenommen: \x9A" "BERSETZUNG da\xE1");
  EXPECT_EQ("↑ ↓"_cp, "\x18 \x19");
}

namespace {
constexpr std::string_view kUmlauts = "Qualität und Quantität der Prämisse."_cp;
constexpr std::string_view kPlain = "Geben Sie nacheinander I, K, B .";
constexpr std::string_view kGlyphs = "\x18\x19 \x7F \xFF\xB3\x01";  // arrows, house, blank, box line, face
}  // namespace

TEST(Cp437, FixedLinesAreTheLinesAndTheirGlyphsAsConverted) {
  constexpr FixedLines lines = kFixedLines<kEmptyLine, kUmlauts, kPlain, kGlyphs, kEmptyLine>;
  std::string cp437, utf8;
  for (std::string_view line : {kEmptyLine, kUmlauts, kPlain, kGlyphs, kEmptyLine}) {
    cp437.append(line).push_back('\n');
    utf8.append(Cp437ToUtf8(line)).push_back('\n');
  }
  EXPECT_EQ(lines.cp437, cp437);
  EXPECT_EQ(lines.utf8, utf8);
  EXPECT_EQ((kFixedLines<kPlain>.utf8), std::string(kPlain) + "\n");
}
