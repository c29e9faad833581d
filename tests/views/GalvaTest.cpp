// The gauge control: its state after the setters, its INI section, and what it draws (rendered on an image).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <cmath>
#include <limits>

#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "tests/common/TestEnv.h"
#include "tests/views/FileText.h"
#include "views/TGalva.h"

namespace ovr {
namespace {

constexpr QuantityId kV1 = 3100, kP1 = 3109, kFP1 = 3121, kF = 3125, kPhiDeg = 3144;
constexpr QRgb kSentinel = 0xFF00FF00;  // what the image holds before the gauge draws

// A visible gauge in plain colours: white background, black graphics, blue mark.
struct Gauge {
  TGalva g;
  Gauge() {
    g.BackColor = 0x00FFFFFF;
    g.GraphColor = 0x00000000;
    g.MarkColor = 0x00FF0000;  // blue
    g.show();
  }
  QImage Render() {
    QImage image(g.size(), QImage::Format_RGB32);
    image.fill(kSentinel);
    g.Render(image);
    return image;
  }
};

QRgb At(const QImage& image, GaugePoint p) { return image.pixel(p.x, p.y) | 0xFF000000; }
QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000; }
constexpr QRgb kWhite = 0xFFFFFFFF, kBlack = 0xFF000000, kBlue = 0xFF0000FF;

// Whether a pixel of the 3 x 3 square around the point has the colour.
bool Near(const QImage& image, GaugePoint p, QRgb color) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (At(image, p.x + dx, p.y + dy) == color) return true;
  return false;
}

// Whether any pixel of the rectangle differs from the background.
bool Inked(const QImage& image, const QRect& r, QRgb background = kWhite) {
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (At(image, x, y) != background) return true;
  return false;
}

TEST(Galva, StartsHiddenWithItsDefaults) {
  TGalva g;
  EXPECT_FALSE(g.Visible());
  EXPECT_FALSE(g.Configured);
  EXPECT_EQ(g.IdStrGrd, 1000);
  EXPECT_EQ(g.UnitCoef, 4);
  EXPECT_EQ(g.Type, 0);
  EXPECT_EQ(g.geometry(), QRect(0, 0, 224, 334));
  EXPECT_EQ(g.CentreX, 112);
  EXPECT_EQ(g.CentreY, 162);
  EXPECT_EQ(g.BackColor, static_cast<TColor>(0x8000000F));
  EXPECT_EQ(g.GrdBackColor, 0x0000DCFD);
  EXPECT_EQ(g.GraphColor, static_cast<TColor>(0x80000012));
  EXPECT_EQ(g.MarkColor, 0x00FF0000);
}

TEST(Galva, SetScaleRestartsAtTheScaleStart) {
  Gauge t;
  t.g.SetScale(kV1, 4, 0, 0, 100);
  EXPECT_TRUE(t.g.Configured);
  EXPECT_EQ(t.g.Value, 0);
  EXPECT_EQ(t.g.Scale.Step, 20);
  EXPECT_EQ(t.g.StartAngle, 210);
  EXPECT_EQ(t.g.EndAngle, -30);
  EXPECT_DOUBLE_EQ(t.g.IndicatorAngle, 210);
  t.g.SetValue(150);
  EXPECT_TRUE(t.g.Alert);
  EXPECT_DOUBLE_EQ(t.g.IndicatorAngle, -30);
  EXPECT_EQ(t.g.QuantityName, "V1");
  EXPECT_EQ(t.g.UnitText, "V");
  // Equal ends keep the previous step and ticks.
  t.g.SetScale(kV1, 4, 0, 50, 50);
  EXPECT_EQ(t.g.Scale.Step, 20);
  EXPECT_EQ(t.g.Scale.LastTick, 100);
}

TEST(Galva, PowerFactorScaleTurnsOnceFromUnityInductive) {
  Gauge t;
  t.g.SetScaleQuad(kFP1, 4, 0, {0, 1.0}, {1, 1.0});
  EXPECT_EQ(t.g.Scale.ScaleStart, 1);
  EXPECT_EQ(t.g.Scale.ScaleEnd, 5);
  EXPECT_EQ(t.g.Scale.Step, 0.5);
  EXPECT_EQ(t.g.StartAngle, -360);
  t.g.SetQuadValue({1, 0.5});  // 0.5 Cap.: position 0.5, one turn on
  EXPECT_DOUBLE_EQ(t.g.IndicatorPos, 4.5);
  EXPECT_FALSE(t.g.Alert);
  EXPECT_EQ(t.g.ValueText(), "0.5000 Cap.");
}

