#include "platform/error_reasons.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

TEST(ErrorReason, GermanWithTheSystemsTextInBracketsOrTheSystemsTextAlone) {
  EXPECT_EQ(platform::ErrorReason(ENOENT), "Datei nicht gefunden (No such file or directory)");
  // CP437 inside: ä is 0x84.
  EXPECT_EQ(platform::ErrorReason(ENOSPC), "Kein Platz auf dem Ger\x84t (No space left on device)");
  // What ENXIO means here: a FIFO or socket where a file is wanted.
  EXPECT_EQ(platform::ErrorReason(ENXIO),
            "keine gew\x94hnliche Datei (" + std::string(std::strerror(ENXIO)) + ")");
  EXPECT_EQ(platform::ErrorReason(EXDEV), std::strerror(EXDEV));
}

}  // namespace
