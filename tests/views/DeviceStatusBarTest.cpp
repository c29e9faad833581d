/*
 * Checks the device status bar's three jobs. SetStatus turns a status kind into an icon index and
 * a text. StepAnimation cycles the icon through eight frames and leaves the text alone. The icon
 * is painted into panel 0, but only once an image list is set and a status is shown. The tests
 * also fix the panel layout: a 22-pixel icon panel, a text panel after it, and a third panel that
 * exists only once the text panel has a fixed width.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "resources/ImageList.h"
#include "views/TDeviceStatusBar.h"

namespace ovr {
namespace {

TEST(DeviceStatusBar, KindsShowTheirIconAndTextAndTheAnimationCycles) {
  TDeviceStatusBar bar;
  // A new bar has no status, shown by index -1.
  EXPECT_EQ(bar.IconIndex(), -1);
  // Kinds 1, 2 and 3 give icons 22, 23 and 24; kind 0 clears both the icon and the text, as the
  // end of the test shows.
  bar.SetStatus(2, 13);
  EXPECT_EQ(bar.IconIndex(), 23);
  EXPECT_EQ(bar.Text(), QString::fromUtf8("Défaut de crc"));
  bar.SetStatus(3, 0);
  EXPECT_EQ(bar.IconIndex(), 24);
  EXPECT_EQ(bar.Text(), "Lecture en cours");
  bar.SetStatus(1, 0);
  EXPECT_EQ(bar.IconIndex(), 22);
  EXPECT_EQ(bar.Text(), "OK");
  for (int n = 0; n < 10; ++n) {
    bar.StepAnimation(n);
    // Frame n shows icon 25 + n mod 8, so n = 8 comes back to 25 and n = 9 gives 26; ten steps
    // make sure the wrap is covered.
    EXPECT_EQ(bar.IconIndex(), 25 + n % 8);
  }
  EXPECT_EQ(bar.Text(), "OK") << "the animation leaves the text";
  bar.SetStatus(0, 0);
  EXPECT_EQ(bar.IconIndex(), -1);
  EXPECT_EQ(bar.Text(), "");
}

// The icon is drawn in panel 0 from the list handed over; without a list, or with no status, nothing is drawn.
TEST(DeviceStatusBar, TheIconIsDrawnInTheFirstPanel) {
  const ImageList images = MakeMainImageList();
  // Scans every pixel of panel 0 in a grab of the bar and takes a strongly green, weakly red pixel
  // as the sign that the status icon was drawn.
  auto greenIn = [](TDeviceStatusBar& bar) {
    const QImage shot = bar.grab().toImage();
    const QRect r = bar.PanelRect(0);
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) {
        const QColor c = shot.pixelColor(x, y);
        if (c.green() > 120 && c.red() < 80) return true;
      }
    return false;
  };
  TDeviceStatusBar bar;
  bar.SetStatus(1, 0);
  EXPECT_FALSE(greenIn(bar)) << "no image list";
  bar.SetImages(&images);
  EXPECT_TRUE(greenIn(bar));
  bar.SetStatus(0, 0);
  EXPECT_FALSE(greenIn(bar));
  EXPECT_EQ(bar.PanelRect(0).width(), 22);
  EXPECT_EQ(bar.PanelRect(1).left(), 22);
  // Panel 1 starts at x = 22, right after the icon panel, and ends at the last pixel column.
  EXPECT_EQ(bar.PanelRect(1).right(), bar.width() - 1) << "the text panel takes the rest";
}

TEST(DeviceStatusBar, FixedTextPanelLeavesTheRestToAThirdPanel) {
  TDeviceStatusBar bar;
  bar.resize(712, 23);
  // Without a fixed text-panel width the text panel reaches the right edge, so panel 2 has no
  // area.
  EXPECT_TRUE(bar.PanelRect(2).isEmpty());
  bar.SetTextPanelWidth(200);
  EXPECT_EQ(bar.PanelRect(1), QRect(22, 0, 200, 23));
  // Panel 2 starts where the text panel ends, 22 + 200 = 222, and takes the rest of the 712-pixel
  // width, 490 pixels.
  EXPECT_EQ(bar.PanelRect(2), QRect(222, 0, 712 - 222, 23));
  bar.SetExtraText("RS485 [ttyS0:9600,Sans,1] @1");
  EXPECT_EQ(bar.ExtraText(), "RS485 [ttyS0:9600,Sans,1] @1");
}

}  // namespace
}  // namespace ovr
