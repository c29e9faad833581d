#pragma once
// The outcome of every device and link operation: 0 for success, 1 to 38 for a failure. The text shown for code n
// is the string-table entry 29999 + n; 29997 and 29998 are the busy texts of reads and writes.
#include <cstdint>

#include "platform/AnsiString.h"

namespace ovr {

using TResultCode = int32_t;

namespace rc {
inline constexpr TResultCode Ok = 0;
inline constexpr TResultCode ProductMismatch = 1;
inline constexpr TResultCode OptionCardMismatch = 2;
inline constexpr TResultCode ExchangeBusy = 3;
inline constexpr TResultCode UnknownFunction = 4;       // exception 1
inline constexpr TResultCode InvalidAddress = 5;        // exception 2
inline constexpr TResultCode InvalidData = 6;           // exception 3
inline constexpr TResultCode SlaveNotReady = 7;         // exception 4
inline constexpr TResultCode AcknowledgeError = 8;      // exception 5
inline constexpr TResultCode NotAcknowledgeError = 9;   // exception 6
inline constexpr TResultCode WriteFault = 10;           // exception 7
inline constexpr TResultCode ZoneOverlap = 11;          // exception 8
inline constexpr TResultCode CommFailure = 12;          // no reply in time; exception 9
inline constexpr TResultCode CrcFault = 13;
inline constexpr TResultCode ReplyFault = 14;
inline constexpr TResultCode ParameterFault = 15;
inline constexpr TResultCode PortClosed = 16;
inline constexpr TResultCode OpenFailed = 17;
inline constexpr TResultCode CloseFailed = 18;
inline constexpr TResultCode ClearErrorFailed = 19;
inline constexpr TResultCode NoSettings = 20;
inline constexpr TResultCode ReadStateFailed = 21;
inline constexpr TResultCode WriteStateFailed = 22;
inline constexpr TResultCode WriteTimeoutsFailed = 23;
inline constexpr TResultCode PortWriteFailed = 24;
inline constexpr TResultCode PortReadFailed = 25;
inline constexpr TResultCode PollTimeout = 29;
inline constexpr TResultCode PortUndefined = 30;
inline constexpr TResultCode Cancelled = 31;
inline constexpr TResultCode NotImplemented = 34;
inline constexpr TResultCode ModbusPathUnknown = 35;    // exception 10
inline constexpr TResultCode ModbusDeviceAbsent = 36;   // exception 11
inline constexpr TResultCode ModbusUnknown = 37;        // exception 0 or above 11
inline constexpr TResultCode HardwareIdMismatch = 38;
inline constexpr TResultCode Last = 38;
}  // namespace rc

// String-table ids of the texts.
inline constexpr int32_t kResultTextBase = 29999;  // text of code n: 29999 + n
inline constexpr int32_t kReadingTextId = 29997;   // "Lecture en cours"
inline constexpr int32_t kWritingTextId = 29998;   // "Ecriture en cours"

// The same on every link: exception 1..9 -> e + 3, 10 -> 35, 11 -> 36, any other -> 37.
TResultCode ExceptionToResult(uint8_t exceptionCode);

// The string-table id of a code's text.
inline int32_t ResultTextId(TResultCode code) { return kResultTextBase + code; }
// The text of a code (empty for a code without a text).
AnsiString ResultText(TResultCode code);

}  // namespace ovr
