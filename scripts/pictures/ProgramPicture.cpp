// Draws the program picture of the About box and the start-up splash (528 x 264) and writes it as a JPEG.
// Built and run by scripts/make-program-picture.sh; the output is committed under resources/pictures/.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kWidth = 528;
constexpr int kHeight = 264;

void DrawBackground(QPainter& p) {
  QLinearGradient sky(0, 0, kWidth, kHeight);
  sky.setColorAt(0.0, QColor(10, 32, 74));
  sky.setColorAt(0.6, QColor(18, 72, 120));
  sky.setColorAt(1.0, QColor(22, 110, 132));
  p.fillRect(0, 0, kWidth, kHeight, sky);
  // A soft glow behind the device.
  QRadialGradient glow(434, 94, 170);
  glow.setColorAt(0.0, QColor(120, 200, 255, 90));
  glow.setColorAt(1.0, QColor(120, 200, 255, 0));
  p.fillRect(0, 0, kWidth, kHeight, glow);
}

// Three phase voltages as sine waves running across the picture.
void DrawWaves(QPainter& p) {
  const QColor colours[3] = {QColor(255, 196, 64, 170), QColor(120, 230, 140, 150), QColor(255, 110, 110, 150)};
  for (int phase = 0; phase < 3; ++phase) {
    QPainterPath path;
    for (int x = 0; x <= kWidth; x += 2) {
      const double a = x / 70.0 - phase * 2.0 * M_PI / 3.0;
      const double y = 150 + 34 * std::sin(a);
      if (x == 0) path.moveTo(x, y); else path.lineTo(x, y);
    }
    p.setPen(QPen(colours[phase], 2.2));
    p.drawPath(path);
  }
}

// A DIN-rail transducer: housing, terminal rows, a small display and status lights.
void DrawDevice(QPainter& p) {
  const QRectF body(372, 16, 124, 156);
  QPainterPath shadow;
  shadow.addRoundedRect(body.translated(6, 6), 10, 10);
  p.fillPath(shadow, QColor(0, 0, 0, 90));
  QLinearGradient shell(body.topLeft(), body.topRight());
  shell.setColorAt(0.0, QColor(214, 220, 226));
  shell.setColorAt(0.5, QColor(246, 248, 250));
  shell.setColorAt(1.0, QColor(196, 204, 212));
  QPainterPath housing;
  housing.addRoundedRect(body, 10, 10);
  p.fillPath(housing, shell);
  p.setPen(QPen(QColor(90, 100, 112), 1.5));
  p.drawPath(housing);
  // Terminal rows at the top and at the bottom.
  for (int row = 0; row < 2; ++row) {
    const double y = row == 0 ? body.top() + 7 : body.bottom() - 23;
    p.fillRect(QRectF(body.left() + 8, y, body.width() - 16, 16), QColor(60, 66, 74));
    for (int i = 0; i < 8; ++i) {
      const QPointF c(body.left() + 17 + i * 12.9, y + 8);
      p.setBrush(QColor(200, 170, 90));
      p.setPen(QPen(QColor(40, 40, 40), 1));
      p.drawEllipse(c, 4.5, 4.5);
      p.drawLine(c + QPointF(-3, 0), c + QPointF(3, 0));
    }
  }
  // Front plate with the display.
  const QRectF plate(body.left() + 14, body.top() + 32, body.width() - 28, 74);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(36, 52, 70));
  p.drawRoundedRect(plate, 5, 5);
  const QRectF screen(plate.left() + 8, plate.top() + 8, plate.width() - 16, 32);
  p.setBrush(QColor(150, 230, 170));
  p.drawRoundedRect(screen, 3, 3);
  QFont digits("DejaVu Sans Mono");
  digits.setPixelSize(20);
  digits.setBold(true);
  p.setFont(digits);
  p.setPen(QColor(20, 60, 30));
  p.drawText(screen, Qt::AlignCenter, "230.4");
  // Status lights.
  const QColor lights[3] = {QColor(80, 230, 90), QColor(255, 190, 40), QColor(90, 90, 90)};
  for (int i = 0; i < 3; ++i) {
    p.setBrush(lights[i]);
    p.drawEllipse(QPointF(plate.left() + 20 + i * 18, plate.bottom() - 14), 5, 5);
  }
  QFont small("Liberation Sans");
  small.setPixelSize(11);
  small.setBold(true);
  p.setFont(small);
  p.setPen(QColor(60, 70, 82));
  p.drawText(QRectF(body.left(), plate.bottom() + 1, body.width(), 18), Qt::AlignCenter, "Ovrel 2");
}

void DrawTitle(QPainter& p) {
  QFont title("Liberation Sans");
  title.setPixelSize(46);
  title.setBold(true);
  p.setFont(title);
  p.setPen(QColor(0, 0, 0, 110));
  p.drawText(QPointF(22, 80), "Ovrelset 2");
  p.setPen(QColor(255, 255, 255));
  p.drawText(QPointF(20, 78), "Ovrelset 2");
  // A thin rule under the title.
  p.fillRect(QRectF(20, 90, 250, 3), QColor(255, 196, 64));
  // A darker band at the bottom holds the maker's lines of the About box.
  QLinearGradient band(0, 180, 0, kHeight);
  band.setColorAt(0.0, QColor(0, 0, 0, 0));
  band.setColorAt(1.0, QColor(0, 0, 0, 120));
  p.fillRect(0, 180, kWidth, kHeight - 180, band);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s output.jpg\n", argv[0]);
    return 2;
  }
  QGuiApplication app(argc, argv);
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    DrawBackground(p);
    DrawWaves(p);
    DrawDevice(p);
    DrawTitle(p);
  }
  QImageWriter writer(QString::fromLocal8Bit(argv[1]), "jpeg");
  writer.setQuality(88);
  if (!writer.write(image)) {
    std::fprintf(stderr, "cannot write %s: %s\n", argv[1], qPrintable(writer.errorString()));
    return 1;
  }
  return 0;
}
