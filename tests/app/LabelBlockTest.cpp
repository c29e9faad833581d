// The data sticker of the label at 600 dpi: one output block pinned (class field, response time, load limit and
// reference span of each output type, the places of its texts, the 12 mm step), the 5 pt rule for long quantity
// texts, the frequency texts and the input lines of the diagrams of voltage only.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <optional>
#include <vector>

#include "app/LabelDrawing.h"
#include "model/TStrCfgIhm.h"
#include "platform/FormatSettings.h"

namespace ovr {
namespace {

constexpr int kDpi = 600;

// Millimetres of the sheet to pixels at 600 dpi, truncated as the layout does.
int Px(double mm) { return static_cast<int>(mm * kDpi / 25.4); }

// An MX09 (four outputs) on the single-phase diagram 3010 (VT and current), VT 20000/100, CT 5/5, 50 Hz; channel 1
// measures I1 from 0 to 5 A on 0 .. 0.4 of the output (a span below every reference span), response time 50 ms.
TStrCfgIhm Sample(OutputRangeId outputType = kOutputRange20mA) {
  TStrCfgIhm c;
  c.Description.SetModel(1009);
  c.Description.SetOutputType(outputType);
  c.Param.SetSchBranchement(3010);
  c.Param.SetTPPrimaire(20000);
  c.Param.SetTPSecondaire(100);
  c.Param.SetTCPrimaire(5);
  c.Param.SetTCSecondaire(5);
  c.Param.SetFrqReseau(kFrequency50Hz);
  for (int i = 0; i < TStrCfgIhm::kChannelCount; ++i) {
    TStrVoieX& v = *c.GetVoie(i);
    v.Init(outputType);
    v.SetGrandeur(3106);
    v.SetTpsReponse(3403);
    v.SetEtendueMesureMin(0);
    v.SetEtendueMesureMax(5);
    v.SetEtendueSortieMin(0);
    v.SetEtendueSortieMax(0.4f);
  }
  return c;
}

std::vector<LabelOp> Layout(const TStrCfgIhm& c, bool preview = false) {
  LabelSheet sheet;
  sheet.config = &c;
  sheet.title = "poste.ovx";
  sheet.preview = preview;
  QImage device(1, 1, QImage::Format_RGB32);
  device.setDotsPerMeterX(qRound(kDpi / 0.0254));
  device.setDotsPerMeterY(qRound(kDpi / 0.0254));
  return LayoutLabel(sheet, device);
}

std::vector<LabelOp> Texts(const std::vector<LabelOp>& ops, const QString& start) {
  std::vector<LabelOp> found;
  for (const LabelOp& op : ops)
    if (op.kind == LabelOp::Kind::Text && op.text.startsWith(start)) found.push_back(op);
  return found;
}

// The text ops whose top lies in [top, top + height), left to right in drawing order.
std::vector<QString> TextsOnLine(const std::vector<LabelOp>& ops, int top, int height) {
  std::vector<QString> texts;
  for (const LabelOp& op : ops)
    if (op.kind == LabelOp::Kind::Text && op.rect.top() >= top && op.rect.top() < top + height) texts.push_back(op.text);
  return texts;
}

// The text that holds the load limit (the right part of a block's first line).
std::optional<LabelOp> RightPart(const std::vector<LabelOp>& ops, int block) {
  int seen = 0;
  for (const LabelOp& op : ops)
    if (op.kind == LabelOp::Kind::Text && op.text.contains("50ms") && seen++ == block) return op;
  return std::nullopt;
}

TEST(LabelBlock, ClassResponseTimeAndLoadLimitOfEachOutputType) {
  ScopedFormatSettings english(FormatSettings::English());
  // Base class 0.5 (I1 at the CT primary, 50 ms) on an output span of 0.4: the class grows with the reference
  // span of the output type (0.8, 4, 16, 0.8, 8), (0.499 x span / 0.4 + 0.001) rounded up to 0.05.
  struct Case {
    OutputRangeId type;
    const char* right;
  } cases[] = {
      {kOutputRange1mA, "| 1.00 |   50ms   <= 15 k"},
      {kOutputRange5mA, "| 5.00 |   50ms   <= 3 k"},
      {kOutputRange20mA, "| 20.00 |   50ms   <= 750 "},
      {kOutputRange1V, "| 1.00 |   50ms   >= 1 k"},
      {kOutputRange10V, "| 10.00 |   50ms   >= 1 k"},
  };
  for (const Case& k : cases) {
    const auto ops = Layout(Sample(k.type));
    const auto right = RightPart(ops, 0);
    ASSERT_TRUE(right) << k.type;
    EXPECT_EQ(right->text.toStdString(), k.right) << k.type;
    EXPECT_EQ(right->font.pointSize(), 5) << k.type;
    EXPECT_FALSE(right->font.bold()) << k.type;
  }
}

TEST(LabelBlock, TheTextsOfOneBlockSitWhereTheLayoutPutsThem) {
  TStrCfgIhm c = Sample();
  c.GetVoie(0)->SetFctTransfert(kTransferQuadratic);
  const auto ops = Layout(c);
  const auto names = Texts(ops, "AO ");
  ASSERT_EQ(names.size(), 4u);
  const LabelOp& first = names[0];
  EXPECT_EQ(first.text, "AO 1: I1");
  EXPECT_EQ(first.font.pointSize(), 6);
  EXPECT_TRUE(first.font.bold());
  EXPECT_EQ(first.rect.left(), Px(79.25 + 2));

  // The right part ends 3.5 mm inside the sticker's right edge, its bottom on the bottom of the first text; the
  // ohm sign follows it, raised by 600 / 100 pixels.
  const auto right = RightPart(ops, 0);
  ASSERT_TRUE(right);
  EXPECT_EQ(right->rect.right() + 1, Px(129.05 - 3.5));
  EXPECT_EQ(right->rect.bottom(), first.rect.bottom());
  const auto ohms = Texts(ops, QString(" ") + QChar(0x03A9));
  ASSERT_EQ(ohms.size(), 4u);
  const LabelOp& ohm = ohms[0];
  EXPECT_EQ(ohm.rect.left(), Px(129.05 - 3.5));
  EXPECT_EQ(ohm.rect.top(), right->rect.top() - 6);
  EXPECT_EQ(ohm.font.pointSize(), 5);

  // Measuring range and output range in 7 pt, centred on the sticker, one and a half ohm heights below the ohm
  // sign's top; "[Quad.]" on the output range's line, ending 2 mm inside the right edge.
  const auto measure = Texts(ops, "0 A");
  ASSERT_FALSE(measure.empty());
  EXPECT_EQ(measure[0].font.pointSize(), 7);
  EXPECT_EQ(measure[0].rect.top(), ohm.rect.top() + static_cast<int>(1.5 * ohm.rect.height()));
  const int centre = (Px(79.25) + Px(129.05)) / 2;
  EXPECT_LE(std::abs(measure[0].rect.left() + measure[0].rect.width() / 2 - centre), 1);
  const auto quad = Texts(ops, "[Quad.]");
  ASSERT_EQ(quad.size(), 1u);
  EXPECT_EQ(quad[0].rect.right() + 1, Px(129.05 - 2));
  EXPECT_EQ(quad[0].rect.top(), measure[0].rect.top() + measure[0].rect.height());

  // A rule 12 mm below the block's top across the sticker (0.5 mm beyond each edge); the next block 4 pixels
  // below it.
  const int ruleY = first.rect.top() + Px(12);
  const bool rule = std::any_of(ops.begin(), ops.end(), [&](const LabelOp& op) {
    return op.kind == LabelOp::Kind::Line && op.line.y1() == ruleY && op.line.y2() == ruleY &&
           op.line.x1() == Px(79.25 - 0.5) && op.line.x2() == Px(129.05 + 0.5);
  });
  EXPECT_TRUE(rule);
  for (size_t i = 1; i < names.size(); ++i) EXPECT_EQ(names[i].rect.top() - names[i - 1].rect.top(), Px(12) + 4) << i;
}

TEST(LabelBlock, AQuantityTextOfTenCharactersOrMoreIsPrintedInFivePoints) {
  struct Case {
    QuantityId quantity;  // its text
    bool preview;
    int points;
  } cases[] = {
      {3127, false, 6},  // "Cos phi 1": nine characters
      {3141, false, 5},  // "I1 (signé)": ten
      {3131, false, 5},  // "phi 1 Fond. (rad)"
      {3141, true, 8},   // the preview keeps 6 pt, enlarged by its font factor (6 / 0.68)
  };
  for (const Case& k : cases) {
    TStrCfgIhm c = Sample();
    c.GetVoie(0)->SetGrandeur(k.quantity);
    const auto names = Texts(Layout(c, k.preview), "AO 1: ");
    ASSERT_EQ(names.size(), 1u) << k.quantity;
    EXPECT_EQ(names[0].font.pointSize(), k.points) << k.quantity << (k.preview ? " preview" : "");
  }
}

TEST(LabelBlock, TheFrequencyText) {
  struct Case {
    FrequencyId frequency;
    const char* text;
  } cases[] = {{kFrequency50Hz, "50 Hz"}, {kFrequency60Hz, "60 Hz"}, {kFrequency400Hz, "400 Hz"}, {1000, "50 Hz"}};
  for (const Case& k : cases) {
    TStrCfgIhm c = Sample();
    c.Param.SetFrqReseau(k.frequency);
    const auto ops = Layout(c);
    const auto inputs = Texts(ops, "Inputs :");
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_EQ(TextsOnLine(ops, inputs[0].rect.top(), 1), (std::vector<QString>{"Inputs :", k.text})) << k.frequency;
  }
}

TEST(LabelBlock, InputLinesOfTheDiagramsOfVoltageOnly) {
  ScopedFormatSettings english(FormatSettings::English());
  const QString root = QString("/") + QChar(0x221A) + "3";
  struct Case {
    DiagramId diagram;
    bool rc3;
    std::vector<QString> texts;  // the voltage line and the current line
  } cases[] = {
      {3005, false, {"  ", "100 V", "  ", "  "}},             // voltage connected directly
      {3005, true, {"  ", "100 V", root, "  ", "  "}},         // the blank left text takes no root sign
      {3006, false, {"20,000 V", "100 V", "  ", "  "}},       // voltage through VT
      {3006, true, {"20,000 V", root, "100 V", root, "  ", "  "}},
  };
  for (const Case& k : cases) {
    TStrCfgIhm c = Sample();
    c.Param.SetSchBranchement(k.diagram);
    c.Param.SetFlagRc3(k.rc3);
    const auto ops = Layout(c);
    const auto inputs = Texts(ops, "Inputs :");
    ASSERT_EQ(inputs.size(), 1u);
    const int line = inputs[0].rect.height();
    EXPECT_EQ(TextsOnLine(ops, inputs[0].rect.top() + 1, 2 * line), k.texts) << k.diagram << " rc3 " << k.rc3;
  }
}

}  // namespace
}  // namespace ovr
