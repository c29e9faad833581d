/*
 * Paints the program's icons with QPainter at run time, one drawing routine per index, and wraps
 * them in an ImageList. The list returns each icon by index as a QImage, as a QIcon, or drawn onto
 * a painter. MakeMainImageList calls DrawMainIcon for every index from 0 to kImageCount - 1 in
 * order, so a vector position equals its index constant. Shapes use coordinates between 0 and 16,
 * with half-unit positions for 1-unit pens so that antialiased lines fall on pixel centres. An
 * index that no case handles gives a fully transparent image.
 */
#include "resources/ImageList.h"

#include <QFont>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

namespace ovr {

QImage ImageList::Image(int index) const {
  // The unsigned cast turns a negative index into a large value, so one comparison rejects both
  // negatives and indices past the end. Either gives a null image.
  if (static_cast<unsigned>(index) >= images_.size()) return {};
  return images_[static_cast<size_t>(index)];
}

QIcon ImageList::Icon(int index) const {
  const QImage image = Image(index);
  // A null image from a bad index gives an empty icon rather than an icon built from a null
  // pixmap.
  if (image.isNull()) return {};
  return QIcon(QPixmap::fromImage(image));
}

void ImageList::Draw(QPainter& painter, int x, int y, int index) const {
  // Uses the same single-comparison bounds check as Image, so an out-of-range index draws nothing.
  if (static_cast<unsigned>(index) >= images_.size()) return;
  painter.drawImage(x, y, images_[static_cast<size_t>(index)]);
}

namespace {

// This palette of outline, page and accent colours is shared by the drawings below.
const QColor kInk(40, 44, 52);
const QColor kPaper(252, 252, 248);
const QColor kBlue(40, 100, 190);
const QColor kGreen(30, 150, 60);
const QColor kRed(200, 40, 40);
const QColor kYellow(236, 190, 60);
const QColor kGrey(150, 156, 164);

QPen Pen(const QColor& c, double w = 1.0) { return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// Draws a page with its top-right corner cut 3 units in, plus two lines for the crease of the
// fold. The left and right parameters let the file-view icon narrow the page to make room for its
// magnifier.
void Page(QPainter& p, double left = 3.5, double right = 12.5) {
  QPainterPath path;
  path.moveTo(left, 1.5);
  path.lineTo(right - 3, 1.5);
  path.lineTo(right, 4.5);
  path.lineTo(right, 14.5);
  path.lineTo(left, 14.5);
  path.closeSubpath();
  p.setPen(Pen(kInk));
  p.setBrush(kPaper);
  p.drawPath(path);
  p.drawLine(QPointF(right - 3, 1.5), QPointF(right - 3, 4.5));
  p.drawLine(QPointF(right - 3, 4.5), QPointF(right, 4.5));
}

void Lines(QPainter& p, double left, double right, double top, int count) {
  p.setPen(Pen(kGrey));
  for (int i = 0; i < count; ++i) p.drawLine(QPointF(left, top + 2 * i), QPointF(right, top + 2 * i));
}

// The back and the tab are drawn first, then the lighter front flap over them. The flap is slanted
// from x 3.5..15 at the top to 1.5..13 at the bottom, so the folder looks open.
void Folder(QPainter& p) {
  p.setPen(Pen(QColor(150, 110, 20)));
  p.setBrush(QColor(226, 180, 70));
  p.drawRect(QRectF(1.5, 4.5, 12, 9));
  p.drawRect(QRectF(1.5, 3.0, 5, 1.5));
  QPolygonF flap;
  flap << QPointF(3.5, 7.5) << QPointF(15, 7.5) << QPointF(13, 13.5) << QPointF(1.5, 13.5);
  p.setBrush(kYellow);
  p.drawPolygon(flap);
}

// A blue body with a white shutter at the top, a dark slot in the shutter, and a grey label at the
// bottom.
void Floppy(QPainter& p) {
  p.setPen(Pen(QColor(20, 50, 110)));
  p.setBrush(kBlue);
  p.drawRect(QRectF(1.5, 1.5, 13, 13));
  p.setBrush(kPaper);
  p.drawRect(QRectF(4.5, 1.5, 7, 5));
  p.setBrush(QColor(210, 214, 220));
  p.drawRect(QRectF(3.5, 9.5, 9, 5));
  p.fillRect(QRectF(9, 2.5, 1.5, 3), QColor(20, 50, 110));
}

// The handle starts on the rim at 45 degrees down-right, where r/sqrt(2) on each axis lands on the
// circle. For r 3 that is about 2.12 units, and the handle runs 4 more units along the same
// diagonal.
void Magnifier(QPainter& p, QPointF centre, double r) {
  p.setPen(Pen(kInk, 1.6));
  p.setBrush(QColor(200, 230, 255, 200));
  p.drawEllipse(centre, r, r);
  const double d = r / std::sqrt(2.0);
  p.setPen(Pen(kInk, 2.4));
  p.drawLine(centre + QPointF(d, d), centre + QPointF(d + 4, d + 4));
}

// Paper sticks out above the grey body, an output sheet hangs below it, and a green light sits on
// the right.
void Printer(QPainter& p) {
  p.setPen(Pen(kInk));
  p.setBrush(kPaper);
  p.drawRect(QRectF(4.5, 1.5, 7, 5));
  p.setBrush(kGrey);
  p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1, 1);
  p.setBrush(kPaper);
  p.drawRect(QRectF(4.5, 10.5, 7, 4));
  p.fillRect(QRectF(12, 8, 1.5, 1.5), kGreen);
}

// A tag pointing right, with a hole near its point and three text lines from Lines.
void Label(QPainter& p) {
  QPainterPath tag;
  tag.moveTo(1.5, 4.5);
  tag.lineTo(10.5, 4.5);
  tag.lineTo(14.5, 8.5);
  tag.lineTo(10.5, 12.5);
  tag.lineTo(1.5, 12.5);
  tag.closeSubpath();
  p.setPen(Pen(kInk));
  p.setBrush(QColor(250, 236, 170));
  p.drawPath(tag);
  p.setBrush(kPaper);
  p.drawEllipse(QPointF(11, 8.5), 1.2, 1.2);
  Lines(p, 3.5, 8.5, 6.5, 3);
}

// A small card with a digit or letter, used by the editors of the configuration.
void Card(QPainter& p, const QColor& colour, const QString& text) {
  // The outline is the fill darkened. The text is centred in a square one unit larger than the
  // card, so a one-character label sits in the middle. Qt's font matching substitutes a face if
  // Liberation Sans is absent.
  p.setPen(Pen(colour.darker(160)));
  p.setBrush(colour);
  p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2, 2);
  QFont f("Liberation Sans");
  f.setPixelSize(11);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, text);
}

