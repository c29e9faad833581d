/*
 * Lays out the label sheet as a list of LabelOp records, then replays that list with a painter.
 * LayoutLabel builds a one-use Layout whose Build appends, in drawing order, the rulers, the
 * title, the schema picture and, when a configuration is given, the data sticker. Millimetres
 * become device pixels through the device's logical DPI and the preview scale. Each text is
 * measured with the device's font metrics when it is recorded, so later rows stack on measured
 * heights. PaintLabel draws the operations in list order and restores the painter's state
 * afterwards.
 */
#include "app/LabelDrawing.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>

#include "model/DeviceModels.h"
#include "model/Diagrams.h"
#include "model/ResString.h"
#include "model/TStrCfgIhm.h"
#include "platform/NumberText.h"
#include "platform/qt/QtText.h"

namespace ovr {

namespace {

// The label's text face, and the face that holds the ohm and radical signs.
constexpr const char* kTextFamily = "Liberation Sans";
constexpr const char* kSymbolFamily = "DejaVu Sans";
const QChar kOhmSign(0x03A9);
const QChar kRadicalSign(0x221A);

// Half an A4 sheet's width, and the data sticker's corners, in millimetres.
constexpr double kSheetWidth = 297.0 / 2;
constexpr double kSticker1Left = 19.45, kSticker1Right = 69.25;
constexpr double kStickerTop = 10.0, kStickerBottom = 95.0;
constexpr double kSticker2Left = 79.25, kSticker2Right = 129.05;
constexpr double kSchemaHeight = 49.8;
// There are three vertical rulers: 12 mm from the left, at 74.25 mm between the two stickers, and
// 12 mm from the half sheet's right edge (136.5 mm). Each carries ticks from 8 mm to 97 mm.
constexpr double kRulerX[] = {12.0, 74.25, kSheetWidth - 12.0};
constexpr int kRulerFirstMm = 8, kRulerLastMm = 97;

// Every id other than the 60 Hz and 400 Hz ones gives "50 Hz".
QString FrequencyText(FrequencyId frequency) {
  switch (frequency) {
    case kFrequency60Hz: return "60 Hz";
    case kFrequency400Hz: return "400 Hz";
    default: return "50 Hz";
  }
}

// One class between bars, or ten blanks when it cannot be given.
QString ClassText(double value) {
  if (value == 0) return QString(10, ' ');
  // For example, 0.5 gives "| 0.50 |".
  return "| " + ToQString(FormatFloat("##0.00", value)) + " |";
}

class Layout {
 public:
  // Pixels per millimetre are the DPI divided by 25.4 times the scale. At 600 dpi for print, that
  // is about 23.6. A preview at 96 dpi with scale 0.62 gives about 6.1, so the preview is drawn
  // larger than life. The font factor divides point sizes, so 6 pt becomes 8 pt in preview.
  Layout(const LabelSheet& sheet, QPaintDevice& device)
      : sheet_(sheet),
        device_(device),
        scale_(sheet.preview ? 0.62 : 1.0),
        fontFactor_(sheet.preview ? 0.68 : 1.0),
        px_(device.logicalDpiX() / (25.4 * scale_)),
        py_(device.logicalDpiY() / (25.4 * scale_)),
        x0_(static_cast<int>(sheet.xOffset * px_)),
        y0_(static_cast<int>(sheet.yOffset * py_)) {}

  // The order of the calls is the paint order, so later operations are drawn over earlier ones.
  // ops_ is moved out, so a Layout serves one Build only.
  std::vector<LabelOp> Build() {
    Rulers();
    Title();
    Schema();
    if (sheet_.config) DataSticker(*sheet_.config);
    return std::move(ops_);
  }

 private:
  // Millimetres on the sheet to device pixels, truncated; W and H are lengths, X and Y positions.
  int W(double mm) const { return static_cast<int>(mm * px_); }
  int H(double mm) const { return static_cast<int>(mm * py_); }
  int X(double mm) const { return x0_ + W(mm); }
  int Y(double mm) const { return y0_ + H(mm); }

  QFont Font(int points, bool bold, bool italic = false, const char* family = kTextFamily) const {
    QFont font(family);
    // Dividing by the font factor and truncating can fall below one point for tiny sizes; the max
    // keeps every font size at least 1 point.
    font.setPointSize(std::max(1, static_cast<int>(points / fontFactor_)));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
  }
  QSize Extent(const QFont& font, const QString& text) const {
    // The metrics are taken for the target device, so the measured sizes match its resolution
    // rather than the screen's.
    const QFontMetrics metrics(font, &device_);
    return {metrics.horizontalAdvance(text), metrics.height()};
  }

