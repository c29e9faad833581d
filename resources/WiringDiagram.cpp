/*
 * Turns a diagram description into a wiring layout and paints it. MakeWiringLayout picks the
 * conductors from the network type, adds a current input per measured phase and voltage inputs
 * that are direct taps or transformers, and names the common voltage terminal. DrawWiringDiagram
 * gives each current pair and voltage terminal an x position, paints title, conductors, current
 * transformers, voltage leads and device box on a white canvas, then reduces it to one bit per
 * pixel. The drawing helpers match terminals to the layout by index or by name.
 */
#include "resources/WiringDiagram.h"

#include <QFont>
#include <QPainter>
#include <algorithm>
#include <map>

namespace ovr {

namespace {

constexpr int kMono = 2000, kBal3 = 2001, kBal4 = 2002, kUnbal3 = 2003, kUnbal4 = 2004, kTwoPhase = 2005;

// Input kinds 0, 1 and 4 measure currents, every kind but 1 measures voltage, and kinds 0 and 3 go
// through voltage transformers.
bool UsesCurrent(int kind) { return kind == 0 || kind == 1 || kind == 4; }
bool UsesVoltage(int kind) { return kind != 1; }
bool ThroughTransformer(int kind) { return kind == 0 || kind == 3; }

// Any id not listed, including kBal3 and kUnbal3, gets the three line conductors without a
// neutral.
std::vector<std::string> ConductorsOf(int network) {
  switch (network) {
    case kMono: return {"L", "N"};
    case kBal4:
    case kUnbal4: return {"L1", "L2", "L3", "N"};
    case kTwoPhase: return {"L1", "L2", "N"};
    default: return {"L1", "L2", "L3"};
  }
}

// Phases carrying a current transformer. An unbalanced three-wire network is measured with two transformers
// (two-wattmeter method, on L1 and L3 or on L1 and L2) or with three, as the diagram's variant says.
std::vector<int> CurrentPhasesOf(int network, int variant) {
  // The default branch takes kUnbal3 and any unknown id; a variant other than 1 or 2 gives the L1
  // and L3 pair.
  switch (network) {
    case kMono:
    case kBal3:
    case kBal4: return {0};
    case kTwoPhase: return {0, 1};
    case kUnbal4: return {0, 1, 2};
    default:
      if (variant == 1) return {0, 1, 2};
      if (variant == 2) return {0, 1};
      return {0, 2};
  }
}

std::string Indexed(const char* prefix, int phase) { return prefix + std::to_string(phase + 1); }

}  // namespace

WiringLayout MakeWiringLayout(const WiringDescription& d) {
  WiringLayout w;
  w.conductors = ConductorsOf(d.networkType);
  w.neutral = w.conductors.back() == "N";
  // Index of the neutral, e.g. 3 for the four-wire networks and 1 for kMono; -1 without a neutral.
  const int n = w.neutral ? static_cast<int>(w.conductors.size()) - 1 : -1;
  if (UsesCurrent(d.inputKind))
    for (int phase : CurrentPhasesOf(d.networkType, d.variant)) w.currents.push_back({phase, Indexed("I", phase)});
  // Current-only diagrams end here with no voltage inputs and an empty common terminal.
  if (!UsesVoltage(d.inputKind)) return w;

  const bool vt = ThroughTransformer(d.inputKind);
  // Each voltage terminal is named after the measured phase, so add(2, 1) gives V3 on L3 returning
  // to L2.
  auto add = [&](int phase, int ret) { w.voltages.push_back({phase, ret, vt, Indexed("V", phase)}); };
  switch (d.networkType) {
    case kBal3:  // one phase-to-phase voltage, L1 against L2
      add(0, 1);
      w.commonTerminal = "V2";
      // A direct tap feeds V2 from L2; with transformers, -1 makes the secondaries' returns feed
      // it instead.
      w.commonConductor = vt ? -1 : 1;
      return w;
    case kUnbal3:
      if (vt && d.connection == 'D') {  // open delta: L1-L2 and L3-L2, secondaries common on V2
        add(0, 1);
        add(2, 1);
        w.commonTerminal = "V2";
        w.commonConductor = -1;
      } else {  // three taps, or three transformers in star with an earthed star point
        // The star-point return matters only with transformers; direct taps leave the common
        // terminal empty.
        for (int phase = 0; phase < 3; ++phase) add(phase, kReturnStarPoint);
        if (vt) {
          w.commonTerminal = "VN";
          w.commonConductor = -1;
        }
      }
      return w;
    default: {  // phases against the neutral
      const int phases = static_cast<int>(w.conductors.size()) - 1;
      // kTwoPhase has conductors L1, L2, N, so phases is 2 and V1, V2 are measured against N (n =
      // 2); kMono and kBal4 measure V1 only.
      const int measured = (d.networkType == kMono || d.networkType == kBal4) ? 1 : phases;
      for (int phase = 0; phase < measured; ++phase) add(phase, n);
      w.commonTerminal = "VN";
      w.commonConductor = vt ? -1 : n;
      return w;
    }
  }
}

namespace {

// Geometry of the picture (pixels of the 788 x 788 canvas).
constexpr int kTitleRule = 92;
constexpr int kFirstConductorY = 160;
constexpr int kConductorPitch = 62;
constexpr int kConductorLeft = 110;
constexpr int kConductorRight = 736;
constexpr int kPairFirstX = 150;
constexpr int kPairPitch = 100;
constexpr int kPairWidth = 34;
constexpr int kCtRadius = 23;
constexpr int kVoltageFirstX = 456;
constexpr int kVoltagePitch = 72;
constexpr int kVtPrimaryY = 446;
constexpr int kVtSecondaryY = 472;
constexpr int kVtRadius = 17;
constexpr int kVtLeadOffset = 22;  // the return lead runs this far right of the terminal's lead
// The star bus lies below the lowest conductor (346) and above the tops of the primary rings
// (433).
constexpr int kStarBusY = 400;
constexpr int kCommonBusY = 548;
constexpr int kBoxTop = 612;
constexpr int kBoxBottom = 750;
constexpr int kBoxLeft = 60;
constexpr int kBoxRight = 728;

constexpr int kWire = 3;
constexpr int kConductorWidth = 5;
constexpr int kDot = 6;

int ConductorY(int index) { return kFirstConductorY + index * kConductorPitch; }

// Antialiasing is off so glyphs are drawn without grey edge pixels before the canvas is reduced to
// black and white.
QFont Font(int pixels, bool bold) {
  QFont f("Liberation Sans");
  f.setPixelSize(pixels);
  f.setBold(bold);
  f.setStyleStrategy(QFont::NoAntialias);
  return f;
}

class Artist {
 public:
  explicit Artist(QPainter& p) : p_(p) {}

