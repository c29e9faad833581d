/*
 * Maps a Modbus exception code onto the program's result codes.
 */
#include "comm/ResultCode.h"

namespace ovr {

TResultCode ExceptionToResult(uint8_t exceptionCode) {
  // Exceptions 1 to 9 land on codes 4 to 12 in order, so exception 2 gives 5.
  if (exceptionCode >= 1 && exceptionCode <= 9) return exceptionCode + 3;
  if (exceptionCode == 10) return rc::ModbusPathUnknown;
  if (exceptionCode == 11) return rc::ModbusDeviceAbsent;
  return rc::ModbusUnknown;
}

}  // namespace ovr
