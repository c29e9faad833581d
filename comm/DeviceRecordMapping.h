#pragma once
// The code tables between the device's register images and the configuration records: what a read copies
// into the records (through their setters, so only real changes raise a modified flag) and what a write
// derives from them (device baud code, forced ratios, the PC link settings that follow the device).
#include <cstdint>
#include <optional>

#include "comm/ConfigRegisterMaps.h"
#include "comm/TBaseRegisterMap.h"
#include "comm/TConfigCommBase.h"
#include "model/CatalogueIds.h"
#include "model/TStrCfgIhm.h"

namespace ovr {

// ---- device value -> configuration value ------------------------------------------------------------------

// 0xE0 -> 4041 (19-58 V DC), 0xE1 -> 4040 (80-265 V AC/DC), any other -> 1000.
PowerSupplyId SupplyCardCodeToId(uint16_t code);
// 0xC0 1102, 0xC1 1101, 0xC2 1100, 0xD0 1104, 0xD1 1103; none for a code outside the table.
std::optional<OutputRangeId> OutputCardCodeToRange(uint16_t code);
// Limitation code 0..2 -> 1..3 (the configuration keeps it plus one); any other -> 0 (none).
uint8_t FreqLimitCodeToLimitation(uint16_t code);
// 0 -> 100, 1 -> 101, 2 -> 102; none (keep the configuration's) for any other.
std::optional<FrequencyId> FrequencyCodeToId(uint16_t code);
// Card kind of a model (0 none, 1 RS485, 2 Ethernet) -> 4050, 4052, 4051.
CommCardId CommCardOfKind(int cardKind);
// The communication card code a card kind calls for: 0xB0 for RS485, 0xB1 for Ethernet, none without card.
std::optional<uint16_t> ExpectedCommCardCode(int cardKind);
// Baud rate / 100: 24 4001, 48 4002, 96 4003, 192 4004, 384 4005, 1152 4006; any other -> 4003.
BaudRateId BaudDiv100ToId(uint16_t baudDiv100);
// Device parity 0 -> 4060, 1 -> 4061, 2 -> 4062; none (keep the configuration's) for any other.
std::optional<ParityId> DeviceParityToId(uint16_t code);
// Transfer code 0 -> 3300 (linear), 1 -> 3302 (double slope), 2 -> 3301 (quadratic); none for any other.
std::optional<TransferFunctionId> TransferCodeToId(uint16_t code);
// Response-time index at the network frequency: an index outside 0-4 counts as 2, a frequency other than
// 60 Hz and 400 Hz as 50 Hz.
ResponseTimeId ResponseIndexToId(int index, FrequencyId frequency);
// A value in base units brought to the unit of its prefix: prefix 0 unchanged, 1 x 0.001, 2 x 0.000001,
// 3 x 0.000000001; any other prefix is set to 0 and the value returned unchanged.
double ScaleByPrefix(double value, int32_t& prefix);

// ---- blocks copied into the records ------------------------------------------------------------------------

// Model, device number and firmware text of the identification.
void ApplyIdentification(const TBaseRegisterMap& ident, ModelId model, TStrDescription& description);
// Supply card, communication card check and output type of the option cards; clears and sets the fault flags
// of the communication record and of the fitted channels. True when a card does not fit the model.
bool ApplyCards(const TCarteRegisterMap& cards, TStrCfgIhm& config);
void ApplyFreqLimit(const TFreqLimitRegisterMap& limit, TStrDescription& description);
// Ratios, frequency, square-root-of-three flag, diagram and its network type.
void ApplyMetrology(const TParamRegisterMap& param, TStrParam& record);
void ApplyRS485(const TRS485RegisterMap& map, TStrCommRS485& record);
void ApplyEthernet(const TEthernetRegisterMap& map, TStrCommEthernet& record);
// Whether every range and output value of a channel is a number (a reply holding NaN or an infinity is refused).
bool IsVoieReadable(const TVoieRegisterMap& map);
// One output channel; the response index is read at the configuration's network frequency. The measuring
// range of a quantity that is not a power factor goes from base units into the unit of its prefix.
void ApplyVoie(const TVoieRegisterMap& map, FrequencyId frequency, TStrVoieX& voie);

// ---- configuration -> device and PC link -------------------------------------------------------------------

// Baud rate / 100 sent to the device: 4001 24, 4002 48, 4004 192, 4005 384, 4006 1152, any other 96.
int BaudIdToDiv100(BaudRateId id);
// The ratios a diagram does not use become 1:1 before they are sent (through the setters):
// current only: VT 100 / 100; direct voltage only: VT primary = secondary, CT 1 / 1; voltage through VT only:
// CT 1 / 1; direct voltage and current: VT primary = secondary.
void ForceRatiosByInputKind(TStrParam& param);
// The PC side follows the device's new settings: an RS485 PC link (type 2) takes the configuration's RS485
// part, an Ethernet PC link (type 3) its Ethernet part; any other type changes nothing.
void FollowDeviceSettings(int pcLinkType, const TStrComm& comm, TConfigCommBase& pc);

}  // namespace ovr
