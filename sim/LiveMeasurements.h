#pragma once
// Plausible live measurements of the simulated transducer: a slowly varying, slightly inductive load on the
// network that the configured wiring diagram describes. Inputs that the diagram does not use read 0, and
// the presence word is the one of a correctly wired device.
#include <array>
#include <cstdint>

namespace sim {

struct MetrologyState {
  uint32_t vtPrimary = 400;
  uint32_t vtSecondary = 100;
  uint32_t ctPrimary = 1000;
  uint32_t ctSecondary = 5;
  uint32_t diagramCode = 0;
  uint16_t frequencyCode = 0;  // 0 50 Hz, 1 60 Hz, 2 400 Hz
};

struct LiveBlocks {
  std::array<uint16_t, 108> mesure{};  // register 0x0500
  std::array<uint16_t, 8> powers{};    // register 0x1514: P1, P2, P3, Pt as floats
  std::array<uint16_t, 18> vectors{};  // register 0x2000: nine angles in radians as floats
  uint16_t presence = 0;               // status word 21 (register 0x0075)
};

LiveBlocks ComputeLive(const MetrologyState& state, double seconds);

}  // namespace sim
