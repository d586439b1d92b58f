// Shared data files (CODE.TXT): the working directory's copy, else the one installed with the
// program, found from the program's own path so an installed tree works wherever it lies.
#pragma once

#include <string>

namespace platform {

/// The running program's own file, from /proc/self/exe; "" when it cannot be read.
std::string ExecutablePath();

/// Where to read the data file `name`: `name` itself when the working directory has it, else
/// `<directory of executable>/../share/<project>/<name>` when that file exists, else `name` (so
/// opening it fails as before, under the name the user knows).
std::string FindDataFile(const std::string& name, const std::string& executable, const std::string& project);
/// The same for the running program and this project.
std::string FindDataFile(const std::string& name);

}  // namespace platform
