// The reference of the start-up benchmark: a plain Qt main window with the program's frame and no program logic:
// the same font and Qt translation, the same menus (five, with submenus), actions with their icons and shortcuts,
// tool bar and four-panel status bar, at the same size. It writes "idle" once its event queue is empty, and quits.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <cstdio>
#include <vector>

#include "controls/FormFont.h"
#include "platform/qt/QtLanguage.h"
#include "resources/ImageList.h"

namespace {

// Items of a menu: an action index (0-21, icon of the same index), -1 a separator.
void Fill(QMenu* menu, const std::vector<QAction*>& actions, const std::vector<int>& items) {
  for (int i : items) {
    if (i < 0)
      menu->addSeparator();
    else
      menu->addAction(actions[static_cast<size_t>(i)]);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Reference");
  QApplication::setFont(ovr::FormFont());
  ovr::SetQtLanguage("fr");
  const ovr::ImageList images = ovr::MakeMainImageList();

  QMainWindow window;
  std::vector<QAction*> actions;
  for (int i = 0; i < 22; ++i) {
    auto* a = new QAction(images.Icon(i), QString("Action %1").arg(i), &window);
    a->setToolTip(QString("Action %1").arg(i));
    if (i < 6) a->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_A + i)));
    actions.push_back(a);
  }
  QMenuBar* bar = window.menuBar();
  QMenu* fichier = bar->addMenu("&Fichier");
  Fill(fichier, actions, {0, 1, 2, 3, 4, -1, 5, -1});
  fichier->addAction("&Quitter")->setShortcut(QKeySequence("Ctrl+Q"));
  QMenu* produit = bar->addMenu("&Produit");
  Fill(produit->addMenu("Configuration"), actions, {6, 7, 8, 9, 10, 11, 12});
  produit->addSeparator();
  Fill(produit, actions, {13, 14, -1});
  Fill(produit->addMenu("Visualisation"), actions, {15, 16});
  produit->addSeparator();
  Fill(produit->addMenu("Diagnostic"), actions, {17, 18, 19});
  Fill(bar->addMenu("&Communication"), actions, {20, 21});
  QMenu* langue = bar->addMenu("&Langue");
  auto* languages = new QActionGroup(&window);
  for (const char* name : {"Automatique", "Deutsch (DEU)", "English (ENU)", "Espanol (ESN)", "Francais (FRA)",
                           "Italiano (ITA)"}) {
    QAction* a = langue->addAction(name);
    a->setCheckable(true);
    languages->addAction(a);
  }
  QMenu* help = bar->addMenu("?");
  for (int i : {ovr::kImgAbout, ovr::kImgContact, ovr::kImgHomePage}) help->addAction(images.Icon(i), "Aide");
  help->addSeparator();
  help->addAction(images.Icon(ovr::kImgProfileConfigurator), "Profil");

  auto* tools = new QToolBar(&window);
  tools->setMovable(false);
  tools->setIconSize(QSize(ovr::kIconSize, ovr::kIconSize));
  window.addToolBar(Qt::TopToolBarArea, tools);
  for (int i = 0; i < 22; ++i) {
    if (i == 6 || i == 13 || i == 15 || i == 17 || i == 20) tools->addSeparator();
    tools->addAction(actions[static_cast<size_t>(i)]);
  }
  tools->addSeparator();
  tools->addAction(images.Icon(ovr::kImgProfileConfigurator), "Profil");

  for (int width : {250, 22, 300, 50}) {
    auto* panel = new QLabel(&window);
    panel->setFixedWidth(width);
    window.statusBar()->addWidget(panel);
  }
  window.setCentralWidget(new QWidget(&window));
  window.setFixedSize(1018, 720);
  window.show();
  QTimer::singleShot(0, &app, [] {
    std::fputs("idle\n", stdout);
    std::fflush(stdout);
    QCoreApplication::exit(0);
  });
  return app.exec();
}
