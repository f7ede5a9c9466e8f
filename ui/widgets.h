// The controls the two windows are built from.  Each adds to its Qt base only
// the behaviour the calculator's users know from the original window: labels
// that size themselves to their text, edit boxes that select their text when
// tabbed into, buttons clicked by Enter and walked with the arrow keys, and a
// notebook whose pages sit at a fixed place below one row of tabs.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QTabBar>
#include <QWidget>

#include "layout/form_layout.h"

namespace korvelix::ui {

// Liberation Sans at a character height in pixels.
QFont LayoutFont(int pixelSize, bool bold = false);

// Applies a font and colour of the layout tables; inherited parts are left alone.
void ApplyFont(QWidget* widget, const layout::Font& font);

// Gives a control made from a layout table its name, font, place and size
// (a label's size follows its text).
void PlaceControl(QWidget* widget, const layout::Control& control);

// Where a window whose frame is `outer` large opens when its place is
// `corner`: there where it fits in `available`, the screen's area outside
// panels and docks; otherwise moved just far enough to fit, and to the
// area's left or top edge when it is larger than the area.
//   (216,111), 579 x 394, 1280 x 1024 at 0,0  -> (216,111)
//   (216,111), 579 x 394,  640 x 512  at 0,0  -> (61,111)   (1280 x 1024 at 200 %)
//   (240,127), 473 x 296,  640 x 512  at 0,0  -> (167,127)
//   (216,111), 579 x 394,  500 x 300  at 0,24 -> (0,24)
QPoint FitOnScreen(QPoint corner, QSize outer, const QRect& available);

// Moves the window `window` to `corner`, or onto the available area of the
// screen at that point (the primary screen where there is none) when it would
// not fit there.  Before the window has a frame, its size is reckoned with
// the frame the main window's outer size assumes (4 px and a 19 px caption).
void MoveOntoScreen(QWidget* window, layout::Point corner);

// What a screen reader calls an edit box with this caption: the caption
// without the blanks and colon it ends in.
//   "Введите необходимую частоту, МГц  " -> "Введите необходимую частоту, МГц"
//   "Толщина кольца,  мм " -> "Толщина кольца,  мм"      "" -> ""
QString AccessibleCaption(const QString& caption);

// One line of plain text, opaque with its container's background.  Its
// top-left corner stays put and it grows or shrinks to fit its text; an empty
// label keeps the size of one blank.
class FieldLabel : public QLabel {
  Q_OBJECT

 public:
  explicit FieldLabel(QWidget* parent);

  // Use this instead of setText(), which would leave the size alone.  Screen
  // readers hear of the new text through the label's name (QLabel reports
  // the change itself).
  void showText(const QString& text);

  // The size a text takes in this label's font.
  QSize extentOf(const QString& text) const;

 signals:
  void textShown(const QString& text);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void fitToText();
};

// A single-line edit box that takes, as the system edit control does, at most
// layout::kMaxTypedLength characters from the keyboard and the clipboard (a longer
// paste is cut there); a text the program writes is kept whole, and the user
// can only shorten it.  Coming in from the keyboard
// selects the whole text, so typing replaces it; a mouse click only places the
// caret.
class FieldEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit FieldEdit(QWidget* parent);

  // A text the program writes.  It comes back as no userChanged().  Where the
  // user is typing the caret stays; anywhere else the text is shown from its
  // start, as after any new text.
  void showText(const QString& text);

  // Makes `caption` this box's label for screen readers: they name the box
  // after the caption's text (AccessibleCaption), or `whileEmpty` while the
  // caption shows nothing.  The name follows the caption's later texts.
  void nameAfter(FieldLabel* caption, const QString& whileEmpty = {});

 signals:
  // Every change that showText() did not make: typing, pasting, undo, and a
  // screen reader or speech tool writing the text through the box's
  // accessible interface (which sets the text the way a program does, so
  // QLineEdit::textEdited never comes for it).
  void userChanged(const QString& text);

