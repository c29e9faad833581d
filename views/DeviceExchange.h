#pragma once
// One exchange with the device at a time, program-wide. A window holds a DeviceExchange for the length of each
// exchange; a timer tick that falls due while one runs (the TCP link processes pending messages while it
// connects) finds Running() set and is skipped, not replayed. Both guards here end with their scope, whatever ends
// it.
namespace ovr {

class DeviceExchange {
 public:
  DeviceExchange() { ++depth_; }
  ~DeviceExchange() { --depth_; }
  DeviceExchange(const DeviceExchange&) = delete;
  DeviceExchange& operator=(const DeviceExchange&) = delete;

  static bool Running() { return depth_ > 0; }

 private:
  static inline int depth_ = 0;
};

// A window's own busy flag, set for the length of a scope and cleared however the scope ends, an exception
// included, so that the window never stays busy for good.
class BusyScope {
 public:
  explicit BusyScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~BusyScope() { flag_ = false; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  bool& flag_;
};

}  // namespace ovr
