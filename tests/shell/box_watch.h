// BoxWatch: while alive, notes every dialog box the moment it is up (caption,
// text, icon, buttons, modality, place on the screen) and then closes it the
// way a user would.  A box that the chosen key does not close is noted as such
// and closed anyway, so a faulty box fails its test instead of hanging it.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <vector>

namespace korvelix::ui::shell::testing {

enum class CloseBy { kOkClick, kReturn, kEnter, kSpace, kEscape, kCloseBox };

struct BoxSeen {
  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;  // as a message box states it
  bool picture = false;                          // some label shows a picture
  Qt::TextFormat textFormat = Qt::AutoText;
  QStringList buttons;  // captions without '&', in the order found
  QString defaultButton;
  QString escapeButton;  // message boxes only
  bool focusOnDefault = false;
  Qt::WindowModality modality = Qt::NonModal;
  QPoint offCentre;  // box centre minus the screen centre
  int textWidth = 0;
  int availableScreenWidth = 0;
  QRect frame;      // the box with its frame, on the screen
  QRect available;  // the screen's available area
  QString accessibleDescription;
  bool closedByUser = false;
};

class BoxWatch : public QObject {
 public:
  // alsoInto: a record that outlives the watch, for a watch that must go
  // with the application object.
  explicit BoxWatch(CloseBy how = CloseBy::kOkClick, std::vector<BoxSeen>* alsoInto = nullptr)
      : how_(how), alsoInto_(alsoInto) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~BoxWatch() override {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
  }

  const std::vector<BoxSeen>& Boxes() const { return boxes_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      if (auto* box = qobject_cast<QDialog*>(watched); box != nullptr && box->isWindow()) {
        // Looked at from the box's own loop, once it is fully up.
        QPointer<QDialog> guard(box);
        QMetaObject::invokeMethod(
            this,
            [this, guard] {
              if (guard) LookAndClose(guard);
            },
            Qt::QueuedConnection);
      }
    }
    return false;
  }

 private:
  static QString Caption(const QAbstractButton* button) {
    return button != nullptr ? QString(button->text()).remove(u'&') : QString();
  }

  void LookAndClose(QDialog* box) {
    BoxSeen seen;
    seen.caption = box->windowTitle();
    seen.modality = box->windowModality();
    QPushButton* defaultButton = nullptr;
    for (QPushButton* button : box->findChildren<QPushButton*>()) {
      if (!button->isVisible()) continue;
      seen.buttons << Caption(button);
      if (button->isDefault()) defaultButton = button;
    }
    seen.defaultButton = Caption(defaultButton);
    seen.focusOnDefault = defaultButton != nullptr && box->focusWidget() == defaultButton;
    for (const QLabel* label : box->findChildren<QLabel*>()) {
      if (!label->isVisible()) continue;
      if (!label->pixmap().isNull()) {
        seen.picture = true;
      } else {
        seen.text = label->text();
        seen.textFormat = label->textFormat();
        seen.textWidth = label->width();
      }
    }
    if (const auto* messageBox = qobject_cast<QMessageBox*>(box)) {
      seen.text = messageBox->text();
      seen.textFormat = messageBox->textFormat();
      seen.icon = messageBox->icon();
      seen.escapeButton = Caption(messageBox->escapeButton());
    }
    const QRect screen = box->screen()->availableGeometry();
    seen.availableScreenWidth = screen.width();
    seen.frame = box->frameGeometry();
    seen.available = screen;
    seen.accessibleDescription = box->accessibleDescription();
    seen.offCentre = box->frameGeometry().center() - screen.center();

    QWidget* keyTarget = box->focusWidget() != nullptr ? box->focusWidget() : box;
    switch (how_) {
      case CloseBy::kOkClick:
        if (defaultButton != nullptr) defaultButton->click();
        break;
      case CloseBy::kReturn:
        QTest::keyClick(keyTarget, Qt::Key_Return);
        break;
      case CloseBy::kEnter:
        QTest::keyClick(keyTarget, Qt::Key_Enter, Qt::KeypadModifier);
        break;
      case CloseBy::kSpace:
        QTest::keyClick(keyTarget, Qt::Key_Space);
        break;
      case CloseBy::kEscape:
        QTest::keyClick(keyTarget, Qt::Key_Escape);
        break;
      case CloseBy::kCloseBox:
        box->close();
        break;
    }
    seen.closedByUser = !box->isVisible();
    if (box->isVisible()) box->done(QDialog::Rejected);
    boxes_.push_back(seen);
    if (alsoInto_ != nullptr) alsoInto_->push_back(seen);
  }

  CloseBy how_;
  std::vector<BoxSeen>* alsoInto_;
  std::vector<BoxSeen> boxes_;
};

}  // namespace korvelix::ui::shell::testing
