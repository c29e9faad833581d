#pragma once
// The device is configured through one command register: every change is a single write of a command
// number followed by its arguments to register 0xD000. These pure functions build the words of each command;
// the device object (TOvrel2) sends them.
#include <cstdint>
#include <vector>

#include "comm/TCommBase.h"
#include "model/CatalogueIds.h"
#include "platform/AnsiString.h"

namespace ovr {

class TStrVoieX;

inline constexpr uint16_t CommandRegister = 0xD000;

inline constexpr uint16_t CmdWriteRatios = 0x0609;
inline constexpr uint16_t CmdWriteFrequency = 0x0605;
inline constexpr uint16_t CmdWriteSchema = 0x0606;
inline constexpr uint16_t CmdWriteFlagRc3 = 0x0608;
inline constexpr uint16_t CmdWriteVoie = 0x0900;
inline constexpr uint16_t CmdForceOutput = 0x0901;
inline constexpr uint16_t CmdReleaseOutput = 0x0902;
inline constexpr uint16_t CmdWriteVoieDepassement = 0x0903;
inline constexpr uint16_t CmdWriteRS485 = 0x0205;
inline constexpr uint16_t CmdWriteEthernet = 0x0224;

// What a command sends: Words (command word first) when Result is 0 and Words is not empty; nothing when
// Result is 6 (a value that cannot be encoded) or when there is nothing to send.
struct CommandWords {
  TResultCode Result = 0;
  std::vector<uint16_t> Words;
};

// The value times 1, 1000, 1e6 or 1e9 for prefix 0, 1, 2 or 3; unchanged for any other prefix.
float ScalePrefixedValue(int prefix, float value);

// Response-time index 0..4 of a response-time id at a network frequency (an unlisted frequency counts as
// 50 Hz); -1 when the id is not in that frequency's row.
int ResponseTimeIndexForCommand(ResponseTimeId responseTime, FrequencyId frequency);

CommandWords RatiosCommand(uint32_t vtPrimary, uint32_t vtSecondary, uint32_t ctPrimary, uint32_t ctSecondary);
// 50 Hz -> 0, 60 Hz -> 1; 400 Hz sends nothing (this command does not set it); any other id: 6.
CommandWords FrequencyCommand(FrequencyId frequency);
// A diagram without device code: 6.
CommandWords SchemaCommand(DiagramId diagram);
CommandWords FlagRc3Command(bool flag);
CommandWords VoieCommand(int channel, FrequencyId frequency, OutputRangeId outputRange, const TStrVoieX& voie);
CommandWords VoieDepassementCommand(int channel, const TStrVoieX& voie);
CommandWords ForceOutputCommand(int channel, float value);
CommandWords ReleaseOutputCommand(int channel);
CommandWords RS485Command(int address, int baudDiv100, ParityId parity, int stopBits, int responseDelayMs);
// Dotted texts; the gateway comes before the mask on the wire.
CommandWords EthernetCommand(const AnsiString& ip, const AnsiString& gateway, const AnsiString& mask, int port);

}  // namespace ovr
