#pragma once
// Catalogues of an analog output channel: output ranges, transfer functions, and the response times, whose
// meaning depends on the network frequency.
#include "model/CatalogueIds.h"
#include "model/ItemList.h"
#include "platform/AnsiString.h"

namespace ovr {

// Clear the list, then add the ids in catalogue order.
void FillOutputRangeList(ItemList& items);       // 1100-1104
void FillTransferFunctionList(ItemList& items);  // 3300-3302

// Text id of the output unit: 16 "V" for 1103 and 1104, 15 "mA" for any other id (1099 included).
ResId GetOutputUnitId(OutputRangeId range);
AnsiString GetOutputUnitText(OutputRangeId range);

// The response time that the device's index 0-4 means at the network frequency; 1000 for an index outside 0-4
// at one of the three frequencies, 0 for any other frequency.
ResponseTimeId GetResponseTimeId(int index, FrequencyId frequency);
// The device index 0-4 of a response time at the frequency; 0 when the time is not one of that frequency's.
int GetResponseTimeIndex(ResponseTimeId responseTime, FrequencyId frequency);

}  // namespace ovr
