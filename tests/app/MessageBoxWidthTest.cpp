// A message box is wide enough for its caption: the window manager writes it in the title bar beside the bar's
// icon and buttons, and a narrower box cuts it short ("I...n" on the "Ecriture OK" box).
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTimer>

#include "model/ResString.h"
#include "platform/qt/MessageBoxService.h"
#include "platform/qt/QtText.h"

namespace ovr {
namespace {

struct BoxCase {
  int text, caption;
  unsigned buttons;
  MsgIcon icon;
};

TEST(MessageBoxWidth, TheBoxIsWideEnoughForItsCaption) {
  SetMessageResponder(nullptr);
  const BoxCase cases[] = {
      {53, 42, mbOK, MsgIcon::Information},             // "Ecriture OK", "Information"
      {31, 30, mbYesNoCancel, MsgIcon::Warning},        // the close question, "configuration courante non enregistrée"
  };
  for (const BoxCase& c : cases) {
    int width = 0;
    QString title;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      width = box->width();
      title = box->windowTitle();
      box->reject();
    });
    ShowMessageBox(LoadResString(c.text), LoadResString(c.caption), c.buttons, c.icon, nullptr);
    EXPECT_EQ(title, ToQString(LoadResString(c.caption)));
    QFont bold = QApplication::font();
    bold.setBold(true);
    // The caption in a bold face, and at least 100 pixels for the title bar's icon and buttons.
    EXPECT_GE(width, QFontMetrics(bold).horizontalAdvance(title) + 100) << title.toStdString();
  }
}

}  // namespace
}  // namespace ovr
