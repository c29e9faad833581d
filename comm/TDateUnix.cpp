/*
 * Converts Unix seconds to days and adds them to the epoch value.
 */
#include "comm/TDateUnix.h"

namespace ovr {

TDateTime UnixTimeToDateTime(uint32_t seconds) {
  return UnixEpochDateTime + static_cast<double>(seconds) / 86400.0;
}

}  // namespace ovr
