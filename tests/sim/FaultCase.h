#pragma once
// One fault switch (or a few) of the simulator against one of our links: the fault on, one read of the identification
// block (or a write, for the echo), the code it ends with and the requests that went out; then the fault off
// and the link works again.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "comm/TCommBase.h"
#include "tests/sim/SimProcess.h"
#include "tests/sim/SimTestUtil.h"

namespace ovr::test {

struct FaultCase {
  const char* fault;
  bool write;
  TResultCode code;
  size_t requests;
};

inline void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.fault; }

// The simulator holds the ramp 100, 101, ... in registers 0 to 25.
inline void ExpectFaultEndsWithItsCode(SimProcess& sim, TCommBase& link, const FaultCase& c) {
  // Several switches are separated by "; ".
  const std::string all = c.fault;
  for (size_t start = 0; start < all.size();) {
    const size_t end = std::min(all.find("; ", start), all.size());
    ASSERT_EQ(sim.Command("fault " + all.substr(start, end - start)), "ok") << all;
    start = end + 2;
  }
  std::vector<uint16_t> words(26);
  const TResultCode r = c.write ? link.WriteRegisters(0x0200, 2, words.data()) : link.ReadRegisters(0, 26, words.data());
  EXPECT_EQ(r, c.code);
  if (r == rc::Ok && !c.write) {
    EXPECT_EQ(words, Ramp(26, 100, 1));
  }
  EXPECT_EQ(sim.Command("ping"), "ok");
  EXPECT_EQ(sim.Log().size(), c.requests);
  ASSERT_EQ(sim.Command("clear"), "ok");
  EXPECT_EQ(link.ReadRegisters(0, 26, words.data()), rc::Ok);
}

}  // namespace ovr::test
