#include <gtest/gtest.h>

#include "comm/TConfigCommBase.h"

namespace ovr {
namespace {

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

}  // namespace
}  // namespace ovr
