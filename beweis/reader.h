// The protocol reader: the last run of a protocol file turned into the ConclusionList.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "beweis/lists.h"

namespace bew {

/// Longest line the reader takes at once; a longer line comes as several lines.
constexpr size_t kMaxLineLength = 199;

/// A protocol file as the reader sees it: lines of at most kMaxLineLength characters, ended by
/// LF or CR LF (a CR elsewhere is an ordinary character), and empty lines after the end.
class ProtocolLines {
 public:
  ProtocolLines() = default;
  ~ProtocolLines();
  ProtocolLines(const ProtocolLines&) = delete;
  ProtocolLines& operator=(const ProtocolLines&) = delete;

  /// Opens a file by its CP437 name; false when it cannot be opened.
  bool Open(const std::string& name);
  /// Reads from bytes in memory instead of a file (fuzzing, tests).
  void OpenBytes(std::string bytes);
  /// Closes and opens the same file again, at its start; false when that fails.
  bool Reopen();
  void Close();
  /// Continues at a byte offset from the start.
  void Seek(uint64_t offset);
  /// The next line; false (and an empty line) after the end. Throws platform::FileError when
  /// the file cannot be read.
  bool Next(std::string& line);
  /// The offset just behind the last line read.
  uint64_t Offset() const { return offset_; }

 private:
  int Peek();  // the next byte without taking it, -1 at the end
  int Take();
  bool Refill();

  std::string name_;
  std::FILE* file_ = nullptr;
  bool inMemory_ = false;
  std::string memory_;
  std::string chunk_;
  size_t chunkPos_ = 0;
  uint64_t offset_ = 0;
};

/// How reading ended.
enum class ReadOutcome {
  kRead,     ///< the ConclusionList is filled
  kRefused,  ///< no complete run; the message was shown and a key pressed
};

/// ProtocolReader: reads the last run of the opened protocol into the list (which must be
/// empty). Closes the file. A reason without an earlier statement is reported and ends the
/// program (throws ProgramEnd{255}).
ReadOutcome ProtocolReader(ProtocolLines& file, ConclusionList& list);

}  // namespace bew
