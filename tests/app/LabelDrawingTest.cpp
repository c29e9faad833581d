// The device label sheet: where its rulers, texts, boxes and pictures go on devices of several resolutions, and
// what a rendered sheet shows.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>

#include "app/LabelDrawing.h"
#include "app/TEtiquette.h"
#include "model/TStrCfgIhm.h"
#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "tests/common/TestEnv.h"

namespace ovr {
namespace {

// A device of the given resolution; the layout only asks it for its resolution and font metrics.
QImage Device(int dpi, QSize size = {1, 1}) {
  // Filling the image white means any dark pixel on a rendered page comes from the drawing; the
  // default 1 by 1 size is enough for layout alone.
  QImage image(size, QImage::Format_RGB32);
  // Dots per metre are dpi / 0.0254: 600 dpi gives 23622 and 300 dpi gives 11811.
  image.setDotsPerMeterX(qRound(dpi / 0.0254));
  image.setDotsPerMeterY(qRound(dpi / 0.0254));
  image.fill(Qt::white);
  return image;
}

// A four-output configuration (MX09) on a diagram of its list through voltage and current transformers.
TStrCfgIhm FourOutputs() {
  TStrCfgIhm c;
  c.Description.SetModel(1009);
  c.Description.SetOutputType(kOutputRange20mA);
  c.Param.SetSchBranchement(3010);
  c.Param.SetTPPrimaire(20000);
  c.Param.SetTPSecondaire(100);
  c.Param.SetTCPrimaire(500);
  c.Param.SetTCSecondaire(5);
  for (int i = 0; i < 4; ++i) {
    TStrVoieX& v = *c.GetVoie(i);
    v.Init(kOutputRange20mA);
    v.SetGrandeur(3100);  // V1, 0 .. 20 kV on 4 .. 20 mA
    v.SetEtendueMesureMin(0);
    v.SetEtendueMesureCass(10);
    v.SetEtendueMesureCassQuad(1);
    v.SetEtendueMesureMax(20);
    v.SetEtendueMesureMaxQuad(1);
    v.SetEtendueSortieCass(12);
  }
  return c;
}

// Offsets are in millimetres, and each call builds its own device at the given resolution, so
// nothing carries over between layouts.
std::vector<LabelOp> Layout(const TStrCfgIhm& c, int dpi, bool preview = false, double x = 0, double y = 0,
                            QStringList lines = {}, const QImage* schema = nullptr) {
  LabelSheet sheet;
  sheet.config = &c;
  sheet.title = "/data/poste.ovx";
  sheet.preview = preview;
  sheet.xOffset = x;
  sheet.yOffset = y;
  sheet.userLines = std::move(lines);
  sheet.schema = schema;
  QImage device = Device(dpi);
  return LayoutLabel(sheet, device);
}

std::vector<LabelOp> Texts(const std::vector<LabelOp>& ops, const QString& start) {
  std::vector<LabelOp> found;
  for (const LabelOp& op : ops)
    if (op.kind == LabelOp::Kind::Text && op.text.startsWith(start)) found.push_back(op);
  return found;
}

// Returns the x of each vertical line in drawing order; in the four-output layout these are
// exactly the three rulers.
std::vector<int> VerticalLineXs(const std::vector<LabelOp>& ops) {
  std::vector<int> xs;
  for (const LabelOp& op : ops)
    if (op.kind == LabelOp::Kind::Line && op.line.x1() == op.line.x2()) xs.push_back(op.line.x1());
  return xs;
}

// Millimetres turn into pixels by truncation: 12, 74.25 and 136.5 mm give 283.46, 1753.9 and
// 3224.4, hence 283, 1753 and 3224. In the same way 8 and 97 mm give 188 and 2291, and the offsets
// of 1.5 and -2 mm add 35 and -47 pixels.
TEST(LabelLayout, RulersSitAtTheirMillimetresAndFollowTheOffsets) {
  const TStrCfgIhm c = FourOutputs();
  // 600 dpi: 23.622 pixels a millimetre. Rulers at 12, 74.25 and 136.5 mm; ticks from 8 to 97 mm.
  struct Case {
    double x, y;
    std::vector<int> xs;
    int top, bottom;
  } cases[] = {
      {0, 0, {283, 1753, 3224}, 188, 2291},
      {1.5, -2, {283 + 35, 1753 + 35, 3224 + 35}, 188 - 47, 2291 - 47},
  };
  for (const Case& k : cases) {
    const auto ops = Layout(c, 600, false, k.x, k.y);
    EXPECT_EQ(VerticalLineXs(ops), k.xs) << k.x;
    for (const LabelOp& op : ops) {
      if (op.kind != LabelOp::Kind::Line || op.line.x1() != op.line.x2()) continue;
      EXPECT_EQ(op.line.y1(), k.top);
      EXPECT_EQ(op.line.y2(), k.bottom);
    }
    // Ten-millimetre ticks are the longest: 0.6 mm each side of the ruler.
    const auto tick = std::find_if(ops.begin(), ops.end(), [&](const LabelOp& op) {
      // top + 48 is the 10 mm mark: 236 pixels at 600 dpi, 48 below the 188 pixels of 8 mm. Each
      // side of the tick, 0.6 mm is 14 pixels.
      return op.kind == LabelOp::Kind::Line && op.line.y1() == op.line.y2() && op.line.y1() == k.top + 48;
    });
    ASSERT_NE(tick, ops.end());
    EXPECT_EQ(tick->line.x2() - tick->line.x1(), 2 * 14);
  }
}

TEST(LabelLayout, OutputBlocksFollowTheModelAndTheFootSitsAtItsFixedPlace) {
  // Model 1002 has no output block, 1007 has two and 1009 has four, yet "Made in France" stays on
  // the same pixel row in each.
  for (int model : {1002, 1007, 1009}) {
    TStrCfgIhm c = FourOutputs();
    c.Description.SetModel(model);
    c.Param.SetSchBranchement(model <= 1005 ? 3008 : 3010);  // a diagram the model's list offers
    const auto ops = Layout(c, 600);
    const int outputs = model == 1002 ? 0 : model == 1007 ? 2 : 4;
    EXPECT_EQ(static_cast<int>(Texts(ops, "AO ").size()), outputs) << model;
    const auto made = Texts(ops, "Made in France");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].rect.top(), 1771) << "20 mm above the sticker's bottom (75 mm at 600 dpi)";
    EXPECT_EQ(Texts(ops, QString::fromUtf8("Référence utilisateur")).size(), 1u);
  }
}

