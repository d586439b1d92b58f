/*
 * Hands two build macros to callers as string views; without the first, compilation stops.
 */
#include "platform/project.h"

#ifndef KALVORIK_PROJECT
#error "the build defines KALVORIK_PROJECT and KALVORIK_VERSION for this file"
#endif

namespace platform {

std::string_view ProjectName() { return KALVORIK_PROJECT; }
std::string_view ProjectVersion() { return KALVORIK_VERSION; }

}  // namespace platform