TEST(Galva, ValueBoxText) {
  Gauge t;
  t.g.SetScale(kV1, 4, 0, 0, 20000);
  t.g.SetValue(230);
  EXPECT_EQ(t.g.ValueText(), "230.00 V");
  t.g.SetValue(12500);
  EXPECT_EQ(t.g.ValueText(), "12.500kV");
  t.g.SetScale(kP1, 2, 0, -1e7, 1e7);
  t.g.SetValue(2.5e6);
  EXPECT_EQ(t.g.ValueText(), "2.500MW");
  t.g.SetScale(kF, 1, 0, 45, 55);  // F takes no prefix whatever the coefficient
  t.g.SetValue(50);
  EXPECT_EQ(t.g.ValueText(), "50.00 Hz");
}

TEST(Galva, AnIdOf1000OrAHiddenGaugeDrawsNothing) {
  Gauge t;
  EXPECT_EQ(t.Render().pixel(112, 162), kSentinel);
  t.g.SetScale(kV1, 4, 0, 0, 100);
  t.g.hide();
  EXPECT_EQ(t.Render().pixel(112, 162), kSentinel);
  t.g.show();
  EXPECT_NE(t.Render().pixel(112, 162), kSentinel);
  t.g.SetScale(1000, 4, 0, 0, 100);
  EXPECT_EQ(t.Render().pixel(112, 162), kSentinel);
}

TEST(Galva, WithoutAStepOnlyTheBackgroundBoxesAndIndicatorAreDrawn) {
  Gauge t;
  t.g.SetScale(kV1, 4, 0, 0, 0);
  ASSERT_EQ(t.g.Scale.Step, 0);
  const QImage image = t.Render();
  for (double a = -30; a < 210; a += 5)
    EXPECT_EQ(At(image, PointAt(112, 162, 98, a)), kWhite) << a;  // no tick
  EXPECT_FALSE(Inked(image, QRect(82, 192, 60, 12)));            // no unit line
  EXPECT_EQ(At(image, 10, 334 - 20), 0xFF000080u);                // value box (navy)
  EXPECT_EQ(At(image, 112, 162), kBlue);                          // hub
}

TEST(Galva, ArcTicksAndLabels) {
  Gauge t;
  t.g.SetScale(kV1, 4, 0, 0, 100);
  t.g.SetValue(15);  // the needle out of the way
  const QImage image = t.Render();
  // Major ticks every 48 degrees reach 10 pixels in, the middle ones 8, the others 4.
  for (int k = 0; k <= 5; ++k) EXPECT_TRUE(Near(image, PointAt(112, 162, 91, 210 - 48 * k), kBlack)) << k;
  EXPECT_TRUE(Near(image, PointAt(112, 162, 94, 210 - 24), kBlack));
  EXPECT_FALSE(Near(image, PointAt(112, 162, 90, 210 - 24), kBlack));
  EXPECT_TRUE(Near(image, PointAt(112, 162, 98, 210 - 4.8), kBlack));
  EXPECT_FALSE(Near(image, PointAt(112, 162, 94, 210 - 4.8), kBlack));
  // The left-hand label starts at its point, the right-hand one ends there.
  const GaugePoint left = PointAt(112, 162, 80, 210), right = PointAt(112, 162, 80, -30);
  EXPECT_TRUE(Inked(image, QRect(left.x, left.y, 8, 12)));
  EXPECT_FALSE(Inked(image, QRect(left.x - 8, left.y, 7, 12)));
  EXPECT_TRUE(Inked(image, QRect(right.x - 20, right.y, 20, 12)));
  EXPECT_FALSE(Inked(image, QRect(right.x + 1, right.y, 4, 12)));
  EXPECT_TRUE(Inked(image, QRect(100, 192, 24, 14)));  // unit line "V"
}