  void Line(int x0, int y0, int x1, int y1, int width = kWire) {
    p_.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p_.drawLine(x0, y0, x1, y1);
  }
  void Dot(int x, int y) {
    p_.setPen(Qt::NoPen);
    p_.setBrush(Qt::black);
    p_.drawEllipse(QPoint(x, y), kDot, kDot);
  }
  void Circle(int x, int y, int r, bool filled) {
    p_.setPen(QPen(Qt::black, kWire));
    // Filled circles blank out the lines beneath them (terminals); unfilled ones let leads show
    // through (transformer rings).
    p_.setBrush(filled ? QBrush(Qt::white) : QBrush(Qt::NoBrush));
    p_.drawEllipse(QPoint(x, y), r, r);
  }
  void Text(const QRect& r, int flags, const QString& text, int pixels, bool bold) {
    p_.setPen(Qt::black);
    p_.setFont(Font(pixels, bold));
    p_.drawText(r, flags, text);
  }
  // An earth symbol hanging from (x, y).
  void Earth(int x, int y) {
    Line(x, y, x, y + 18);
    Line(x - 16, y + 18, x + 16, y + 18);
    Line(x - 10, y + 25, x + 10, y + 25);
    Line(x - 4, y + 32, x + 4, y + 32);
  }
  void Arrow(int x, int y) {
    p_.setPen(Qt::NoPen);
    p_.setBrush(Qt::black);
    const QPoint head[3] = {QPoint(x + 22, y), QPoint(x, y - 10), QPoint(x, y + 10)};
    p_.drawPolygon(head, 3);
  }

