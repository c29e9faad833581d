#pragma once
// One exchange with the device at a time, program-wide. A window holds a DeviceExchange for the length of each
// exchange; a timer tick that falls due while one runs (the TCP link processes pending messages while it
// connects) finds Running() set and is skipped, not replayed.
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

}  // namespace ovr
