#include "platform/error_reasons.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "platform/cp437.h"
#include "platform/textfile.h"
#include "platform/cp437_literal.h"

namespace platform {
namespace {

using namespace literals;

struct GermanReason {
  int error;
  std::string_view text;
};

// The failures a user of these programs meets: files, directories, disks, memory.
constexpr GermanReason kGermanReasons[] = {
    {ENOENT, "Datei nicht gefunden"},
    {EACCES, "Keine Berechtigung"},
    {EPERM, "Operation nicht erlaubt"},
    {ENOSPC, "Kein Platz auf dem Gerät"_cp},
    {EDQUOT, "Speicherplatzkontingent erschöpft"_cp},
    {EFBIG, "Datei zu groß"_cp},
    {EROFS, "Nur lesbares Dateisystem"},
    {EISDIR, "Ist ein Verzeichnis"},
    {ENOTDIR, "Ist kein Verzeichnis"},
    {ENAMETOOLONG, "Dateiname zu lang"},
    {ELOOP, "Zu viele Ebenen symbolischer Verknüpfungen"_cp},
    {EMFILE, "Zu viele offene Dateien"},
    {ENFILE, "Zu viele offene Dateien im System"},
    {EIO, "Ein-/Ausgabefehler"},
    {ENOMEM, "Nicht genügend Hauptspeicher"_cp},
    {EBUSY, "Gerät oder Ressource belegt"_cp},
    {EAGAIN, "Ressource vorübergehend nicht verfügbar"_cp},
    {ETXTBSY, "Datei in Benutzung"},
    // The programs refuse a FIFO or socket with it, and a FIFO without a reader opens with it.
    {ENXIO, "keine gewöhnliche Datei"_cp},
};

/// Writes all it can; with nowhere left to tell it, nothing more. Takes no memory.
void WriteToErrorOutput(std::string_view bytes) noexcept {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(STDERR_FILENO, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

}  // namespace

std::string ErrorReason(int error) {
  // The programs never set a locale, so this is the system's English text: ASCII.
  const std::string system = std::strerror(error);
  for (const GermanReason& reason : kGermanReasons) {
    if (reason.error == error) return std::string(reason.text) + " (" + system + ")";
  }
  return system;
}

std::string ErrorReason(const FileError& failure) {
  return failure.Error() != 0 ? ErrorReason(failure.Error()) : std::string(failure.what());
}

void ReportScreenNotWritable(std::string_view program, int error) {
  if (error == 0 || error == EIO || error == EPIPE) return;
  WriteErrorLine(std::string(program) + ": Standardausgabe nicht beschreibbar (" + std::strerror(error) + ")");
}

void ReportFailure(std::string_view program, std::string_view subject, std::string_view reason) {
  std::string line(program);
  line += ": ";
  if (!subject.empty()) line += Utf8ToCp437(subject) + ": ";
  line += reason;
  WriteErrorLine(Cp437ToUtf8(line));
}

void WriteErrorLine(std::string_view utf8) {
  std::string bytes(utf8);
  bytes += '\n';
  WriteToErrorOutput(bytes);
}

void ReportOutOfMemory(std::string_view program) noexcept {
  // Built on the stack: the heap has nothing left to give.
  char line[256];
  size_t used = 0;
  const auto put = [&](char c) {
    if (used < sizeof line - 1) line[used++] = c;
  };
  const auto putText = [&](std::string_view text) {
    for (char c : text) put(c);
  };
  const auto putCp437 = [&](std::string_view cp437) {
    for (unsigned char byte : cp437) putText(Cp437GlyphUtf8(byte));
  };
  putText(program);
  putText(": ");
  for (const GermanReason& reason : kGermanReasons) {
    if (reason.error == ENOMEM) putCp437(reason.text);
  }
  putText(" (");
  putText(std::strerror(ENOMEM));
  putText(")");
  line[used++] = '\n';
  WriteToErrorOutput({line, used});
}

}  // namespace platform
