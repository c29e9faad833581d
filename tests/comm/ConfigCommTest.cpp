/*
 * Checks the communication settings kinds (base, IR, RS485, Ethernet): their defaults, which
 * fields each setter changes when called through the base interface, what Assign copies, and how
 * they round-trip through an IniFile. Each kind owns one section of the file and writes only its
 * own keys, in a fixed order, with CRLF line ends and a blank line between sections. Loading keeps
 * the current value of any key that is absent or not a number, and it keeps only the low eight
 * bits of byte-sized fields.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "comm/TConfigCommBase.h"
#include "platform/IniFile.h"
#include "tests/common/TestEnv.h"

namespace ovr {
namespace {

// The base class defaults to 9600 baud, while IR and RS485 start at 38400 and keep the base's
// other serial and timing defaults.
TEST(ConfigCommTest, Defaults) {
  TConfigCommBase base;
  EXPECT_EQ(base.MaxRetry, 3);
  EXPECT_EQ(base.Timeout, 300);
  EXPECT_EQ(base.TimeReverse, 50);
  EXPECT_EQ(base.PortName, "");
  EXPECT_EQ(base.BaudRate, 9600);
  EXPECT_EQ(base.Parity, 0);
  EXPECT_EQ(base.StopBits, 0);
  EXPECT_EQ(base.AdrEsc, 1);
  EXPECT_EQ(base.IpAdr, "");
  EXPECT_EQ(base.Port, 502);

  TConfigCommIR ir;
  TConfigCommRS485 rs;
  // The derived objects are read through base pointers so the same checks run against both kinds.
  for (const TConfigCommBase* c : {static_cast<const TConfigCommBase*>(&ir), static_cast<const TConfigCommBase*>(&rs)}) {
    EXPECT_EQ(c->BaudRate, 38400);
    EXPECT_EQ(c->Parity, 0);
    EXPECT_EQ(c->StopBits, 0);
    EXPECT_EQ(c->AdrEsc, 1);
    EXPECT_EQ(c->PortName, "");
    EXPECT_EQ(c->Timeout, 300);
    EXPECT_EQ(c->TimeReverse, 50);
  }
  TConfigCommEthernet eth;
  EXPECT_EQ(eth.IpAdr, "");
  EXPECT_EQ(eth.Port, 502);
  EXPECT_EQ(eth.TimeReverse, 50);
}

// Every setter through the base interface; only the fields a kind uses change.
void SetEverything(TConfigCommBase& c) {
  c.SetMaxRetry(5);
  c.SetTimeout(700);
  c.SetTimeReverse(20);
  c.SetBaudRate(19200);
  c.SetParity(2);
  c.SetStopBits(2);
  c.SetAdrEsc(17);
  c.SetPortName("ttyUSB0");
  c.SetIpAdr("127.0.0.5");
  c.SetPort(1502);
}

// The base ignores every serial and network setter; IR takes PortName but no other serial field;
// Ethernet takes IpAdr and Port and still follows the shared MaxRetry, Timeout and TimeReverse.
TEST(ConfigCommTest, SettersChangeOnlyTheFieldsOfTheirKind) {
  TConfigCommBase base;
  SetEverything(base);
  EXPECT_EQ(base.MaxRetry, 5);
  EXPECT_EQ(base.Timeout, 700);
  EXPECT_EQ(base.TimeReverse, 20);
  EXPECT_EQ(base.BaudRate, 9600);
  EXPECT_EQ(base.PortName, "");
  EXPECT_EQ(base.IpAdr, "");

  TConfigCommIR ir;
  SetEverything(ir);
  EXPECT_EQ(ir.PortName, "ttyUSB0");
  EXPECT_EQ(ir.BaudRate, 38400);
  EXPECT_EQ(ir.Parity, 0);
  EXPECT_EQ(ir.StopBits, 0);
  EXPECT_EQ(ir.AdrEsc, 1);
  EXPECT_EQ(ir.IpAdr, "");
  EXPECT_EQ(ir.Port, 502);

  TConfigCommRS485 rs;
  SetEverything(rs);
  EXPECT_EQ(rs.PortName, "ttyUSB0");
  EXPECT_EQ(rs.BaudRate, 19200);
  EXPECT_EQ(rs.Parity, 2);
  EXPECT_EQ(rs.StopBits, 2);
  EXPECT_EQ(rs.AdrEsc, 17);
  EXPECT_EQ(rs.IpAdr, "");

  TConfigCommEthernet eth;
  SetEverything(eth);
  EXPECT_EQ(eth.IpAdr, "127.0.0.5");
  EXPECT_EQ(eth.Port, 1502);
  EXPECT_EQ(eth.PortName, "");
  EXPECT_EQ(eth.BaudRate, 9600);
  EXPECT_EQ(eth.AdrEsc, 1);
  EXPECT_EQ(eth.TimeReverse, 20);
}

// Assign copies the shared fields plus those of the receiving kind, so an Ethernet target keeps
// its empty PortName even though the source holds "kept out".
TEST(ConfigCommTest, AssignCopiesTheFieldsOfItsKind) {
  TConfigCommIR irFrom, irTo;
  SetEverything(irFrom);
  irTo.Assign(irFrom);
  EXPECT_EQ(irTo.MaxRetry, 5);
  EXPECT_EQ(irTo.Timeout, 700);
  EXPECT_EQ(irTo.TimeReverse, 20);
  EXPECT_EQ(irTo.PortName, "ttyUSB0");

  TConfigCommRS485 rsFrom, rsTo;
  SetEverything(rsFrom);
  rsTo.Assign(rsFrom);
  EXPECT_EQ(rsTo.MaxRetry, 5);
  EXPECT_EQ(rsTo.PortName, "ttyUSB0");
  EXPECT_EQ(rsTo.BaudRate, 19200);
  EXPECT_EQ(rsTo.Parity, 2);
  EXPECT_EQ(rsTo.StopBits, 2);
  EXPECT_EQ(rsTo.AdrEsc, 17);

  TConfigCommEthernet ethFrom, ethTo;
  SetEverything(ethFrom);
  ethFrom.PortName = "kept out";
  ethTo.Assign(ethFrom);
  EXPECT_EQ(ethTo.MaxRetry, 5);
  EXPECT_EQ(ethTo.TimeReverse, 20);
  EXPECT_EQ(ethTo.Timeout, 700);
  EXPECT_EQ(ethTo.IpAdr, "127.0.0.5");
  EXPECT_EQ(ethTo.Port, 1502);
  EXPECT_EQ(ethTo.PortName, "");
}

// Binary mode keeps the CRLF line ends exactly as written, so the byte comparison below can check
// them.
std::string ReadAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A file that does not exist leaves every field at its constructor default instead of clearing it.
TEST(ConfigCommIniTest, FreshFileGivesTheDefaults) {
  test::TempDir dir;
  IniFile ini(dir.file("missing.ini"));
  TConfigCommIR ir;
  TConfigCommRS485 rs;
  TConfigCommEthernet eth;
  ir.LoadFromIni(ini);
  rs.LoadFromIni(ini);
  eth.LoadFromIni(ini);
  EXPECT_EQ(ir.PortName, "");
  EXPECT_EQ(ir.BaudRate, 38400);
  EXPECT_EQ(rs.BaudRate, 38400);
  EXPECT_EQ(rs.AdrEsc, 1);
  EXPECT_EQ(rs.Timeout, 300);
  EXPECT_EQ(rs.TimeReverse, 50);
  EXPECT_EQ(eth.IpAdr, "");
  EXPECT_EQ(eth.Port, 502);
  EXPECT_EQ(eth.Timeout, 300);
}

// IR saves PortName, Timeout and TimeReverse under OpticSettings; IPSettings stores no
// TimeReverse; no section stores MaxRetry.
TEST(ConfigCommIniTest, SectionsHoldTheirKeysInOrder) {
  test::TempDir dir;
  IniFile ini(dir.file("p.ini"));
  TConfigCommIR ir;
  TConfigCommRS485 rs;
  TConfigCommEthernet eth;
  SetEverything(ir);
  SetEverything(rs);
  SetEverything(eth);
  ir.SaveToIni(ini);
  rs.SaveToIni(ini);
  eth.SaveToIni(ini);
  EXPECT_EQ(ReadAll(ini.FileName()),
            "[OpticSettings]\r\nPortName=ttyUSB0\r\nTimeout=700\r\nTimeReverse=20\r\n\r\n"
            "[RS485Settings]\r\nPortName=ttyUSB0\r\nBaudRate=19200\r\nParity=2\r\nStopBits=2\r\nAdrEsc=17\r\n"
            "Timeout=700\r\nTimeReverse=20\r\n\r\n"
            "[IPSettings]\r\nIpAdr=127.0.0.5\r\nPort=1502\r\nTimeout=700\r\n");

  TConfigCommIR ir2;
  TConfigCommRS485 rs2;
  TConfigCommEthernet eth2;
  ir2.LoadFromIni(ini);
  rs2.LoadFromIni(ini);
  eth2.LoadFromIni(ini);
  EXPECT_EQ(ir2.PortName, "ttyUSB0");
  EXPECT_EQ(ir2.Timeout, 700);
  EXPECT_EQ(ir2.TimeReverse, 20);
  EXPECT_EQ(ir2.MaxRetry, 3);  // never stored
  EXPECT_EQ(rs2.BaudRate, 19200);
  EXPECT_EQ(rs2.Parity, 2);
  EXPECT_EQ(rs2.StopBits, 2);
  EXPECT_EQ(rs2.AdrEsc, 17);
  EXPECT_EQ(rs2.TimeReverse, 20);
  EXPECT_EQ(eth2.IpAdr, "127.0.0.5");
  EXPECT_EQ(eth2.Port, 1502);
  EXPECT_EQ(eth2.Timeout, 700);
  EXPECT_EQ(eth2.TimeReverse, 50);  // neither stored nor read
}

// Keys missing from a section leave the prior values: PortName "ttyS1" and AdrEsc 4 survive, while
// Parity and Timeout stay at their defaults.
TEST(ConfigCommIniTest, PartialSectionChangesOnlyItsKeys) {
  test::TempDir dir;
  {
    std::ofstream out(dir.file("p.ini"), std::ios::binary);
    out << "[RS485Settings]\r\nBaudRate=9600\r\n[IPSettings]\r\nPort=1502\r\n";
  }
  IniFile ini(dir.file("p.ini"));
  TConfigCommRS485 rs;
  rs.SetPortName("ttyS1");
  rs.SetAdrEsc(4);
  rs.LoadFromIni(ini);
  EXPECT_EQ(rs.BaudRate, 9600);
  EXPECT_EQ(rs.PortName, "ttyS1");
  EXPECT_EQ(rs.AdrEsc, 4);
  EXPECT_EQ(rs.Parity, 0);
  EXPECT_EQ(rs.Timeout, 300);
  TConfigCommEthernet eth;
  eth.SetIpAdr("127.0.0.9");
  eth.LoadFromIni(ini);
  EXPECT_EQ(eth.Port, 1502);
  EXPECT_EQ(eth.IpAdr, "127.0.0.9");
}

// Worked values: 258 is 0x102, giving 2; 512 is 0x200, giving 0; 300 minus 256 gives 44.
TEST(ConfigCommIniTest, ByteFieldsKeepTheirLowEightBits) {
  test::TempDir dir;
  {
    std::ofstream out(dir.file("p.ini"), std::ios::binary);
    out << "[RS485Settings]\r\nParity=258\r\nStopBits=512\r\nAdrEsc=300\r\nBaudRate=fast\r\n";
  }
  IniFile ini(dir.file("p.ini"));
  TConfigCommRS485 rs;
  rs.LoadFromIni(ini);
  EXPECT_EQ(rs.Parity, 2);
  EXPECT_EQ(rs.StopBits, 0);
  EXPECT_EQ(rs.AdrEsc, 44);
  EXPECT_EQ(rs.BaudRate, 38400);  // not a number: the value stays
}

}  // namespace
}  // namespace ovr
