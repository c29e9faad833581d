// Where a window opens on its owner: centred with its frame, also at its first opening, when the window manager
// has not framed it yet.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGroupBox>
#include <QWidget>
#include <cstdlib>

#include "platform/qt/WindowPlacement.h"
#include "tests/views/SimDevice.h"
#include "views/TDiagForm.h"

namespace ovr {
namespace {

struct PlacementCase {
  const char* name;
  QMargins frame;       // the window's own frame (null: not shown yet)
  QMargins ownerFrame;  // the owner's frame
  bool framePending;    // the window exists on screen, not framed yet
  QPoint expected;      // the position to move the window to
};

TEST(WindowPlacement, TheWindowWithItsFrameStandsCentredOnItsOwner) {
  // The main window's frame at (100, 50), 1040 x 760; a dialog of 323 x 338.
  const QRect owner(100, 50, 1040, 760);
  const QSize dialog(323, 338);
  const QMargins titled(1, 20, 1, 1);  // a title bar of 20 and a border of 1: the outer size is 325 x 359
  const QPoint frameAt(100 + (1040 - 325) / 2, 50 + (760 - 359) / 2);
  const PlacementCase cases[] = {
      {"framed", titled, titled, true, frameAt},
      // The first opening: the owner's frame stands in for the window's; the move places the inner area.
      {"first opening", QMargins(), titled, true, frameAt + QPoint(1, 20)},
      {"not made yet: the move places the frame", QMargins(), titled, false, frameAt},
      {"a frame of its own", QMargins(2, 30, 2, 2), titled, true, {100 + (1040 - 327) / 2, 50 + (760 - 370) / 2}},
      {"no window manager", QMargins(), QMargins(), true, {100 + (1040 - 323) / 2, 50 + (760 - 338) / 2}},
  };
  for (const PlacementCase& c : cases)
    EXPECT_EQ(CentredMovePosition(owner, dialog, c.frame, c.ownerFrame, c.framePending), c.expected) << c.name;
}

TEST(WindowPlacement, ADialogShownOnItsOwnerIsCentredOnIt) {
  QWidget owner;
  owner.setGeometry(100, 50, 1018, 697);
  QWidget dialog(&owner, Qt::Dialog);
  dialog.resize(323, 338);
  CentreOnParentWhenShown(dialog);
  owner.show();
  dialog.show();
  const QPoint offset = dialog.frameGeometry().center() - owner.frameGeometry().center();
  EXPECT_LE(std::abs(offset.x()), 1);
  EXPECT_LE(std::abs(offset.y()), 1);
}

// How far the centre of the window, frame included, stands from the centre of its owner.
QPoint OffCentre(const QWidget& window, const QWidget& owner) {
  return window.frameGeometry().center() - owner.frameGeometry().center();
}

TEST(WindowPlacement, TheOutputForcingDialogStaysCentredAsItTakesTheSizeOfTheOutputs) {
  test::SimDevice sim;  // MX19: four outputs
  ASSERT_TRUE(sim.ready());
  QWidget owner;
  owner.setGeometry(100, 50, 1018, 697);
  TDiagForm form(&owner);
  CentreOnParentWhenShown(form);
  owner.show();
  form.load(&sim.link(), &sim.Device, &sim.Images);
  form.show();
  const QSize shown = form.size();  // no output yet
  EXPECT_LE(OffCentre(form, owner).manhattanLength(), 1);
  form.FormActivate();
  ASSERT_TRUE(form.gbVoie[3]->isVisible());
  EXPECT_GT(form.height(), shown.height() + 100) << "the four outputs are shown";
  EXPECT_LE(OffCentre(form, owner).manhattanLength(), 1);
  form.finish();
  form.hide();
  // Opened again: it shows the outputs' size at first, then loses the outputs until the device is read again.
  form.load(&sim.link(), &sim.Device, &sim.Images);
  form.show();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  EXPECT_EQ(form.size(), shown);
  EXPECT_LE(OffCentre(form, owner).manhattanLength(), 1);
  form.finish();
}

}  // namespace
}  // namespace ovr
