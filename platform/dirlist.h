// Listing of the current directory, built in-process (no shell, no system command).
#pragma once

#include <string>
#include <vector>

namespace platform {

/// Names of all entries of a directory, sorted, as CP437; directories shown as "[name]".
std::vector<std::string> DirectoryNames(const std::string& dir = ".");

/// The names in columns of equal width, filled row by row, each line at most `width` characters.
std::vector<std::string> ColumnLayout(const std::vector<std::string>& names, size_t width = 80);

}  // namespace platform
