/*
 * Converts between the device's register codes and the configuration records' ids. Lookup helpers
 * map codes both ways and fall back to a default, or to nothing, for unknown codes. The Apply
 * functions copy decoded register maps into records through their setters. When a helper returns
 * nothing, the record keeps its current value. The last section goes the other way: it converts
 * baud ids back to device codes, forces transformer ratios to match the diagram's inputs, and
 * copies the device's communication settings into the PC link configuration.
 */
#include "comm/DeviceRecordMapping.h"

#include <cmath>
#include <utility>

#include "comm/RegisterMapWords.h"
#include "model/CommValues.h"
#include "model/DeviceModels.h"
#include "model/Diagrams.h"
#include "model/OutputValues.h"
#include "model/Quantities.h"

namespace ovr {

namespace {

// Device baud rate / 100 and its id, both ways (9600 is the default of either side).
constexpr std::pair<uint16_t, BaudRateId> kBauds[] = {{24, kBaud2400},   {48, kBaud4800},   {96, kBaud9600},
                                                      {192, kBaud19200}, {384, kBaud38400}, {1152, kBaud115200}};

// ApplyCards treats an output card code missing from this table as a card fault.
constexpr std::pair<uint16_t, OutputRangeId> kOutputCards[] = {
    {CardCodeOutput20mA, kOutputRange20mA}, {CardCodeOutput5mA, kOutputRange5mA},
    {CardCodeOutput1mA, kOutputRange1mA},   {CardCodeOutput10V, kOutputRange10V},
    {CardCodeOutput1V, kOutputRange1V}};

}  // namespace

// A supply code other than the two known ones maps to kIdUnknown rather than failing.
PowerSupplyId SupplyCardCodeToId(uint16_t code) {
  switch (code) {
    case CardCodeSupplyDC: return kSupplyDc;
    case CardCodeSupplyACDC: return kSupplyAcDc;
    default: return kIdUnknown;
  }
}

// Linear search. Any code not in the table, including 0, gives nothing.
std::optional<OutputRangeId> OutputCardCodeToRange(uint16_t code) {
  for (const auto& [card, range] : kOutputCards)
    if (card == code) return range;
  return std::nullopt;
}

// Codes 0 to 2 become 1 to 3, which leaves 0 for anything else: code 2 gives 3, code 7 gives 0.
uint8_t FreqLimitCodeToLimitation(uint16_t code) { return code <= 2 ? static_cast<uint8_t>(code + 1) : 0; }

// Nothing for an unknown code, so ApplyMetrology keeps the record's frequency.
std::optional<FrequencyId> FrequencyCodeToId(uint16_t code) {
  switch (code) {
    case 0: return kFrequency50Hz;
    case 1: return kFrequency60Hz;
    case 2: return kFrequency400Hz;
    default: return std::nullopt;
  }
}

// Card kinds other than RS485 and Ethernet give kCommCardNone.
CommCardId CommCardOfKind(int cardKind) {
  switch (cardKind) {
    case CardKindRS485: return kCommCardRS485;
    case CardKindEthernet: return kCommCardEthernet;
    default: return kCommCardNone;
  }
}

// Nothing for other card kinds, so ApplyCards skips the communication card check for those models.
std::optional<uint16_t> ExpectedCommCardCode(int cardKind) {
  switch (cardKind) {
    case CardKindRS485: return CardCodeRS485;
    case CardKindEthernet: return CardCodeEthernet;
    default: return std::nullopt;
  }
}

// Values not in the table fall back to 9600: 1152 gives kBaud115200, 100 gives kBaud9600.
BaudRateId BaudDiv100ToId(uint16_t baudDiv100) {
  for (const auto& [div, id] : kBauds)
    if (div == baudDiv100) return id;
  return kBaud9600;
}

std::optional<ParityId> DeviceParityToId(uint16_t code) {
  // Codes above 2 give nothing, so ApplyRS485 keeps the record's parity.
  if (code > 2) return std::nullopt;
  return ParityCodeToId(static_cast<ParityCode>(code));
}

std::optional<TransferFunctionId> TransferCodeToId(uint16_t code) {
  switch (code) {
    case 0: return kTransferLinear;
    case 1: return kTransferDoubleSlope;
    case 2: return kTransferQuadratic;
    default: return std::nullopt;
  }
}

// Any frequency other than 60 or 400 Hz uses the 50 Hz column. An index outside 0..4 becomes 2:
// index 7 at 60 Hz looks up (2, 60 Hz).
ResponseTimeId ResponseIndexToId(int index, FrequencyId frequency) {
  const FrequencyId column =
      (frequency == kFrequency60Hz || frequency == kFrequency400Hz) ? frequency : kFrequency50Hz;
  return GetResponseTimeId(index >= 0 && index <= 4 ? index : 2, column);
}

// Prefixes 1 to 3 divide by 1e3, 1e6 and 1e9: 2,000,000 with prefix 2 gives 2.0. An unknown prefix
// is reset to 0 through the reference and the value is returned unchanged.
double ScaleByPrefix(double value, int32_t& prefix) {
  switch (prefix) {
    case 0: return value;
    case 1: return value * 0.001;
    case 2: return value * 0.000001;
    case 3: return value * 0.000000001;
    default: prefix = 0; return value;
  }
}

// ---- blocks copied into the records ------------------------------------------------------------------------

void ApplyIdentification(const TBaseRegisterMap& ident, ModelId model, TStrDescription& description) {
  description.SetModel(model);
  description.SetNumeroAppareil(ident.SerialNumber);
  // The firmware version word is formatted as text before it is stored.
  description.SetVersionFirmware(FormatVersionWord(ident.FirmwareVersion));
}

// Returns true when any card is wrong. The fault flags are cleared before they are checked, so
// faults from an earlier read do not stay set.
bool ApplyCards(const TCarteRegisterMap& cards, TStrCfgIhm& config) {
  bool fault = false;
  config.Description.SetCarteAlim(SupplyCardCodeToId(cards.SupplyCardCode));

  config.Comm.SetCommCardFault(false);
  const std::optional<uint16_t> expected = ExpectedCommCardCode(GetModelCommCard(config.Description.Model()));
  // The communication card is checked only for models whose card kind has an expected code.
  if (expected && cards.CommCardCode != *expected) {
    fault = true;
    config.Comm.SetCommCardFault(true);
  }

  const int outputs = config.Description.GetOutputCount();
  // With no outputs, no channel is touched and the output type stays as it was.
  if (outputs <= 0) return fault;
  // The output type is the range of the first known card; the record changes once, to its final value.
  OutputRangeId type = kOutputRangeNone;
  // Example: two outputs with codes 0xC1 and 0: channel 0 sets the type to the 5 mA range, and
  // channel 1 is flagged as a fault. The function returns true.
  for (int i = 0; i < outputs && i < TStrCfgIhm::kChannelCount; ++i) {
    TStrVoieX& voie = *config.GetVoie(i);
    voie.SetCardFault(false);
    const uint16_t code = cards.OutputCardCode[static_cast<size_t>(i)];
    if (const std::optional<OutputRangeId> range = OutputCardCodeToRange(code)) {
      // The first known card sets the type. A later card with a different range does not change
      // it.
      if (type == kOutputRangeNone) type = *range;
    } else {
      fault = true;
      voie.SetCardFault(true);
    }
  }
  config.Description.SetOutputType(type);
  return fault;
}

void ApplyFreqLimit(const TFreqLimitRegisterMap& limit, TStrDescription& description) {
  description.SetLimitationFreqReseau(FreqLimitCodeToLimitation(limit.LimitCode));
}

void ApplyMetrology(const TParamRegisterMap& param, TStrParam& record) {
  record.SetTPPrimaire(static_cast<int32_t>(param.VtPrimary));
  record.SetTPSecondaire(static_cast<int32_t>(param.VtSecondary));
  record.SetTCPrimaire(static_cast<int32_t>(param.CtPrimary));
  record.SetTCSecondaire(static_cast<int32_t>(param.CtSecondary));
  if (const std::optional<FrequencyId> frequency = FrequencyCodeToId(param.FrequencyCode))
    record.SetFrqReseau(*frequency);
  record.SetFlagRc3(param.Sqrt3Flag != 0);
  record.SetSchBranchement(DiagramCodeToId(param.DiagramCode));
  // Reads back the diagram set on the previous line, so it must come after it.
  record.SetTypeCablage(GetNetworkTypeOfDiagram(record.SchBranchement()));
}

void ApplyRS485(const TRS485RegisterMap& map, TStrCommRS485& record) {
  record.SetAdresse(map.Address);
  record.SetVitesse(BaudDiv100ToId(map.BaudDiv100));
  if (const std::optional<ParityId> parity = DeviceParityToId(map.ParityCode)) record.SetParite(*parity);
  // The stop-bit code is stored as read, without checking its range.
  record.SetNumbStopBit(map.StopBitsCode);
  record.SetTpsReponse(map.ResponseDelay);
}

void ApplyEthernet(const TEthernetRegisterMap& map, TStrCommEthernet& record) {
  record.SetAdrIP(GetIpAdrFromDWord(map.IpAddress));
  record.SetMasque(GetIpAdrFromDWord(map.SubnetMask));
  record.SetAdrPass(GetIpAdrFromDWord(map.Gateway));
  record.SetPortEcoute(static_cast<int32_t>(map.Port));
}

bool IsVoieReadable(const TVoieRegisterMap& map) {
  // Any non-finite float among the six range and output points makes the channel unreadable.
  for (float v : {map.RangeMin, map.RangeKnee, map.RangeMax, map.OutputMin, map.OutputKnee, map.OutputMax})
    if (!std::isfinite(v)) return false;
  return true;
}

void ApplyVoie(const TVoieRegisterMap& map, FrequencyId frequency, TStrVoieX& voie) {
  const QuantityId quantity = QuantityCodeToId(map.QuantityCode);
  voie.SetGrandeur(quantity);
  // An unknown transfer code keeps the record's transfer function.
  if (const std::optional<TransferFunctionId> transfer = TransferCodeToId(map.TransferCode))
    voie.SetFctTransfert(*transfer);
  voie.SetTpsReponse(ResponseIndexToId(map.ResponseIndex, frequency));
  voie.SetDepassementMin(map.OverrunMin);
  voie.SetDepassementMax(map.OverrunMax);

  // The device holds the range in base units; the record holds it in the unit of its prefix.
  const bool powerFactorLike = GetQuantityKind(quantity).PowerFactorLike;
  auto point = [powerFactorLike](float value, uint32_t word, float& outValue, int32_t& outWord) {
    // outWord is set before scaling, so an unknown prefix reaches the record as 0. RangeMax
    // 400,000 with word 1 gives 400 and prefix 1; with word 9 it gives 400,000 and prefix 0.
    outWord = static_cast<int32_t>(word);
    outValue = powerFactorLike ? value : static_cast<float>(ScaleByPrefix(value, outWord));
  };
  float min = 0, knee = 0, max = 0;
  int32_t minWord = 0, kneeWord = 0, maxWord = 0;
  point(map.RangeMin, map.RangeMinWord, min, minWord);
  point(map.RangeKnee, map.RangeKneeWord, knee, kneeWord);
  point(map.RangeMax, map.RangeMaxWord, max, maxWord);
  voie.SetEtendueMesureMin(min);
  voie.SetEtendueMesureMinQuad(minWord);
  voie.SetEtendueMesureCass(knee);
  voie.SetEtendueMesureCassQuad(kneeWord);
  voie.SetEtendueMesureMax(max);
  voie.SetEtendueMesureMaxQuad(maxWord);
  voie.SetEtendueSortieMin(map.OutputMin);
  voie.SetEtendueSortieCass(map.OutputKnee);
  voie.SetEtendueSortieMax(map.OutputMax);
}

// ---- configuration -> device and PC link -------------------------------------------------------------------

int BaudIdToDiv100(BaudRateId id) {
  // Reverse of BaudDiv100ToId. An id not in the table gives 96, the 9600 baud code.
  for (const auto& [div, baud] : kBauds)
    if (baud == id) return div;
  return 96;
}

// Forces to 1:1 the ratios the diagram's inputs do not use. Current only gives VT 100/100. Direct
// voltage gives VT primary = secondary and CT 1/1. VT voltage gives CT 1/1. Direct voltage with
// current gives VT primary = secondary. Other kinds are left unchanged. Each secondary is set
// before its primary copies it.
void ForceRatiosByInputKind(TStrParam& param) {
  switch (GetDiagramInputKind(param.SchBranchement())) {
    case InputCurrentOnly:
      param.SetTPSecondaire(100);
      param.SetTPPrimaire(param.TPSecondaire());
      break;
    case InputDirectVoltage:
      param.SetTPPrimaire(param.TPSecondaire());
      param.SetTCSecondaire(1);
      param.SetTCPrimaire(param.TCSecondaire());
      break;
    case InputVtVoltage:
      param.SetTCSecondaire(1);
      param.SetTCPrimaire(param.TCSecondaire());
      break;
    case InputDirectAndCurrent:
      param.SetTPPrimaire(param.TPSecondaire());
      break;
    default:
      break;
  }
}

void FollowDeviceSettings(int pcLinkType, const TStrComm& comm, TConfigCommBase& pc) {
  // Link type 2 copies the RS485 settings and type 3 the Ethernet address and port. Any other type
  // leaves `pc` unchanged.
  if (pcLinkType == 2) {
    const TStrCommRS485& rs = comm.RS485;
    pc.SetAdrEsc(static_cast<uint8_t>(rs.Adresse()));
    pc.SetBaudRate(IdToBaudRate(rs.Vitesse()));
    pc.SetParity(IdToParityCode(rs.Parite()));
    // A stop-bit code of 0 passes 0 and any other code passes 2.
    pc.SetStopBits(rs.NumbStopBit() == 0 ? 0 : 2);
    pc.SetTimeReverse(rs.TpsReponse());
  } else if (pcLinkType == 3) {
    pc.SetIpAdr(comm.Ethernet.AdrIP());
    pc.SetPort(comm.Ethernet.PortEcoute());
  }
}

}  // namespace ovr
