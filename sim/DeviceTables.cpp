/*
 * Holds fixed tables of the 19 device models and the 53 wiring diagrams, with lookups by position,
 * by name or by code, and the rule deciding whether a model running a given firmware accepts a
 * diagram. Lookups by number index the arrays directly, so the rows must stay in number order.
 * Searches by name or code scan the rows and return a copy, or nothing when no row matches.
 */
#include "sim/DeviceTables.h"

#include <array>
#include <cctype>
#include <cstdlib>

namespace sim {
namespace {

// Short names keep each model row on one line.
constexpr CommCard N = CommCard::None, R = CommCard::RS485, E = CommCard::Ethernet;

// The first column runs 1 to 19 in row order, as the number - 1 index of ModelByNumber requires.
const std::array<ModelInfo, 19> kModels = {{
    {1, 21001, N, 1, true},   {2, 21002, R, 0, true},   {3, 21003, R, 1, true},   {4, 21004, E, 0, true},
    {5, 21005, E, 1, true},   {6, 21006, N, 1, false},  {7, 21007, N, 2, false},  {8, 21008, N, 3, false},
    {9, 21009, N, 4, false},  {10, 21010, R, 0, false}, {11, 21011, R, 1, false}, {12, 21012, R, 2, false},
    {13, 21013, R, 3, false}, {14, 21014, R, 4, false}, {15, 21015, E, 0, false}, {16, 21016, E, 1, false},
    {17, 21017, E, 2, false}, {18, 21018, E, 3, false}, {19, 21019, E, 4, false},
}};

using enum Network;
constexpr InputKind K0 = InputKind::VtAndCurrent, K1 = InputKind::CurrentOnly, K2 = InputKind::DirectVoltage,
                    K3 = InputKind::VtVoltage, K4 = InputKind::DirectAndCurrent;

// Presence words of a correctly wired device. Where a diagram measures one input of several possible ones,
// the first phase is used; a 'Y' (star) connection on a three-wire network also shows the phase voltages.
const std::array<DiagramInfo, 53> kDiagrams = {{
    {1, 0x30303120, Mono, K1, true, false, 0x040},
    {2, 0x30303220, Mono, K1, false, true, 0x040},
    {3, 0x30303320, Mono, K2, true, false, 0x001},
    {4, 0x30303420, Mono, K3, true, false, 0x001},
    {5, 0x30303520, Mono, K2, false, true, 0x001},
    {6, 0x30303620, Mono, K3, false, true, 0x001},
    {7, 0x30303720, Mono, K4, true, false, 0x041},
    {8, 0x30303820, Mono, K0, true, false, 0x041},
    {9, 0x30303920, Mono, K4, false, true, 0x041},
    {10, 0x30313020, Mono, K0, false, true, 0x041},
    {11, 0x30313120, Balanced3Wire, K2, false, true, 0x008},
    {12, 0x30313220, Balanced3Wire, K3, false, true, 0x008},
    {13, 0x30313320, Balanced3Wire, K1, true, false, 0x040},
    {14, 0x30313420, Balanced3Wire, K1, false, true, 0x040},
    {15, 0x30313520, Balanced3Wire, K4, false, true, 0x148},
    {16, 0x30313620, Balanced3Wire, K0, false, true, 0x148},
    {17, 0x30313720, Balanced4Wire, K2, true, false, 0x001},
    {18, 0x30313820, Balanced4Wire, K3, true, false, 0x001},
    {19, 0x30313920, Balanced4Wire, K2, false, true, 0x001},
    {20, 0x30323020, Balanced4Wire, K3, false, true, 0x001},
    {21, 0x30323120, Balanced4Wire, K1, true, false, 0x040},
    {22, 0x30323220, Balanced4Wire, K1, false, true, 0x040},
    {23, 0x30323320, Balanced4Wire, K4, true, false, 0x041},
    {24, 0x30323420, Balanced4Wire, K0, true, false, 0x041},
    {25, 0x30323520, Balanced4Wire, K4, false, true, 0x041},
    {26, 0x30323620, Balanced4Wire, K0, false, true, 0x041},
    {27, 0x30323720, Unbalanced3Wire, K2, false, true, 0x038},
    {28, 0x30323844, Unbalanced3Wire, K3, false, true, 0x038},
    {29, 0x30323959, Unbalanced3Wire, K3, false, true, 0x03F},
    {30, 0x30333020, Unbalanced3Wire, K1, false, true, 0x1C0},
    {31, 0x30333120, Unbalanced3Wire, K1, false, true, 0x140},
    {32, 0x30333220, Unbalanced3Wire, K1, false, true, 0x1C0},
    {33, 0x30333320, Unbalanced3Wire, K4, false, true, 0x1F8},
    {34, 0x30333444, Unbalanced3Wire, K0, false, true, 0x1F8},
    {35, 0x30333559, Unbalanced3Wire, K0, false, true, 0x1FF},
    {36, 0x30333620, Unbalanced3Wire, K4, false, true, 0x178},
    {37, 0x30333744, Unbalanced3Wire, K0, false, true, 0x178},
    {38, 0x30333859, Unbalanced3Wire, K0, false, true, 0x17F},
    {39, 0x30333920, Unbalanced3Wire, K4, false, true, 0x1F8},
    {40, 0x30343044, Unbalanced3Wire, K0, false, true, 0x1F8},
    {41, 0x30343159, Unbalanced3Wire, K0, false, true, 0x1FF},
    {42, 0x30343220, Unbalanced4Wire, K1, false, true, 0x1C0},
    {43, 0x30343320, Unbalanced4Wire, K2, false, true, 0x03F},
    {44, 0x30343459, Unbalanced4Wire, K3, false, true, 0x03F},
    {45, 0x30343520, Unbalanced4Wire, K4, false, true, 0x1FF},
    {46, 0x30343659, Unbalanced4Wire, K0, false, true, 0x1FF},
    {47, 0x30343720, Balanced3Wire, K3, true, false, 0x008},
    {48, 0x30343820, Balanced3Wire, K0, true, false, 0x048},
    {49, 0x30343920, TwoPhase, K1, false, true, 0x0C0},
    {50, 0x30353020, TwoPhase, K2, false, true, 0x00B},
    {51, 0x30353159, TwoPhase, K3, false, true, 0x00B},
    {52, 0x30353220, TwoPhase, K4, false, true, 0x0CB},
    {53, 0x30353359, TwoPhase, K0, false, true, 0x0CB},
}};

}  // namespace

// std::array::at throws std::out_of_range for a number outside 1 .. 19 instead of reading past the
// table.
const ModelInfo& ModelByNumber(int number) { return kModels.at(static_cast<size_t>(number - 1)); }

// Accepts an optional MX prefix in either case followed by one to six digits, and compares the
// value with both the model number and the model code; "MX" alone, "MX-7" or a seven-digit string
// yield nothing.
std::optional<ModelInfo> FindModel(const std::string& name) {
  std::string digits = name;
  if (digits.size() >= 2 && std::toupper(static_cast<unsigned char>(digits[0])) == 'M' &&
      std::toupper(static_cast<unsigned char>(digits[1])) == 'X')
    digits = digits.substr(2);
  // The six-digit limit keeps the value within int range for atoi, at most 999999.
  if (digits.empty() || digits.size() > 6) return std::nullopt;
  for (char c : digits)
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  const int value = std::atoi(digits.c_str());
  // The first row whose number or code equals the value wins; atoi drops leading zeros, so "007"
  // matches the same row as "7".
  for (const ModelInfo& m : kModels)
    if (m.number == value || m.code == value) return m;
  return std::nullopt;
}

// Uses the same at-based indexing as ModelByNumber, over 1 .. 53.
const DiagramInfo& DiagramByNumber(int number) { return kDiagrams.at(static_cast<size_t>(number - 1)); }

// Linear scan over the 53 rows; a code that no row carries gives nullopt.
std::optional<DiagramInfo> FindDiagramByCode(uint32_t code) {
  for (const DiagramInfo& d : kDiagrams)
    if (d.code == code) return d;
  return std::nullopt;
}

// Short-range models take a diagram only by its short-list flag, whatever the firmware; the others
// need the long-list flag, and two-phase diagrams also need firmware 0x010C or later, so 0x010B
// rejects them.
bool ModelAcceptsDiagram(const ModelInfo& model, uint16_t firmware, const DiagramInfo& diagram) {
  if (model.shortRange) return diagram.shortList;
  if (!diagram.longList) return false;
  // Two-phase networks came with firmware 1.12.
  if (diagram.network == Network::TwoPhase) return firmware >= 0x010C;
  return true;
}

// Only these six values pass; every other value, including 0, returns false.
bool IsDeviceBaudDiv100(uint16_t value) {
  switch (value) {
    case 24:
    case 48:
    case 96:
    case 192:
    case 384:
    case 1152:
      return true;
    default:
      return false;
  }
}

}  // namespace sim
