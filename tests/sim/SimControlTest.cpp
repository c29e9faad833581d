// The simulator's own command line and control channel.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/sim/SimProcess.h"

namespace ovr {
namespace {

// Runs the simulator to its end and gives its exit code and standard output.
int RunSim(const std::string& args, std::string& out) {
  // The command goes through the shell, so quoting in args is the shell's (for example "--fault
  // 'noise'" arrives as the single argument noise). Standard error goes to /dev/null, so only
  // standard output is collected.
  const std::string command = test::SimProcess::Path() + " " + args + " 2>/dev/null";
  FILE* p = popen(command.c_str(), "r");
  if (!p) return -1;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  // pclose gives the wait status. An abnormal end yields -1, and so does a failed popen, so tests
  // expecting 0 or 2 fail on either.
  const int status = pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Each word only has to appear somewhere in the help text, not in any given place.
TEST(SimCommandLineTest, HelpDescribesOptionsCommandsAndFaults) {
  std::string out;
  EXPECT_EQ(RunSim("--help", out), 0);
  for (const char* word :
       {"--tcp-port", "--fault", "control", "log", "silence", "exception N", "wrongid", "nth N", "after=N"})
    EXPECT_NE(out.find(word), std::string::npos) << word;
}

// Every case must exit with code 2 and print nothing on standard output. This includes the two
// addresses outside loopback, slave 0, an unknown fault, a bad parity, disabling both transports
// and a port above 65535.
TEST(SimCommandLineTest, RefusesBadOptionsAndAddressesOutsideLoopback) {
  for (const char* args : {"--address 10.0.0.1", "--address 0.0.0.0", "--slave 0", "--fault 'noise'",
                           "--line 9600,mark,1", "--no-rtu --no-tcp", "--bogus", "--tcp-port 70000"}) {
    std::string out;
    EXPECT_EQ(RunSim(args, out), 2) << args;
    EXPECT_EQ(out, "") << args;
  }
}

TEST(SimCommandLineTest, ServesTcpOnlyOnTheChosenLoopbackAddress) {
  test::SimProcess sim({"--plain", "--no-rtu", "--address", "127.0.0.7"});
  ASSERT_TRUE(sim.ready());
  // With --no-rtu no "rtu" line is announced, so rtuPath stays empty.
  EXPECT_TRUE(sim.rtuPath().empty());
  EXPECT_EQ(sim.tcpHost(), "127.0.0.7");
}

TEST(SimControlTest, Commands) {
  // "--set 10=1,0x20,-1" fills registers 10 to 12.
  test::SimProcess sim({"--plain", "--set", "10=1,0x20,-1", "--fault", "delay 5 times=2"});
  ASSERT_TRUE(sim.ready());
  EXPECT_EQ(sim.Command("ping"), "ok");
  // Register 9 was never set and shows "-". The value -1 is stored as the 16-bit 65535.
  EXPECT_EQ(sim.Command("get 9 4"), "ok - 1 32 65535");
  EXPECT_EQ(sim.Command("faults"), "ok delay 5 times=2");
  EXPECT_EQ(sim.Command("fault exception 3 times=1 fn=16"), "ok");
  EXPECT_EQ(sim.Command("faults"), "ok delay 5 times=2; exception 3 times=1 fn=16");
  EXPECT_EQ(sim.Command("fault silence fn=3 after=2"), "ok");
  // Switches are listed in the order they were added, joined by "; ". Silence is shown with an
  // explicit 0.
  EXPECT_EQ(sim.Command("faults"), "ok delay 5 times=2; exception 3 times=1 fn=16; silence 0 fn=3 after=2");
  EXPECT_EQ(sim.Command("clear"), "ok");
  EXPECT_EQ(sim.Command("faults"), "ok none");
  EXPECT_EQ(sim.Command("erase 10 2"), "ok");
  // "erase 10 2" unsets registers 10 and 11 only, so register 12 keeps 65535.
  EXPECT_EQ(sim.Command("get 10 3"), "ok - - 65535");
  EXPECT_EQ(sim.Command("count"), "ok 0");
  EXPECT_EQ(sim.Command("line 9600 even 2"), "ok");
  EXPECT_EQ(sim.Command("pace on"), "ok");
  EXPECT_EQ(sim.Command("slave 12"), "ok");
  // Each malformed or out-of-range command must get an answer starting with "error". rfind with
  // position 0 is a prefix test.
  for (const char* bad : {"fault", "fault delay", "fault gap x", "fault silence times=0", "fault silence after=x",
                          "set", "set 1",
                          "get 70000", "slave 300", "line 9600", "pace maybe", "frobnicate"})
    EXPECT_EQ(sim.Command(bad).rfind("error", 0), 0u) << bad;
  EXPECT_EQ(sim.Command("ping"), "ok");  // still serving after errors
}

TEST(SimControlTest, NumbersAreDecimalUnlessWrittenWithHex) {
  test::SimProcess sim({"--no-rtu", "--model", "MX05", "--diagram", "WD08"});
  ASSERT_TRUE(sim.ready());
  // The two registers at 0xE008 depend on the selected diagram. WD09 must give a different answer
  // from WD08.
  const std::string wd08 = sim.Command("get 0xE008 2");
  ASSERT_EQ(wd08.rfind("ok ", 0), 0u) << wd08;
  EXPECT_EQ(sim.Command("device diagram WD09"), "ok");
  EXPECT_NE(sim.Command("get 0xE008 2"), wd08);
  // Each spelling must select the same diagram as WD08. Resetting to WD09 between them makes every
  // check start from a different state.
  for (const char* eight : {"08", "8", "0x8", "0X08"}) {
    EXPECT_EQ(sim.Command(std::string("device diagram ") + eight), "ok") << eight;
    EXPECT_EQ(sim.Command("get 0xE008 2"), wd08) << eight;
    EXPECT_EQ(sim.Command("device diagram WD09"), "ok");
  }
  EXPECT_EQ(sim.Command("device firmware 1.09"), "ok");

  test::SimProcess plain({"--plain", "--no-rtu"});
  ASSERT_TRUE(plain.ready());
  const struct {
    const char* value;
    const char* got;
  } values[] = {{"010", "ok 10"}, {"0x10", "ok 16"}, {"0xff", "ok 255"}, {"-010", "ok 65526"}, {"+7", "ok 7"}};
  for (const auto& v : values) {
    EXPECT_EQ(plain.Command(std::string("set 20 ") + v.value), "ok") << v.value;
    // The address "020" is decimal too, so this reads register 20.
    EXPECT_EQ(plain.Command("get 020 1"), v.got) << v.value;
  }
  for (const char* bad : {"set 20 0x", "set 20 1x", "set 20 -", "set 20 0x-5", "set 20 +-5", "set 20 09a"})
    EXPECT_EQ(plain.Command(bad).rfind("error", 0), 0u) << bad;
}

}  // namespace
}  // namespace ovr
