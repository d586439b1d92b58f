// Whether a name the user typed leads to one of a program's own files.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

/// True when writing to `path` would write one of the files `names` of the current directory:
/// where both exist, the same file (device and inode, through any link); otherwise a name equal
/// apart from letter case in the same directory, after following the links of the last part.
bool DenotesOneOf(const std::string& path, std::initializer_list<std::string_view> names);

}  // namespace platform
