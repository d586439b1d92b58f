// Line console: UTF-8 terminal or pipe outside, CP437 inside.
#pragma once

#include <string>
#include <string_view>

namespace platform {

/// Longest line kept from the keyboard; the rest of a longer line is dropped.
constexpr size_t kMaxInputLine = 65535;

/// Reads one line from standard input (the terminal's own line editing applies), converted to
/// CP437 and without its line end: the standard keyboard's ReadLine after the screen is flushed.
/// False at the end of input or when the terminal is gone. Throws Interrupted when a termination
/// signal arrives while waiting.
bool ReadConsoleLine(std::string& line);
/// True when standard input is a terminal.
bool InputIsTerminal();
/// The screen line still open: the text written since the last line end (UTF-8), such as a
/// question's prompt; the line editor writes behind it.
std::string_view ScreenOpenLine();

/// Screen output: CP437 text shown as UTF-8; every byte goes through the glyph table.
void ScreenWrite(std::string_view cp437);
/// Ends the screen line.
void ScreenEndLine();
/// Sends buffered screen output; throws TerminalGone when the terminal cannot take it.
void ScreenFlush();
/// Writes raw bytes to the terminal after pending screen text (control sequences of the screen layer).
void ScreenWriteRaw(std::string_view bytes);
/// Writes the screen line that is still open (the text after the last line end, a question's
/// prompt) once more: after the program was stopped and continued, the shell stands there.
void ReshowOpenLine();
/// Writes CP437 text to the error output, unbuffered.
void ErrorWrite(std::string_view cp437);

}  // namespace platform
