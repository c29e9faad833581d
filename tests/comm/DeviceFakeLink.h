#pragma once
// An in-process link over a register image, for the device object's tests: reads answer from the image,
// writes are recorded, and a chosen result code can be given for the next requests.
#include <cstdint>
#include <map>
#include <vector>

#include "comm/TCommBase.h"

namespace ovr::test {

struct FakeRequest {
  bool Write = false;
  uint16_t First = 0;
  uint16_t Count = 0;
  std::vector<uint16_t> Words;  // written words
};

class DeviceFakeLink : public TCommBase {
 public:
  DeviceFakeLink() : TCommBase(nullptr) {}

  TResultCode ReadRegisters(uint16_t first, uint16_t count, uint16_t* words) override {
    Requests.push_back({false, first, count, {}});
    if (const TResultCode r = NextResult(); r != 0) {
      for (uint16_t i = 0; i < count; ++i) words[i] = 0xA5A5;  // what a failed read may leave behind
      return r;
    }
    for (uint16_t i = 0; i < count; ++i) {
      const auto it = Registers.find(static_cast<uint16_t>(first + i));
      words[i] = it == Registers.end() ? 0 : it->second;
    }
    return 0;
  }

  TResultCode WriteRegisters(uint16_t first, uint16_t count, const uint16_t* words) override {
    Requests.push_back({true, first, count, std::vector<uint16_t>(words, words + count)});
    return NextResult();
  }

  bool IsOpen() override { return true; }

  void SetBlock(uint16_t first, const std::vector<uint16_t>& words) {
    for (size_t i = 0; i < words.size(); ++i) Registers[static_cast<uint16_t>(first + i)] = words[i];
  }

  // The next requests fail with these codes, in order; then they succeed.
  std::vector<TResultCode> Failures;
  std::map<uint16_t, uint16_t> Registers;
  std::vector<FakeRequest> Requests;

 private:
  TResultCode NextResult() {
    if (Failures.empty()) return 0;
    const TResultCode r = Failures.front();
    Failures.erase(Failures.begin());
    return r;
  }
};

}  // namespace ovr::test