TEST(LabelLayout, InputLinesFollowTheDiagramsInputs) {
  struct Case {
    int diagram;
    int vtPrimary;
    bool rc3;
    std::vector<QString> texts;  // the voltage and current line, left and right
  } cases[] = {
      {3010, 20000, false, {"20,000 V", "100 V", "500 A", "5 A"}},
      {3010, 0, false, {" V", "100 V", "500 A", "5 A"}},  // a VT primary of 0: the empty thousands text
      {3002, 20000, false, {"  ", "  ", "500 A", "5 A"}},  // current only
      {3009, 20000, true, {"  ", "100 V", QString("/") + QChar(0x221A) + "3", "500 A", "5 A"}},
  };
  for (const Case& k : cases) {
    TStrCfgIhm c = FourOutputs();
    c.Param.SetSchBranchement(k.diagram);
    // A VT primary of 0 is formatted to the empty text, so the voltage line shows " V". Diagrams
    // without a voltage input put two spaces in place of each voltage text.
    c.Param.SetTPPrimaire(k.vtPrimary);
    // The rc3 flag adds the root sign after the secondary voltage only, since on diagram 3009 the
    // primary text is blank.
    c.Param.SetFlagRc3(k.rc3);
    // At 300 dpi the collected texts are those whose top lies strictly below the "Inputs :" line
    // and at most two line heights under it. The strict bound leaves out "Inputs :" and the
    // frequency beside it.
    const auto ops = Layout(c, 300);
    const auto inputs = Texts(ops, "Inputs :");
    ASSERT_EQ(inputs.size(), 1u);
    std::vector<QString> below;
    for (const LabelOp& op : ops) {
      if (op.kind == LabelOp::Kind::Text && op.rect.top() > inputs[0].rect.top() &&
          op.rect.top() <= inputs[0].rect.top() + 2 * inputs[0].rect.height())
        below.push_back(op.text);
    }
    EXPECT_EQ(below, k.texts) << k.diagram;
  }
}

