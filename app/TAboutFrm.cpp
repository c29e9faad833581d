/*
 * Builds the About box as a frameless, fixed-size dialog whose picture fills it, with white
 * transparent labels over it. ShowAbout calls load to centre and fill the box, then either starts
 * the splash time and shows it without blocking, or runs it modally. The end of the splash is
 * judged by the program clock against kSplashMs, and the Qt timer only wakes it up.
 * IsSplashVisible and EndSplash hide the box once that time is over. Clicks and keys close only
 * the modal box.
 */
#include "app/TAboutFrm.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include "app/FrameRules.h"
#include "app/FormFont.h"
#include "app/Forms.h"
#include "app/TFrmImgApp.h"
#include "app/TImage.h"
#include "model/ResString.h"
#include "platform/Clock.h"
#include "platform/qt/QtText.h"
#include "resources/ProgramPicture.h"

namespace ovr {

namespace {
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& where, bool bold = false,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(where);
  label->setAlignment(align);
  label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  QFont f = label->font();
  f.setBold(bold);
  label->setFont(f);
  // The labels let mouse events through, so a click on their text reaches the picture underneath
  // and its clicked signal.
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}
}  // namespace

TAboutFrm::TAboutFrm(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog) {
  setObjectName("AboutFrm");
  setFixedSize(kProgramPictureWidth, kProgramPictureHeight);
  ApplyFormFont(this);
  ImageApp = new TImage(this);
  ImageApp->setObjectName("ImageApp");
  ImageApp->setGeometry(0, 0, kProgramPictureWidth, kProgramPictureHeight);
  connect(ImageApp, &TImage::clicked, this, &TAboutFrm::FormClick);

  const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
  LblSoft1 = MakeLabel(this, "LblSoft1", QString::fromUtf8("Logiciel de configuration "), QRect(20, 100, 250, 16),
                       false, right);
  LblSoft2 = MakeLabel(this, "LblSoft2", "Set-up Software", QRect(20, 118, 250, 16), false, right);
  // The maker's lines: name and postal address on the left, telephone, fax and contact on the right.
  LblSociete = MakeLabel(this, "LblSociete", "Meltrax", QRect(20, 180, 170, 16), true);
  LblRue = MakeLabel(this, "LblRue", QString::fromUtf8("14 allée des Condensateurs"), QRect(20, 198, 170, 16));
  LblVille = MakeLabel(this, "LblVille", "38000 Voltaville", QRect(20, 216, 170, 16));
  LblPays = MakeLabel(this, "LblPays", "FRANCE", QRect(20, 234, 170, 16));
  LblTel = MakeLabel(this, "LblTel", QString::fromUtf8("Tél. : +33 (0)4 00 00 00 00"), QRect(210, 198, 200, 16));
  LblFax = MakeLabel(this, "LblFax", "Fax : +33 (0)4 00 00 00 01", QRect(210, 216, 200, 16));
  LblContact = MakeLabel(this, "LblContact", "contact@meltrax.example", QRect(210, 234, 200, 16));

  TimerStart = new QTimer(this);
  TimerStart->setObjectName("TimerStart");
  TimerStart->setInterval(kSplashMs);
  TimerStart->setSingleShot(true);
  connect(TimerStart, &QTimer::timeout, this, [this] {
    // The program's clock decides when the time is over.
    if (TimerStartRunning()) {
      // When the Qt timer fires before the clock says the time is over, it is started again for
      // the rest, at least 10 ms. For example, started at 5000 and now 5400 gives 1000 - 400 = 600
      // ms.
      const int64_t left = kSplashMs - (GetClock().NowMs() - timerStartedAt_);
      TimerStart->start(static_cast<int>(left < 10 ? 10 : left));
    } else {
      // Once the time is over, the flag drops and the timer stops, but the box stays shown until
      // IsSplashVisible or EndSplash is called.
      TimerStartTimer();
    }
  });
}

void TAboutFrm::load(bool splash, QWidget* owner) {
  splash_ = splash;
  if (owner) {
    const QRect o = owner->frameGeometry();
    const auto pos = CentredPosition(o.left(), o.top(), o.width(), o.height(), width(), height());
    move(pos[0], pos[1]);
  }
  LblSoft1->setText(ToQString(LoadResString(7)));
  LblSoft2->setText(ToQString(LoadResString(8)));
  // Without the picture store, the built-in program picture is used. A null picture keeps the
  // image at the dialog's full size.
  ImageApp->SetPicture(FrmImgApp ? FrmImgApp->GetAppPicture() : LoadProgramPicture());
  ImageApp->resize(ImageApp->Picture().isNull() ? QSize(kProgramPictureWidth, kProgramPictureHeight)
                                                : ImageApp->Picture().size());
}

void TAboutFrm::ShowAbout(bool splash, QWidget* owner) {
  load(splash, owner);
  if (splash) {
    timerRunning_ = true;
    timerStartedAt_ = GetClock().NowMs();
    TimerStart->start(kSplashMs);
    show();
    raise();
  } else {
    exec();
  }
}

bool TAboutFrm::TimerStartRunning() const {
  // True only while the flag is set and less than kSplashMs have passed on the program clock, so
  // it turns false even before the timeout is handled.
  return timerRunning_ && GetClock().NowMs() - timerStartedAt_ < kSplashMs;
}

void TAboutFrm::TimerStartTimer() {
  timerRunning_ = false;
  TimerStart->stop();
}

bool TAboutFrm::IsSplashVisible() {
  if (TimerStartRunning()) return true;
  TimerStartTimer();
  if (splash_) {
    hide();
    splash_ = false;
  }
  return false;
}

void TAboutFrm::EndSplash() {
  // Stopping first makes TimerStartRunning false, so the IsSplashVisible that follows always hides
  // a splash.
  TimerStartTimer();
  IsSplashVisible();
}

void TAboutFrm::FormClick() {
  if (!splash_) done(QDialog::Accepted);
}

void TAboutFrm::keyPressEvent(QKeyEvent* event) {
  // Keys are ignored during the splash. In the modal box, any key closes it as accepted.
  if (splash_) return;
  event->accept();
  done(QDialog::Accepted);
}

void TAboutFrm::mouseReleaseEvent(QMouseEvent* event) {
  QDialog::mouseReleaseEvent(event);
  FormClick();
}

void TAboutFrm::hideEvent(QHideEvent* event) {
  // The picture is dropped whenever the box hides, and load sets it again each time the box is
  // shown.
  FormClose();
  QDialog::hideEvent(event);
}

void TAboutFrm::FormClose() { ImageApp->SetPicture(QImage()); }

}  // namespace ovr
