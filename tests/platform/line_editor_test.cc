/*
 * Types keys into an EditedLine one at a time and compares the text and cursor that result, then
 * checks the bytes RenderLine produces to draw such a line. Typed and Join build each key list, so
 * a case reads as what was typed. The two halves share no state: the render tests set text, cursor
 * and view offset by hand, which keeps a wrong edit apart from a wrong drawing.
 */
#include "platform/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::EditedLine;

// A key of the fake stream: a character, or an extended key after kKeyExtended.
struct K {
  int code;
  bool extended = false;
};
const K kLeft{platform::kKeyLeft, true}, kRight{platform::kKeyRight, true}, kHome{platform::kKeyHome, true},
    kEnd{platform::kKeyEnd, true}, kDelete{platform::kKeyDelete, true}, kUp{platform::kKeyUp, true},
    kDown{platform::kKeyDown, true}, kBackspace{0x7f};

// The cast keeps bytes above 127 positive: 0x84 must arrive as key code 0x84, where a signed char
// would give a negative code.
std::vector<K> Typed(const std::string& text) {
  std::vector<K> keys;
  for (char c : text) keys.push_back({static_cast<unsigned char>(c)});
  return keys;
}

std::vector<K> Join(std::initializer_list<std::vector<K>> parts) {
  std::vector<K> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

struct Case {
  const char* what;
  std::vector<K> keys;
  std::string line;
  size_t cursor;
};

TEST(EditedLine, KeySequencesGiveTheLineShown) {
  const std::vector<std::string> history = {"1", "Mensch", "Tier"};
  // Ctrl-W, traced: three lefts in the 15 characters of "Der  Mensch ist" put the cursor at 12;
  // the blank at 11 and "Mensch" at 5 to 10 go, and the cursor ends at 5. Ctrl-K at 4 in "abcdef"
  // leaves "abcd"; Ctrl-U at 3 then leaves "d".
  const Case cases[] = {
      {"typed", Typed("Mesch"), "Mesch", 5},
      {"left, insert, right, home", Join({Typed("Mesch"), {kLeft, kLeft, kLeft}, Typed("n"), {kRight, kHome}}), "Mensch", 0},
      {"left twice, insert, right", Join({Typed("Mesch"), {kLeft, kLeft}, Typed("x"), {kRight}}), "Mesxch", 5},
      {"backspace and delete", Join({Typed("Mennsch"), {kLeft, kLeft, kLeft, kBackspace, kHome, kDelete}}), "ensch", 0},
      {"end after home", Join({Typed("ab"), {kHome}, Typed("x"), {kEnd}, Typed("y")}), "xaby", 4},
      {"nothing left of the start or right of the end", Join({{kLeft, kBackspace, kDelete}, Typed("a"), {kRight, kDelete}}), "a", 1},
      {"up brings the last answer", {kUp}, "Tier", 4},
      {"up twice, changed", Join({{kUp, kUp, kBackspace, kBackspace}, Typed("ch")}), "Mensch", 6},
      {"up past the oldest stays there", {kUp, kUp, kUp, kUp, kUp}, "1", 1},
      {"the line being typed comes back down", Join({Typed("Pfl"), {kUp, kUp, kDown, kDown}}), "Pfl", 3},
      {"down at the bottom changes nothing", Join({Typed("x"), {kDown, kDown}}), "x", 1},
      {"a changed answer stays changed while browsing", Join({{kUp}, Typed("e"), {kUp, kDown}}), "Tiere", 5},
      {"control bytes and unknown keys enter nothing", Join({Typed("a\tb\x1b\x1c"), {{0x10, true}, {0x101 + 10}}}), "ab", 2},
      {"CP437 characters above 127 enter", Typed("B\x84r"), "B\x84r", 3},
      {"Ctrl-U and Ctrl-K", Join({Typed("abcdef"), {kLeft, kLeft, {0x0b}, kLeft, {0x15}}}), "d", 0},
      {"Ctrl-W takes the word before the cursor and its blanks",
       Join({Typed("Der  Mensch ist"), {kLeft, kLeft, kLeft, {0x17}}}), "Der  ist", 5},
      {"Ctrl-W twice, and at the start nothing", Join({Typed("a bc d"), {kLeft, {0x17}, {0x17}, {0x17}}}), "d", 0},
      {"Ctrl-D deletes under the cursor of a line that is not empty", Join({Typed("ab"), {kHome, {0x04}}}), "b", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditedLine line(history, 100);
    // Keys that change nothing, such as Down at the bottom, must report kGoOn too.
    for (const K& key : c.keys) ASSERT_EQ(line.Key(key.code, key.extended), EditedLine::Outcome::kGoOn);
    EXPECT_EQ(line.Text(), c.line);
    EXPECT_EQ(line.Cursor(), c.cursor);
  }
}

// One EditedLine serves all steps, so their order matters: Ctrl-D ends the input on an empty line
// and has to come before the 'a'.
TEST(EditedLine, EnterAcceptsCtrlDOnAnEmptyLineEndsRedrawKeysRedraw) {
  EditedLine line({}, 100);
  EXPECT_EQ(line.Key(0x04, false), EditedLine::Outcome::kEndOfInput);
  for (int redraw : {0x0c, platform::kRedrawCode, platform::kResizeCode})
    EXPECT_EQ(line.Key(redraw, false), EditedLine::Outcome::kRedraw);
  line.Key('a', false);
  EXPECT_EQ(line.Key(platform::kKeyEnter, false), EditedLine::Outcome::kAccept);
  EXPECT_EQ(line.Text(), "a");
}

// With room for 3, "d" and "e" are refused, and so is the 'x' at the start: it does not push the
// "c" out.
TEST(EditedLine, TheLineIsCutAtItsLongest) {
  EditedLine line({}, 3);
  for (char c : std::string("abcde")) line.Key(c, false);
  line.Key(platform::kKeyHome, true);
  line.Key('x', false);
  EXPECT_EQ(line.Text(), "abc");
}

struct RenderCase {
  const char* what;
  std::string openLine;  // UTF-8
  std::string text;
  size_t cursor;
  size_t offsetBefore;
  std::string bytes;
  size_t offsetAfter;
};

// The cursor's column is the prompt's columns in its last row + cursor - offset. With room for 17
// and the cursor at 24 the offset becomes 7 and the column 2 + 24 - 7 = 19; at 10 that view still
// holds the cursor, so 7 stays and the column is 5. Column 0 gets no move sequence, since
// terminals take a count of 0 as 1.
TEST(RenderLine, DrawsBehindThePromptAndScrollsALongLine) {
  const RenderCase cases[] = {
      {"short line", "? ", "Mensch", 3, 0, "\r\x1b[2CMensch\x1b[K\r\x1b[5C", 0},
      {"no prompt, cursor at the start", "", "ab", 0, 0, "\rab\x1b[K\r", 0},
      {"umlauts: one column each", "Gr\u00f6\u00dfe ? ", "B\x84r", 3, 0, "\r\x1b[8CB\u00e4r\x1b[K\r\x1b[11C", 0},
      // 20 columns, "? " takes 2, one stays free: 17 characters show.
      {"longer than the room: the end shows", "? ", std::string(15, 'a') + "bcdefghij", 24, 0,
       "\r\x1b[2C" + std::string(8, 'a') + "bcdefghij\x1b[K\r\x1b[19C", 7},
      {"back at the start: the start shows", "? ", std::string(15, 'a') + "bcdefghij", 0, 7,
       "\r\x1b[2C" + std::string(15, 'a') + "bc\x1b[K\r\x1b[2C", 0},
      {"the view moves no more than it must", "? ", std::string(15, 'a') + "bcdefghij", 10, 7,
       "\r\x1b[2C" + std::string(8, 'a') + "bcdefghij\x1b[K\r\x1b[5C", 7},
      {"a prompt wider than the window: its last row counts", std::string(25, 'p'), "xy", 2, 0,
       "\r\x1b[5Cxy\x1b[K\r\x1b[7C", 0},
  };
  for (const RenderCase& c : cases) {
    SCOPED_TRACE(c.what);
    // RenderLine writes the new view offset back through this argument, so each case needs a copy.
    size_t offset = c.offsetBefore;
    EXPECT_EQ(platform::RenderLine(c.openLine, 20, c.text, c.cursor, offset, false), c.bytes);
    EXPECT_EQ(offset, c.offsetAfter);
  }
}

// 24 prompt columns in a window of 20 leave 4 in the last row, "pp? "; that row alone is cleared
// and written again, and the cursor lands at 4 + 1 = 5.
TEST(RenderLine, ARedrawWritesThePromptsLastRowAgain) {
  size_t offset = 0;
  EXPECT_EQ(platform::RenderLine(std::string(22, 'p') + "? ", 20, "ab", 1, offset, true),
            "\r\x1b[Kpp? ab\x1b[K\r\x1b[5C");
}

}  // namespace
