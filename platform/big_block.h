// Memory for a store that fills it from its start and gives it back whole.
#pragma once

#include <cstddef>

namespace platform {

/// A block of memory. One of a multiple of kHugePage bytes is asked of the system in pages of
/// that size where it has them: a page fault for every 2 MiB filled instead of every 4 KiB,
/// which was a fifth of the CPU time of beweis loading a large protocol. A smaller one comes
/// from the heap. Throws std::bad_alloc (after the new-handler) when there is no memory.
class BigBlock {
 public:
  static constexpr size_t kHugePage = size_t(2) << 20;

  explicit BigBlock(size_t bytes);
  ~BigBlock();
  BigBlock(BigBlock&& other) noexcept;
  BigBlock& operator=(BigBlock&& other) noexcept;
  BigBlock(const BigBlock&) = delete;
  BigBlock& operator=(const BigBlock&) = delete;

  char* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  void Release() noexcept;

  char* data_ = nullptr;
  size_t size_ = 0;
  bool mapped_ = false;  // by the system, not the heap
};

}  // namespace platform
