// Every text the dialogue writes to the screen and the files, by dialogue step.
#pragma once

#include <string_view>

#include "platform/cp437_literal.h"

namespace ded::texts {
using namespace platform::literals;

// --- Answers -----------------------------------------------------------------------------------
inline constexpr std::string_view kIntegerHint = "Bitte eine ganze Zahl von -32768 bis 32767 eingeben !";
inline constexpr std::string_view kWrongInput = "Falsche Eingabe !";
inline constexpr const char* kTaskFileEnded = "task file ended before the replay";

}  // namespace ded::texts
