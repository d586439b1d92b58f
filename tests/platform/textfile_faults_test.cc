// A writer that is abandoned on a failing path leaves whole lines only.
#include <gtest/gtest.h>

#include "platform/textfile.h"
#include "tests/support/harness.h"

namespace {

using testing_support::ReadFile;
using testing_support::TempDir;

TEST(TextWriterAbandon, DropsTheOpenLineAndKeepsTheWholeOnes) {
  TempDir dir;
  const std::string path = dir.File("P");
  {
    platform::TextWriter w;
    w.Open(path, platform::TextWriter::Mode::kAppend);
    w.Line("Nach Regel 4.0b");
    w.FlushCompleteLines();
    w.Write("weil:  ");  // a reason prefix whose sentence never came
    w.Abandon();
  }
  EXPECT_EQ(ReadFile(path), "Nach Regel 4.0b\r\n");
  {
    platform::TextWriter w;  // the destructor takes the same path
    w.Open(path, platform::TextWriter::Mode::kAppend);
    w.Line("A");
    w.Write("B");
  }
  EXPECT_EQ(ReadFile(path), "Nach Regel 4.0b\r\nA\r\n");
}

}  // namespace
