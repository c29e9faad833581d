#pragma once
// A scripted serial port on a FakeClock: each request written takes the next scripted reply, whose bytes arrive
// at chosen times after the write; reads wait on the fake clock, so no test sleeps.
#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/SerialPort.h"

namespace ovr::test {

class FakeSerialPort : public SerialPort {
 public:
  struct Reply {
    std::vector<uint8_t> bytes;  // empty: silence
    int64_t delayMs = 5;         // from the end of the write to the first byte
    int64_t gapMs = 0;           // between bytes
  };

  explicit FakeSerialPort(FakeClock& clock) : clock_(clock) {}

  // What the test scripts.
  std::deque<Reply> replies;                // one per request, in order; none left: silence
  std::set<std::string> openable{"/dev/ttyS0"};
  SerialConfigResult configureResult = SerialConfigResult::Ok;
  bool failWrite = false;
  bool failRead = false;
  // Bytes that arrive at an absolute time, whatever is written.
  void Inject(int64_t atMs, const std::vector<uint8_t>& bytes, int64_t gapMs = 0) {
    for (size_t i = 0; i < bytes.size(); ++i) Schedule(atMs + static_cast<int64_t>(i) * gapMs, bytes[i]);
  }

  // What the test observes.
  std::vector<std::string> openedNames;     // every name tried
  std::vector<std::vector<uint8_t>> writes;
  std::vector<int64_t> writeTimes;
  std::vector<int64_t> readTimeouts;        // the time-out of every ReadByte call
  std::vector<SerialLineSettings> configured;
  int inputPurges = 0;
  int closes = 0;
  bool* openMirror = nullptr;  // follows the open state, also after the port is gone
  size_t pendingBytes() const { return pending_.size(); }

  bool Open(const std::string& path) override {
    openedNames.push_back(path);
    if (open_ || !openable.count(path)) return false;
    open_ = true;
    if (openMirror) *openMirror = true;
    return true;
  }
  bool IsOpen() const override { return open_; }
  bool Close() override {
    ++closes;
    open_ = false;
    if (openMirror) *openMirror = false;
    return true;
  }
  SerialConfigResult Configure(const SerialLineSettings& s) override {
    configured.push_back(s);
    return configureResult;
  }
  bool PurgeInput() override {
    ++inputPurges;
    while (!pending_.empty() && pending_.front().at <= clock_.NowMs()) pending_.pop_front();
    return true;
  }
  bool PurgeOutput() override { return true; }
  bool Write(const uint8_t* data, size_t length) override {
    if (failWrite) return false;
    writes.emplace_back(data, data + length);
    writeTimes.push_back(clock_.NowMs());
    if (!replies.empty()) {
      const Reply r = replies.front();
      replies.pop_front();
      Inject(clock_.NowMs() + r.delayMs, r.bytes, r.gapMs);
    }
    return true;
  }
  bool WaitSent() override { return true; }
  SerialReadResult ReadByte(uint8_t& byte, int64_t timeoutMs) override {
    readTimeouts.push_back(timeoutMs);
    if (failRead) return SerialReadResult::Error;
    const int64_t now = clock_.NowMs();
    if (!pending_.empty() && pending_.front().at <= now + timeoutMs) {
      if (pending_.front().at > now) clock_.Advance(pending_.front().at - now);
      byte = pending_.front().byte;
      pending_.pop_front();
      return SerialReadResult::Byte;
    }
    clock_.Advance(timeoutMs > 0 ? timeoutMs : 0);
    return SerialReadResult::Timeout;
  }
  int LastErrorCode() const override { return 5; }

 private:
  struct Timed {
    int64_t at;
    uint8_t byte;
  };
  void Schedule(int64_t at, uint8_t byte) {
    auto it = pending_.begin();
    while (it != pending_.end() && it->at <= at) ++it;
    pending_.insert(it, Timed{at, byte});
  }

  FakeClock& clock_;
  bool open_ = false;
  std::deque<Timed> pending_;
};

}  // namespace ovr::test
