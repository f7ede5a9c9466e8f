// The baseline: a bare Qt window of the same size, shown until its first paint.
#include <QApplication>
#include <QWidget>

#include "bench/startup/first_paint.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(571, 367);
  window.setWindowTitle("bare");
  QuitAfterFirstPaint quitter(&window);
  window.show();
  return app.exec();
}
