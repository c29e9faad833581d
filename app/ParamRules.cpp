#include "app/ParamRules.h"

#include <cmath>
#include <utility>

#include "model/DeviceModels.h"

namespace ovr {

namespace {

using Ranges = std::initializer_list<std::pair<DiagramId, DiagramId>>;

bool InRanges(DiagramId d, Ranges ranges) {
  for (const auto& [first, last] : ranges)
    if (d >= first && d <= last) return true;
  return false;
}

const double kSqrt3 = std::sqrt(3.0);

}  // namespace

bool IsRootThreeDiagram(DiagramId d) {
  return InRanges(d, {{3017, 3020}, {3023, 3026}, {3029, 3029}, {3035, 3035}, {3038, 3038}, {3041, 3041},
                      {3043, 3046}});
}

int VtSecondaryMax(DiagramId d) {
  return InRanges(d, {{3011, 3012}, {3015, 3020}, {3023, 3028}, {3033, 3034}, {3036, 3037}, {3039, 3040},
                      {3043, 3046}})
             ? 480
             : 276;
}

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
  const double product = static_cast<double>(vtPrimary) * static_cast<double>(ctPrimary) * kSqrt3;
  return product > l.limit ? l.message : 0;
}

}  // namespace ovr
