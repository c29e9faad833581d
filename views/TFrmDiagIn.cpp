/*
 * Input diagnostics window: per-phase voltage and current presence marks, wiring and phase-order
 * marks, a generator or receiver direction per phase, and the wiring diagram. It builds on
 * TDeviceViewForm. load clears the texts and lets the base open the link. The first activation
 * reads the parameter record, derives the diagram, shows only the rows it uses and the schema,
 * then runs the first poll. Each poll reads presence and float measures and sets the marks, and
 * its PollScope rearms the timer so that the next poll follows 1000 ms later. The pictures are set
 * once, on the first show.
 */
#include "views/TFrmDiagIn.h"

#include <QGroupBox>
#include <QLabel>
#include <QTimer>

#include "comm/TCommBase.h"
#include "comm/TOvrel2.h"
#include "model/Diagrams.h"
#include "platform/qt/QtText.h"
#include "resources/StatusKind.h"
#include "resources/WiringDiagram.h"
#include "views/DiagInPictures.h"
#include "views/TDeviceStatusBar.h"

namespace ovr {

namespace {

constexpr int kClientWidth = 623;
constexpr int kClientHeight = 359;
// The schema is a 325-pixel square at the top right, 6 pixels from the right edge.
constexpr int kSchemaSize = 325;

QLabel* Label(QWidget* parent, const char* name, const QString& text, const QRect& where,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setGeometry(where);
  l->setAlignment(align);
  return l;
}

// A picture's place; its picture is set by DrawPictures.
QLabel* Picture(QWidget* parent, const QString& name, QPoint at) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  l->setGeometry(at.x(), at.y(), kDiagMarkSize, kDiagMarkSize);
  // Hidden until a poll or the layout shows it.
  l->hide();
  return l;
}

QGroupBox* Frame(QWidget* parent, const QString& name, const QRect& where) {
  auto* g = new QGroupBox(parent);
  g->setObjectName(name);
  g->setGeometry(where);
  return g;
}

// k is 0-based and shown 1-based: N("LV", 0) gives "LV1" and N("Phase ", 1) gives "Phase 2".
QString N(const char* base, int k) { return QString::fromLatin1(base) + QString::number(k + 1); }

}  // namespace

