// The reference that pays what any window with text pays: a bare Qt window of
// the same size with one label in the program's font, so fontconfig, the font
// file and the shaper are loaded and used once.  Shown until its first paint.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

#include "bench/startup/first_paint.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(571, 367);
  window.setWindowTitle("label");
  QFont font(QStringLiteral("Liberation Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  window.setFont(font);
  QLabel label(QStringLiteral("Расчет LC-контура"), &window);
  label.move(16, 16);
  QuitAfterFirstPaint quitter(&window);
  window.show();
  return app.exec();
}
