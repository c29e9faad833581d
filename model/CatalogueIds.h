#pragma once
// The value types of the configuration catalogues. Every enumerated value is a string-table id: the same number
// is stored in the records and the files, and names its display text.
#include <cstdint>

#include "model/ResString.h"

namespace ovr {

using ModelId = ResId;             // 1001-1019, 1000 unknown
using NetworkTypeId = ResId;       // 2000-2005
using DiagramId = ResId;           // 3001-3053, 1000 none
using QuantityId = ResId;          // 3100-3153, 1000 none
using QuantityUnitId = ResId;      // 3181-3188, 3180 no unit, 9 empty text
using OutputRangeId = ResId;       // 1100-1104, 1099 none
using TransferFunctionId = ResId;  // 3300-3302
using ResponseTimeId = ResId;      // 3400-3413, 1000 none
using BaudRateId = ResId;          // 4001-4006
using ParityId = ResId;            // 4060-4062
using PowerSupplyId = ResId;       // 4040-4041, 1000 none
using CommCardId = ResId;          // 4050-4052
using FrequencyId = ResId;         // 100-102

// 0 none, 1 kilo, 2 mega, 3 giga: the value in base units is value x 1000^prefix.
using UnitPrefix = int32_t;

// Unknown or none ("Inconnu").
constexpr ResId kIdUnknown = 1000;
// An id whose text is empty.
constexpr ResId kIdEmptyText = 9;

constexpr ModelId kModelFirst = 1001;  // MX01
constexpr ModelId kModelLast = 1019;   // MX19

constexpr NetworkTypeId kNetworkMono = 2000;
constexpr NetworkTypeId kNetworkBalanced3Wire = 2001;
constexpr NetworkTypeId kNetworkBalanced4Wire = 2002;
constexpr NetworkTypeId kNetworkUnbalanced3Wire = 2003;
constexpr NetworkTypeId kNetworkUnbalanced4Wire = 2004;
constexpr NetworkTypeId kNetworkTwoPhase = 2005;

constexpr DiagramId kDiagramFirst = 3001;  // WD01
constexpr DiagramId kDiagramLast = 3053;   // WD53

constexpr QuantityId kQuantityFirst = 3100;  // V1
constexpr QuantityId kQuantityLast = 3153;   // Angle U31/U12 (deg)

constexpr QuantityUnitId kUnitNone = 3180;  // quantity without unit (no text)
constexpr QuantityUnitId kUnitVolt = 3181;
constexpr QuantityUnitId kUnitAmpere = 3182;
constexpr QuantityUnitId kUnitWatt = 3183;
constexpr QuantityUnitId kUnitVar = 3184;
constexpr QuantityUnitId kUnitVoltAmpere = 3185;
constexpr QuantityUnitId kUnitHertz = 3186;
constexpr QuantityUnitId kUnitRadian = 3187;
constexpr QuantityUnitId kUnitDegree = 3188;

// Texts of the power-factor quadrants (companion word 0 and 1).
constexpr ResId kTextInductive = 3310;   // "Ind."
constexpr ResId kTextCapacitive = 3311;  // "Cap."
// Texts of the unit prefixes: 3320 + prefix (" ", "k", "M", "G").
constexpr ResId kTextPrefixFirst = 3320;

constexpr OutputRangeId kOutputRangeNone = 1099;
constexpr OutputRangeId kOutputRange1mA = 1100;
constexpr OutputRangeId kOutputRange5mA = 1101;
constexpr OutputRangeId kOutputRange20mA = 1102;
constexpr OutputRangeId kOutputRange1V = 1103;
constexpr OutputRangeId kOutputRange10V = 1104;

// Output units.
constexpr ResId kTextMilliAmpere = 15;  // "mA"
constexpr ResId kTextVolt = 16;         // "V"

constexpr TransferFunctionId kTransferLinear = 3300;
constexpr TransferFunctionId kTransferQuadratic = 3301;
constexpr TransferFunctionId kTransferDoubleSlope = 3302;
constexpr ResId kTextQuadraticShort = 3303;  // "Quad."
constexpr ResId kTextRangeMin = 3360;        // "min"
constexpr ResId kTextRangeMax = 3361;        // "max"
constexpr ResId kTextRangeKnee = 3362;       // "cas"

constexpr ResponseTimeId kResponseTimeFirst = 3400;  // 20ms
constexpr ResponseTimeId kResponseTimeLast = 3413;   // 1000ms

constexpr BaudRateId kBaud2400 = 4001;
constexpr BaudRateId kBaud4800 = 4002;
constexpr BaudRateId kBaud9600 = 4003;
constexpr BaudRateId kBaud19200 = 4004;
constexpr BaudRateId kBaud38400 = 4005;
constexpr BaudRateId kBaud115200 = 4006;

constexpr PowerSupplyId kSupplyAcDc = 4040;  // "80-265 V AC/DC"
constexpr PowerSupplyId kSupplyDc = 4041;    // "19-58 V DC"

constexpr CommCardId kCommCardNone = 4050;
constexpr CommCardId kCommCardEthernet = 4051;
constexpr CommCardId kCommCardRS485 = 4052;

constexpr ParityId kParityNone = 4060;
constexpr ParityId kParityOdd = 4061;
constexpr ParityId kParityEven = 4062;

constexpr FrequencyId kFrequency50Hz = 100;
constexpr FrequencyId kFrequency60Hz = 101;
constexpr FrequencyId kFrequency400Hz = 102;

}  // namespace ovr
