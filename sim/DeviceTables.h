#pragma once
// What the simulated transducer knows about itself: its model range, its wiring diagrams and the option
// cards it can carry. Written from the device's register and catalogue tables.
#include <cstdint>
#include <optional>
#include <string>

namespace sim {

enum class CommCard { None, RS485, Ethernet };

struct ModelInfo {
  int number;          // 1..19 (MX01..MX19)
  uint16_t code;       // model code of identification word 2
  CommCard card;
  int outputs;         // analog outputs 0..4
  bool shortRange;     // MX01-MX05: single-phase and balanced networks only, own diagram list
};

// Model by number 1..19, or by name "MX07" / "mx7" / "7" / "21007".
std::optional<ModelInfo> FindModel(const std::string& name);
const ModelInfo& ModelByNumber(int number);

enum class Network { Mono, Balanced3Wire, Balanced4Wire, Unbalanced3Wire, Unbalanced4Wire, TwoPhase };

// Which inputs a diagram uses.
enum class InputKind { VtAndCurrent = 0, CurrentOnly = 1, DirectVoltage = 2, VtVoltage = 3, DirectAndCurrent = 4 };

struct DiagramInfo {
  int number;       // WD01..WD53
  uint32_t code;    // four ASCII characters, first in the high byte
  Network network;
  InputKind inputs;
  bool shortList;   // offered by MX01-MX05
  bool longList;    // offered by MX06-MX19
  uint16_t presence;  // presence bits of a correctly wired device (V1 V2 V3 U12 U23 U31 I1 I2 I3)
};

std::optional<DiagramInfo> FindDiagramByCode(uint32_t code);
const DiagramInfo& DiagramByNumber(int number);  // 1..53

// Whether a model with a firmware version word accepts the diagram.
bool ModelAcceptsDiagram(const ModelInfo& model, uint16_t firmware, const DiagramInfo& diagram);

// Presence bits.
inline constexpr uint16_t kPresV1 = 0x001, kPresV2 = 0x002, kPresV3 = 0x004;
inline constexpr uint16_t kPresU12 = 0x008, kPresU23 = 0x010, kPresU31 = 0x020;
inline constexpr uint16_t kPresI1 = 0x040, kPresI2 = 0x080, kPresI3 = 0x100;

// Option card codes of register 0xF000.
inline constexpr uint16_t kCardRS485 = 0xB0, kCardEthernet = 0xB1;
inline constexpr uint16_t kCardOut20mA = 0xC0, kCardOut5mA = 0xC1, kCardOut1mA = 0xC2;
inline constexpr uint16_t kCardOut10V = 0xD0, kCardOut1V = 0xD1;
inline constexpr uint16_t kCardSupplyDC = 0xE0, kCardSupplyACDC = 0xE1;

// Baud rates of the RS485 card, as baud / 100.
bool IsDeviceBaudDiv100(uint16_t value);

// Quantity codes 1..54; 23-30 are power factors and cos phi (their range words are quadrants).
inline constexpr uint16_t kLastQuantityCode = 54;
inline bool IsPowerFactorCode(uint16_t code) { return code >= 23 && code <= 30; }

}  // namespace sim
