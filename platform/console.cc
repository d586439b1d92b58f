/*
 * Converts CP437 text to UTF-8 and repeats write until all of it is out.
 */
#include "platform/console.h"

#include <cerrno>
#include <string>
#include <unistd.h>

#include "platform/cp437.h"

namespace platform {

void ErrorWrite(std::string_view cp437) {
  const std::string utf8 = Cp437ToUtf8(cp437);
  size_t done = 0;
  while (done < utf8.size()) {
    ssize_t n = ::write(STDERR_FILENO, utf8.data() + done, utf8.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // Any other failure, or a write of nothing, drops the rest.
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

}  // namespace platform
