#include "ui/about_box.h"

#include <QKeyEvent>
#include <QPushButton>

#include "layout/form_layout.h"
#include "ui/field_text.h"
#include "ui/widgets.h"

namespace korvelix::ui {

TForm2::TForm2(QWidget* parent, core::Language language)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(FromCatalogue(language, layout::kAboutCaption));
  setWindowModality(Qt::ApplicationModal);
  setFont(LayoutFont(layout::kAboutFontPx));
  setFixedSize(layout::kAboutClientSize.width, layout::kAboutClientSize.height);

  for (const layout::Control& c : layout::kAboutBox) {
    QWidget* widget = nullptr;
    switch (c.kind) {
      case layout::Kind::Picture:
        widget = new Picture(c.picture, language, this);
        break;
      case layout::Kind::Bevel:
        widget = new Bevel(this);
        break;
      case layout::Kind::Label: {
        auto* label = new FieldLabel(this);
        label->showText(FromCatalogue(language, *layout::AboutText(c.id.part())));
        widget = label;
        break;
      }
      case layout::Kind::Button: {
        auto* ok = new QPushButton(FromCatalogue(language, *layout::AboutText(c.id.part())), this);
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
    PlaceControl(widget, c);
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
