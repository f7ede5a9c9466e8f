#include "ui/about_box.h"

#include <QKeyEvent>
#include <QPushButton>

#include "ui/form_layout.h"
#include "ui/widgets.h"

namespace korvelix::ui {
namespace {

QString ToQString(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace

TForm2::TForm2(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(ToQString(layout::kAboutCaption));
  setWindowModality(Qt::ApplicationModal);
  setFont(LayoutFont(layout::kAboutFontPx));
  setFixedSize(layout::kAboutClientSize.width, layout::kAboutClientSize.height);

  for (const layout::Control& c : layout::kAboutBox) {
    QWidget* widget = nullptr;
    switch (c.kind) {
      case layout::Kind::Picture:
        widget = new Picture(ToQString(c.resource), this);
        break;
      case layout::Kind::Bevel:
        widget = new Bevel(this);
        break;
      case layout::Kind::Label: {
        auto* label = new FieldLabel(this);
        label->showText(ToQString(c.text));
        widget = label;
        break;
      }
      case layout::Kind::Button: {
        auto* ok = new QPushButton(ToQString(c.text), this);
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, &TForm2::Button1Click);
        widget = ok;
        break;
      }
      case layout::Kind::Notebook:
      case layout::Kind::Edit:
        break;
    }
    if (widget == nullptr) continue;
    widget->setObjectName(ToQString(c.name));
    ApplyFont(widget, c.font);
    widget->move(c.left, c.top);
    if (qobject_cast<FieldLabel*>(widget) == nullptr) widget->setFixedSize(c.width, c.height);
  }
  MoveOntoScreen(this, layout::kAboutPos);
}

void TForm2::setVisible(bool visible) {
  // The same place every time, wherever the main window or the user put it,
  // as far as the screen has room for the box there.
  if (visible) MoveOntoScreen(this, layout::kAboutPos);
  QDialog::setVisible(visible);
}

// Hides the box and ends the modal wait with the cancel result; the box is
// kept for the next time.
void TForm2::Button1Click() { close(); }

void TForm2::keyPressEvent(QKeyEvent* event) {
  // There is no cancel button, so Esc closes nothing.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace korvelix::ui
