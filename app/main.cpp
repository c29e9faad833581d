// Entry point of Ovrelset 2.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Ovrelset 2");
  QMainWindow window;
  window.setWindowTitle("Ovrelset 2");
  window.resize(800, 600);
  window.show();
  return app.exec();
}
