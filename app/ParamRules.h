#pragma once
// The rules of the metrology editor that need no widget: the VT and CT primary maxima of a firmware, the
// frequencies a device's frequency limitation allows and the limit of the VT x CT ratio product. (What a diagram
// allows is in the diagram catalogue.)
#include <vector>

#include "model/CatalogueIds.h"
#include "platform/AnsiString.h"

namespace ovr {

// The VT and CT primary maxima of the firmware: 1,000,000 and 40,000 from firmware 1.12 on, else 650,000 and
// 25,000.
int VtPrimaryMax(const AnsiString& firmware);
int CtPrimaryMax(const AnsiString& firmware);
// The network frequencies offered for a frequency limitation (0 none, 1-3 the device's code plus 1); none for
// a limitation above 3.
std::vector<FrequencyId> FrequenciesOfLimitation(int limitation);

// The limit of VT primary x CT primary x sqrt 3 and the message that states it.
struct RatioLimit {
  double limit = 0;
  ResId message = 0;
};
RatioLimit RatioLimitOf(const AnsiString& firmware, NetworkTypeId network);
// The message id when the product of the primaries exceeds the limit; 0 when it does not.
ResId RatioCheck(const AnsiString& firmware, NetworkTypeId network, int vtPrimary, int ctPrimary);

}  // namespace ovr
