// The protocol is read as it stood when it was opened: lines appended later are not part of it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "beweis/reader.h"
#include "tests/support/harness.h"

TEST(ProtocolSnapshot, BytesAppendedAfterTheOpenAreNotRead) {
  for (size_t block : {size_t(1), size_t(7), size_t(1) << 20}) {
    SCOPED_TRACE(block);
    testing_support::TempDir dir;
    const std::string before = "Datum und Uhrzeit:\r\n\r\nDie PR\x8EMISSEN:\r\n\r\nAlle 'A' sind 'B'.\r\n";
    testing_support::WriteFile(dir.File("D-PROTO.MAT"), before);
    bew::ProtocolLines file;
    file.SetBlockSize(block);
    ASSERT_TRUE(file.Open(dir.File("D-PROTO.MAT")));
    std::ofstream(dir.File("D-PROTO.MAT"), std::ios::app | std::ios::binary) << "Datum und Uhrzeit:\r\nneu\r\n";
    EXPECT_EQ(file.Bytes(), before);
  }
}
