// Runs of both programs whose files are compared with those of an undisturbed run.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "tests/support/harness.h"

namespace files {

/// A small complete task: A, B, C; premises 1 2 4 and 2 3 4; complete protocol; nothing saved.
inline const std::string kTask = "j\nh\nN\n3\nA\nB\nC\nN\nN\nN\n1\n2\n4\nJ\n2\n3\n4\nN\nJ\nJ\nN\nN\nN\nN\nN\n";
/// beweis: RETURN for D-PROTO.MAT, ENTER on the newest statement, a key after the proof, ESC.
inline const std::string kProve = "\n\rx\x1b";

/// The digits of every date line as zeros (both programs' spellings).
inline std::string MaskedDates(std::string text) {
  size_t lineStart = 0;
  while (lineStart < text.size()) {
    size_t end = text.find('\n', lineStart);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(lineStart, end - lineStart);
    if (line.find("Datum und Uhrzeit") != std::string::npos || line.find("DATUM UND UHRZEIT") != std::string::npos)
      for (size_t i = lineStart; i < end; ++i)
        if (text[i] >= '0' && text[i] <= '9') text[i] = '0';
    lineStart = end + 1;
  }
  return text;
}

/// Every file of the directory but CODE.TXT, by name, its dates masked.
inline std::map<std::string, std::string> DirectoryFiles(const testing_support::TempDir& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    const std::string name = entry.path().filename().string();
    if (name == "CODE.TXT") continue;
    files[name] = entry.is_regular_file() ? MaskedDates(testing_support::ReadFile(entry.path().string())) : "<not a file>";
  }
  return files;
}

/// The protocol and the journal of a finished run, copied into another directory.
inline void CopyRunFiles(const testing_support::TempDir& from, const testing_support::TempDir& to) {
  for (const char* name : {"D-PROTO.MAT", "D-INTERN.MAT"})
    testing_support::WriteFile(to.File(name), testing_support::ReadFile(from.File(name)));
}

inline void CopyCodeText(const testing_support::TempDir& dir) {
  std::filesystem::copy_file(testing_support::ShippedCodeText(), dir.File("CODE.TXT"));
}

}  // namespace files
