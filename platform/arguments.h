// Command-line arguments: help and version are answered before any file or the terminal is
// touched; a program's own options and operands are handed back to it.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

/// An option of a program beyond help and version, e.g. {"--beweis", "-b", true}.
struct OptionSpec {
  std::string_view longName;
  std::string_view shortName;  ///< "" when there is none
  bool takesValue;             ///< "--beweis N" or "--beweis=N"
};

/// What a command line asks for.
struct CommandLine {
  /// Set when the line is answered already (help, version: 0; a refused argument: 2): end with it.
  std::optional<int> answered;
  /// The options given, in order, by their long name, each with its value ("" without one).
  std::vector<std::pair<std::string, std::string>> options;
  /// The other arguments, in order ("--" ends the options: everything after it is one).
  std::vector<std::string> operands;
};

/// Reads the arguments from left to right: --help/-h and --version/-V are answered as by
/// AnswerArguments when they come first; an unknown option, an option without its value, an
/// empty argument or an operand beyond `maxOperands` is refused with one line on `err`.
CommandLine ReadCommandLine(int argc, const char* const* argv, const ProgramTexts& texts,
                            const std::vector<OptionSpec>& options, size_t maxOperands,
                            std::FILE* out = stdout, std::FILE* err = stderr);

/// Refuses an argument as ReadCommandLine does: the one line on `err`; returns the status 2.
/// Without a reason the argument is called unknown; a program that knows the argument but not
/// this use of it ("--beweis x") says why.
int RefuseArgument(const ProgramTexts& texts, std::string_view argument, std::string_view reason = {},
                   std::FILE* err = stderr);

}  // namespace platform