void SineCard(QPainter& p) {
  p.setPen(Pen(QColor(20, 80, 40)));
  p.setBrush(QColor(220, 244, 224));
  p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2, 2);
  QPainterPath wave;
  // 21 points at x 3 to 13 in half-unit steps trace one full period, since i * pi / 10 reaches 2
  // pi at i 20. The amplitude is 3.5 around y 8, and because screen y grows downward the first
  // half bulges up.
  for (int i = 0; i <= 20; ++i) {
    const double x = 3 + i * 0.5;
    const double y = 8 - 3.5 * std::sin(i * M_PI / 10.0);
    if (i == 0) wave.moveTo(x, y); else wave.lineTo(x, y);
  }
  // The brush is cleared so the open path is not filled back to its start.
  p.setBrush(Qt::NoBrush);
  p.setPen(Pen(kGreen, 1.5));
  p.drawPath(wave);
}

// A plug: the body, two prongs going up and the cable going down.
void Plug(QPainter& p) {
  p.setPen(Pen(kInk));
  p.setBrush(kGrey);
  p.drawRect(QRectF(4.5, 5.5, 7, 6));
  p.setPen(Pen(kInk, 1.5));
  p.drawLine(QPointF(6.5, 5.5), QPointF(6.5, 2));
  p.drawLine(QPointF(9.5, 5.5), QPointF(9.5, 2));
  p.drawLine(QPointF(8, 11.5), QPointF(8, 15));
}

// A device with an arrow: into it (write) or out of it (read).
void Transfer(QPainter& p, bool into) {
  // The device sits in the lower third and the arrow fills the top. With into set, the arrow is
  // red and its seven-point outline, a shaft plus a head, points down at y 9. Otherwise it is
  // green and points up at y 1.
  p.setPen(Pen(kInk));
  p.setBrush(QColor(200, 206, 214));
  p.drawRect(QRectF(2.5, 9.5, 11, 5));
  p.fillRect(QRectF(4, 11, 5, 2), QColor(120, 200, 140));
  const QColor c = into ? kRed : kGreen;
  QPolygonF arrow;
  if (into)
    arrow << QPointF(5, 1) << QPointF(11, 1) << QPointF(11, 4) << QPointF(13.5, 4) << QPointF(8, 9)
          << QPointF(2.5, 4) << QPointF(5, 4);
  else
    arrow << QPointF(5, 9) << QPointF(11, 9) << QPointF(11, 6) << QPointF(13.5, 6) << QPointF(8, 1)
          << QPointF(2.5, 6) << QPointF(5, 6);
  p.setPen(Pen(c.darker(150)));
  p.setBrush(c);
  p.drawPolygon(arrow);
}