  void Line(int x1, int y1, int x2, int y2) {
    LabelOp op;
    op.kind = LabelOp::Kind::Line;
    op.line = QLine(x1, y1, x2, y2);
    ops_.push_back(op);
  }
  // Text with its top-left corner at (x, y); gives its extent.
  QSize Text(const QFont& font, const QString& text, int x, int y) {
    LabelOp op;
    op.kind = LabelOp::Kind::Text;
    op.font = font;
    op.text = text;
    const QSize size = Extent(font, text);
    op.rect = QRect(QPoint(x, y), size);
    ops_.push_back(op);
    return size;
  }
  QSize Centred(const QFont& font, const QString& text, int centre, int y) {
    return Text(font, text, centre - Extent(font, text).width() / 2, y);
  }
  // Each horizontal rule spans the data sticker plus half a millimetre beyond each side.
  void Rule(int y) { Line(X(kSticker2Left - 0.5), y, X(kSticker2Right + 0.5), y); }

  void Rulers() {
    for (double x : kRulerX) {
      for (int i = kRulerFirstMm; i <= kRulerLastMm; ++i) {
        // Tick half-lengths are 0.6 mm at each 10 mm mark, 0.4 mm at each other 5 mm mark and 0.2
        // mm elsewhere. For example, 20 gives 0.6, 15 gives 0.4 and 13 gives 0.2.
        const double half = i % 10 == 0 ? 0.6 : i % 5 == 0 ? 0.4 : 0.2;
        Line(X(x) - W(half), Y(i), X(x) + W(half), Y(i));
      }
      Line(X(x), Y(kRulerFirstMm), X(x), Y(kRulerLastMm));
    }
  }

  void Title() {
    const QFont font = Font(6, true, true);
    // The title is centred on the middle of the half sheet (74.25 mm), 2 mm below its top.
    Centred(font, sheet_.title, x0_ + W(kSheetWidth) / 2, Y(2));
  }

  void Schema() {
    // No picture operation is added when there is no schema or its image is null.
    if (!sheet_.schema || sheet_.schema->isNull()) return;
    // This centres the diagram vertically in the sticker: (10 + 95 − 49.8) / 2 = 27.6 mm for the
    // top, so the bottom falls at 77.4 mm.
    const double top = (kStickerTop + kStickerBottom - kSchemaHeight) / 2;
    LabelOp op;
    op.kind = LabelOp::Kind::Picture;
    op.picture = sheet_.schema;
    op.rect = QRect(QPoint(X(kSticker1Left), Y(top)), QPoint(X(kSticker1Right), Y(top + kSchemaHeight)));
    ops_.push_back(op);
  }

  // A voltage text, followed by "/√3" when the voltages are line-to-neutral ones of a line-to-line network.
  void Voltage(const QFont& font, const QString& text, int x, int y, bool rc3) {
    const QSize size = Text(font, text, x, y);
    if (rc3) {
      QFont symbol = font;
      symbol.setFamily(kSymbolFamily);
      Text(symbol, QString("/") + kRadicalSign + "3", x + size.width(), y);
    }
  }

