// Every file the three programs open, read, write, lock or list goes through a Disk: the real
// one, one held in memory, or one that reads the real files and keeps what is written.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/run_lock.h"
#include "platform/textfile.h"

namespace platform {

using WriteMode = TextWriter::Mode;

/// A file being written, in CR LF lines. Every failure throws FileError.
class LineWriter {
 public:
  virtual ~LineWriter() = default;
  virtual void Write(std::string_view text) = 0;
  virtual void EndLine() = 0;
  /// Hands every buffered byte on.
  virtual void Flush() = 0;
  /// Hands every complete line on; an open line stays behind.
  virtual void FlushCompleteLines() = 0;
  virtual void Close() = 0;
  /// Closes on a failing path: complete lines stay, an open line is dropped; never throws.
  virtual void Abandon() noexcept = 0;
  /// From now on lines are handed on only by Flush, each time as one block under an exclusive
  /// lock of the file, so another process writing the same way never comes between them.
  virtual void WriteInBlocks() {}
  /// Keeps readers that take a shared lock of the file out until Unlock (a lock that cannot be
  /// had leaves the file unguarded); a lock held already stays.
  virtual void LockOut() {}
  virtual void Unlock() {}
  /// True once the file took bytes of this writer (one in memory takes them as they come).
  virtual bool TookBytes() const { return true; }
  /// The file of the real disk, for a writer that must not pay a virtual call per line (the
  /// protocol of a long evaluation is tens of thousands of lines).
  virtual TextWriter* Direct() { return nullptr; }
};

/// A file being read, line by line (CR LF or LF). A failing read throws FileError.
class LineReader {
 public:
  virtual ~LineReader() = default;
  /// The next line without its end; false at the end of the file.
  virtual bool ReadLine(std::string& line) = 0;
};

/// A file read whole, in pieces: its size when it was opened and its bytes up to there.
class BlockReader {
 public:
  virtual ~BlockReader() = default;
  /// The size when it was opened: nothing behind it is read.
  virtual uint64_t Size() const = 0;
  /// Up to `count` bytes into `into`; 0 at the end. A failing read throws FileError.
  virtual size_t Read(char* into, size_t count) = 0;
  /// Reads on from a byte offset from the start (at most the size). Throws FileError.
  virtual void Seek(uint64_t offset) = 0;
};

/// A file opened, or the reason it could not be.
template <typename File>
struct Opened {
  std::unique_ptr<File> file;
  std::optional<FileError> failure;  ///< set when `file` is null
  explicit operator bool() const { return file != nullptr; }
};

class Disk {
 public:
  virtual ~Disk() = default;
  /// Throws FileError when the file cannot be opened.
  virtual std::unique_ptr<LineWriter> OpenWriter(const std::string& path, WriteMode mode) = 0;
  /// Regular files only: a directory fails with EISDIR, any other kind with ENXIO.
  virtual Opened<LineReader> OpenReader(const std::string& path) = 0;
  /// The same for a file read whole; first waits while a writer keeps readers out (LockOut), and
  /// keeps it from writing until the reader is gone.
  virtual Opened<BlockReader> OpenWhole(const std::string& path) = 0;
  /// The entries of the current directory, sorted, CP437, directories as "[name]".
  virtual std::vector<std::string> ListDirectory() = 0;
  /// True when a file (or anything else) of that name exists.
  virtual bool Exists(const std::string& path) = 0;
  /// The path to open for a built name (a DOS name was found whatever its case): itself when a
  /// file has exactly that name, else the one file whose name differs from it in letter case
  /// alone; itself when there is none or more than one.
  virtual std::string MatchName(const std::string& path) = 0;
  /// True when writing to `path` would write one of the files `names` of the current directory.
  virtual bool DenotesOneOf(const std::string& path, std::initializer_list<std::string_view> names) = 0;
  /// True when writing the programs' own file `name` would write another of them (see
  /// platform::LeadsToAnotherOwnFile).
  virtual bool LeadsToAnotherOwnFile(const std::string& name) = 0;
  /// A file that comes with the program: the working directory's copy, else the installed one.
  virtual std::string FindDataFile(const std::string& name) = 0;
  /// Takes the lock that keeps a second run out of this directory (see RunLock::Take).
  virtual RunLock::Outcome TakeRunLock(RunLock& lock, const std::string& path) = 0;
};

/// Why an own file is not written (CP437): it leads to another of the programs' files.
inline constexpr std::string_view kLeadsToAnotherOwnFile = "f\x81hrt auf eine andere Datei der Programme";

/// Throws FileError (no error number, kLeadsToAnotherOwnFile) when writing the programs' own file
/// `name` would write another of them; the writers of the own files call it before they open.
void RefuseLinkToAnotherOwnFile(Disk& disk, const std::string& name);

/// The files of the file system, relative to the current directory.
class RealDisk : public Disk {
 public:
  std::unique_ptr<LineWriter> OpenWriter(const std::string& path, WriteMode mode) override;
  Opened<LineReader> OpenReader(const std::string& path) override;
  Opened<BlockReader> OpenWhole(const std::string& path) override;
  std::vector<std::string> ListDirectory() override;
  bool Exists(const std::string& path) override;
  std::string MatchName(const std::string& path) override;
  bool DenotesOneOf(const std::string& path, std::initializer_list<std::string_view> names) override;
  bool LeadsToAnotherOwnFile(const std::string& name) override;
  std::string FindDataFile(const std::string& name) override;
  RunLock::Outcome TakeRunLock(RunLock& lock, const std::string& path) override;
};

/// Files held in memory, by their names exactly as given. A file appended to starts from what
/// this disk holds. With a disk to read through, a file this disk never wrote is read there and
/// the listing, the matching of names and the data files are that disk's; nothing is written to
/// it and no lock is taken on it.
class MemoryDisk : public Disk {
 public:
  MemoryDisk() = default;
  explicit MemoryDisk(Disk& readThrough) : readThrough_(&readThrough) {}

