// The body of the main window: which groups and lines show for a configuration, and what the texts say.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>

#include "app/TForm1.h"
#include "app/TImage.h"
#include "app/TStaticText.h"
#include "platform/FormatSettings.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/app/PaintedColour.h"

namespace ovr {
namespace {

// Looks up the main window's widgets by object name under Form1; a name that is not found records
// a test failure that names the widget.
class Display : public test::MainWindowFixture {
 protected:
  // W defaults to QWidget, so a caller names a type only when it needs that type's accessors, such
  // as a label's text or a group box's title.
  template <class W = QWidget>
  W* Find(const char* name) {
    W* w = Form1->findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QString Text(const char* name) { return Find<QLabel>(name)->text(); }
  // Shown tests isHidden rather than isVisible, so it gives the same answer before the main window
  // itself has been shown.
  bool Shown(const char* name) { return !Find(name)->isHidden(); }
};

// With the configuration Start leaves, DisplayAll hides the parameter group, every channel group
// and both communication groups, and it keeps only the description group.
TEST_F(Display, AnUnknownModelShowsTheDescriptionOnly) {
  TForm1& w = Start();
  w.DisplayAll();
  EXPECT_FALSE(Shown("GBParam"));
  for (const char* g : {"GBVoieV1", "GBVoieV2", "GBVoieV3", "GBVoieV4", "GBCommRS485", "GBCommEthernet"})
    EXPECT_FALSE(Shown(g)) << g;
  EXPECT_TRUE(Shown("GBDesc"));
  EXPECT_EQ(Text("stTypeCarteCom"), "Aucune");
  EXPECT_EQ(Text("STModel"), "Inconnu");
  EXPECT_EQ(Text("STNumbOutput"), "0");
}

TEST_F(Display, ChannelGroupsFollowTheModelsOutputs) {
  TForm1& w = Start();
  // Each pair is a model and the number of channel groups it should show: 1011 shows only
  // GBVoieV1, and 1015 shows none.
  const std::pair<ModelId, int> models[] = {{1007, 2}, {1014, 4}, {1011, 1}, {1015, 0}, {1009, 4}};
  for (const auto& [model, outputs] : models) {
    w.Config.Description.SetModel(model);
    w.DisplayAll();
    const char* groups[4] = {"GBVoieV1", "GBVoieV2", "GBVoieV3", "GBVoieV4"};
    // Group i must show exactly when i is below the model's output count, so for 1007 (2 outputs)
    // V1 and V2 show and V3 and V4 are hidden.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Shown(groups[i]), i < outputs) << model << " " << groups[i];
    EXPECT_EQ(Text("STNumbOutput"), QString::number(outputs));
    EXPECT_TRUE(Shown("GBParam"));
  }
}

// DisplayAll also writes the communication type into the configuration: 4051 for the Ethernet
// model and 4052 for the RS485 one; a model without a card leaves the last type in place.
TEST_F(Display, TheCommunicationGroupFollowsTheCardAndSetsItsType) {
  TForm1& w = Start();
  w.Config.Description.SetModel(1017);  // Ethernet
  w.Config.Comm.Ethernet.SetAdrIP("10.0.0.7");
  w.Config.Comm.SetCommCardFault(true);
  w.DisplayAll();
  EXPECT_TRUE(Shown("GBCommEthernet"));
  EXPECT_FALSE(Shown("GBCommRS485"));
  EXPECT_EQ(w.Config.Comm.TypeComm(), 4051);
  EXPECT_EQ(Text("stTypeCarteCom"), "Ethernet");
  EXPECT_EQ(Text("STIPAdresse"), "10.0.0.7");
  // The port is never set in this test, so "502" is what the display shows for an untouched
  // Ethernet record.
  EXPECT_EQ(Text("STEthernetPort"), "502");
  // The card fault set above shows ImgDefIP; once the fault is cleared for the RS485 model,
  // ImgDefRS stays hidden.
  EXPECT_TRUE(Shown("ImgDefIP"));

  w.Config.Description.SetModel(1012);  // RS485
  w.Config.Comm.SetCommCardFault(false);
  w.Config.Comm.RS485.SetNumbStopBit(1);
  w.DisplayAll();
  EXPECT_TRUE(Shown("GBCommRS485"));
  EXPECT_FALSE(Shown("GBCommEthernet"));
  EXPECT_EQ(w.Config.Comm.TypeComm(), 4052);
  // The stored stop-bit value 1 is displayed as "2", and the speed "115200" comes from a record
  // whose speed was never set.
  EXPECT_EQ(Text("STNumbStopBit485"), "2");
  EXPECT_EQ(Text("STVitesse485"), "115200");
  EXPECT_FALSE(Shown("ImgDefRS"));

  w.Config.Description.SetModel(1007);  // no card: the type stays
  w.DisplayAll();
  EXPECT_FALSE(Shown("GBCommRS485"));
  EXPECT_EQ(w.Config.Comm.TypeComm(), 4052);
  EXPECT_EQ(Text("stTypeCarteCom"), "Aucune");
}

TEST_F(Display, RatioLinesFollowTheDiagram) {
  ScopedFormatSettings french(FormatSettings::French());
  TForm1& w = Start();
  w.Config.Description.SetModel(1007);
  w.Config.Param.SetTypeCablage(2001);
  // Diagram 3011 shows only the VT secondary line, relabelled as the phase-to-phase nominal
  // voltage, and hides every primary and CT line.
  w.Config.Param.SetSchBranchement(3011);  // direct voltage only
  w.Config.Param.SetTPSecondaire(400);
  w.DisplayAll();
  EXPECT_EQ(Text("LTPSec"), "Tension Nominale (Ph-Ph)");
  EXPECT_TRUE(Shown("STTPSec"));
  for (const char* hidden : {"STTPPrim", "LTPPrim", "STTCPrim", "LTCPrim", "STTCSec", "LTCSec"})
    EXPECT_FALSE(Shown(hidden)) << hidden;

  w.Config.Param.SetTypeCablage(2000);
  w.Config.Param.SetSchBranchement(3010);  // VT and current
  w.Config.Param.SetTPPrimaire(20000);
  // The set root-three flag is what makes ImageRacine3 appear among the widgets checked below.
  w.Config.Param.SetFlagRc3(true);
  w.DisplayAll();
  EXPECT_EQ(Text("LTPSec"), "TP Secondaire");
  EXPECT_EQ(Text("LTPPrim"), "TP Primaire");
  for (const char* shown : {"STTPPrim", "STTPSec", "STTCPrim", "STTCSec", "ImageRacine3"}) EXPECT_TRUE(Shown(shown));
  EXPECT_EQ(Text("STTPPrim"), QString::fromUtf8("20\u00A0000"));
  EXPECT_EQ(Text("STSchBranchement"), "WD10");
  EXPECT_EQ(Text("STTypeCablage"), "Mono");
}

// On channel 3 (index 2), transfer function 3302 shows the knee lines and the second class label
// STClasseV3H; both classes are derived from the ranges and the 5 A CT primary.
TEST_F(Display, ADoubleSlopeChannelShowsItsKneeAndSecondClass) {
  ScopedFormatSettings english(FormatSettings::English());
  TForm1& w = Start();
  w.Config.Description.SetModel(1014);
  w.Config.Description.SetOutputType(1102);
  w.Config.Param.SetSchBranchement(3026);
  w.Config.Param.SetTCPrimaire(5);
  TStrVoieX& v = w.Config.Voies[2];
  v.SetGrandeur(3106);
  v.SetTpsReponse(3403);
  v.SetFctTransfert(3302);
  v.SetEtendueMesureCass(2.5f);
  v.SetEtendueMesureMax(5);
  v.SetEtendueSortieMin(4);
  v.SetEtendueSortieCass(12);
  v.SetEtendueSortieMax(20);
  v.SetCardFault(true);
  w.DisplayAll();
  for (const char* shown : {"STEtendueMesureCassV3", "STEtendueSortieCassV3", "LEtendueMesureCassV3",
                            "LEtendueSortieCassV3", "STEtendueMesureCassQuadV3", "STClasseV3H", "ImgDefV3"})
    EXPECT_TRUE(Shown(shown)) << shown;
  // Measure range 0 to 2.5 A and then 2.5 to 5 A against a 5 A CT primary give the classes "2.50"
  // for the first slope and "1.00" for the second.
  EXPECT_EQ(Text("STClasseV3"), "2.50");
  EXPECT_EQ(Text("STClasseV3H"), "1.00");
  EXPECT_EQ(Find<QGroupBox>("GBEtendueMesureV3")->title(), "Etendue de mesure (A)");
  EXPECT_EQ(Text("STFctTransfertV3"), "Double pente");

  v.SetFctTransfert(3300);
  // A measure maximum of 20 A on a 5 A CT primary gives class "100.00", and that label takes the
  // colour QColor(255, 0, 0).
  v.SetEtendueMesureMax(20);  // 4 x CT primary: out of class
  // DisplayChannel redraws one channel without DisplayAll; index 2 addresses the widgets ending in
  // V3.
  w.DisplayChannel(v, 2);
  for (const char* hidden : {"STEtendueMesureCassV3", "LEtendueSortieCassV3", "STClasseV3H"})
    EXPECT_FALSE(Shown(hidden)) << hidden;
  EXPECT_TRUE(Shown("STEtendueMesureMinQuadV3"));
  EXPECT_EQ(Text("STClasseV3"), "100.00");
  EXPECT_EQ(Find<TStaticText>("STClasseV3")->Color(), QColor(255, 0, 0));
  // An invalid QColor means the label has no colour of its own.
  EXPECT_FALSE(Find<TStaticText>("STClasseV1")->Color().isValid()) << "channel 1: button face";
  // As the window paints them: the class out of class on red, the others without any.
  w.show();
  // These checks look at what is painted, so they only mean something after w.show().
  EXPECT_GT(test::PaintedRedShare(*Find("STClasseV3")), 0.5);
  EXPECT_EQ(test::PaintedRedShare(*Find("STClasseV1")), 0.0);

  // The second slope alone out of class (2.5 A to 20 A = 4 x CT primary): its own text is red, the first's not.
  v.SetFctTransfert(3302);
  // Back on 3302 with the maximum still at 20 A, the first slope (0 to 2.5 A) keeps "2.50"; only
  // the second slope (2.5 to 20 A) reads "100.00" and paints red.
  w.DisplayChannel(v, 2);
  EXPECT_EQ(Text("STClasseV3"), "2.50");
  EXPECT_EQ(Text("STClasseV3H"), "100.00");
  EXPECT_EQ(test::PaintedRedShare(*Find("STClasseV3")), 0.0);
  EXPECT_GT(test::PaintedRedShare(*Find("STClasseV3H")), 0.5);
}

// Channel index 3 on a two-output model leaves the hidden V4 group's texts as they were, while
// index 1 rewrites V2 and shows quantity 3100 as "V1".
TEST_F(Display, AHiddenChannelGroupIsLeftAlone) {
  TForm1& w = Start();
  w.Config.Description.SetModel(1007);  // two outputs
  w.DisplayAll();
  const QString before = Text("STGrandeurV4");
  TStrVoieX v;
  v.SetGrandeur(3100);
  w.DisplayChannel(v, 3);
  EXPECT_EQ(Text("STGrandeurV4"), before);
  w.DisplayChannel(v, 1);
  EXPECT_EQ(Text("STGrandeurV2"), "V1");
}

}  // namespace
}  // namespace ovr
