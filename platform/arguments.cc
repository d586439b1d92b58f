/*
 * Reads a command line and answers help, version and refused arguments. ReadCommandLine walks the
 * arguments once and collects operands and options; the first argument that is refused or asks for
 * help or version ends the walk, and `answered` then holds the exit status. AnswerArguments does
 * without options of a program's own and looks at the first argument alone. The status is 0 for a
 * written answer, 1 for one that could not be written and 2 for a refused argument.
 */
#include "platform/arguments.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/project.h"

namespace platform {
namespace {

constexpr int kUsageError = 2;
constexpr int kWriteError = 1;

bool WriteAll(std::FILE* out, std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), out) == text.size();
}

// A help text that cannot be written (a full disk, a closed pipe) must not look like success.
int Answer(std::FILE* out, std::FILE* err, std::string_view name, std::string_view text) {
  // stdio buffers, so a full disk may show only at the flush. A failure need not set errno;
  // cleared beforehand, it adds a reason only when this write left one.
  errno = 0;
  const bool written = WriteAll(out, text) && std::fflush(out) == 0;
  if (written) return 0;
  const int reason = errno;
  std::string line = std::string(name) + ": Standardausgabe nicht beschreibbar";
  if (reason != 0) line += std::string(" (") + std::strerror(reason) + ")";
  line += "\n";
  WriteAll(err, line);
  std::fflush(err);
  return kWriteError;
}

}  // namespace

std::string Printable(std::string_view argument) {
  std::string shown;
  for (char c : argument) {
    const auto byte = static_cast<unsigned char>(c);
    // Control bytes could steer the terminal, so each becomes '?'. The unsigned type keeps UTF-8
    // bytes, negative where char is signed, from counting as below 0x20.
    shown += byte < 0x20 || byte == 0x7f ? '?' : c;
  }
  return shown;
}

int RefuseArgument(const ProgramTexts& texts, std::string_view argument, std::string_view reason, std::FILE* err) {
  std::string line(texts.name);
  if (reason.empty()) {
    line += ": unbekanntes Argument '" + Printable(argument) + "'";
  } else {
    line += ": '" + Printable(argument) + "': " + std::string(reason);
  }
  line += " (Hilfe: " + std::string(texts.name) + " --help)\n";
  WriteAll(err, line);
  std::fflush(err);
  return kUsageError;
}

CommandLine ReadCommandLine(int argc, const char* const* argv, const ProgramTexts& texts,
                            const std::vector<OptionSpec>& options, size_t maxOperands, std::FILE* out,
                            std::FILE* err) {
  CommandLine line;
  bool optionsEnded = false;
  for (int at = 1; at < argc; ++at) {
    const std::string_view argument = argv[at];
    // A lone "-" is an operand, and after "--" everything is, even a second "--".
    const bool option = !optionsEnded && argument.size() > 1 && argument[0] == '-';
    if (!option) {
      if (argument.empty() || line.operands.size() == maxOperands) {
        line.answered = RefuseArgument(texts, argument, argument.empty() ? "" : "ein Argument zu viel", err);
        return line;
      }
      line.operands.emplace_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    if (argument == "--help" || argument == "-h" || argument == "--version" || argument == "-V") {
      const char* const answered[] = {argv[0], argv[at]};
      line.answered = AnswerArguments(2, answered, texts, out, err);
      return line;
    }
    // Only long options split at "=", and at the first one: "--svg=a=b" has the value "a=b", while
    // "-f=1" is looked up whole.
    const size_t equals = argument.rfind("--", 0) == 0 ? argument.find('=') : std::string_view::npos;
    const std::string_view name = argument.substr(0, equals);
    const OptionSpec* spec = nullptr;
    for (const OptionSpec& candidate : options)
      if (name == candidate.longName || (!candidate.shortName.empty() && name == candidate.shortName)) spec = &candidate;
    if (!spec || (!spec->takesValue && equals != std::string_view::npos)) {
      line.answered = RefuseArgument(texts, argument, spec ? "nimmt keinen Wert" : "", err);
      return line;
    }
    std::string value;
    if (spec->takesValue) {
      if (equals != std::string_view::npos) {
        value = std::string(argument.substr(equals + 1));
      } else if (at + 1 < argc) {
        // The next argument is the value whatever it looks like, so "-f --help" takes "--help" as
        // the value and shows no help.
        value = argv[++at];
      } else {
        line.answered = RefuseArgument(texts, argument, "ohne Wert", err);
        return line;
      }
    }
    // Stored under the long name even if the short one was given; repeated options stay in their
    // order.
    line.options.emplace_back(std::string(spec->longName), std::move(value));
  }
  return line;
}

std::optional<int> AnswerArguments(int argc, const char* const* argv, const ProgramTexts& texts,
                                   std::FILE* out, std::FILE* err) {
  if (argc < 2) return std::nullopt;
  const std::string_view argument = argv[1];
  if (argument == "--help" || argument == "-h") return Answer(out, err, texts.name, texts.help);
  if (argument == "--version" || argument == "-V") {
    const std::string version = std::string(texts.name) + " (" + std::string(ProjectName()) + ") " +
                                std::string(ProjectVersion()) + "\n";
    return Answer(out, err, texts.name, version);
  }
  return RefuseArgument(texts, argument, {}, err);
}

}  // namespace platform