// A text as the gauge writes it, opaque in its cell (its width and the font's height), with a margin of the
// background around the cell: no other ink may touch it.
constexpr int kMargin = 3;
QImage TextCell(const QString& text, const QFont& font, const QColor& ink, const QColor& back) {
  const QFontMetrics fm(font);
  QImage cell(fm.horizontalAdvance(text) + 2 * kMargin, fm.height() + 2 * kMargin, QImage::Format_RGB32);
  cell.fill(back);
  QPainter painter(&cell);
  painter.setFont(font);
  painter.setPen(ink);
  painter.drawText(kMargin, kMargin + fm.ascent(), text);
  return cell;
}
// Whether the image shows the text with its cell's top-left corner at `at`.
bool Shows(const QImage& image, QPoint at, const QImage& cell) {
  return image.copy(QRect(at - QPoint(kMargin, kMargin), cell.size())) == cell;
}
QFont PixelFont(const QString& family, int pixels) {
  QFont font(family);
  font.setPixelSize(pixels);
  return font;
}

// The tick labels (8 points) and the unit line (10 points, the gauge's own font) of a 0 to 20000 V scale: every
// tick is a whole number of kilovolts, so they read in kV.
void ExpectKilovoltDial(const QImage& image, const TGalva& g, const QColor& ink, const QColor& back) {
  const QFont labelFont = PixelFont("Liberation Serif", 11);
  const char* const labels[] = {"0", "5", "10", "15", "20"};
  for (int k = 0; k < 5; ++k) {
    const double a = 210 - 60 * k;
    const QImage cell = TextCell(labels[k], labelFont, ink, back);
    const int w = cell.width() - 2 * kMargin;
    const GaugePoint at = PointAt(112, 162, 80, a);
    EXPECT_TRUE(Shows(image, QPoint(at.x - TickLabelShift(w, std::cos(a * M_PI / 180.0)), at.y), cell))
        << labels[k];
  }
  const QImage unit = TextCell("kV", PixelFont(g.font().family(), 13), ink, back);
  EXPECT_TRUE(Shows(image, QPoint(112 - (unit.width() - 2 * kMargin) / 2, 162 + 30), unit)) << "kV";
}

TEST(Galva, TheLabelsOfA20kVScaleReadInKilovolts) {
  Gauge t;
  t.g.SetScale(kV1, 4, 0, 0, 20000);
  t.g.SetValue(12500);  // the needle between the labels 10 and 15
  ASSERT_EQ(t.g.Scale.Step, 5000);
  ExpectKilovoltDial(t.Render(), t.g, Qt::black, Qt::white);
}

TEST(Galva, TheDefaultColoursAreThePalettesButtonColours) {
  TGalva g;  // background: the system's button face; ticks, labels and outline: its button text
  QPalette palette;
  palette.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
  palette.setColor(QPalette::WindowText, QColor(0x10, 0x10, 0x80));
  palette.setColor(QPalette::Button, QColor(0x30, 0xA0, 0x70));
  palette.setColor(QPalette::ButtonText, QColor(0x90, 0x20, 0x10));
  g.setPalette(palette);
  g.show();
  g.SetScale(kV1, 4, 0, 0, 20000);
  g.SetValue(12500);
  QImage image(g.size(), QImage::Format_RGB32);
  g.Render(image);
  const QRgb face = palette.color(QPalette::Button).rgb(), text = palette.color(QPalette::ButtonText).rgb();
  EXPECT_EQ(At(image, 20, 60), face);
  EXPECT_EQ(At(image, 0, 100), text);  // the outline
  EXPECT_EQ(At(image, PointAt(112, 162, 95, 90)), text) << "the major tick of 10";
  ExpectKilovoltDial(image, g, palette.color(QPalette::ButtonText), palette.color(QPalette::Button));
}

TEST(Galva, WideLabelsOnlyNearTheSides) {
  Gauge t;
  t.g.SetScale(3126, 4, 0, 0, 1e8);  // tan phi takes no prefix: labels such as "40,000,000"
  const QImage image = t.Render();
  const GaugePoint top = PointAt(112, 162, 80, 210 - 96);  // 40,000,000, |cos| below 0.5
  EXPECT_FALSE(Inked(image, QRect(top.x - 20, top.y, 30, 12)));
  const GaugePoint side = PointAt(112, 162, 80, 210 - 192);  // 80,000,000 on the right
  EXPECT_TRUE(Inked(image, QRect(side.x - 40, side.y, 40, 12)));
}

TEST(Galva, DegreeGaugeHasTwelveMajorTicks) {
  Gauge t;
  t.g.SetScale(kPhiDeg, 4, 0, 180, -180);
  t.g.SetValue(170);
  EXPECT_EQ(t.g.Scale.Step, -30);
  const QImage image = t.Render();
  for (int k = 0; k < 12; ++k) {
    EXPECT_TRUE(Near(image, PointAt(112, 162, 91, -90 + 30 * k), kBlack)) << k;
    EXPECT_EQ(At(image, PointAt(112, 162, 90, -90 + 30 * k + 15)), kWhite) << k;
  }
}

