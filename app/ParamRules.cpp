/*
 * Turns a firmware version and a network type into the metrology limits. IsFirmware112 picks the
 * larger primary maxima and the ratio limits, and RatioCheck compares VT primary × CT primary × √3
 * with the limit of that network.
 */
#include "app/ParamRules.h"

#include <cmath>

#include "model/DeviceModels.h"

namespace ovr {

namespace {

const double kSqrt3 = std::sqrt(3.0);

}  // namespace

int VtPrimaryMax(const AnsiString& firmware) { return IsFirmware112(firmware) ? 1000000 : 650000; }
int CtPrimaryMax(const AnsiString& firmware) { return IsFirmware112(firmware) ? 40000 : 25000; }

std::vector<FrequencyId> FrequenciesOfLimitation(int limitation) {
  if (limitation >= 0 && limitation <= 2) return {kFrequency50Hz, kFrequency60Hz};
  if (limitation == 3) return {kFrequency400Hz};
  return {};
}

RatioLimit RatioLimitOf(const AnsiString& firmware, NetworkTypeId network) {
  if (!IsFirmware112(firmware)) return {2e9, 18};
  if (network == kNetworkMono || network == kNetworkTwoPhase) return {2.14e9 * kSqrt3, 79};
  return {2.14e9, 78};
}

ResId RatioCheck(const AnsiString& firmware, NetworkTypeId network, int vtPrimary, int ctPrimary) {
  const RatioLimit l = RatioLimitOf(firmware, network);
  // The primaries are widened to double before multiplying. 1,000,000 × 40,000 would overflow an
  // int; here it gives about 6.93e10 with √3, above 2.14e9.
  const double product = static_cast<double>(vtPrimary) * static_cast<double>(ctPrimary) * kSqrt3;
  return product > l.limit ? l.message : 0;
}

}  // namespace ovr
