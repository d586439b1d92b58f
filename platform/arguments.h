// Command-line arguments: the programs take none but the help and version requests, which are
// answered before any file or the terminal is touched.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// The texts one program answers its arguments with.
struct ProgramTexts {
  std::string_view name;  ///< "deduktion"
  std::string_view help;  ///< UTF-8, ends with a line end
};

/// Answers the arguments: --help/-h writes the help, --version/-V the name and version, both to
/// `out`, status 0; anything else gets one line on `err` pointing to --help, status 2. The first
/// argument decides. Without arguments nothing is written and the result is empty: run the program.
/// An argument as it may be shown back to the user: every control byte (below 0x20, 0x7f) a '?',
/// so that nothing in it acts on the terminal.
std::string Printable(std::string_view argument);

std::optional<int> AnswerArguments(int argc, const char* const* argv, const ProgramTexts& texts,
                                   std::FILE* out = stdout, std::FILE* err = stderr);

}  // namespace platform
