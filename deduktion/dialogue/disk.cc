#include "deduktion/dialogue/disk.h"

#include <cerrno>

#include "platform/dirlist.h"
#include "platform/file_names.h"

namespace ded {
namespace {

/// Runs a platform file operation; its failure becomes a DiskError with the name and errno.
template <typename Operation>
auto Checked(const std::string& path, Operation operation) {
  try {
    return operation();
  } catch (const DiskError&) {
    throw;
  } catch (const platform::FileError& failure) {
    throw DiskError(path, errno, failure.what());
  }
}

class RealWriter final : public LineWriter {
 public:
  RealWriter(const std::string& path, WriteMode mode) {
    Checked(path, [&] {
      file_.Open(path, mode);
      return 0;
    });
  }
  void Write(std::string_view text) override { file_.Write(text); }
  void EndLine() override { Do([this] { file_.EndLine(); }); }
  void Flush() override { Do([this] { file_.Flush(); }); }
  void FlushCompleteLines() override { Do([this] { file_.FlushCompleteLines(); }); }
  void Close() override { Do([this] { file_.Close(); }); }
  void Abandon() noexcept override { file_.Abandon(); }
  platform::TextWriter* Direct() override { return &file_; }

 private:
  template <typename F>
  void Do(F f) {
    Checked(file_.Path(), [&] {
      f();
      return 0;
    });
  }
  platform::TextWriter file_;
};

class RealReader : public LineReader {
 public:
  bool Open(const std::string& path) {
    path_ = path;
    return file_.Open(path);
  }
  bool ReadLine(std::string& line) override {
    return Checked(path_, [&] { return file_.ReadLine(line); });
  }

 private:
  platform::TextReader file_;
  std::string path_;
};

class MemoryWriter : public LineWriter {
 public:
  explicit MemoryWriter(std::string& bytes) : bytes_(bytes), lineStart_(bytes.size()) {}
  void Write(std::string_view text) override { bytes_.append(text); }
  void EndLine() override {
    bytes_.append("\r\n");
    lineStart_ = bytes_.size();
  }
  void Flush() override {}
  void FlushCompleteLines() override {}
  void Close() override {}
  void Abandon() noexcept override { bytes_.resize(lineStart_); }

 private:
  std::string& bytes_;
  size_t lineStart_;
};

class MemoryReader : public LineReader {
 public:
  explicit MemoryReader(std::string bytes) : bytes_(std::move(bytes)) {}
  bool ReadLine(std::string& line) override {
    if (next_ >= bytes_.size()) return false;
    size_t end = bytes_.find('\n', next_);
    if (end == std::string::npos) end = bytes_.size();
    line.assign(bytes_, next_, end - next_);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    next_ = end + 1;
    return true;
  }

 private:
  std::string bytes_;
  size_t next_ = 0;
};

}  // namespace

std::unique_ptr<LineWriter> RealDisk::OpenWriter(const std::string& path, WriteMode mode) {
  return std::make_unique<RealWriter>(path, mode);
}

std::unique_ptr<LineReader> RealDisk::OpenReader(const std::string& path) {
  auto reader = std::make_unique<RealReader>();
  if (!reader->Open(path)) return nullptr;
  return reader;
}

std::string Disk::MatchName(const std::string& path) { return platform::MatchFilePath(path); }

std::vector<std::string> RealDisk::ListDirectory() { return platform::DirectoryNames(); }

std::unique_ptr<LineWriter> ReadOnlyDisk::OpenWriter(const std::string& path, WriteMode mode) {
  std::string& bytes = files_[path];
  if (mode == WriteMode::kReplace) bytes.clear();
  return std::make_unique<MemoryWriter>(bytes);
}

std::unique_ptr<LineReader> ReadOnlyDisk::OpenReader(const std::string& path) {
  if (const std::string* written = Written(path)) return std::make_unique<MemoryReader>(*written);
  return RealDisk().OpenReader(path);
}

std::vector<std::string> ReadOnlyDisk::ListDirectory() { return platform::DirectoryNames(); }

const std::string* ReadOnlyDisk::Written(const std::string& path) const {
  auto it = files_.find(path);
  return it == files_.end() ? nullptr : &it->second;
}

void OutFile::Open(const std::string& path, WriteMode mode) {
  if (file_) Abandon();
  file_ = disk_->OpenWriter(path, mode);
  direct_ = file_->Direct();
  path_ = path;
}

void OutFile::ThrowFailed(const platform::FileError& failure) const {
  throw DiskError(path_, errno, failure.what());
}

void OutFile::ThrowClosed() const { throw DiskError(path_, 0, "write to closed file " + path_); }

void OutFile::Flush() {
  if (file_) file_->Flush();
}

void OutFile::FlushCompleteLines() {
  if (file_) file_->FlushCompleteLines();
}

void OutFile::Close() {
  if (!file_) return;
  direct_ = nullptr;
  std::unique_ptr<LineWriter> file = std::move(file_);
  file->Close();
}

void OutFile::Abandon() noexcept {
  if (!file_) return;
  direct_ = nullptr;
  file_->Abandon();
  file_.reset();
}

bool InFile::Open(const std::string& path) {
  path_ = path;
  file_ = disk_->OpenReader(path);
  return file_ != nullptr;
}

bool InFile::ReadLine(std::string& line) { return file_ && file_->ReadLine(line); }

}  // namespace ded
