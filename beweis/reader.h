// The protocol reader: the last run of a protocol file turned into the ConclusionList.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "beweis/console.h"
#include "beweis/lists.h"
#include "platform/disk.h"

namespace bew {

/// Longest line the reader takes at once; a longer line comes as several lines.
constexpr size_t kMaxLineLength = 199;

/// A protocol file as the reader sees it: lines of at most kMaxLineLength characters, ended by
/// LF or CR LF (a CR elsewhere is an ordinary character), and empty lines after the end. A line
/// of more pieces is cut every kMaxLineLength characters from its start. The file is read in
/// blocks as the lines are asked for, and only up to its size when it was opened.
class ProtocolLines {
 public:
  /// Opens a file of the disk by its CP437 name; false when it cannot be opened, OpenFailure()
  /// telling why. Waits while deduktion writes to it (its lock), then takes the size as the
  /// snapshot to read.
  bool Open(platform::Disk& disk, const std::string& name);
  /// The same on the real disk.
  bool Open(const std::string& name);
  /// Why the last Open failed.
  const platform::FileError& OpenFailure() const { return *failure_; }
  /// Reads from bytes in memory instead of a file (fuzzing, tests).
  void OpenBytes(std::string bytes);
  /// Closes the file and gives its bytes back.
  void Close();
  /// Continues at a byte offset from the start.
  void Seek(uint64_t offset);
  /// The next line; false (and an empty line) after the end. Throws platform::FileError when
  /// the file cannot be read.
  bool Next(std::string& line);
  /// The same, as a view that stays valid until the next line or block is read.
  bool Next(std::string_view& line);
  /// The next line pieces as one view, from the offset on: whole pieces, the last one ending
  /// at a line end unless a line longer than the block goes on; false after the end. Valid like
  /// a line.
  bool NextBlock(std::string_view& block);
  /// All bytes of the file. Throws like Next.
  std::string_view Bytes();
  /// Largest piece read from a file at once (tests make it small to try the seams between reads).
  void SetBlockSize(size_t bytes) { readChunk_ = bytes > 0 ? bytes : 1; }
  /// The offset just behind the last line read.
  uint64_t Offset() const { return start_ + begin_; }
  /// The bytes to be read in all: the file's size when it was opened.
  uint64_t Size() const { return snapshot_; }
  /// Texts to be told in the lines read from the offset on (at most kWatched): each time Next
  /// reads a line, Holds(i) says whether the line holds text i whole. The bytes are searched
  /// for them as they are read, not line by line.
  static constexpr size_t kWatched = 2;
  void Watch(std::initializer_list<std::string_view> texts);
  bool Holds(size_t text) const { return holds_[text]; }

 private:
  // Reads on until `bytes` lie ahead of the offset or the snapshot is read.
  void FillAhead(size_t bytes);
  // Finds the watched texts in the bytes read since the last search.
  void Search();
  // Which watched texts the line at the buffer's `from`, `length` long and `consumed` with its
  // line end, holds.
  void Mark(size_t from, size_t length, size_t consumed);
  void ForgetSightings();

  struct Watched {
    std::string_view text;
    uint64_t searched = 0;           // every sighting that begins before this offset is known
    std::vector<uint64_t> sightings;  // offsets in the file, in order
    size_t next = 0;                  // the first sighting not yet behind the lines read
  };
  // The first sighting not behind the lines read, of any text: lines before it hold none.
  uint64_t NextSighting() const;

  Watched watched_[kWatched];
  size_t watchedCount_ = 0;
  bool holds_[kWatched] = {};
  bool held_ = false;  // some holds_ is true
  uint64_t nextSighting_ = UINT64_MAX;

  std::string name_;
  std::unique_ptr<platform::BlockReader> file_;
  std::optional<platform::FileError> failure_;
  std::string buffer_;     // bytes of the file from start_ on
  uint64_t start_ = 0;     // the offset of the buffer's first byte
  size_t begin_ = 0;       // the next line begins there in the buffer
  uint64_t snapshot_ = 0;  // the file's size when it was opened: never read past it
  bool atEnd_ = true;      // the buffer reaches the snapshot
  // 64 KiB: reading the benchmark's protocol took as long as with the whole file in one read.
  size_t readChunk_ = size_t(1) << 16;
};

/// The last run of a file, as the reader tells it by the marks of its lines.
struct LastRun {
  bool found = false;     ///< some line holds "Datum und Uhrzeit"
  bool complete = false;  ///< and none from the last of them on holds "( unprotokolliert )"
  uint64_t dateLine = 0;  ///< offset of the last line (the line piece) that holds the date text
};

/// Finds the last run by reading the whole file from its start, with no entry read (the reader
/// itself reads once and starts over at each date line); `onDateLine` runs once for every line
/// that holds "Datum und Uhrzeit".
LastRun FindLastRun(ProtocolLines& file, const std::function<void()>& onDateLine);

/// How reading ended.
enum class ReadOutcome {
  kRead,     ///< the ConclusionList is filled
  kRefused,  ///< the file holds no complete run
  kBroken,   ///< a reason has no earlier statement: the protocol was changed by hand
};

struct ReadResult {
  ReadOutcome outcome;
  std::string brokenAt;  ///< kBroken: the sentence of the reason
};

/// ProtocolReader: reads the last run of the opened protocol into the list (which must be
/// empty) and closes the file. A dot goes to `progress` for every date line and every entry.
/// The file is read once: a date line starts the list over. The dots of the date lines come
/// as they are read; those of the entries once the run read is known to be the last.
ReadResult ProtocolReader(ProtocolLines& file, ConclusionList& list, Console& progress);

}  // namespace bew
