// A small window with the program's own controls, to look at them by eye.
// controls_demo [picture.png]: with a file name, saves a picture of the window and quits.
#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "controls/TCSpinEditFloat.h"
#include "controls/TCSpinEditP.h"
#include "controls/TStringGridList.h"
#include "platform/FormatSettings.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The font is set for the whole application, so the window's look does not depend on the system
  // font.
  app.setFont(QFont(QStringLiteral("Liberation Sans"), 9));
  // The French format settings are installed before any control is created.
  ovr::SetFormatSettings(ovr::FormatSettings::French());

  QWidget window;
  window.setWindowTitle(QStringLiteral("Contrôles"));
  auto* layout = new QVBoxLayout(&window);
  auto* form = new QFormLayout;
  layout->addLayout(form);

  // An integer field bounded from 1 to 247, showing 12.
  auto* address = new ovr::TCSpinEditP(&window);
  address->setObjectName(QStringLiteral("CSEAdresse"));
  address->SetMinValue(1);
  address->SetMaxValue(247);
  address->SetValue(12);
  form->addRow(QStringLiteral("Adresse esclave"), address);

  // A decimal field from -20 to 20 with 3 decimals, stepping by 0.5 and showing 4.
  auto* range = new ovr::TCSpinEditFloat(&window);
  range->setObjectName(QStringLiteral("CSEMax"));
  range->SetMinValue(-20);
  range->SetMaxValue(20);
  range->SetPrecision(3);
  range->SetIncrement(0.5);
  range->SetValue(4);
  form->addRow(QStringLiteral("Sortie max (mA)"), range);

  auto* grid = new ovr::TStringGridList(&window);
  grid->setObjectName(QStringLiteral("StringGridList1"));
  grid->SetColCount(3);
  grid->SetRowCount(7);
  grid->SetFixedCols(0);
  grid->SetFixedRows(1);
  grid->SetBackEvenColor(0xFFF0F0);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  // The grid never takes keyboard focus, and row 3 is shown selected as a whole row.
  grid->setFocusPolicy(Qt::NoFocus);
  // A header row and six data rows; the figures are plain text with commas as decimal marks.
  const char* rows[][3] = {{"Grandeur", "Valeur", "Unité/Quadrant"},
                           {"V1", "230,12", " V"},
                           {"V2", "229,87", " V"},
                           {"I1", "4,998", " A"},
                           {"Pt", "3,451", "kW"},
                           {"FPt", "0,982", "Ind."},
                           {"F", "50,01", "Hz"}};
  for (int row = 0; row < 7; ++row) {
    for (int col = 0; col < 3; ++col) grid->SetCells(col, row, QString::fromUtf8(rows[row][col]));
  }
  grid->setColumnWidth(0, 120);
  grid->setColumnWidth(1, 100);
  grid->setColumnWidth(2, 100);
  grid->selectRow(3);
  // The minimum width of 326 is the three column widths, 120 + 100 + 100, plus 6; the height fits
  // 7 rows of 16 px plus 4.
  grid->setMinimumSize(326, 7 * 16 + 4);
  layout->addWidget(grid);

  window.resize(360, 240);
  window.show();
  // With a file name, the address field gets focus after 300 ms; 200 ms later the whole window is
  // grabbed and saved, and the event loop quits. The lambdas take window and app by reference,
  // which stays valid because both live until exec returns.
  if (argc > 1) {
    const QString file = QString::fromLocal8Bit(argv[1]);
    QTimer::singleShot(300, [&window, &app, address, file] {
      address->setFocus();
      QTimer::singleShot(200, [&window, &app, file] {
        window.grab().save(file);
        app.quit();
      });
    });
  }
  // Without a file name, the window stays open until it is closed.
  return app.exec();
}