TEST(Galva, TheTickOf180AndMinus180IsDrawnOnce) {
  Gauge t;
  t.g.SetScale(kPhiDeg, 4, 0, 180, -180);
  t.g.SetValue(0);  // the needle straight up, out of the way
  const QImage image = t.Render();
  // The bottom label, 5 pixels above its point, is "180" alone: a "-180" at the end of the turn would ink the band
  // beside it.
  QFont font("Liberation Serif");
  font.setPixelSize(11);
  const QFontMetrics fm(font);
  const GaugePoint at = PointAt(112, 162, 80, -90);
  const int narrow = fm.horizontalAdvance("180"), wide = fm.horizontalAdvance("-180");
  const QRect label(at.x - TickLabelShift(narrow, std::cos(-90 * M_PI / 180.0)), at.y - 5, narrow, fm.height());
  EXPECT_TRUE(Inked(image, label));
  const QRect band(at.x - wide - 2, label.top(), 2 * wide + 4, label.height());
  EXPECT_FALSE(Inked(image, QRect(band.left(), band.top(), label.left() - band.left(), band.height())));
  EXPECT_FALSE(Inked(image, QRect(label.right() + 1, band.top(), band.right() - label.right(), band.height())));
}

TEST(Galva, PowerFactorLabelsAndQuadrantSymbols) {
  Gauge t;
  t.g.SetScaleQuad(kFP1, 4, 0, {0, 1.0}, {1, 1.0});
  t.g.SetQuadValue({0, 0.9});
  const QImage image = t.Render();
  for (int k = 0; k < 8; ++k) EXPECT_TRUE(Near(image, PointAt(112, 162, 91, 45 * k), kBlack)) << k;
  // Label "1" on the positive x axis, moved left by its width and 5 pixels up.
  const GaugePoint one = PointAt(112, 162, 80, 0);
  EXPECT_TRUE(Inked(image, QRect(one.x - 8, one.y - 5, 8, 12)));
  // Inductors upper right and lower left, capacitors upper left and lower right.
  EXPECT_EQ(At(image, 112 + 30 - 4, 162 - 38 + 6), kBlack);
  EXPECT_EQ(At(image, 112 - 54 - 4, 162 + 32 + 6), kBlack);
  EXPECT_EQ(At(image, 112 - 54 + 10, 162 - 38 + 2), kBlack);
  EXPECT_EQ(At(image, 112 + 30 + 15, 162 + 32 + 2), kBlack);
  EXPECT_EQ(At(image, 112 + 30 + 12, 162 + 32 + 2), kWhite);  // between the plates
}

// Whether the image shows the text's own cell at `at`, its margin left out (a tick may come that close).
bool ShowsInCell(const QImage& image, QPoint at, const QImage& cell) {
  const QRect text = cell.rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
  return image.copy(QRect(at, text.size())) == cell.copy(text);
}

