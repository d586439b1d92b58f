#include "platform/arguments.h"

#include <cerrno>
#include <cstring>
#include <string>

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
    shown += byte < 0x20 || byte == 0x7f ? '?' : c;
  }
  return shown;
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
  const std::string line = std::string(texts.name) + ": unbekanntes Argument '" + Printable(argument) +
                           "' (Hilfe: " + std::string(texts.name) + " --help)\n";
  WriteAll(err, line);
  std::fflush(err);
  return kUsageError;
}

}  // namespace platform
