#pragma once
// The in-process device link of the live views' tests: a register image with an open state, an open that can
// fail, and helpers that put the blocks the views read.
#include <bit>
#include <cstdint>
#include <vector>

#include "comm/DeviceFakeLink.h"

namespace ovr::test {

class ViewFakeLink : public DeviceFakeLink {
 public:
  TResultCode Open() override {
    ++Opens;
    if (OpenResult != 0) return OpenResult;
    open_ = true;
    return 0;
  }
  TResultCode Close() override {
    ++Closes;
    open_ = false;
    return 0;
  }
  bool IsOpen() override { return open_; }

  // The metrology block with the device code of a wiring diagram.
  void SetDiagramCode(uint32_t code) { SetBlock(0xE008, {static_cast<uint16_t>(code >> 16), static_cast<uint16_t>(code)}); }
  // The phase-order fault and presence words (0x0074).
  void SetPresence(uint16_t presence, bool phaseOrderFault) { SetBlock(0x0074, {phaseOrderFault ? uint16_t{1} : uint16_t{0}, presence}); }
  // Floats at a register, high word first.
  void SetFloats(uint16_t first, const std::vector<float>& values) {
    std::vector<uint16_t> words;
    for (float v : values) {
      const uint32_t bits = std::bit_cast<uint32_t>(v);
      words.push_back(static_cast<uint16_t>(bits >> 16));
      words.push_back(static_cast<uint16_t>(bits));
    }
    SetBlock(first, words);
  }
  // Number of reads of a register so far.
  int ReadsOf(uint16_t first) const {
    int n = 0;
    for (const FakeRequest& r : Requests) n += !r.Write && r.First == first;
    return n;
  }

  TResultCode OpenResult = 0;
  int Opens = 0;
  int Closes = 0;

 private:
  bool open_ = false;
};

}  // namespace ovr::test
