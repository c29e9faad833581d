// The reference of the start-up benchmark: a Qt Widgets program that shows an empty main window, writes "idle"
// once its event queue is empty, and quits.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.resize(1018, 720);
  window.show();
  QTimer::singleShot(0, &app, [] {
    std::fputs("idle\n", stdout);
    std::fflush(stdout);
    QCoreApplication::exit(0);
  });
  return app.exec();
}