 protected:
  void focusInEvent(QFocusEvent* event) override;

 private:
  void nameFrom(const QString& caption);

  bool showing_ = false;
  QString nameWhileEmpty_;
};

// A widget whose controls have a tab order of their own: a notebook page or the
// main window's client area.  Push buttons in it walk this order with the
// arrow keys.  Navigation keys that no control used end here, so they never
// scroll the window's contents.
class Panel : public QWidget {
  Q_OBJECT

 public:
  explicit Panel(QWidget* parent);

  void setTabStops(QList<QWidget*> stops) { tabStops_ = std::move(stops); }
  const QList<QWidget*>& tabStops() const { return tabStops_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QList<QWidget*> tabStops_;
};

// A push button that Enter clicks only while it has the focus (no button of
// the main window is a default button), and on which the arrow keys move the
// focus through its panel's tab stops, wrapping.
class PushButton : public QPushButton {
  Q_OBJECT

 public:
  PushButton(const QString& caption, QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void focusNeighbour(int step);
};

// A fixed picture at its natural size in the control's top-left corner, cut at
// the control's edge.  Each time it is painted it takes the drawing made for
// the screen's density, the @2x file wherever a logical pixel is more than one
// device pixel, so the lines stay sharp on any screen the window is moved to.
// A drawing is decoded the first time it is painted (a hidden page's picture
// costs nothing until the page is shown, the @2x file nothing on a 1x
// screen), by the decoder its file name's suffix names, so no image format
// plugin is ever loaded to guess the format.  Screen readers get a graphic
// with the picture's name and description from layout::kPictureTexts.
class Picture : public QLabel {
  Q_OBJECT

 public:
  // The drawing of the assets' file with this stem ("image1").
  // Its screen-reader texts in `language`.
  Picture(std::string_view stem, core::Language language, QWidget* parent);

  // What is painted at this ratio of device pixels to logical pixels;
  // decoded on the first request.
  const QPixmap& drawingFor(qreal devicePixelRatio) const;

  // The size in device pixels of drawingFor(devicePixelRatio), read from the
  // file's header without decoding it.
  QSize drawingSize(qreal devicePixelRatio) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool sharpFor(qreal devicePixelRatio) const;

  QString natural_;
  QString sharp_;  // empty without an @2x file
  mutable QPixmap naturalDrawing_;
  mutable QPixmap sharpDrawing_;
};

// A lowered rectangular frame without fill.
class Bevel : public QFrame {
  Q_OBJECT

 public:
  explicit Bevel(QWidget* parent);
};

// The notebook's tab row.  Compact tabs that always fit in one row; the arrow
// keys select the previous or next page and wrap at either end.
class NotebookTabs : public QTabBar {
  Q_OBJECT

 public:
  explicit NotebookTabs(QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
};

// One row of tabs over a framed page area.  Pages are placed at a fixed corner
// rather than by a layout so that every control on them stands exactly where
// the tables put it.  Only the selected page is visible and enabled.
class TabbedNotebook : public QWidget {
  Q_OBJECT

 public:
  explicit TabbedNotebook(QWidget* parent);

  // The new page is the last one; the first added is selected.
  Panel* addPage(const QString& caption);

  int pageCount() const { return static_cast<int>(pages_.size()); }
  Panel* page(int index) const { return pages_.at(index); }
  int currentIndex() const { return tabs_->currentIndex(); }
  void setCurrentIndex(int index) { tabs_->setCurrentIndex(index); }
  NotebookTabs* tabRow() const { return tabs_; }

 signals:
  // A page is about to be shown for its selection, while it is still hidden:
  // what is made on it now shows with it.
  void pageAboutToShow(int index);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void pageSelected(int index);
  void placeChildren();
  int frameTop() const;

  NotebookTabs* tabs_;
  QList<Panel*> pages_;
  int shown_ = -1;
};

}  // namespace korvelix::ui