TFrmDiagIn::TFrmDiagIn(QWidget* parent)
    : TDeviceViewForm(parent, "FrmDiagIn", QString::fromUtf8("Entrée produit"), kClientWidth, kClientHeight) {
  GBVI = new QGroupBox(QString::fromUtf8("Présence Tension / Courant"), this);
  GBVI->setObjectName("GBVI");
  GBVI->setGeometry(8, 30, 278, 198);
  for (int k = 0; k < 3; ++k) {
    const size_t i = static_cast<size_t>(k);
    // The columns are 88 pixels apart (x = 12, 100, 188); the marks sit 36 pixels to the right of
    // their label.
    const int x = 12 + 88 * k;
    LV[i] = Label(GBVI, qPrintable(N("LV", k)), QString(), QRect(x, 30, 30, 16), Qt::AlignRight | Qt::AlignVCenter);
    IVOk[i] = Picture(GBVI, N("IVOk", k), QPoint(x + 36, 22));
    // The ok and bad marks share one place; the poll sets each one's visibility from its own flag.
    IVBad[i] = Picture(GBVI, N("IVBad", k), QPoint(x + 36, 22));
    LI[i] = Label(GBVI, qPrintable(N("LI", k)), N("I", k), QRect(x, 72, 30, 16), Qt::AlignRight | Qt::AlignVCenter);
    IIOk[i] = Picture(GBVI, N("IIOk", k), QPoint(x + 36, 64));
    IIBad[i] = Picture(GBVI, N("IIBad", k), QPoint(x + 36, 64));
  }
  LCablage = Label(GBVI, "LCablage", "Cablage", QRect(12, 118, 90, 16));
  ICablageOk = Picture(GBVI, "ICablageOk", QPoint(116, 110));
  ICablageBad = Picture(GBVI, "ICablageBad", QPoint(116, 110));
  LODP = Label(GBVI, "LODP", "Ordre de Phase", QRect(12, 162, 90, 16));
  GBODP = Frame(GBVI, "GBODP", QRect(110, 148, 44, 44));
  IODPFixe = Picture(GBODP, "IODPFixe", QPoint(6, 6));
  IODPFixe->show();  // a fixed picture: shown with its group
  IOdpOk = Picture(GBVI, "IOdpOk", QPoint(166, 154));
  IOdpBad = Picture(GBVI, "IOdpBad", QPoint(166, 154));

  GBGR = new QGroupBox(QString::fromUtf8("Générateur / Récepteur"), this);
  GBGR->setObjectName("GBGR");
  GBGR->setGeometry(8, 234, 278, 118);
  for (int k = 0; k < 3; ++k) {
    const size_t i = static_cast<size_t>(k);
    const int x = 6 + 88 * k;
    LPhase[i] = Label(GBGR, qPrintable(N("LPhase", k)), N("Phase ", k), QRect(x, 20, 84, 16), Qt::AlignCenter);
    GBPhase[i] = Frame(GBGR, N("GBPhase", k), QRect(x + 20, 38, 44, 44));
    IPhase[i] = Picture(GBPhase[i], N("IPhase", k), QPoint(6, 6));
    STPhase[i] = Label(GBGR, qPrintable(N("STPhase", k)), QString(), QRect(x, 90, 84, 16), Qt::AlignCenter);
  }

  ImgSchema = new QLabel(this);
  ImgSchema->setObjectName("ImgSchema");
  ImgSchema->setGeometry(kClientWidth - kSchemaSize - 6, 30, kSchemaSize, kSchemaSize);
  ImgSchema->setAlignment(Qt::AlignCenter);

}

void TFrmDiagIn::showEvent(QShowEvent* event) {
  // The pictures are set once, before the base queues the activation.
  if (!picturesDrawn_) DrawPictures();
  TDeviceViewForm::showEvent(event);
}

void TFrmDiagIn::DrawPictures() {
  picturesDrawn_ = true;
  const QPixmap ok = DiagOkPicture(), bad = DiagBadPicture(), generator = DiagGeneratorPicture();
  for (auto* group : {&IVOk, &IIOk})
    for (QLabel* l : *group) l->setPixmap(ok);
  for (auto* group : {&IVBad, &IIBad})
    for (QLabel* l : *group) l->setPixmap(bad);
  for (QLabel* l : IPhase) l->setPixmap(generator);
  for (QLabel* l : {ICablageOk, IOdpOk}) l->setPixmap(ok);
  for (QLabel* l : {ICablageBad, IOdpBad}) l->setPixmap(bad);
  IODPFixe->setPixmap(DiagPhaseOrderPicture());
}

void TFrmDiagIn::load(TCommBase* link, TOvrel2* device, const ImageList* images) {
  // Cleared before the base opens the link, so the texts of an earlier opening do not show.
  for (QLabel* l : STPhase) l->clear();
  for (QLabel* l : LV) l->clear();
  TDeviceViewForm::load(link, device, images);
}

