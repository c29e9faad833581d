#pragma once
// Faults the simulator injects into its replies, switched on from the command line or the control channel.
// Each fault applies to every request (or only to one function) until cleared, or for a number of requests.
#include <cstdint>
#include <string>
#include <vector>

namespace sim {

enum class FaultKind {
  Silence,    // no reply
  Delay,      // reply after ARG ms
  Gap,        // ARG ms between the reply's bytes
  BadCrc,     // last CRC byte inverted (RTU)
  Exception,  // exception ARG instead of the reply
  Slave,      // reply from slave (unit id) ARG, with a valid CRC
  ByteCount,  // read reply whose byte count is 2n - 2, full length and valid CRC
  Echo,       // write reply that echoes another register count
  Trailing,   // ARG extra bytes right after the reply
  Late,       // ARG ms after the reply, the reply once more (stale bytes)
  Drop,       // TCP: the connection is closed instead of replying (RTU: no reply)
  WrongId,    // TCP: reply with the previous request's transaction id (a stale reply), exceptions too
  FunCode,    // reply carrying function code ARG instead of the request's, full length, valid CRC
};

struct Fault {
  FaultKind kind = FaultKind::Silence;
  int arg = 0;
  int times = -1;    // requests left; -1 until cleared
  int function = 0;  // 0 any, else only requests of this function
  int after = 0;     // requests it fits that pass untouched before it applies
};

// What the faults do to one request.
struct FaultPlan {
  bool silent = false;
  bool drop = false;
  int delayMs = 0;
  int gapMs = 0;
  bool badCrc = false;
  int exception = -1;
  int slave = -1;
  bool byteCount = false;
  bool echo = false;
  int trailing = 0;
  int lateMs = -1;
  bool wrongId = false;
  int funCode = -1;
  std::string tags;  // names of the faults applied, for the log
};

class Faults {
 public:
  // "KIND [ARG] [times=N] [fn=F]"; "nth N" answers only from the Nth request on (silence for N - 1).
  bool Add(const std::string& spec, std::string& error);
  void Clear() { faults_.clear(); }
  // Takes the faults that apply to one request of `function` (counting them down).
  FaultPlan Take(uint8_t function);
  std::string Describe() const;
  static std::string Help();

 private:
  std::vector<Fault> faults_;
};

// Splits on blanks.
std::vector<std::string> Words(const std::string& line);
// Decimal ("08" is eight) or hexadecimal after "0x", within [min, max]; the one reader of numbers in options
// and control commands.
bool ParseNumber(const std::string& text, long min, long max, long& value);

}  // namespace sim
