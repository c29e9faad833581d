/*
 * Checks RunColorDialog in two modes. With a responder from SetColorDialogResponder, the responder
 * replaces the dialog and receives the initial colour. Without one, the real QColorDialog opens on
 * the initial colour.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QTimer>

#include "platform/qt/ColorDialogService.h"

namespace ovr {
namespace {

TEST(ColorDialogService, AResponderSeesTheInitialColourAndGivesTheChoice) {
  QColor seen;
  SetColorDialogResponder([&seen](const QColor& initial) -> std::optional<QColor> {
    seen = initial;
    return QColor(1, 2, 3);
  });
  EXPECT_EQ(RunColorDialog(QColor(200, 0, 0), nullptr), QColor(1, 2, 3));
  EXPECT_EQ(seen, QColor(200, 0, 0));
  // A responder returning nullopt stands for a cancelled choice.
  SetColorDialogResponder([](const QColor&) { return std::nullopt; });
  EXPECT_FALSE(RunColorDialog(QColor(200, 0, 0), nullptr).has_value());
  // Clears the responder, so the next test reaches the real dialog.
  SetColorDialogResponder(nullptr);
}

// Without a responder the real dialog opens on the initial colour; OK gives it back solid, Cancel gives none.
TEST(ColorDialogService, TheRealDialogOpensOnTheInitialColour) {
  for (const bool accept : {true, false}) {
    QColor shown;
    // The zero-delay timer fires inside the modal dialog's event loop, so it finds the dialog as
    // the active modal widget and closes it.
    QTimer::singleShot(0, [&shown, accept] {
      auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      shown = dialog->currentColor();
      accept ? dialog->accept() : dialog->reject();
    });
    const std::optional<QColor> chosen = RunColorDialog(QColor(0, 128, 255), nullptr);
    EXPECT_EQ(shown, QColor(0, 128, 255));
    if (accept) {
      ASSERT_TRUE(chosen.has_value());
      EXPECT_EQ(*chosen, QColor(0, 128, 255));
    } else {
      EXPECT_FALSE(chosen.has_value());
    }
  }
}

}  // namespace
}  // namespace ovr