// A blue header row, two grey row lines and two column lines that split the table into three
// columns.
void Table(QPainter& p) {
  p.setPen(Pen(kInk));
  p.setBrush(kPaper);
  p.drawRect(QRectF(1.5, 2.5, 13, 11));
  p.fillRect(QRectF(2, 3, 12, 2.5), QColor(120, 160, 220));
  p.setPen(Pen(kGrey));
  for (double y : {7.5, 10.5}) p.drawLine(QPointF(2, y), QPointF(14, y));
  p.drawLine(QPointF(6.5, 3), QPointF(6.5, 13));
  p.drawLine(QPointF(10.5, 3), QPointF(10.5, 13));
}

// drawPie takes angles in sixteenths of a degree, so 180 * 16 draws the upper half of the 15-unit
// circle centred at (8, 11). The dark bar just below is the base.
void Gauge(QPainter& p) {
  p.setPen(Pen(kInk));
  p.setBrush(kPaper);
  p.drawPie(QRectF(0.5, 3.5, 15, 15), 0, 180 * 16);
  p.setPen(Pen(kGrey));
  for (int i = 0; i <= 4; ++i) {
    const double a = M_PI * i / 4;
    // Ticks run between radius 6 and 7 every 45 degrees. The minus on cos starts them on the left
    // (a 0 gives x 2 to 1) and sweeps them over the top to the right.
    p.drawLine(QPointF(8 - 6 * std::cos(a), 11 - 6 * std::sin(a)), QPointF(8 - 7 * std::cos(a), 11 - 7 * std::sin(a)));
  }
  p.setPen(Pen(kRed, 1.4));
  p.drawLine(QPointF(8, 11), QPointF(12, 6));
  p.fillRect(QRectF(1, 11.5, 14, 2), kInk);
}

void Phasors(QPainter& p) {
  const QPointF o(8, 8);
  const QColor colours[3] = {kRed, kGreen, kBlue};
  for (int i = 0; i < 3; ++i) {
    // Three phasors 120 degrees apart, starting straight up, so a is 90, -30 and -150 degrees. The
    // y part is negated because screen y grows downward.
    const double a = M_PI / 2 - i * 2 * M_PI / 3;
    const QPointF tip = o + QPointF(6.5 * std::cos(a), -6.5 * std::sin(a));
    p.setPen(Pen(colours[i], 1.5));
    p.drawLine(o, tip);
    p.setBrush(colours[i]);
    p.drawEllipse(tip, 1.2, 1.2);
  }
}

// A box with an arrow going into it from the left (inputs) or out of it to the right (outputs).
void BoxArrow(QPainter& p, bool input) {
  // For an input, the box is on the right and a blue arrow runs from x 1 to 10. For an output, the
  // box is on the left and an orange arrow runs from x 6 to 15. The shaft stops 2 units short of
  // the tip so the head covers its end.
  p.setPen(Pen(kInk));
  p.setBrush(QColor(200, 206, 214));
  if (input) p.drawRect(QRectF(7.5, 2.5, 7, 11)); else p.drawRect(QRectF(1.5, 2.5, 7, 11));
  const QColor c = input ? kBlue : QColor(220, 120, 20);
  p.setPen(Pen(c, 1.8));
  const double x0 = input ? 1 : 6, x1 = input ? 10 : 15;
  p.drawLine(QPointF(x0, 8), QPointF(x1 - 2, 8));
  p.setBrush(c);
  QPolygonF head;
  head << QPointF(x1, 8) << QPointF(x1 - 4, 5) << QPointF(x1 - 4, 11);
  p.drawPolygon(head);
}

// A bezel with a blue screen, a neck and a foot.
void Monitor(QPainter& p) {
  p.setPen(Pen(kInk));
  p.setBrush(kGrey);
  p.drawRoundedRect(QRectF(1.5, 1.5, 13, 10), 1, 1);
  p.fillRect(QRectF(3, 3, 10, 7), QColor(70, 130, 210));
  p.fillRect(QRectF(6, 11.5, 4, 2), kInk);
  p.fillRect(QRectF(4, 13.5, 8, 1.5), kInk);
}

