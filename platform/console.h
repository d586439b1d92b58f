// The error output: CP437 text shown as UTF-8, unbuffered. The screen is the Terminal's
// (terminal.h).
#pragma once

#include <string_view>

namespace platform {

/// Writes CP437 text to the error output, unbuffered; a closed error output is ignored.
void ErrorWrite(std::string_view cp437);

}  // namespace platform
