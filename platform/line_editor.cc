#include "platform/line_editor.h"

#include <algorithm>
#include <unistd.h>

#include "platform/cp437.h"

namespace platform {
namespace {

constexpr int kCtrlA = 0x01, kCtrlB = 0x02, kCtrlD = 0x04, kCtrlE = 0x05, kCtrlF = 0x06, kCtrlH = 0x08,
              kCtrlK = 0x0b, kCtrlL = 0x0c, kCtrlU = 0x15, kCtrlW = 0x17, kDel = 0x7f;

// Columns a UTF-8 text takes: one per character (every CP437 glyph is one column wide).
size_t Columns(std::string_view utf8) {
  return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// The last `columns` characters of a UTF-8 text.
std::string_view LastColumns(std::string_view utf8, size_t columns) {
  size_t at = utf8.size();
  while (at > 0 && columns > 0) {
    --at;
    if ((static_cast<unsigned char>(utf8[at]) & 0xC0) != 0x80) --columns;
  }
  return utf8.substr(at);
}

std::string Forward(size_t columns) {
  return columns == 0 ? std::string() : "\x1b[" + std::to_string(columns) + "C";
}

}  // namespace

// ---- EditedLine ---------------------------------------------------------------------------------

EditedLine::EditedLine(const std::vector<std::string>& history, size_t maxLength)
    : lines_(history), maxLength_(maxLength) {
  lines_.emplace_back();
  index_ = lines_.size() - 1;
}

void EditedLine::Recall(size_t index) {
  index_ = index;
  cursor_ = Line().size();
}

EditedLine::Outcome EditedLine::Key(int code, bool extended) {
  std::string& line = Line();
  if (extended) {
    switch (code) {
      case kKeyLeft:
        if (cursor_ > 0) --cursor_;
        break;
      case kKeyRight:
        if (cursor_ < line.size()) ++cursor_;
        break;
      case kKeyHome:
        cursor_ = 0;
        break;
      case kKeyEnd:
        cursor_ = line.size();
        break;
      case kKeyDelete:
        if (cursor_ < line.size()) line.erase(cursor_, 1);
        break;
      case kKeyUp:
        if (index_ > 0) Recall(index_ - 1);
        break;
      case kKeyDown:
        if (index_ + 1 < lines_.size()) Recall(index_ + 1);
        break;
      default:
        break;
    }
    return Outcome::kGoOn;
  }
  switch (code) {
    case kKeyEnter:
      return Outcome::kAccept;
    case kCtrlD:
      if (line.empty()) return Outcome::kEndOfInput;
      if (cursor_ < line.size()) line.erase(cursor_, 1);
      return Outcome::kGoOn;
    case kDel:
    case kCtrlH:
      if (cursor_ > 0) line.erase(--cursor_, 1);
      return Outcome::kGoOn;
    case kCtrlA:
      return Key(kKeyHome, true);
    case kCtrlE:
      return Key(kKeyEnd, true);
    case kCtrlB:
      return Key(kKeyLeft, true);
    case kCtrlF:
      return Key(kKeyRight, true);
    case kCtrlK:
      line.erase(cursor_);
      return Outcome::kGoOn;
    case kCtrlU:
      line.erase(0, cursor_);
      cursor_ = 0;
      return Outcome::kGoOn;
    case kCtrlW: {
      // The word before the cursor with the blanks behind it, as a shell's Ctrl-W takes it.
      size_t start = cursor_;
      while (start > 0 && line[start - 1] == ' ') --start;
      while (start > 0 && line[start - 1] != ' ') --start;
      line.erase(start, cursor_ - start);
      cursor_ = start;
      return Outcome::kGoOn;
    }
    case kCtrlL:
    case kRedrawCode:
    case kResizeCode:
      return Outcome::kRedraw;
    default:
      break;
  }
  // Only a character enters the line: no control byte, no code above a byte.
  if (code < 0x20 || code > 0xff || line.size() >= maxLength_) return Outcome::kGoOn;
  line.insert(cursor_++, 1, static_cast<char>(code));
  return Outcome::kGoOn;
}

// ---- Drawing --------------------------------------------------------------------------------------

std::string RenderLine(std::string_view openLine, int width, std::string_view text, size_t cursor, size_t& offset,
                       bool withPrompt) {
  const size_t columns = static_cast<size_t>(std::max(width, 2));
  const size_t promptColumns = Columns(openLine);
  // The prompt's last row, where the line goes; one column stays free so the terminal never wraps.
  const size_t column = promptColumns % columns;
  const size_t room = column + 1 < columns ? columns - column - 1 : 1;
  offset = std::min(offset, cursor);
  if (cursor - offset > room) offset = cursor - room;
  if (text.size() - offset < room) offset = text.size() > room ? std::min(offset, text.size() - room) : 0;
  std::string bytes = "\r";
  if (withPrompt) {
    bytes += "\x1b[K";
    bytes += LastColumns(openLine, column);
  } else {
    bytes += Forward(column);
  }
  bytes += Cp437ToUtf8(text.substr(offset, room));
  bytes += "\x1b[K\r";
  bytes += Forward(column + cursor - offset);
  return bytes;
}

// ---- LineEditor -----------------------------------------------------------------------------------

bool LineEditor::ReadLine(std::string& line) {
  // The editor writes control sequences: only where both sides are the terminal. A pipe (or a
  // terminal's input with a piped screen) reads as it always did.
  if (!terminal_.InputIsTerminal() || !terminal_.OutputIsTerminal()) return terminal_.ReadLine(line);
  terminal_.Flush();
  RawMode raw(terminal_);
  return Edit(line);
}

bool LineEditor::Edit(std::string& line) {
  Keyboard& keyboard = terminal_.Keys();
  EditedLine edited(history_, kMaxInputLine);
  size_t offset = 0;
  int width = terminal_.Size().columns;
  // Every change is drawn in one write, behind the prompt the program wrote.
  auto draw = [&](bool withPrompt) {
    terminal_.WriteRaw(RenderLine(terminal_.OpenLine(), width, edited.Text(), edited.Cursor(), offset, withPrompt));
    terminal_.Flush();
  };
  for (;;) {
    int code = keyboard.ReadCode();
    bool extended = code == kKeyExtended;
    if (extended) code = keyboard.ReadCode();
    if (code == kKeyEscape && keyboard.AtEnd()) {
      // The terminal is gone: a line begun still counts, as a last line without line end does.
      if (edited.Text().empty()) return false;
      code = kKeyEnter;
      extended = false;
    }
    const std::string before = edited.Text();
    const size_t cursorBefore = edited.Cursor();
    switch (edited.Key(code, extended)) {
      case EditedLine::Outcome::kGoOn:
        if (edited.Text() != before || edited.Cursor() != cursorBefore) draw(false);
        break;
      case EditedLine::Outcome::kRedraw:
        width = terminal_.Size().columns;
        draw(true);
        break;
      case EditedLine::Outcome::kEndOfInput:
        return false;
      case EditedLine::Outcome::kAccept: {
        // The whole answer stays on the screen, as the terminal's own echo would leave it.
        line = edited.Text();
        terminal_.WriteRaw("\r" + Forward(Columns(terminal_.OpenLine()) % static_cast<size_t>(std::max(width, 2))) +
                           Cp437ToUtf8(line) + "\x1b[K");
        terminal_.EndLine();
        terminal_.Flush();
        if (!line.empty() && (history_.empty() || history_.back() != line)) history_.push_back(line);
        return true;
      }
    }
  }
}

}  // namespace platform