  void DataSticker(const TStrCfgIhm& config) {
    const TStrParam& param = config.Param;
    const int left = X(kSticker2Left + 5);
    // The centre lies midway between the sticker's edges. The right column starts 5 mm to its
    // right, and the left column starts 5 mm inside the sticker.
    const int centre = (X(kSticker2Left) + X(kSticker2Right)) / 2;
    const int right = centre + W(5);

    int y = Y(kStickerTop) + 2;
    y += Centred(Font(12, true), ToQString(LoadResString(config.Description.Model())), centre, y).height();
    Rule(y);
    y += 3;

    const QFont bold8 = Font(8, true);
    Text(bold8, "Inputs :", left, y);
    // "Inputs :" and the frequency share one row, and only the frequency's height moves y down.
    y += Text(bold8, FrequencyText(param.FrqReseau()), right, y).height();

    const InputKind kind = GetDiagramInputKind(param.SchBranchement());
    const QString vtPrimary = ToQString(FormatThousands(param.TPPrimaire())) + " V";
    const QString vtSecondary = ToQString(FormatThousands(param.TPSecondaire())) + " V";
    const QString none = "  ";
    const bool rc3 = param.FlagRc3();
    // Voltage-transformer kinds show both voltages. Direct-voltage kinds blank the left column and
    // show only the secondary. The remaining kinds blank both columns, which keeps the row present
    // on the sticker.
    switch (kind) {
      case InputVtAndCurrent:
      case InputVtVoltage:
        Voltage(bold8, vtPrimary, left, y, rc3);
        Voltage(bold8, vtSecondary, right, y, rc3);
        break;
      case InputDirectVoltage:
      case InputDirectAndCurrent:
        Text(bold8, none, left, y);
        Voltage(bold8, vtSecondary, right, y, rc3);
        break;
      default:
        Text(bold8, none, left, y);
        Text(bold8, none, right, y);
        break;
    }
    // Advancing by the height of the blank text keeps the row height the same whichever case was
    // taken above.
    y += Extent(bold8, none).height();

    if (kind == InputVtAndCurrent || kind == InputCurrentOnly || kind == InputDirectAndCurrent) {
      Text(bold8, ToQString(FormatThousands(param.TCPrimaire())) + " A", left, y);
      Text(bold8, ToQString(FormatThousands(param.TCSecondaire())) + " A", right, y);
    } else {
      Text(bold8, none, left, y);
      Text(bold8, none, right, y);
    }
    y += Extent(bold8, none).height();
    Rule(y);
    y += 3;

    // Clamping keeps the loop within the configuration's channels even when the model reports more
    // outputs, or a negative count.
    const int outputs = std::clamp(GetModelOutputCount(config.Description.Model()), 0, TStrCfgIhm::kChannelCount);
    for (int channel = 0; channel < outputs; ++channel) y = OutputBlock(config, channel, y, centre);

    // "Made in France" is placed 20 mm above the sticker's bottom, whatever height the output
    // blocks took, and y restarts from there.
    const QSize made = Centred(Font(6, false), "Made in France", centre, Y(kStickerBottom - 20));
    y = Y(kStickerBottom - 20) + made.height();
    y += Extent(bold8, QString()).height();
    Rule(y);
    y += 3;
    y += Centred(Font(6, false), QString::fromUtf8("Référence utilisateur / User reference"), centre, y).height();

    // The preview omits the reference box and its lines.
    if (!sheet_.preview) UserBox(y);
  }

  // One analog output's block from the top t; gives the top of the next block.
  int OutputBlock(const TStrCfgIhm& config, int channel, int t, int centre) {
    const TStrVoieX& voie = *config.GetVoie(channel);
    const TStrParam& param = config.Param;
    const AnsiString quantityText = LoadResString(voie.Grandeur());
    const QString quantity = ToQString(quantityText);
    // Quantity names of 10 or more characters use a 5 pt font instead of 6 pt, but only when not
    // previewing.
    const bool small = !sheet_.preview && quantityText.size() >= 10;
    const QString name = "AO " + QString::number(channel + 1) + ": " + quantity;
    const QSize first = Text(Font(small ? 5 : 6, true), name, X(kSticker2Left + 2), t);

    const OutputLoad load = OutputLoadOf(config.Description.OutputType());
    // The lambda calls any of the three class members through a member-function pointer with the
    // same argument list. The reference span comes from the output type.
    const auto classOf = [&](auto member) {
      return (voie.*member)(param.SchBranchement(), param.TCPrimaire(), param.TPSecondaire(), param.TPPrimaire(),
                            param.FrqReseau(), load.referenceSpan);
    };
    QString classes;
    // A double-slope transfer shows two classes, the lower slope's first; every other transfer
    // shows one class for the whole range.
    if (voie.FctTransfert() == kTransferDoubleSlope) {
      classes = ClassText(classOf(&TStrVoieX::ClassOfLowerSlope)) + "  " +
                ClassText(classOf(&TStrVoieX::ClassOfUpperSlope));
    } else {
      classes = ClassText(classOf(&TStrVoieX::ClassOfRange));
    }
    const QString rightPart =
        classes + "   " + ToQString(LoadResString(voie.TpsReponse())) + "   " + QString::fromLatin1(load.limit);
    const QFont small5 = Font(5, false);
    const QSize rightSize = Extent(small5, rightPart);
    const int rightEnd = X(kSticker2Right - 3.5);
    // The right part's bottom is aligned with the bottom of the output's name line: its top is t
    // plus the name's height minus the right part's height.
    const int rightTop = t + first.height() - rightSize.height();
    Text(small5, rightPart, rightEnd - rightSize.width(), rightTop);

    QFont ohmFont = small5;
    ohmFont.setFamily(kSymbolFamily);
    // The ohm sign is drawn just after the load limit and raised by one hundredth of the DPI in
    // pixels, which is 6 pixels at 600 dpi.
    const int ohmTop = rightTop - device_.logicalDpiY() / 100;
    const QSize ohm = Text(ohmFont, QString(" ") + kOhmSign, rightEnd, ohmTop);

    const QFont range7 = Font(7, false);
    // The measuring range starts one and a half ohm-sign heights below the sign, and the output
    // range follows directly beneath it.
    const int measureTop = ohmTop + static_cast<int>(1.5 * ohm.height());
    const QSize measure = Centred(range7, ToQString(voie.FormatMeasuringRange()), centre, measureTop);
    const int outputTop = measureTop + measure.height();
    Centred(range7, ToQString(voie.FormatOutputRange(config.Description.OutputType())), centre, outputTop);
    if (voie.FctTransfert() == kTransferQuadratic) {
      const QString quad = "[" + ToQString(LoadResString(3303)) + "]";
      Text(range7, quad, X(kSticker2Right - 2) - Extent(range7, quad).width(), outputTop);
    }

    // Every block is 12 mm tall from t, whatever its texts took; the next block starts 4 pixels
    // below its closing rule.
    const int rule = t + H(12);
    Rule(rule);
    return rule + 4;
  }

