#pragma once
// Unix time (seconds since 1970-01-01 00:00) as the class library's date-time value.
#include <cstdint>

#include "platform/DateTime.h"

namespace ovr {

// 1970-01-01 00:00 as a date-time value (days since 1899-12-30).
inline constexpr TDateTime UnixEpochDateTime = 25569.0;

// 1970-01-01 00:00 plus seconds / 86400 days.
TDateTime UnixTimeToDateTime(uint32_t seconds);

}  // namespace ovr