void TFrmDiagIn::FormActivate() {
  // Returning leaves FirstActivate set, so the next activation tries again; this covers a closed
  // link and an exchange in progress.
  if (!LinkOpen() || !FirstActivate || Exchanging()) return;
  AnimStep = 0;
  // All marks are hidden until a poll sets them.
  for (auto* group : {&IVOk, &IVBad, &IIOk, &IIBad, &IPhase})
    for (QLabel* l : *group) l->hide();
  GBODP->hide();
  IODPFixe->hide();
  IOdpOk->hide();
  IOdpBad->hide();
  DeviceDiagram = 0;

  SetStatus(skReading);
  StepAnimation(AnimStep++);
  TResultCode r;
  {
    // The scope covers only the read, so the window is no longer busy when the first poll runs
    // below.
    const ExchangeScope exchange(*this);
    r = Device->ParamMap.Read(*Link);
  }
  if (r != 0) {
    // FirstActivate stays set: the next activation tries again; no poll runs meanwhile.
    SetStatus(skError, r);
    return;
  }
  DeviceDiagram = DiagramCodeToId(Device->ParamMap.DiagramCode);
  Flags = DiagInFlagsOf(DeviceDiagram);
  const DiagInLayout layout = DiagInLayoutOf(Flags);
  for (size_t k = 0; k < 3; ++k) {
    // A zero name id gives an empty label.
    LV[k]->setText(layout.voltageNames[k] ? ToQString(LoadResString(layout.voltageNames[k])) : QString());
    LI[k]->setVisible(layout.currentRow[k]);
    LV[k]->setVisible(layout.voltageRow[k]);
    LPhase[k]->setVisible(layout.phaseRow[k]);
    STPhase[k]->setVisible(layout.phaseRow[k]);
    GBPhase[k]->setVisible(layout.phaseRow[k]);
  }
  GBGR->setVisible(layout.directionGroup);
  LODP->setVisible(layout.phaseOrder);
  GBODP->setVisible(layout.phaseOrder);
  IODPFixe->setVisible(layout.phaseOrder);
  ShowSchema(DeviceDiagram);
  // The first poll runs at once; its PollScope then starts the timer, and FirstActivate is still
  // set during this call.
  Timer1Timer();
  // Cleared only after a successful parameter read.
  FirstActivate = false;
}

void TFrmDiagIn::ShowSchema(DiagramId diagram) {
  const QImage* picture = WiringDiagramPicture(diagram);
  // A diagram with no picture leaves the schema empty.
  if (!picture) {
    ImgSchema->clear();
    return;
  }
  // The picture is scaled to fit the label, keeping its aspect ratio.
  const QImage scaled = picture->convertToFormat(QImage::Format_RGB32)
                            .scaled(ImgSchema->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
  ImgSchema->setPixmap(QPixmap::fromImage(scaled));
}

void TFrmDiagIn::Timer1Timer() {
  // Stopped first so that no tick falls due during the exchange; only PollScope or Rearm starts it
  // again.
  Timer1->stop();
  if (!PollMayRun()) return;
  const PollScope poll(*this);  // the next poll 1000 ms after this one ends
  SetStatus(skReading);
  StepAnimation(AnimStep++);
  // The measures are read only when the presence read succeeds.
  TResultCode r = Device->StatusMap.ReadPresence(*Link);
  if (r == 0) r = Device->MesureFloatMap.Read(*Link);
  if (r == 0) {
    const TMesureFloatRegisterMap& p = Device->MesureFloatMap;
    // The marks come from the diagram, the presence word, the phase-order fault and the three
    // values P[0..2].
    const DiagInMarks k = DiagInMarksOf(DeviceDiagram, Device->StatusMap.PresenceWord,
                                        Device->StatusMap.PhaseOrderFault, {p.P[0], p.P[1], p.P[2]});
    for (size_t n = 0; n < 3; ++n) {
      // The direction text and the generator picture change only for phases whose direction is
      // shown.
      if (k.directionShown[n]) {
        STPhase[n]->setText(k.directionText[n] ? ToQString(LoadResString(k.directionText[n])) : QString());
        IPhase[n]->setVisible(k.generator[n]);
      }
      IIOk[n]->setVisible(k.currentOk[n]);
      IIBad[n]->setVisible(k.currentBad[n]);
      IVOk[n]->setVisible(k.voltageOk[n]);
      IVBad[n]->setVisible(k.voltageBad[n]);
    }
    IOdpOk->setVisible(k.phaseOrderOk);
    IOdpBad->setVisible(k.phaseOrderBad);
    ICablageOk->setVisible(k.wiringOk);
    ICablageBad->setVisible(k.wiringBad);
    SetStatus(skOK);
  } else {
    SetStatus(skError, r);  // the marks keep their state
  }
}

}  // namespace ovr