// A power-factor scale of less than a full turn, as a stored INI or gauge set file may hold: 1.0 "Ind." (position
// 1) to 0.0 "Cap." (position 0, taken one turn on as 4) is the range 1 to 4, three quarters of the circle spread
// over the whole dial, with a major tick every 0.5, that is every 60 degrees. The tick of the scale end is drawn
// too: it falls on the start's, on the positive x axis, and its label "0" covers the start's "1".
TEST(Galva, APowerFactorScaleOfLessThanATurnDrawsItsEndTickAndLabel) {
  Gauge t;
  t.g.SetScaleQuad(kFP1, 4, 0, {0, 1.0}, {1, 0.0});
  ASSERT_EQ(t.g.Scale.ScaleStart, 1);
  ASSERT_EQ(t.g.Scale.ScaleEnd, 4);
  ASSERT_EQ(t.g.Scale.Step, 0.5);
  EXPECT_EQ(t.g.Scale.FirstTick, 1);
  EXPECT_EQ(t.g.Scale.LastTick, 4);
  t.g.SetQuadValue({0, 0.75});  // position 1.25: the needle at 30 degrees, between the labels
  EXPECT_FALSE(t.g.Alert);
  const QImage image = t.Render();
  for (int k = 0; k < 6; ++k) EXPECT_TRUE(Near(image, PointAt(112, 162, 91, 60 * k), kBlack)) << k;
  // The labels, 5 pixels above their points, counter-clockwise from the positive x axis. At 120 and 240 degrees
  // the cosine is -0.5 only up to rounding, so the label may stand at its point or a quarter of its width left.
  const QFont font = PixelFont("Liberation Serif", 11);
  const struct {
    int angle;
    const char* text;
  } labels[] = {{0, "0"}, {60, "0.5"}, {120, "0"}, {180, "-0.5"}, {240, "-1"}, {300, "-0.5"}};
  for (const auto& label : labels) {
    const QImage cell = TextCell(label.text, font, Qt::black, Qt::white);
    const int w = cell.width() - 2 * kMargin;
    const GaugePoint at = PointAt(112, 162, 80, label.angle);
    const double c = std::cos(label.angle * M_PI / 180.0);
    const int top = at.y - 5;
    bool shown = ShowsInCell(image, QPoint(at.x - TickLabelShift(w, c), top), cell);
    if (std::fabs(c + 0.5) < 1e-9)
      shown = ShowsInCell(image, QPoint(at.x, top), cell) || ShowsInCell(image, QPoint(at.x - w / 4, top), cell);
    EXPECT_TRUE(shown) << label.angle << " " << label.text;
  }
}

TEST(Galva, NeedleAndAlertColour) {
  Gauge t;
  t.g.SetScale(kV1, 4, 0, 0, 100);
  t.g.SetValue(50);  // straight up
  QImage image = t.Render();
  EXPECT_EQ(At(image, 112, 100), kBlue);  // not-xor over white shows the mark colour
  EXPECT_EQ(At(image, 112, 162), kBlue);  // hub
  EXPECT_EQ(At(image, 10, 314), 0xFF000080u);
  t.g.SetValue(120);
  image = t.Render();
  EXPECT_EQ(At(image, 10, 314), 0xFFFF0000u);  // alert red
  EXPECT_EQ(At(image, 112, 100), kWhite);      // the needle left
  EXPECT_EQ(At(image, PointAt(112, 162, 80, -30)), kBlue);
  t.g.SetValue(-20);
  EXPECT_EQ(At(t.Render(), 10, 314), 0xFFFF0000u);
  t.g.SetValue(20);
  EXPECT_EQ(At(t.Render(), 10, 314), 0xFF000080u);
}

TEST(Galva, BarGrowsFromTheStart) {
  Gauge t;
  t.g.SetScale(kV1, 4, 1, 0, 100);
  QImage image = t.Render();
  EXPECT_FALSE(t.g.BarVisible);
  EXPECT_EQ(At(image, PointAt(112, 162, 90, 200)), kWhite);
  t.g.SetValue(50);
  image = t.Render();
  EXPECT_EQ(At(image, PointAt(112, 162, 90, 150)), kBlue);
  EXPECT_EQ(At(image, PointAt(112, 162, 90, 60)), kWhite);
  t.g.SetValue(500);
  image = t.Render();
  EXPECT_TRUE(t.g.Alert);
  EXPECT_EQ(At(image, PointAt(112, 162, 90, -25)), kBlue);
}

TEST(Galva, NotANumberShowsTheAlertAndNoNeedle) {
  Gauge t;
  t.g.SetScale(kV1, 4, 0, 0, 100);
  t.g.SetValue(std::numeric_limits<double>::quiet_NaN());
  const QImage image = t.Render();
  EXPECT_TRUE(t.g.Alert);
  EXPECT_EQ(At(image, 10, 314), 0xFFFF0000u);
  EXPECT_EQ(At(image, 112, 162), kWhite);
}

TEST(Galva, LongNamesShrinkIntoTheNameBox) {
  Gauge t;
  t.g.resize(110, 334);
  t.g.SetScale(3153, 4, 0, 180, -180);  // "Angle U31/U12 (deg)"
  const QImage image = t.Render();
  EXPECT_TRUE(Inked(image, QRect(8, 8, 94, 20), 0xFFFDDC00));
  for (int y = 6; y < 30; ++y) {
    EXPECT_EQ(At(image, 2, y), kWhite) << y;
    EXPECT_EQ(At(image, 107, y), kWhite) << y;
  }
}

