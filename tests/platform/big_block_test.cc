// Blocks of memory for stores that fill them from their start.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/big_block.h"

namespace {

using platform::BigBlock;

// Every byte of a block is its own: a fill of each block stays as written while the others are
// filled. A block of huge pages is cut out of a larger mapping, whose rest is given back.
TEST(BigBlock, EveryByteHoldsWhatWasWritten) {
  const size_t sizes[] = {1, 4096, 16 * 1024 + 3, BigBlock::kHugePage, 3 * BigBlock::kHugePage};
  std::vector<BigBlock> blocks;
  for (size_t size : sizes) {
    blocks.emplace_back(size);
    BigBlock& block = blocks.back();
    ASSERT_EQ(block.size(), size);
    for (size_t i = 0; i < size; ++i) block.data()[i] = static_cast<char>(i * 7 + size);
  }
  for (const BigBlock& block : blocks) {
    SCOPED_TRACE(block.size());
    size_t wrong = 0;
    for (size_t i = 0; i < block.size(); ++i) wrong += block.data()[i] != static_cast<char>(i * 7 + block.size());
    EXPECT_EQ(wrong, 0u);
#if defined(__linux__)
    // On a huge page's border, so that the system can give it as huge pages.
    if (block.size() % BigBlock::kHugePage == 0) {
      EXPECT_EQ(reinterpret_cast<uintptr_t>(block.data()) % BigBlock::kHugePage, 0u);
    }
#endif
  }
}

TEST(BigBlock, AMovedBlockIsOwnedOnce) {
  for (size_t size : {size_t(100), BigBlock::kHugePage}) {
    BigBlock first(size);
    first.data()[size - 1] = 'x';
    BigBlock second(std::move(first));
    EXPECT_EQ(first.data(), nullptr);
    EXPECT_EQ(first.size(), 0u);
    BigBlock third(1);
    third = std::move(second);  // the block third had goes
    ASSERT_EQ(third.size(), size);
    EXPECT_EQ(third.data()[size - 1], 'x');
  }
}

}  // namespace
