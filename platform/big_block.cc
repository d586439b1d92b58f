#include "platform/big_block.h"

#include <cstdint>
#include <new>
#include <utility>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#define KALVORIK_HUGE_PAGES 1
#endif

namespace platform {

namespace {

#ifdef KALVORIK_HUGE_PAGES
// A mapping of `bytes` that begins on a huge page, huge pages asked for; null when there is none.
char* MapHuge(size_t bytes) {
  const size_t padded = bytes + BigBlock::kHugePage;
  void* raw = ::mmap(nullptr, padded, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  char* const start = static_cast<char*>(raw);
  const uintptr_t at = reinterpret_cast<uintptr_t>(start);
  char* const aligned = start + ((BigBlock::kHugePage - at % BigBlock::kHugePage) % BigBlock::kHugePage);
  if (aligned > start) ::munmap(start, static_cast<size_t>(aligned - start));
  char* const end = start + padded;
  if (end > aligned + bytes) ::munmap(aligned + bytes, static_cast<size_t>(end - (aligned + bytes)));
  // Only advice: without huge pages the block has small ones.
  (void)::madvise(aligned, bytes, MADV_HUGEPAGE);
  return aligned;
}
#endif

}  // namespace

BigBlock::BigBlock(size_t bytes) : size_(bytes) {
#ifdef KALVORIK_HUGE_PAGES
  if (bytes > 0 && bytes % kHugePage == 0) {
    data_ = MapHuge(bytes);
    mapped_ = data_ != nullptr;
  }
#endif
  // The heap's operator new calls the new-handler when it has no memory either.
  if (!data_) data_ = static_cast<char*>(::operator new(bytes));
}

BigBlock::~BigBlock() { Release(); }

BigBlock::BigBlock(BigBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
      mapped_(std::exchange(other.mapped_, false)) {}

BigBlock& BigBlock::operator=(BigBlock&& other) noexcept {
  if (this != &other) {
    Release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    mapped_ = std::exchange(other.mapped_, false);
  }
  return *this;
}

void BigBlock::Release() noexcept {
  if (!data_) return;
#ifdef KALVORIK_HUGE_PAGES
  if (mapped_) {
    ::munmap(data_, size_);
    data_ = nullptr;
    return;
  }
#endif
  ::operator delete(data_);
  data_ = nullptr;
}

}  // namespace platform