TEST(Galva, TheSameValueRedrawsNothing) {
  struct Counter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++paints;
      return false;
    }
  } counter;
  Gauge t;
  t.g.SetScale(kV1, 4, 0, 0, 100);
  t.g.SetValue(10);
  t.g.installEventFilter(&counter);
  QCoreApplication::processEvents();
  counter.paints = 0;
  t.g.SetValue(10);
  QCoreApplication::processEvents();
  EXPECT_EQ(counter.paints, 0);
  t.g.SetValue(11);
  QCoreApplication::processEvents();
  EXPECT_EQ(counter.paints, 1);
}

// ---- INI section --------------------------------------------------------------------------------------------

struct IniCase : ::testing::Test {
  test::TempDir dir;
  IniFile ini{dir.file("g.ini")};
  std::string Bytes() const { return test::ReadAll(dir.file("g.ini")); }
  // A visible gauge of P1 in M with the bar, from -1e7 to 2.5e7, its mark red, saved into the file.
  void SaveWatts(TGalva& g, const char* section) {
    g.setObjectName(section);
    g.MarkColor = 0x000000FF;
    g.show();
    g.SetScale(kP1, 2, 1, -1e7, 2.5e7);
    g.SaveToIni(ini);
  }
};

TEST_F(IniCase, AGaugeSectionIsWrittenKeyByKeyInItsOrder) {
  const ScopedFormatSettings french(FormatSettings::French());
  TGalva watts;
  SaveWatts(watts, "Galvanometre_1");
  TGalva cosPhi;  // hidden, default colours
  cosPhi.setObjectName("Galvanometre_2");
  cosPhi.SetScaleQuad(kFP1, 4, 0, {0, 1.0}, {1, 0.5});
  cosPhi.SaveToIni(ini);
  const std::string colours =
      "BackColor=0x8000000F\r\nGraphColor=0x80000012\r\nMarkColor=0x000000FF\r\nGrdTextColor=0x00000000\r\n"
      "GrdBackColor=0x0000DCFD\r\nValTextColor=0x00FFFFFF\r\nValBackColor=0x00800000\r\n"
      "ValAlertBackColor=0x000000FF\r\n";
  std::string blue = colours;
  blue.replace(blue.find("MarkColor=0x000000FF"), 20, "MarkColor=0x00FF0000");
  EXPECT_EQ(Bytes(),
            "[Galvanometre_1]\r\nIdStrGrd=3109\r\nVisible=1\r\nUnitCoef=2\r\nType=1\r\nLeftExtrem=-10000000\r\n"
            "RightExtrem=25000000\r\n" +
                colours +
                "\r\n[Galvanometre_2]\r\nIdStrGrd=3121\r\nVisible=0\r\nType=0\r\nLeftExtrem=1\r\n"
                "RightExtrem=0,5\r\nQuadLeftExtrem=0\r\nQuadRightExtrem=1\r\n" +
                blue);
}

TEST_F(IniCase, AGaugeComesBackAsItWasSaved) {
  {
    TGalva g;
    SaveWatts(g, "Galvanometre_3");
  }
  EXPECT_EQ(ini.ReadString("Galvanometre_3", "MarkColor", ""), "0x000000FF");
  EXPECT_EQ(ini.ReadString("Galvanometre_3", "BackColor", ""), "0x8000000F");
  EXPECT_EQ(ini.ReadString("Galvanometre_3", "Visible", ""), "1");
  EXPECT_FALSE(ini.ValueExists("Galvanometre_3", "QuadLeftExtrem"));
  TGalva g;
  g.setObjectName("Galvanometre_3");
  g.LoadFromIni(ini);
  EXPECT_TRUE(g.Visible());
  EXPECT_EQ(g.IdStrGrd, kP1);
  EXPECT_EQ(g.UnitCoef, 2);
  EXPECT_EQ(g.Type, 1);
  EXPECT_EQ(g.LeftExtrem, -1e7);
  EXPECT_EQ(g.RightExtrem, 2.5e7);
  EXPECT_EQ(g.Value, -1e7);
  EXPECT_EQ(g.MarkColor, 0x000000FF);
  EXPECT_EQ(g.Scale.Step, 5e6);
}

