// Name and version of the project, as its build gives them.
#pragma once

#include <string_view>

namespace platform {

/// The project's name ("kalvorik"): the directory of its shared data below share/.
std::string_view ProjectName();
/// The project's version, e.g. "1.0.0".
std::string_view ProjectVersion();

}  // namespace platform