 private:
  QPainter& p_;
};

struct Terminal {
  std::string name;
  int x;
};

void DrawTitle(Artist& a, const WiringDescription& d) {
  const QString name = QStringLiteral("WD%1").arg(d.number, 2, 10, QLatin1Char('0'));
  a.Text(QRect(24, 20, 300, 60), Qt::AlignLeft | Qt::AlignVCenter, name, 46, true);
  a.Text(QRect(300, 20, 464, 60), Qt::AlignRight | Qt::AlignVCenter, d.networkText, 28, false);
  a.Line(20, kTitleRule, kWiringPictureSize - 20, kTitleRule);
}

void DrawConductors(Artist& a, const WiringLayout& w) {
  for (size_t i = 0; i < w.conductors.size(); ++i) {
    const int y = ConductorY(static_cast<int>(i));
    a.Text(QRect(16, y - 24, kConductorLeft - 28, 48), Qt::AlignRight | Qt::AlignVCenter,
           QString::fromStdString(w.conductors[i]), 32, true);
    a.Line(kConductorLeft, y, kConductorRight, y, kConductorWidth);
    a.Arrow(kConductorRight, y);
  }
}

void DrawBox(Artist& a, const std::vector<Terminal>& currents, const std::vector<Terminal>& voltages) {
  a.Line(kBoxLeft, kBoxTop, kBoxRight, kBoxTop);
  a.Line(kBoxRight, kBoxTop, kBoxRight, kBoxBottom);
  a.Line(kBoxRight, kBoxBottom, kBoxLeft, kBoxBottom);
  a.Line(kBoxLeft, kBoxBottom, kBoxLeft, kBoxTop);
  a.Text(QRect(kBoxLeft, kBoxBottom - 52, kBoxRight - kBoxLeft, 44), Qt::AlignCenter, "Ovrel 2", 32, true);
  for (const Terminal& t : currents) {
    for (int x : {t.x, t.x + kPairWidth}) a.Circle(x, kBoxTop, 8, true);
    a.Text(QRect(t.x - 30, kBoxTop + 12, kPairWidth + 60, 34), Qt::AlignCenter, QString::fromStdString(t.name), 26,
           true);
  }
  for (const Terminal& t : voltages) {
    a.Circle(t.x, kBoxTop, 8, true);
    a.Text(QRect(t.x - 36, kBoxTop + 12, 72, 34), Qt::AlignCenter, QString::fromStdString(t.name), 26, true);
  }
}

void DrawCurrents(Artist& a, const WiringLayout& w, const std::vector<Terminal>& terminals) {
  for (size_t i = 0; i < w.currents.size(); ++i) {
    // terminals was built in the order of w.currents, so index i matches.
    const int x = terminals[i].x;
    const int cx = x + kPairWidth / 2;
    const int y = ConductorY(w.currents[i].conductor);
    // Secondary leads k and l from the transformer's ring down to the terminal pair.
    for (int lead : {x, x + kPairWidth}) a.Line(lead, y + 15, lead, kBoxTop - 8);
    a.Circle(cx, y, kCtRadius, false);
    // Polarity mark on the source side (P1 / k).
    a.Dot(cx - kCtRadius - 10, y - 14);
  }
}

// Returns -1 for a name not in the list; DrawWiringDiagram adds the common terminal to the voltage
// names so its lookup succeeds.
int TerminalX(const std::vector<Terminal>& terminals, const std::string& name) {
  for (const Terminal& t : terminals)
    if (t.name == name) return t.x;
  return -1;
}

void DrawVoltages(Artist& a, const WiringLayout& w, const std::vector<Terminal>& terminals) {
  std::vector<int> starLeads, commonLeads;
  for (const VoltageInput& v : w.voltages) {
    const int x = TerminalX(terminals, v.terminal);
    const int y = ConductorY(v.conductor);
    if (!v.transformer) {
      a.Line(x, y, x, kBoxTop - 8);
      a.Dot(x, y);
      continue;
    }
    // The rings are centred at x + 11, half the return-lead offset, so the leads at x and x + 22
    // both pass 11 pixels from the centre, inside radius 17.
    const int r = x + kVtLeadOffset;
    // Leads stop 4 pixels inside the rings: primary top 433, secondary bottom 485.
    const int top = kVtPrimaryY - kVtRadius + 4;
    const int bottom = kVtSecondaryY + kVtRadius - 4;
    // Primary: hot lead up to the conductor measured, return lead up to its return.
    a.Line(x, y, x, top);
    a.Dot(x, y);
    if (v.returnConductor == kReturnStarPoint) {
      a.Line(r, kStarBusY, r, top);
      starLeads.push_back(r);
    } else {
      const int ry = ConductorY(v.returnConductor);
      a.Line(r, ry, r, top);
      a.Dot(r, ry);
    }
    // Secondary: hot lead to the terminal, return lead to the common bus.
    a.Line(x, bottom, x, kBoxTop - 8);
    a.Line(r, bottom, r, kCommonBusY);
    commonLeads.push_back(r);
    a.Circle(x + kVtLeadOffset / 2, kVtPrimaryY, kVtRadius, false);
    a.Circle(x + kVtLeadOffset / 2, kVtSecondaryY, kVtRadius, false);
  }
  // The bus spans from the leftmost star lead to 30 pixels past the rightmost, where the earth
  // hangs: leads at 478, 550 and 622 give a bus from 478 to 652.
  if (!starLeads.empty()) {
    const int left = *std::min_element(starLeads.begin(), starLeads.end());
    const int right = *std::max_element(starLeads.begin(), starLeads.end()) + 30;
    a.Line(left, kStarBusY, right, kStarBusY);
    for (int x : starLeads) a.Dot(x, kStarBusY);
    a.Earth(right, kStarBusY);
  }
  // Current-only layouts and direct taps without a common terminal stop here.
  if (w.commonTerminal.empty()) return;
  const int cx = TerminalX(terminals, w.commonTerminal);
  if (w.commonConductor >= 0) {
    const int y = ConductorY(w.commonConductor);
    a.Line(cx, y, cx, kBoxTop - 8);
    a.Dot(cx, y);
    return;
  }
  // Transformer secondaries: their returns meet on the common terminal, which is earthed.
  commonLeads.push_back(cx);
  const int left = *std::min_element(commonLeads.begin(), commonLeads.end());
  const int right = std::max(*std::max_element(commonLeads.begin(), commonLeads.end()), cx) + 30;
  a.Line(left, kCommonBusY, right, kCommonBusY);
  for (int x : commonLeads) a.Dot(x, kCommonBusY);
  a.Line(cx, kCommonBusY, cx, kBoxTop - 8);
  a.Earth(right, kCommonBusY);
}

}  // namespace

// Current pairs take x = 150, 250, 350 and voltage terminals start at 456 with a pitch of 72, so
// the two groups never overlap.
QImage DrawWiringDiagram(const WiringDescription& d) {
  const WiringLayout w = MakeWiringLayout(d);
  std::vector<Terminal> currents, voltages;
  for (size_t i = 0; i < w.currents.size(); ++i)
    currents.push_back({w.currents[i].terminal, kPairFirstX + static_cast<int>(i) * kPairPitch});
  std::vector<std::string> names;
  for (const VoltageInput& v : w.voltages) names.push_back(v.terminal);
  // The common terminal is added only once, even when a voltage input already uses it, as V2 does
  // for open delta.
  if (!w.commonTerminal.empty() && std::find(names.begin(), names.end(), w.commonTerminal) == names.end())
    names.push_back(w.commonTerminal);
  // Sorting by character code orders V1 < V2 < V3 < VN, so a four-wire layout with transformers
  // places VN last at 672.
  std::sort(names.begin(), names.end());
  for (size_t i = 0; i < names.size(); ++i)
    voltages.push_back({names[i], kVoltageFirstX + static_cast<int>(i) * kVoltagePitch});

  QImage canvas(kWiringPictureSize, kWiringPictureSize, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  {
    QPainter p(&canvas);
    Artist a(p);
    DrawTitle(a, d);
    DrawConductors(a, w);
    DrawCurrents(a, w, currents);
    DrawVoltages(a, w, voltages);
    // The box is drawn last so its white-filled terminal circles sit over the lead ends.
    DrawBox(a, currents, voltages);
  }
  // Threshold conversion sets each pixel black or white by itself, without dithering.
  return canvas.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither | Qt::MonoOnly);
}

}  // namespace ovr
