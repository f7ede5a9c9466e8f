// TForm2, the About box: the program's name and purpose, a credit line, two
// addresses and a picture.  Nothing in it changes; it opens at the same place
// every time, OK (or Enter anywhere in it) closes it and Esc does not.
#pragma once

#include <QDialog>

#include "core/texts.h"

namespace korvelix::ui {

class TForm2 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm2(QWidget* parent = nullptr, core::Language language = core::kRussian);

  void setVisible(bool visible) override;

 public slots:
  void Button1Click();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace korvelix::ui
