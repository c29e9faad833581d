/*
 * Pins the defaults of the configuration records and how setters, Reset and Init act on each
 * record's Modified flag. A setter raises the flag only when the new value differs, and none of
 * the calls shown here lowers it, so writing an old value back leaves it raised. Reset writes its
 * defaults through the setters. Init and TStrComm's Reset restore fields without raising that
 * record's own flag. TStrCfgIhm combines its parts in IsModified and hands out its four channels
 * by index through GetVoie.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/TStrCfgIhm.h"

namespace ovr {
namespace {

TEST(TStrParam, DefaultsAndSetters) {
  TStrParam p;
  EXPECT_EQ(p.TypeCablage(), 2000);
  EXPECT_EQ(p.TPPrimaire(), 400);
  EXPECT_EQ(p.TPSecondaire(), 100);
  EXPECT_EQ(p.TCPrimaire(), 1000);
  EXPECT_EQ(p.TCSecondaire(), 5);
  EXPECT_EQ(p.FrqReseau(), 100);
  EXPECT_EQ(p.SchBranchement(), 3001);
  EXPECT_FALSE(p.FlagRc3());
  EXPECT_FALSE(p.Modified());

  // The same values again change nothing.
  p.SetTypeCablage(2000);
  // Rewriting the defaults, and a Reset of an unchanged record, leave Modified false because each
  // setter compares before storing.
  p.SetTPPrimaire(400);
  p.SetFlagRc3(false);
  p.Reset();
  EXPECT_FALSE(p.Modified());

  p.SetTCSecondaire(1);
  EXPECT_TRUE(p.Modified());
  EXPECT_EQ(p.TCSecondaire(), 1);
  p.SetTCSecondaire(5);  // back to the old value: still modified
  EXPECT_TRUE(p.Modified());
}

TEST(TStrParam, EverySetterRaisesModified) {
  using Change = void (*)(TStrParam&);
  // One lambda per setter, each writing a value that differs from the default; each gets a fresh
  // record, so a failure names the setter that did not raise the flag.
  const Change changes[] = {
      [](TStrParam& p) { p.SetTypeCablage(2003); }, [](TStrParam& p) { p.SetTPPrimaire(20000); },
      [](TStrParam& p) { p.SetTPSecondaire(110); }, [](TStrParam& p) { p.SetTCPrimaire(5); },
      [](TStrParam& p) { p.SetTCSecondaire(1); },   [](TStrParam& p) { p.SetFrqReseau(101); },
      [](TStrParam& p) { p.SetSchBranchement(3024); }, [](TStrParam& p) { p.SetFlagRc3(true); },
  };
  for (const auto& change : changes) {
    TStrParam p;
    change(p);
    EXPECT_TRUE(p.Modified());
  }
}

TEST(TStrParam, ResetGoesThroughTheSetters) {
  TStrParam p;
  p.SetSchBranchement(3024);
  p.SetFlagRc3(true);
  // Reset writes the defaults back through the setters, so the two changed fields raise Modified
  // rather than clear it.
  p.Reset();
  EXPECT_EQ(p.SchBranchement(), 3001);
  EXPECT_FALSE(p.FlagRc3());
  EXPECT_TRUE(p.Modified());
}

TEST(TStrParam, FresnelFollowsTheDiagram) {
  TStrParam p;
  // Availability follows the connection diagram: false for the default 3001 and for 1000, true for
  // 3024.
  EXPECT_FALSE(p.IsFresnelAvailable());
  p.SetSchBranchement(3024);
  EXPECT_TRUE(p.IsFresnelAvailable());
  p.SetSchBranchement(1000);
  EXPECT_FALSE(p.IsFresnelAvailable());
}

TEST(TStrDescription, DefaultsSettersAndModel) {
  TStrDescription d;
  EXPECT_EQ(d.LimitationFreqReseau(), 0);
  EXPECT_EQ(d.NumeroAppareil(), "");
  EXPECT_EQ(d.CarteAlim(), 1000);
  EXPECT_EQ(d.VersionFirmware(), "");
  EXPECT_EQ(d.Model(), 1000);
  EXPECT_EQ(d.OutputType(), 1099);
  EXPECT_EQ(d.GetOutputCount(), 0);
  EXPECT_FALSE(d.Modified());

  // Model 1007 reports two outputs where the default model 1000 reports none.
  d.SetModel(1007);
  d.SetLimitationFreqReseau(2);
  EXPECT_EQ(d.GetOutputCount(), 2);
  // A copy carries the Modified flag along with the values.
  TStrDescription e = d;
  EXPECT_TRUE(e.Modified());

  // Another model clears the frequency limitation.
  TStrDescription f;
  f.SetModel(1007);
  f.SetLimitationFreqReseau(3);
  // Switching from 1007 to 1012 zeros the limitation set for the old model; 1012 also reports two
  // outputs.
  f.SetModel(1012);
  EXPECT_EQ(f.LimitationFreqReseau(), 0);
  EXPECT_EQ(f.Model(), 1012);
  EXPECT_EQ(f.GetOutputCount(), 2);
  f.SetLimitationFreqReseau(1);
  f.SetModel(1012);  // same model: nothing happens
  EXPECT_EQ(f.LimitationFreqReseau(), 1);

  TStrDescription g;
  g.SetModel(1000);
  // Empty texts equal the defaults, so these setters leave Modified false; a non-empty serial
  // number raises it.
  g.SetNumeroAppareil("");
  g.SetVersionFirmware("");
  EXPECT_FALSE(g.Modified());
  g.SetNumeroAppareil("0042");
  EXPECT_TRUE(g.Modified());
}

TEST(TStrDescription, ResetKeepsTheLimitationUnlessTheModelChanges) {
  TStrDescription d;
  d.SetLimitationFreqReseau(2);
  // Reset clears the limitation only through a model change: with model 1000 already set the 2
  // survives, after model 1009 it goes back to 0.
  d.Reset();
  EXPECT_EQ(d.LimitationFreqReseau(), 2);  // model was already 1000
  d.SetModel(1009);
  d.SetLimitationFreqReseau(2);
  d.SetVersionFirmware("1.12");
  d.Reset();
  EXPECT_EQ(d.LimitationFreqReseau(), 0);
  EXPECT_EQ(d.Model(), 1000);
  EXPECT_EQ(d.VersionFirmware(), "");
}

TEST(TStrComm, DefaultsAndTypeComm) {
  TStrComm c;
  EXPECT_EQ(c.TypeComm(), 4052);
  EXPECT_EQ(c.RS485.Adresse(), 1);
  EXPECT_EQ(c.RS485.Vitesse(), 4006);
  EXPECT_EQ(c.RS485.Parite(), 4062);
  EXPECT_EQ(c.RS485.NumbStopBit(), 0);
  EXPECT_EQ(c.RS485.TpsReponse(), 100);
  EXPECT_EQ(c.Ethernet.AdrIP(), "192.168.0.1");
  EXPECT_EQ(c.Ethernet.Masque(), "255.255.0.0");
  EXPECT_EQ(c.Ethernet.AdrPass(), "0.0.0.0");
  EXPECT_EQ(c.Ethernet.PortEcoute(), 502);
  EXPECT_FALSE(c.IsModified());
  EXPECT_FALSE(c.CommCardFault());

  // Card ids 1000, 4049, 4053 and 0 are ignored without raising any flag, while 4050 is accepted.
  for (CommCardId ignored : {1000, 4049, 4053, 0}) {
    c.SetTypeComm(ignored);
    EXPECT_EQ(c.TypeComm(), 4052);
    EXPECT_FALSE(c.IsModified());
  }
  c.SetTypeComm(4050);
  EXPECT_TRUE(c.IsModified());
  EXPECT_EQ(c.TypeComm(), 4050);
}

TEST(TStrComm, IsModifiedLooksAtTheRS485PartOfAnRS485Card) {
  TStrComm rs485;
  // With the default card IsModified counts only RS485 changes, so the Ethernet port change is
  // ignored; the record's own Modified stays false because only a sub-record changed.
  rs485.Ethernet.SetPortEcoute(503);
  EXPECT_FALSE(rs485.IsModified());
  rs485.RS485.SetAdresse(7);
  EXPECT_TRUE(rs485.IsModified());
  EXPECT_FALSE(rs485.Modified());
}

TEST(TStrComm, ResetRestoresTheCardWithoutRaisingItsFlag) {
  TStrComm c;
  c.SetCommCardFault(true);
  c.RS485.SetAdresse(12);
  c.Ethernet.SetAdrIP("10.0.0.2");
  // Reset restores card type, fault and both sub-records, keeps the TStrComm flag down, and leaves
  // the RS485 sub-record flagged from its earlier SetAdresse.
  c.Reset();
  EXPECT_EQ(c.TypeComm(), 4052);
  EXPECT_FALSE(c.CommCardFault());
  EXPECT_EQ(c.RS485.Adresse(), 1);
  EXPECT_EQ(c.Ethernet.AdrIP(), "192.168.0.1");
  EXPECT_FALSE(c.Modified());
  EXPECT_TRUE(c.RS485.Modified());
}

TEST(TStrVoieX, DefaultsAndInit) {
  TStrVoieX v;
  EXPECT_EQ(v.Grandeur(), 1000);
  EXPECT_EQ(v.TpsReponse(), 1000);
  EXPECT_EQ(v.FctTransfert(), 3300);
  EXPECT_EQ(v.EtendueMesureMin(), 0.0f);
  EXPECT_EQ(v.EtendueMesureCass(), 0.0f);
  EXPECT_EQ(v.EtendueMesureMax(), 5.0f);
  EXPECT_EQ(v.EtendueMesureMinQuad(), 0);
  EXPECT_EQ(v.EtendueSortieMin(), 4.0f);
  EXPECT_EQ(v.EtendueSortieCass(), 12.0f);
  EXPECT_EQ(v.EtendueSortieMax(), 20.0f);
  EXPECT_EQ(v.DepassementMin(), 20);
  EXPECT_EQ(v.DepassementMax(), 20);
  EXPECT_FALSE(v.Modified());
  EXPECT_FALSE(v.CardFault());

  struct Case {
    OutputRangeId range;
    float start, knee, end;
  };
  // Output start, knee and end that Init writes for each range; 1099 and 1000 fall back to 4, 12,
  // 20.
  const Case cases[] = {{1100, 0, 0, 1},  {1101, 0, 2.5f, 5}, {1102, 4, 12, 20}, {1103, 0, 0, 1},
                        {1104, 0, 5, 10}, {1099, 4, 12, 20},  {1000, 4, 12, 20}};
  // Quantity and fault are set first so the loop can check that Init restores both, while the flag
  // raised by SetGrandeur stays up.
  for (const auto& c : cases) {
    TStrVoieX w;
    w.SetGrandeur(3100);
    w.SetCardFault(true);
    w.Init(c.range);
    EXPECT_EQ(w.EtendueSortieMin(), c.start) << c.range;
    EXPECT_EQ(w.EtendueSortieCass(), c.knee) << c.range;
    EXPECT_EQ(w.EtendueSortieMax(), c.end) << c.range;
    EXPECT_EQ(w.Grandeur(), 1000);
    EXPECT_FALSE(w.CardFault());
    EXPECT_TRUE(w.Modified()) << "Init leaves the flag as it was";
  }
  TStrVoieX fresh;
  // On a fresh channel Init rewrites the output bounds yet Modified stays false.
  fresh.Init(1101);
  EXPECT_FALSE(fresh.Modified());
}

TEST(TStrVoieX, SettersCompareInSinglePrecision) {
  TStrVoieX v;
  v.SetEtendueMesureMax(5.0f);
  // The double rounds to the same float 5.0, so this is no change; 5.0001f is a distinct float and
  // counts.
  v.SetEtendueMesureMax(static_cast<float>(5.00000000001));
  v.SetDepassementMin(20);
  v.SetFctTransfert(3300);
  EXPECT_FALSE(v.Modified());
  v.SetEtendueMesureMax(5.0001f);
  EXPECT_TRUE(v.Modified());

  using Change = void (*)(TStrVoieX&);
  const Change changes[] = {
      [](TStrVoieX& w) { w.SetGrandeur(3100); },          [](TStrVoieX& w) { w.SetTpsReponse(3403); },
      [](TStrVoieX& w) { w.SetFctTransfert(3302); },      [](TStrVoieX& w) { w.SetEtendueMesureMin(1); },
      [](TStrVoieX& w) { w.SetEtendueMesureMinQuad(1); }, [](TStrVoieX& w) { w.SetEtendueMesureCass(1); },
      [](TStrVoieX& w) { w.SetEtendueMesureCassQuad(1); }, [](TStrVoieX& w) { w.SetEtendueMesureMax(1); },
      [](TStrVoieX& w) { w.SetEtendueMesureMaxQuad(1); }, [](TStrVoieX& w) { w.SetEtendueSortieMin(0); },
      [](TStrVoieX& w) { w.SetEtendueSortieCass(0); },    [](TStrVoieX& w) { w.SetEtendueSortieMax(0); },
      [](TStrVoieX& w) { w.SetDepassementMin(0); },       [](TStrVoieX& w) { w.SetDepassementMax(0); },
  };
  for (const auto& change : changes) {
    TStrVoieX w;
    change(w);
    EXPECT_TRUE(w.Modified());
  }
}

TEST(TStrCfgIhm, ChannelsAndModified) {
  TStrCfgIhm cfg;
  EXPECT_FALSE(cfg.IsModified());
  // GetVoie gives the address of Voies[i] for indices 0 to 3 and nullptr outside, on both the
  // const and non-const overloads.
  EXPECT_EQ(cfg.GetVoie(0), &cfg.Voies[0]);
  EXPECT_EQ(cfg.GetVoie(3), &cfg.Voies[3]);
  EXPECT_EQ(cfg.GetVoie(4), nullptr);
  EXPECT_EQ(cfg.GetVoie(-1), nullptr);
  const TStrCfgIhm& constCfg = cfg;
  EXPECT_EQ(constCfg.GetVoie(2), &cfg.Voies[2]);

  // A change made through the returned pointer reaches the channel stored in cfg, so IsModified
  // sees it.
  cfg.GetVoie(2)->SetGrandeur(3106);
  EXPECT_TRUE(cfg.IsModified());

  TStrCfgIhm other;
  other.Comm.SetTypeComm(4050);
  other.Comm.RS485.SetAdresse(3);
  EXPECT_TRUE(other.IsModified());  // the card changed
}

TEST(TStrCfgIhm, ResetInitsTheChannelsWithTheResetOutputRange) {
  TStrCfgIhm cfg;
  cfg.Description.SetOutputType(1104);
  cfg.Description.SetModel(1009);
  cfg.Voies[1].SetEtendueSortieMax(10);
  cfg.Voies[1].SetGrandeur(3100);
  // Reset restores output type 1099 and model 1000, then inits every channel with that range,
  // giving 4 to 20 and the default quantity.
  cfg.Reset();
  EXPECT_EQ(cfg.Description.OutputType(), 1099);
  EXPECT_EQ(cfg.Description.Model(), 1000);
  for (const auto& v : cfg.Voies) {
    EXPECT_EQ(v.EtendueSortieMin(), 4.0f);
    EXPECT_EQ(v.EtendueSortieMax(), 20.0f);
    EXPECT_EQ(v.Grandeur(), 1000);
  }
  EXPECT_TRUE(cfg.Voies[1].Modified());  // channels keep their flag
  // Voies[0] was never changed and Init raises no flag, so it stays unmodified while the whole
  // configuration reports a change.
  EXPECT_FALSE(cfg.Voies[0].Modified());
  EXPECT_TRUE(cfg.IsModified());
}

}  // namespace
}  // namespace ovr