TEST(LabelLayout, TheOhmSignIsRaisedByAHundredthOfTheResolution) {
  const TStrCfgIhm c = FourOutputs();
  for (int dpi : {96, 600}) {
    const auto ops = Layout(c, dpi);
    const auto ohm = Texts(ops, QString(" ") + QChar(0x03A9));
    const auto load = std::find_if(ops.begin(), ops.end(), [](const LabelOp& op) {
      return op.kind == LabelOp::Kind::Text && op.text.endsWith("<= 750 ");
    });
    ASSERT_EQ(ohm.size(), 4u);
    ASSERT_NE(load, ops.end());
    // The raise uses integer division: at 96 dpi it is 0 pixels and at 600 dpi it is 6.
    EXPECT_EQ(load->rect.top() - ohm[0].rect.top(), dpi / 100) << dpi;
    EXPECT_EQ(ohm[0].rect.left(), load->rect.right() + 1) << "the ohm sign follows the load limit";
  }
}

TEST(LabelLayout, ClassFieldsOfLinearAndDoubleSlopeChannels) {
  TStrCfgIhm c = FourOutputs();
  c.GetVoie(1)->SetFctTransfert(kTransferDoubleSlope);
  c.GetVoie(2)->SetGrandeur(kIdUnknown);  // no quantity: no class
  const auto ops = Layout(c, 300);
  std::vector<QString> rights;
  for (const LabelOp& op : ops)
    if (op.kind == LabelOp::Kind::Text && op.text.endsWith("<= 750 ")) rights.push_back(op.text);
  ASSERT_EQ(rights.size(), 4u);
  // Each slope has its own class field between bars, so a linear channel shows two '|' and the
  // double-slope channel four. The channel with no quantity starts with ten blanks in place of its
  // field, followed by the three-space gap.
  EXPECT_EQ(rights[0].count('|'), 2);
  EXPECT_EQ(rights[1].count('|'), 4) << "lower and upper slope";
  EXPECT_TRUE(rights[2].startsWith(QString(10, ' ') + "   ")) << rights[2].toStdString();
}

TEST(LabelLayout, TheWiringDiagramFillsTheFirstStickerWhenThereIsOne) {
  const TStrCfgIhm c = FourOutputs();
  const auto without = Layout(c, 300);
  EXPECT_TRUE(std::none_of(without.begin(), without.end(),
                           [](const LabelOp& op) { return op.kind == LabelOp::Kind::Picture; }));
  const QImage picture(10, 10, QImage::Format_Mono);
  const auto ops = Layout(c, 600, false, 0, 0, {}, &picture);
  const auto it = std::find_if(ops.begin(), ops.end(), [](const LabelOp& op) { return op.kind == LabelOp::Kind::Picture; });
  ASSERT_NE(it, ops.end());
  // 19.45 .. 69.25 mm wide, 49.8 mm high, centred in the sticker's 10 .. 95 mm.
  EXPECT_EQ(it->rect.left(), 459);
  EXPECT_EQ(it->rect.right(), 1635);
  EXPECT_EQ(it->rect.top(), 651);
  EXPECT_EQ(it->rect.bottom(), 1828);
}

TEST(LabelLayout, UserLinesAreCutAtTheBoxAndSkippedBelowIt) {
  const TStrCfgIhm c = FourOutputs();
  // One line of 200 wide characters is meant to pass the box's width, and the 40 short lines after
  // it are more than the box can hold.
  const QString longLine(200, 'W');
  QStringList lines{longLine};
  for (int i = 0; i < 40; ++i) lines << QString("ligne %1").arg(i);
  const auto ops = Layout(c, 600, false, 0, 0, lines);
  const auto box = std::find_if(ops.begin(), ops.end(), [](const LabelOp& op) { return op.kind == LabelOp::Kind::Rect; });
  ASSERT_NE(box, ops.end());
  const auto cut = Texts(ops, "WWW");
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_LT(cut[0].text.size(), longLine.size());
  // 3048 and 1872 are the sticker's edges at 129.05 and 79.25 mm, and 103 pixels is 4.4 mm at 600
  // dpi.
  EXPECT_LE(cut[0].rect.width(), 3048 - 1872 - 103) << "the sticker's width less 4.4 mm";
  const auto drawn = Texts(ops, "ligne ");
  EXPECT_FALSE(drawn.empty());
  EXPECT_LT(drawn.size(), 40u);
  for (const LabelOp& op : drawn) EXPECT_LT(op.rect.bottom(), box->rect.bottom());
  // The "W" line does not start with "ligne ", so the last drawn line must carry the index one
  // below the count: the drawn lines are the first ones, in order.
  EXPECT_EQ(drawn.back().text, QString("ligne %1").arg(drawn.size() - 1)) << "lines are drawn in order";
}