// A filled circle with a darker outline, used as the background of the check, cross and info
// icons.
void Disc(QPainter& p, const QColor& c) {
  p.setPen(Pen(c.darker(150)));
  p.setBrush(c);
  p.drawEllipse(QRectF(1, 1, 14, 14));
}

void Check(QPainter& p) {
  Disc(p, kGreen);
  p.setPen(Pen(Qt::white, 2.2));
  QPolygonF tick;
  tick << QPointF(4.5, 8.5) << QPointF(7, 11) << QPointF(11.5, 5);
  p.drawPolyline(tick);
}

void Cross(QPainter& p) {
  Disc(p, kRed);
  p.setPen(Pen(Qt::white, 2.2));
  p.drawLine(QPointF(5, 5), QPointF(11, 11));
  p.drawLine(QPointF(11, 5), QPointF(5, 11));
}

// Caps at top and bottom, glass narrowing to a neck at y 8, and sand heaped in the lower bulb. The
// sand has no outline.
void Hourglass(QPainter& p) {
  p.setPen(Pen(kInk, 1.4));
  p.drawLine(QPointF(3.5, 1.5), QPointF(12.5, 1.5));
  p.drawLine(QPointF(3.5, 14.5), QPointF(12.5, 14.5));
  QPolygonF glass;
  glass << QPointF(4.5, 2) << QPointF(11.5, 2) << QPointF(8.7, 8) << QPointF(11.5, 14) << QPointF(4.5, 14)
        << QPointF(7.3, 8);
  p.setPen(Pen(kInk));
  p.setBrush(QColor(230, 240, 250));
  p.drawPolygon(glass);
  QPolygonF sand;
  sand << QPointF(5.5, 13.5) << QPointF(10.5, 13.5) << QPointF(8, 10.5);
  p.setPen(Qt::NoPen);
  p.setBrush(kYellow);
  p.drawPolygon(sand);
}

// Frame n of the busy animation: eight dots on a circle, dot n bright and its two predecessors fading.
void Spinner(QPainter& p, int frame) {
  p.setPen(Qt::NoPen);
  for (int i = 0; i < kImgBusyFrames; ++i) {
    const double a = M_PI / 2 - i * 2 * M_PI / kImgBusyFrames;
    const QPointF c(8 + 5.5 * std::cos(a), 8 - 5.5 * std::sin(a));
    // Dots run clockwise from the top. age is how many frames ago dot i was the current one.
    // Adding kImgBusyFrames before the modulo keeps age from going negative: with 8 frames, frame
    // 1 and dot 7 give (1 - 7 + 8) % 8 = 2.
    const int age = (frame - i + kImgBusyFrames) % kImgBusyFrames;
    QColor colour = kBlue;
    double r = 1.4;
    // The current dot grows to radius 2.2 in full blue. Ages 1 and 2 shade to lighter(140) and
    // lighter(170), and the rest are pale grey at radius 1.4.
    if (age == 0) r = 2.2;
    else if (age == 1) colour = kBlue.lighter(140);
    else if (age == 2) colour = kBlue.lighter(170);
    else colour = QColor(200, 206, 214);
    p.setBrush(colour);
    p.drawEllipse(c, r, r);
  }
}

// When closed, the shackle arc sits over the body with both legs reaching it. When open, the arc
// is shifted right and up with only its right leg drawn, so it looks lifted. The body is orange
// when closed and green when open, and carries a keyhole line.
void Padlock(QPainter& p, bool closed) {
  p.setPen(Pen(kInk, 1.6));
  p.setBrush(Qt::NoBrush);
  if (closed) {
    p.drawArc(QRectF(4.5, 1.5, 7, 9), 0, 180 * 16);
    p.drawLine(QPointF(4.5, 6), QPointF(4.5, 8));
    p.drawLine(QPointF(11.5, 6), QPointF(11.5, 8));
  } else {
    p.drawArc(QRectF(8.5, 0.5, 7, 9), 0, 180 * 16);
    p.drawLine(QPointF(15.5, 5), QPointF(15.5, 7));
  }
  const QColor body = closed ? QColor(210, 110, 30) : kGreen;
  p.setPen(Pen(body.darker(150)));
  p.setBrush(body);
  p.drawRoundedRect(QRectF(2.5, 7.5, 11, 7.5), 1, 1);
  p.setPen(Pen(kInk, 1.4));
  p.drawLine(QPointF(8, 10), QPointF(8, 12.5));
}

