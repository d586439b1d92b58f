#include "platform/error_reasons.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

TEST(ErrorReason, GermanWithTheSystemsTextInBracketsOrTheSystemsTextAlone) {
  EXPECT_EQ(platform::ErrorReason(ENOENT), "Datei nicht gefunden (No such file or directory)");
  // CP437 inside: ä is 0x84.
  EXPECT_EQ(platform::ErrorReason(ENOSPC), "Kein Platz auf dem Ger\x84t (No space left on device)");
  EXPECT_EQ(platform::ErrorReason(EXDEV), std::strerror(EXDEV));
}

}  // namespace
