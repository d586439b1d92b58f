// Local date and time for the date lines.
#pragma once

namespace platform {

struct DateTime {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, second = 0;
};

/// The current local date and time.
DateTime Now();

}  // namespace platform
