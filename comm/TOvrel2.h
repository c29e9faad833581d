#pragma once
// The program's picture of the connected Ovrel 2 transducer: one register image per block it reads, and one
// operation per write command. It holds no link: every read and command is given the link to use.
#include <array>

#include "comm/ConfigRegisterMaps.h"
#include "comm/MeasureRegisterMaps.h"
#include "comm/TBaseAppareil.h"
#include "comm/TCommBase.h"
#include "comm/WriteCommands.h"

namespace ovr {

class TStrVoieX;

class TOvrel2 : public TBaseAppareil {
 public:
  TOvrel2();

  TParamRegisterMap ParamMap;
  TEthernetRegisterMap EthernetMap;
  TRS485RegisterMap RS485Map;
  std::array<TVoieRegisterMap, 4> VoieMap;  // channels 0..3 (outputs 1..4)
  TMesureFloatRegisterMap MesureFloatMap;
  TMesureRegisterMap MesureMap;
  TFreqLimitRegisterMap FreqLimitMap;
  TCarteRegisterMap CarteMap;
  TStatusRegisterMap StatusMap;
  TVectorRegisterMap VectorMap;

  // Write commands to register 0xD000: the link's result, or 6 with nothing sent for a value that cannot be
  // encoded. Channels are 0..3 on the wire (output 1 is channel 0).
  TResultCode WriteRatios(uint32_t vtPrimary, uint32_t vtSecondary, uint32_t ctPrimary, uint32_t ctSecondary,
                          TCommBase& link);
  TResultCode WriteFrequency(FrequencyId frequency, TCommBase& link);  // 400 Hz: nothing sent, 0
  TResultCode WriteSchema(DiagramId diagram, TCommBase& link);
  TResultCode WriteFlagRc3(bool flag, TCommBase& link);
  TResultCode WriteVoie(int channel, FrequencyId frequency, OutputRangeId outputRange, const TStrVoieX& voie,
                        TCommBase& link);
  TResultCode WriteVoieDepassement(int channel, const TStrVoieX& voie, TCommBase& link);
  TResultCode ForceOutput(int channel, TCommBase& link, float value);
  TResultCode ReleaseOutput(int channel, TCommBase& link);
  TResultCode WriteRS485(int address, int baudDiv100, ParityId parity, int stopBits, int responseDelayMs,
                         TCommBase& link);
  TResultCode WriteEthernet(const AnsiString& ip, const AnsiString& gateway, const AnsiString& mask, int port,
                            TCommBase& link);
};

// Sends a built command: its code when it cannot be encoded, 0 when there is nothing to send, else the
// link's result of one write to register 0xD000.
TResultCode SendCommand(const CommandWords& command, TCommBase& link);

}  // namespace ovr
