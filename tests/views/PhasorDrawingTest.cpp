// The phasor diagram as drawn: rendered into an image and looked at where the marks must be.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <cstdlib>
#include <limits>
#include <numbers>

#include "controls/QtItemList.h"
#include "views/PhasorPainter.h"
#include "views/TFrmFresnel.h"

namespace ovr {
namespace {

constexpr double kPi = std::numbers::pi;
// Count compares pixels to these colours exactly, so smoothed edges only count through Box.
const QColor kV1(0, 200, 0), kV2(255, 255, 0), kV3(200, 0, 0), kI1(0, 255, 255), kI2(255, 128, 0);
const QColor kGrey(96, 96, 96);

// Each test gets a fresh window. Show selects a diagram and type as a poll would, Render paints
// it, and Count, Box and Shown inspect the result.
class PhasorDrawing : public ::testing::Test {
 protected:
  // The window showing `type` for `diagram`, as after a poll.
  void Show(DiagramId diagram, PhasorTypeId type) {
    // The schema id is set before the type list is filled. The type is then chosen by its resource
    // id through the combo box's item list.
    form.IdStrSchema = diagram;
    form.FillTypeList(diagram);
    ComboBoxItemList items(*form.CBType);
    form.CBType->setCurrentIndex(IndexOfResId(items, type));
    // Gives the captions 0°, 90°, 180° and 270°.
    for (size_t k = 0; k < 4; ++k) form.AxisText[k] = QString::number(90 * k) + QString::fromUtf8("°");
  }
  QImage Render() {
    // The size matches PhasorGeometryOf(396), so points from it can be looked up directly. The
    // white fill means any coloured pixel was painted.
    QImage image(396, 396, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The form's paint routine draws straight into the image; the window is never shown.
    form.PBFresnelPaint(painter);
    return image;
  }
  static int Count(const QImage& image, const QColor& color, const QRect& region = QRect(0, 0, 396, 396)) {
    // Points outside the image are skipped, so a region may reach past its edge.
    int n = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
      for (int x = region.left(); x <= region.right(); ++x)
        if (image.rect().contains(x, y) && image.pixelColor(x, y) == color) ++n;
    return n;
  }
  // The bounding box of the pixels near a colour (texts are smoothed at their edges).
  static QRect Box(const QImage& image, const QColor& color, const QRect& region) {
    QRect box;
    for (int y = region.top(); y <= region.bottom(); ++y)
      for (int x = region.left(); x <= region.right(); ++x) {
        if (!image.rect().contains(x, y)) continue;
        const QColor p = image.pixelColor(x, y);
        // Sum of the channel differences: a pixel within 150 of the colour counts, so a smoothed
        // text edge still widens the box.
        const int d = std::abs(p.red() - color.red()) + std::abs(p.green() - color.green()) +
                      std::abs(p.blue() - color.blue());
        if (d < 150) box |= QRect(x, y, 1, 1);
      }
    return box;
  }
  // Asks for visibility as if the form were shown, since the form itself never is.
  bool Shown(const QWidget* w) const { return w->isVisibleTo(&form); }

  TFrmFresnel form;
};

TEST_F(PhasorDrawing, GridCircleAndAxisCaptionsAt396) {
  // Diagram 1000 offers no type, so only the grid and the captions are painted.
  Show(1000, 0);
  const QImage image = Render();
  EXPECT_EQ(image.pixelColor(36, 197), kGrey) << "circle at 180 degrees";
  EXPECT_EQ(image.pixelColor(360, 198), kGrey) << "circle at 0 degrees";
  EXPECT_EQ(image.pixelColor(198, 36), kGrey);
  EXPECT_EQ(image.pixelColor(31, 198), kGrey) << "the axis starts 5 pixels outside the circle";
  EXPECT_NE(image.pixelColor(30, 198), kGrey);
  EXPECT_EQ(image.pixelColor(364, 198), kGrey) << "and ends 4 pixels outside it";
  EXPECT_NE(image.pixelColor(365, 198), kGrey);
  // The tick at 45 degrees and the dots toward the centre.
  const PhasorGeometry g = PhasorGeometryOf(396);
  const PhasorPoint tick = PolarPoint(g.R + 5, kPi / 4, g.c);
  EXPECT_EQ(image.pixelColor(tick.x, tick.y), kGrey);
  // Integer division: 162 * 5 / 10 puts the dot 81 pixels out.
  const PhasorPoint dot = PolarPoint((g.R * 5) / 10, kPi / 4, g.c);
  EXPECT_EQ(image.pixelColor(dot.x, dot.y), kGrey);

  // Captions: the top-left corner of each text cell at the given place.
  const QColor text = form.palette().color(QPalette::WindowText);
  struct Caption {
    QPoint at;
    QRect region;
  };
  // Each caption's top-left must fall within 2 pixels right and 5 pixels below its point, searched
  // only inside its region.
  const Caption captions[] = {{{367, 192}, {365, 185, 31, 25}},
                              {{8, 192}, {0, 185, 30, 25}},
                              {{191, 18}, {185, 10, 40, 20}},
                              {{188, 367}, {185, 365, 40, 30}}};
  for (const Caption& c : captions) {
    const QRect box = Box(image, text, c.region);
    ASSERT_FALSE(box.isEmpty()) << c.at.x() << "," << c.at.y();
    EXPECT_GE(box.left(), c.at.x());
    EXPECT_LE(box.left(), c.at.x() + 2);
    EXPECT_GE(box.top(), c.at.y());
    EXPECT_LE(box.top(), c.at.y() + 5);
  }
}

TEST_F(PhasorDrawing, TypeVDrawsEachVectorToScaleWithItsName) {
  // Vectors are drawn relative to V1's angle, so V1 at 0.3 rad lies along 0 degrees. They are
  // scaled to the largest magnitude, 230, so V1 reaches the circle and V2 at 115 goes half way.
  Show(3046, kPhasorV);
  form.ValV = {230, 115, 0};
  form.AngV = {0.3, 0.3 - 2 * kPi / 3, 0.3 + 2 * kPi / 3};
  const QImage image = Render();
  // V1 from the centre to the circle on the right, its name beyond.
  EXPECT_EQ(Count(image, kV1, QRect(200, 198, 159, 1)), 159);
  const QRect name1 = Box(image, kV1, QRect(365, 185, 31, 25));
  ASSERT_FALSE(name1.isEmpty());
  EXPECT_GE(name1.left(), 374);
  EXPECT_LE(name1.left(), 376);
  EXPECT_GE(name1.top(), 194);
  // V2 half as long, down to the left, ending at (157, 268); its name ends at its anchor (112, 346).
  EXPECT_EQ(image.pixelColor(158, 267), kV2);
  EXPECT_EQ(Count(image, kV2, QRect(120, 280, 40, 40)), 0) << "not beyond its tip";
  const QRect name2 = Box(image, kV2, QRect(60, 330, 80, 40));
  ASSERT_FALSE(name2.isEmpty());
  EXPECT_LE(name2.right(), 112);
  EXPECT_GE(name2.right(), 105);
  EXPECT_GE(name2.top(), 342);
  EXPECT_EQ(Count(image, kV3), 0) << "a zero magnitude draws nothing";
  // Labels: names, values and angles of the phase voltages.
  EXPECT_EQ(form.LVP[0]->text(), "V1");
  EXPECT_EQ(form.LValVP[1]->text(), "115 V");
  // V2 - V1 is -2π/3, shown as 240.0.
  EXPECT_EQ(form.LValPhiP[0]->text(), QString::fromUtf8("240.0 °"));
  // A type of one family hides the second group's widgets.
  EXPECT_FALSE(Shown(form.CBVarSec) || Shown(form.GBPhiSec) || Shown(form.LVS[0]));
}

TEST_F(PhasorDrawing, EqualMagnitudesAreDrawnPhaseThreeFirst) {
  // Ties go to the higher index, so with equal magnitudes phase 3 is drawn first and phase 1 last,
  // on top. Otherwise the shortest is drawn last. Every vector passes through the centre, so the
  // colour there shows which came last.
  Show(3046, kPhasorV);
  form.ValV = {100, 100, 100};
  form.AngV = {0, -2 * kPi / 3, 2 * kPi / 3};
  EXPECT_EQ(Render().pixelColor(198, 198), kV1) << "phase 1 drawn last lies on top at the centre";
  form.ValV = {50, 100, 100};
  EXPECT_EQ(Render().pixelColor(198, 198), kV1) << "the shortest on top";
  form.ValV = {100, 100, 50};
  EXPECT_EQ(Render().pixelColor(198, 198), kV3);
}

TEST_F(PhasorDrawing, ZeroCurrentsInUPlusIAndIPlusU) {
  Show(3046, kPhasorUI);
  form.ValU = {400, 400, 400};
  form.AngU = {kPi / 6, kPi / 6 - 2 * kPi / 3, kPi / 6 + 2 * kPi / 3};
  form.ValI = {0, 0, 0};
  form.AngI = {1, 1, 1};
  QImage image = Render();
  EXPECT_GT(Count(image, kV1), 100) << "U12 drawn";
  EXPECT_EQ(Count(image, kI1) + Count(image, kI2), 0);
  EXPECT_EQ(form.LValVS[0]->text(), "0 A");
  EXPECT_EQ(Count(image, kV1, QRect(200, 198, 150, 1)), 150) << "U12 is the reference";

  // The same form is switched to I + U with the values kept. The zero current still fixes the
  // reference angle: I1 at π/6 equals U12's angle, so U12 lands on 0 degrees.
  Show(3046, kPhasorIU);
  form.AngI = {kPi / 6, 0, 0};
  image = Render();
  EXPECT_EQ(Count(image, kI1) + Count(image, kI2), 0) << "no current vector";
  EXPECT_EQ(Count(image, kV1, QRect(200, 198, 150, 1)), 150) << "U12 turned by I1's angle";
}

TEST_F(PhasorDrawing, TheSecondGroupIsTurnedByTheFirstGroupsAngle) {
  // Each group is scaled to its own largest magnitude, so I1 at 5 A reaches the circle just as V1
  // at 230 V does. The currents, drawn after, cover V1.
  Show(3046, kPhasorVI);
  form.ValV = {230, 230, 230};
  form.AngV = {0.5, 0.5 - 2 * kPi / 3, 0.5 + 2 * kPi / 3};
  form.ValI = {5, 1, 1};
  form.AngI = {0.5, 2, 4};
  const QImage image = Render();
  EXPECT_EQ(Count(image, kI1, QRect(200, 198, 159, 1)), 159) << "in phase with V1: along 0 degrees, full length";
  EXPECT_EQ(Count(image, kV1, QRect(200, 198, 159, 1)), 0) << "under the current";
}

TEST_F(PhasorDrawing, VPlusIWithDistinctAnglesTurnsTheCurrentsByV1) {
  Show(3046, kPhasorVI);
  form.ValV = {230, 230, 230};
  form.AngV = {0.5, 0.5 - 2 * kPi / 3, 0.5 + 2 * kPi / 3};
  form.ValI = {5, 1, 1};
  form.AngI = {0.5 + kPi / 2, 0.5 + kPi, 0.5 - kPi / 2};  // I1 leads V1 by a quarter turn
  const QImage image = Render();
  EXPECT_EQ(Count(image, kV1, QRect(200, 198, 159, 1)), 159) << "V1 along 0 degrees";
  EXPECT_EQ(Count(image, kI1, QRect(198, 37, 1, 159)), 159) << "I1 straight up, at 90 degrees";
  EXPECT_EQ(Count(image, kI1, QRect(200, 198, 159, 1)), 0);
}

TEST_F(PhasorDrawing, IPlusVOnASinglePairDiagramTakesI1AsTheReference) {
  // On a single-pair diagram the render clears phases 2 and 3 of V and I. For I + V the currents
  // are the reference, so V1 leading I1 by π/2 points straight up.
  Show(3007, kPhasorIV);
  form.ValV = {230, 230, 230};
  form.ValI = {5, 5, 5};
  form.AngV = {0.2, 1, 2};
  form.AngI = {0.2 - kPi / 2, 1, 2};  // V1 leads I1 by a quarter turn
  const QImage image = Render();
  EXPECT_EQ(form.ValV[1] + form.ValV[2] + form.ValI[1] + form.ValI[2], 0);
  EXPECT_EQ(Count(image, kI1, QRect(200, 198, 159, 1)), 159) << "I1 along 0 degrees";
  EXPECT_EQ(Count(image, kV1, QRect(198, 37, 1, 159)), 159) << "V1 straight up";
  EXPECT_EQ(Count(image, kV2) + Count(image, kI2), 0) << "one vector per group";
  EXPECT_TRUE(Shown(form.LVP[0]) && Shown(form.LValVP[0]) && Shown(form.LVS[0]) && Shown(form.LValVS[0]));
  EXPECT_FALSE(Shown(form.LVP[1]) || Shown(form.LVS[1]) || Shown(form.GBPHIPrim) || Shown(form.GBPhiSec));
  EXPECT_EQ(form.LValVP[0]->text(), "230 V");
  EXPECT_EQ(form.LValVS[0]->text(), "5 A");
}

TEST_F(PhasorDrawing, AReferenceAngleThatIsNoNumberDrawsNoVector) {
  // V2 - V1 and V1 - V3 need V1's angle and stay empty, while V3 - V2 = 4π/3 gives 240.0.
  Show(3046, kPhasorVI);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  form.ValV = {230, 230, 230};
  form.AngV = {nan, -2 * kPi / 3, 2 * kPi / 3};
  form.ValI = {5, 5, 5};
  form.AngI = {0, -2 * kPi / 3, 2 * kPi / 3};
  const QImage image = Render();
  // Every vector is drawn relative to V1's angle: none can be placed.
  EXPECT_EQ(Count(image, kV1) + Count(image, kV2) + Count(image, kV3) + Count(image, kI1) + Count(image, kI2), 0);
  EXPECT_EQ(form.LValPhiP[0]->text(), "") << "V2 - V1";
  EXPECT_EQ(form.LValPhiP[2]->text(), "") << "V1 - V3";
  EXPECT_EQ(form.LValPhiP[1]->text(), QString::fromUtf8("240.0 °")) << "V3 - V2 does not need V1";
  EXPECT_EQ(form.LValVP[0]->text(), "230 V") << "the magnitude is known";
  EXPECT_EQ(form.LValPhiS[0]->text(), QString::fromUtf8("240.0 °"));
}

TEST_F(PhasorDrawing, SinglePairDiagramShowsOnePairAndKeepsPhasesTwoAndThreeAtZero) {
  // Only phase 1 is drawn and labelled. The cos phi group shows pair 1 alone, where word 0 gives
  // Ind., and no angle text appears.
  Show(3007, kPhasorVI);
  form.ValV = {230, 230, 230};
  form.ValI = {5, 5, 5};
  form.AngV = {0, 1, 2};
  form.AngI = {-0.5, 1, 2};
  form.CosPhi[0] = {0.8776, 0};
  const QImage image = Render();
  EXPECT_EQ(form.ValV[1], 0);
  EXPECT_EQ(form.ValV[2], 0);
  EXPECT_EQ(form.ValI[2], 0);
  EXPECT_EQ(Count(image, kV2) + Count(image, kI2), 0) << "one vector per group";
  EXPECT_GT(Count(image, kV1), 100);
  EXPECT_GT(Count(image, kI1), 100);
  EXPECT_TRUE(Shown(form.LVP[0]) && Shown(form.LValVP[0]) && Shown(form.LVS[0]) && Shown(form.LValVS[0]));
  EXPECT_FALSE(Shown(form.LVP[1]) || Shown(form.LVS[1]) || Shown(form.GBPHIPrim) || Shown(form.GBPhiSec));
  EXPECT_EQ(form.LVS[0]->text(), "I1");
  EXPECT_EQ(form.LValVS[0]->text(), "5 A");
  EXPECT_TRUE(Shown(form.GBCos) && Shown(form.LValCos[0]));
  EXPECT_FALSE(Shown(form.LValCos[1]) || Shown(form.LValCos[3]));
  EXPECT_EQ(form.LValCos[0]->text(), "0.8776 Ind.");
  EXPECT_EQ(form.LValPhiP[0]->text(), "") << "no angle text";
}

TEST_F(PhasorDrawing, CosPhiHiddenForOneDiagramShownForTheNext) {
  // Show changes only the diagram and type, so CosPhi[0], set while 3027 hid the cos phi group, is
  // shown once 3007 is selected; word 1 gives Cap.
  Show(3027, kPhasorU);
  form.CosPhi[0] = {0.5, 1};
  Render();
  EXPECT_FALSE(Shown(form.GBCos));
  Show(3007, kPhasorVI);
  Render();
  EXPECT_TRUE(Shown(form.GBCos));
  EXPECT_EQ(form.LValCos[0]->text(), "0.5 Cap.");
}

TEST_F(PhasorDrawing, TwoPhaseDiagramHidesTheThirdPhaseLabelsButDrawsIt) {
  // V3 has no labels on two-phase 3052, but its vector at magnitude 100 is still drawn. Only the
  // first voltage angle is shown.
  Show(3052, kPhasorV);
  form.ValV = {230, 230, 100};
  form.AngV = {0, -kPi, 1};
  const QImage image = Render();
  EXPECT_FALSE(Shown(form.LVP[2]) || Shown(form.LValVP[2]));
  EXPECT_FALSE(Shown(form.LPhiP[1]) || Shown(form.LPhiP[2]) || Shown(form.LValPhiP[1]) || Shown(form.LValPhiP[2]));
  EXPECT_TRUE(Shown(form.LPhiP[0]));
  EXPECT_EQ(form.LVP[2]->text(), "V3") << "written even when hidden";
  EXPECT_GT(Count(image, kV3), 20);
}

TEST_F(PhasorDrawing, AFullTurnBetweenTwoAnglesShows360) {
  // V2 - V1 is a whole turn and shows 360.0, while V3 - V2 is zero and shows 0.0, as RadToDeg360
  // maps them.
  Show(3046, kPhasorV);
  form.ValV = {1, 1, 1};
  form.AngV = {0, 2 * kPi, 2 * kPi};
  Render();
  EXPECT_EQ(form.LValPhiP[0]->text(), QString::fromUtf8("360.0 °"));
  EXPECT_EQ(form.LValPhiP[1]->text(), QString::fromUtf8("0.0 °"));
}

// A value the device reports as not a number shows no text and draws no vector; the others still draw.
TEST_F(PhasorDrawing, NonFiniteValuesAreLeftOut) {
  // V1's magnitude and V3's angle are NaN. V1 gets no value text, and neither vector is drawn,
  // though V3's magnitude of 100 is known.
  Show(3046, kPhasorV);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  form.ValV = {nan, 230, 100};
  form.AngV = {0, -2 * kPi / 3, nan};
  form.CosPhi[0] = {nan, 0};
  const QImage image = Render();
  EXPECT_EQ(form.LValVP[0]->text(), "");
  EXPECT_EQ(form.LValPhiP[1]->text(), "") << "V3 - V2 with V3's angle unknown";
  EXPECT_EQ(form.LValCos[0]->text(), "");
  EXPECT_EQ(Count(image, kV1) + Count(image, kV3), 0);
  EXPECT_GT(Count(image, kV2), 100) << "V2 reaches the circle";
}

TEST_F(PhasorDrawing, NoTypeSelectedDrawsTheGridAndKeepsTheLabels) {
  // Clearing the selection after one render draws no vector. The labels keep that render's 230 V
  // even after the values change.
  Show(3046, kPhasorV);
  form.ValV = {230, 230, 230};
  Render();
  form.CBType->setCurrentIndex(-1);
  form.ValV = {100, 100, 100};
  const QImage image = Render();
  EXPECT_EQ(Count(image, kV1), 0);
  EXPECT_EQ(form.LValVP[0]->text(), "230 V");
}

}  // namespace
}  // namespace ovr
