#include "ui/shell/message_boxes.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "core/box_text.h"
#include "ui/field_text.h"
#include "ui/shell/application.h"
#include "ui/shell/title.h"

namespace korvelix::ui::shell {
namespace {

// The screen the user is working on: the one holding the active window.
QScreen* WorkingScreen() {
  if (const QWidget* active = QApplication::activeWindow()) {
    if (QScreen* screen = active->screen()) return screen;
  }
  return QGuiApplication::primaryScreen();
}

// Qt would centre a dialog on its parent or on the window it stays in front
// of; these boxes belong in the middle of the screen wherever the main window
// has been moved.
void CentreOnScreen(QWidget& box, QScreen* screen) {
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  const QSize size = box.frameGeometry().size();
  box.move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

// Puts the box in the middle of the screen just before it appears (when its
// size is final) and, once it is up, in front with the keyboard, so that
// Enter and Esc reach it.
void PlaceOnShow(QWidget& box, QScreen* screen) {
  CentreOnScreen(box, screen);
  QPointer<QWidget> guard(&box);
  QMetaObject::invokeMethod(
      &box,
      [guard] {
        if (!guard) return;
        guard->raise();
        guard->activateWindow();
      },
      Qt::QueuedConnection);
}

// Gives the window and the control that had the focus back after a box.
class FocusKeeper {
 public:
  FocusKeeper() : window_(QApplication::activeWindow()), focus_(QApplication::focusWidget()) {}
  FocusKeeper(const FocusKeeper&) = delete;
  FocusKeeper& operator=(const FocusKeeper&) = delete;
  ~FocusKeeper() {
    if (window_ && window_->isVisible()) window_->activateWindow();
    if (focus_ && focus_->isVisible()) focus_->setFocus(Qt::OtherFocusReason);
  }

 private:
  QPointer<QWidget> window_;
  QPointer<QWidget> focus_;
};

// The width the text takes when wrapped at blanks to at most maxWidth.
int WrappedTextWidth(const QFontMetrics& metrics, const QString& text, int maxWidth) {
  const QRect bounds =
      metrics.boundingRect(QRect(0, 0, maxWidth, 1 << 20), Qt::TextWordWrap | Qt::TextExpandTabs, text);
  // Two pixels of slack, so the label's own layout never wraps one word
  // earlier than this measurement did.
  return std::clamp(bounds.width() + 2, 1, maxWidth);
}

// The simple message box.  Not a QMessageBox: that one sets its own wrapping
// width and puts the button at the side, where this box has the text wrapped
// at half the screen width and the button centred under it.
class MessageDialog final : public QDialog {
 public:
  MessageDialog(const QString& caption, const QString& text, QScreen* screen) : screen_(screen) {
    setWindowTitle(caption);
    setWindowModality(Qt::ApplicationModal);

    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("messageText"));
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(QApplication::font("QMessageBoxLabel"));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    const int maxWidth = screen_ != nullptr ? screen_->availableGeometry().width() / 2 : 400;
    label->setFixedWidth(WrappedTextWidth(label->fontMetrics(), text, maxWidth));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(label);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    ok->setFocus(Qt::OtherFocusReason);
  }

 protected:
  void showEvent(QShowEvent* event) override {
    QDialog::showEvent(event);
    if (!event->spontaneous()) PlaceOnShow(*this, screen_);
  }

 private:
  QScreen* screen_;
};

// The error box and the math error box: Qt's own message box with the stop
// icon and a single OK, which Enter, Esc and the close box all answer.
class ErrorMessageBox final : public QMessageBox {
 public:
  ErrorMessageBox(const QString& caption, const std::string& cp1251Text, QScreen* screen) : screen_(screen) {
    setWindowTitle(caption);
    setIcon(QMessageBox::Critical);
    // An error message quotes what the user typed; "<b>" in it is text.
    setTextFormat(Qt::PlainText);
    const int screenWidth = screen_ != nullptr ? screen_->availableGeometry().width() : 640;
    const QString shown =
        BoxText(cp1251Text, QFontMetrics(QApplication::font("QMessageBoxLabel")), screenWidth / 4);
    setText(shown);
    const QString whole = FromFieldText(cp1251Text);
    if (shown != whole) setAccessibleDescription(whole);
    QPushButton* ok = addButton(QMessageBox::Ok);
    setDefaultButton(ok);
    setEscapeButton(ok);
    setWindowModality(Qt::ApplicationModal);
  }

 protected:
  void showEvent(QShowEvent* event) override {
    // QMessageBox fixes its size here, so centre only after it.
    QMessageBox::showEvent(event);
    if (!event->spontaneous()) PlaceOnShow(*this, screen_);
  }

 private:
  QScreen* screen_;
};

QString MathErrorCaption() {
  if (const KorvelixApplication* app = KorvelixApplication::Instance()) return app->ProgramFileName();
  return ProgramFileName(QCoreApplication::applicationFilePath());
}

}  // namespace

QString ApplicationTitle() {
  if (const KorvelixApplication* app = KorvelixApplication::Instance()) return app->Title();
  return Title(QCoreApplication::applicationFilePath());
}

void ShowMessage(const std::string& cp1251Text) {
  FocusKeeper keeper;
  MessageDialog box(ApplicationTitle(), FromFieldText(cp1251Text), WorkingScreen());
  box.exec();
}

QString BoxText(std::string_view cp1251Text, const QFontMetrics& metrics, int maxWordWidth) {
  const auto width = [&metrics](std::string_view text) {
    return static_cast<double>(metrics.horizontalAdvance(FromFieldText(text)));
  };
  return FromFieldText(core::BoxText(cp1251Text, width, maxWordWidth));
}

void ShowException(const core::Box& error) {
  FocusKeeper keeper;
  ErrorMessageBox box(ApplicationTitle(), error.text, WorkingScreen());
  box.exec();
}

void ShowMathError(const std::string& text) {
  FocusKeeper keeper;
  ErrorMessageBox box(MathErrorCaption(), text, WorkingScreen());
  box.exec();
}

}  // namespace korvelix::ui::shell