  // The printed box of the user's reference text, its lines cut at the box and skipped below it.
  void UserBox(int y) {
    LabelOp box;
    box.kind = LabelOp::Kind::Rect;
    box.rect = QRect(QPoint(X(kSticker2Left + 1.7), y + H(0.7)),
                     QPoint(X(kSticker2Right - 1.7), Y(kStickerBottom - 1.7)));
    ops_.push_back(box);

    const QFont font = Font(6, false);
    const int maxWidth = X(kSticker2Right) - X(kSticker2Left) - W(4.4);
    const int lowest = Y(kStickerBottom - 1.7) - 2;
    int top = y + H(1.2);
    for (QString line : sheet_.userLines) {
      while (!line.isEmpty() && Extent(font, line).width() > maxWidth) line.chop(1);
      const int height = Extent(font, line).height();
      // A line whose bottom would reach the box's lower edge is not drawn, but top still grows, so
      // every later line is skipped too.
      if (top + height < lowest) Text(font, line, X(kSticker2Left + 1.7), top);
      top += height;
    }
  }

  const LabelSheet& sheet_;
  QPaintDevice& device_;
  const double scale_;
  const double fontFactor_;
  const double px_;
  const double py_;
  const int x0_;
  const int y0_;
  std::vector<LabelOp> ops_;
};

}  // namespace

AnsiString FormatThousands(int value) { return FormatFloat("###,###,###,###.", value); }

OutputLoad OutputLoadOf(int outputType) {
  switch (outputType) {
    case kOutputRange1mA: return {"<= 15 k", 0.8};
    case kOutputRange5mA: return {"<= 3 k", 4.0};
    case kOutputRange1V: return {">= 1 k", 0.8};
    case kOutputRange10V: return {">= 1 k", 8.0};
    // Every type other than the four listed gives "<= 750 " with a reference span of 16.
    default: return {"<= 750 ", 16.0};
  }
}

std::vector<LabelOp> LayoutLabel(const LabelSheet& sheet, QPaintDevice& device) {
  return Layout(sheet, device).Build();
}

void PaintLabel(QPainter& painter, const std::vector<LabelOp>& ops) {
  painter.save();
  // Pen width 0 is Qt's cosmetic pen: one device pixel wide at any resolution.
  painter.setPen(QPen(Qt::black, 0, Qt::SolidLine));
  painter.setBrush(Qt::NoBrush);
  for (const LabelOp& op : ops) {
    switch (op.kind) {
      case LabelOp::Kind::Line: painter.drawLine(op.line); break;
      // With a one-pixel pen, drawRect covers one pixel more to the right and below, so shrinking
      // the rectangle by one keeps the outline inside op.rect.
      case LabelOp::Kind::Rect: painter.drawRect(op.rect.adjusted(0, 0, -1, -1)); break;
      case LabelOp::Kind::Picture: painter.drawImage(op.rect, *op.picture); break;
      case LabelOp::Kind::Text:
        painter.setFont(op.font);
        // drawText takes the baseline, so adding the ascent puts the text's top at the rectangle's
        // top, as it was measured during layout.
        painter.drawText(op.rect.left(), op.rect.top() + painter.fontMetrics().ascent(), op.text);
        break;
    }
  }
  painter.restore();
}

}  // namespace ovr