TEST_F(IniCase, PowerFactorEndsKeepTheirQuadrants) {
  {
    TGalva g;
    g.setObjectName("Galvanometre_6");
    g.SetScaleQuad(kFP1, 4, 0, {0, 1.0}, {1, 0.5});
    g.SaveToIni(ini);
  }
  EXPECT_EQ(ini.ReadString("Galvanometre_6", "QuadRightExtrem", ""), "1");
  EXPECT_FALSE(ini.ValueExists("Galvanometre_6", "UnitCoef"));
  TGalva g;
  g.setObjectName("Galvanometre_6");
  g.LoadFromIni(ini);
  EXPECT_EQ(g.QuadLeft, TValeurQuadrant(0, 1.0));
  EXPECT_EQ(g.QuadRight, TValeurQuadrant(1, 0.5));
  EXPECT_EQ(g.QuadValue, g.QuadLeft);
  EXPECT_FALSE(g.Visible());
}

TEST_F(IniCase, AnyQuadrantOtherThanInductiveReadsAsCapacitive) {
  const char* s = "Galvanometre_5";
  ini.WriteInteger(s, "IdStrGrd", kFP1);
  ini.WriteFloat(s, "LeftExtrem", 0.5);
  ini.WriteInteger(s, "QuadLeftExtrem", 7);
  ini.WriteFloat(s, "RightExtrem", 0.5);
  ini.WriteInteger(s, "QuadRightExtrem", 0);
  TGalva g;
  g.setObjectName(s);
  g.LoadFromIni(ini);
  EXPECT_EQ(g.QuadLeft, TValeurQuadrant(1, 0.5));
  EXPECT_EQ(g.QuadRight, TValeurQuadrant(0, 0.5));
  EXPECT_EQ(g.Scale.ScaleStart, 0.5);  // 0.5 Cap. to 0.5 Ind.: a quarter turn
  EXPECT_EQ(g.Scale.ScaleEnd, 1.5);
}

TEST_F(IniCase, MissingKeysGiveTheConstructorState) {
  TGalva g;
  g.setObjectName("Galvanometre_1");
  g.LoadFromIni(ini);
  EXPECT_EQ(g.IdStrGrd, 1000);
  EXPECT_FALSE(g.Visible());
  EXPECT_EQ(g.UnitCoef, 4);
  EXPECT_EQ(g.GrdBackColor, 0x0000DCFD);
  EXPECT_EQ(g.BackColor, static_cast<TColor>(0x8000000F));
}

TEST_F(IniCase, ValuesOutOfRangeAreBroughtIntoIt) {
  const char* s = "Galvanometre_2";
  ini.WriteInteger(s, "IdStrGrd", kF);  // not scalable: UnitCoef becomes automatic
  ini.WriteInteger(s, "UnitCoef", 2);
  ini.WriteInteger(s, "Type", 9);
  ini.WriteString(s, "MarkColor", "0x12345678");
  ini.WriteString(s, "ValTextColor", "0x000000FF");
  TGalva g;
  g.setObjectName(s);
  g.LoadFromIni(ini);
  EXPECT_EQ(g.UnitCoef, 4);
  EXPECT_EQ(g.Type, 1);
  EXPECT_EQ(g.MarkColor, 0x00FF0000);
  EXPECT_EQ(g.ValTextColor, 0x000000FF);
  g.SaveToIni(ini);
  EXPECT_FALSE(ini.ValueExists(s, "UnitCoef"));

  ini.WriteInteger(s, "IdStrGrd", kV1);
  ini.WriteInteger(s, "UnitCoef", -3);
  g.LoadFromIni(ini);
  EXPECT_EQ(g.UnitCoef, 0);
}

TEST_F(IniCase, EndsWhoseDifferenceIsNotANumberGiveNoStep) {
  const char* s = "Galvanometre_4";
  ini.WriteInteger(s, "IdStrGrd", kV1);
  ini.WriteBool(s, "Visible", true);
  ini.WriteString(s, "LeftExtrem", "-1E308");
  ini.WriteString(s, "RightExtrem", "1E308");
  TGalva g;
  g.setObjectName(s);
  g.LoadFromIni(ini);
  EXPECT_EQ(g.Scale.Step, 0);
  QImage image(g.size(), QImage::Format_RGB32);
  g.Render(image);  // the background and the boxes, without ticks

  g.SetScale(kV1, 4, 0, std::numeric_limits<double>::quiet_NaN(), 100);
  EXPECT_EQ(g.Scale.Step, 0);
  EXPECT_TRUE(g.Alert);
  EXPECT_FALSE(g.IndicatorDrawable);
  g.Render(image);
}

}  // namespace
}  // namespace ovr