  /// Puts a file on this disk (its bytes CR LF lines, as written).
  void Put(const std::string& path, std::string bytes) { files_[path] = std::move(bytes); }
  /// The bytes written to a file, or nullptr when this disk does not hold it.
  const std::string* Written(const std::string& path) const;

  std::unique_ptr<LineWriter> OpenWriter(const std::string& path, WriteMode mode) override;
  Opened<LineReader> OpenReader(const std::string& path) override;
  Opened<BlockReader> OpenWhole(const std::string& path) override;
  std::vector<std::string> ListDirectory() override;
  bool Exists(const std::string& path) override;
  std::string MatchName(const std::string& path) override;
  bool DenotesOneOf(const std::string& path, std::initializer_list<std::string_view> names) override;
  /// Never: what this disk writes stays in memory, whatever the disk it reads through holds.
  bool LeadsToAnotherOwnFile(const std::string& name) override;
  std::string FindDataFile(const std::string& name) override;
  RunLock::Outcome TakeRunLock(RunLock& lock, const std::string& path) override;

 private:
  Disk* readThrough_ = nullptr;
  std::map<std::string, std::string> files_;
};

/// Reads the real files; what is written is kept in memory and read back from there, so the
/// directory stays as it was.
class ReadOnlyDisk : public MemoryDisk {
 public:
  ReadOnlyDisk() : MemoryDisk(real_) {}

 private:
  RealDisk real_;
};

/// An output file opened through a disk, for the programs that write whole lines as they go.
class DiskFile {
 public:
  explicit DiskFile(Disk& disk) : disk_(&disk) {}
  /// Throws FileError when the file cannot be opened; an open file is abandoned first.
  void Open(const std::string& path, WriteMode mode);
  bool IsOpen() const { return file_ != nullptr; }
  /// The calls below throw FileError on failure, also when the file is not open.
  void Write(std::string_view text) { Current().Write(text); }
  void EndLine() { Current().EndLine(); }
  void Line(std::string_view text) {
    Write(text);
    EndLine();
  }
  void WriteInBlocks() { Current().WriteInBlocks(); }
  void Flush() {
    if (file_) file_->Flush();
  }
  void Close();
  void Abandon() noexcept;

 private:
  LineWriter& Current();

  Disk* disk_;
  std::unique_ptr<LineWriter> file_;
  std::string path_;
};

}  // namespace platform