// At 96 dpi, 136.5 mm is 515.9 pixels, and dividing by 0.62 gives 832. The preview also leaves out
// the box and the user lines.
TEST(LabelLayout, ThePreviewHasNoReferenceBox) {
  const TStrCfgIhm c = FourOutputs();
  const auto ops = Layout(c, 96, true, 0, 0, {"ma référence"});
  EXPECT_TRUE(std::none_of(ops.begin(), ops.end(), [](const LabelOp& op) { return op.kind == LabelOp::Kind::Rect; }));
  EXPECT_TRUE(Texts(ops, "ma ").empty());
  // Preview scale 0.62: the third ruler at 136.5 mm of a 96 dpi screen.
  EXPECT_EQ(VerticalLineXs(ops).back(), 832);
}

// FormatThousands reads the global format settings: 0 gives the empty text, 5 takes no separator,
// and the French separator is a single byte in place of the English comma.
TEST(LabelLayout, ThousandsTextsFollowTheLocale) {
  struct Case {
    FormatSettings fs;
    int value;
    AnsiString text;
  } cases[] = {
      {FormatSettings::English(), 0, ""},
      {FormatSettings::English(), 20000, "20,000"},
      {FormatSettings::English(), 650000, "650,000"},
      {FormatSettings::French(), 20000, "20\xA0"
                                        "000"},
      {FormatSettings::French(), 5, "5"},
  };
  for (const Case& k : cases) {
    SetFormatSettings(k.fs);
    EXPECT_EQ(FormatThousands(k.value), k.text) << k.value;
  }
  // The format settings are global, so the test puts back English for the tests that follow.
  SetFormatSettings(FormatSettings::English());
}

// Where the rendered sheet has its first dark pixel along a row, from the left.
int FirstDark(const QImage& image, int row) {
  for (int x = 0; x < image.width(); ++x)
    if (qGray(image.pixel(x, row)) < 128) return x;
  return -1;
}

TEST(LabelRendering, OffsetsMoveTheWholeSheetOnPaper) {
  const TStrCfgIhm c = FourOutputs();
  TEtiquette label;
  label.SchemaPicture = [](int) { return nullptr; };
  // The same TEtiquette draws both pages, with its offsets set before each Draw on a fresh white
  // 1800 by 1300 page at 300 dpi.
  auto render = [&](float x, float y) {
    QImage page = Device(300, {1800, 1300});
    label.XOffset = x;
    label.YOffset = y;
    QPainter painter(&page);
    label.Draw(painter, &c, false, "poste.ovx");
    return page;
  };
  const QImage plain = render(0, 0);
  const QImage moved = render(1.5f, -2.0f);
  // 300 dpi: 1.5 mm is 17 pixels, -2 mm is -23; the left ruler at 50 mm from the sheet's top.
  const int row = 590;
  ASSERT_GT(FirstDark(plain, row), 0);
  // The moved page is read 23 rows higher to meet the same point of the left ruler, which must
  // then start 17 pixels further right.
  EXPECT_EQ(FirstDark(moved, row - 23), FirstDark(plain, row) + 17);
}

TEST(LabelSettings, OffsetsAreKeptInTheirSectionAndBadValuesAreNotTaken) {
  test::TempDir dir;
  IniFile ini(dir.file("o.ini"));
  TEtiquette label;
  label.XOffset = 1.5f;
  label.YOffset = -2.0f;
  label.Save(ini);
  EXPECT_EQ(ini.ReadString("Sticker", "XOffset", ""), "1.5");
  TEtiquette other;
  other.Load(ini);
  EXPECT_FLOAT_EQ(other.XOffset, 1.5f);
  EXPECT_FLOAT_EQ(other.YOffset, -2.0f);
  // Each bad value is refused on its own: 1e30 is off the sheet and "abc" is no number, so Load
  // keeps the 1.5 and -2 it read before.
  ini.WriteString("Sticker", "XOffset", "1e30");
  ini.WriteString("Sticker", "YOffset", "abc");
  other.Load(ini);
  EXPECT_FLOAT_EQ(other.XOffset, 1.5f) << "an offset off the sheet keeps the current one";
  EXPECT_FLOAT_EQ(other.YOffset, -2.0f);
}

}  // namespace
}  // namespace ovr