// A white dot and stem form an "i" on a blue disc.
void Info(QPainter& p) {
  Disc(p, kBlue);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(8, 4.5), 1.3, 1.3);
  p.drawRect(QRectF(7, 7, 2, 5.5));
}

// The flap is an unfilled V from the top corners to the middle.
void Envelope(QPainter& p) {
  p.setPen(Pen(kInk));
  p.setBrush(kPaper);
  p.drawRect(QRectF(1.5, 3.5, 13, 9));
  QPolygonF flap;
  flap << QPointF(1.5, 3.5) << QPointF(8, 9) << QPointF(14.5, 3.5);
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(flap);
}

// The roof is drawn first so the wall, whose top edge is at 7.5, covers its base. A brown door is
// added last.
void House(QPainter& p) {
  QPolygonF roof;
  roof << QPointF(1, 8) << QPointF(8, 1.5) << QPointF(15, 8);
  p.setPen(Pen(kRed.darker(130), 1.5));
  p.setBrush(kRed);
  p.drawPolygon(roof);
  p.setPen(Pen(kInk));
  p.setBrush(kPaper);
  p.drawRect(QRectF(3.5, 7.5, 9, 7));
  p.setBrush(QColor(150, 100, 60));
  p.drawRect(QRectF(6.5, 10.5, 3, 4));
}

}  // namespace

// Draws one icon on a transparent kIconSize square. The four indices from kImgConfOut1 share one
// case, and the busy frames fall to default because they form a range rather than named constants.
QImage DrawMainIcon(int index) {
  QImage image(kIconSize, kIconSize, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  switch (index) {
    case kImgFileNew: Page(p); break;
    case kImgFileOpen: Folder(p); break;
    case kImgFileSave: Floppy(p); break;
    // The page is narrowed to x 1.5..10.5 so the magnifier at (10, 10) can overlap its lower
    // right.
    case kImgFileView: Page(p, 1.5, 10.5); Lines(p, 3.5, 8.5, 6.5, 3); Magnifier(p, QPointF(10, 10), 3); break;
    case kImgFilePrint: Printer(p); break;
    case kImgFilePrintStick: Label(p); break;
    case kImgConfDesc: Card(p, QColor(90, 110, 140), "i"); break;
    case kImgConfParam: SineCard(p); break;
    case kImgConfComm: Plug(p); break;
    case kImgConfOut1:
    case kImgConfOut1 + 1:
    case kImgConfOut1 + 2:
    // Cards are numbered from 1, so kImgConfOut1 + 2 shows "3".
    case kImgConfOut1 + 3: Card(p, QColor(220, 120, 20), QString::number(index - kImgConfOut1 + 1)); break;
    case kImgEcriture: Transfer(p, true); break;
    case kImgLecture: Transfer(p, false); break;
    case kImgVisuInst: Table(p); break;
    case kImgVisuGalva: Gauge(p); break;
    case kImgDiagFresnel: Phasors(p); break;
    case kImgDiagIn: BoxArrow(p, true); break;
    case kImgDiagOut: BoxArrow(p, false); break;
    case kImgCommConfPC: Monitor(p); break;
    case kImgCommScan: Magnifier(p, QPointF(6.5, 6.5), 4.5); break;
    case kImgStatusOK: Check(p); break;
    case kImgStatusError: Cross(p); break;
    case kImgStatusBusy: Hourglass(p); break;
    case kImgProfileConfigurator: Padlock(p, false); break;
    case kImgProfileViewer: Padlock(p, true); break;
    case kImgAbout: Info(p); break;
    case kImgContact: Envelope(p); break;
    case kImgHomePage: House(p); break;
    default:
      // An index in the busy range draws frame index - kImgBusyFirst. Any other index leaves the
      // image transparent.
      if (index >= kImgBusyFirst && index < kImgBusyFirst + kImgBusyFrames) Spinner(p, index - kImgBusyFirst);
      break;
  }
  // Painting is ended before the image is returned, so no painter is still active on it when it is
  // copied out.
  p.end();
  return image;
}

// Each call draws every icon again, and position i holds DrawMainIcon(i).
ImageList MakeMainImageList() {
  std::vector<QImage> images;
  images.reserve(kImageCount);
  for (int i = 0; i < kImageCount; ++i) images.push_back(DrawMainIcon(i));
  return ImageList(std::move(images));
}

}  // namespace ovr
