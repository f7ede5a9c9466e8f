#include <QApplication>

#include "ui/about_box.h"
#include "ui/main_window.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  korvelix::ui::TForm1 Form1;
  korvelix::ui::TForm2 Form2;
  Form1.setAboutBox(&Form2);
  Form1.show();
  app.exec();
  return 0;
}
