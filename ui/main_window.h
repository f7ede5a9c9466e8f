// TForm1, the calculator's main window: six notebook pages, one calculator on
// each, and the "Выход" and "About" buttons beside the notebook.
//
// The window holds no state of the calculation.  Every label and edit box
// shows a field of the session's field set: what a handler writes appears at
// once, and what the user types is in the field set before any handler can
// read it.  Clicks and text changes go to the core's Dispatch, which hands
// back what the boxes show; no error of a handler ever reaches Qt.
#pragma once

#include <QAccessible>
#include <QWidget>
#include <array>
#include <functional>
#include <utility>

#include "core/dispatch.h"
#include "core/session.h"
#include "ui/widgets.h"

class QScrollArea;

namespace korvelix::ui {

class TForm2;

// Pages 2 to 6 are built the first time they are selected, so a start-up
// makes only the controls it shows; everything that looks for a control on
// them (by name, through the accessors below, or as a screen reader) builds
// them first.  What a calculator writes to a field of a page not yet built is
// kept by the field set and shown when the page is built.
class TForm1 : public QWidget, private QAccessible::ActivationObserver {
  Q_OBJECT

 public:
  // Every text in `language`: the fields' start-up texts, the captions, and
  // what the calculators write.
  explicit TForm1(QWidget* parent = nullptr, core::Language language = core::kRussian);
  ~TForm1() override;

  // What the window shows.  Changed only by the user's actions and by
  // writeField, so the window always shows what the session holds.
  const core::Session& session() const { return session_; }

  // The box that "About" shows; not owned.  Without one the button does nothing.
  void setAboutBox(TForm2* box) { aboutBox_ = box; }
  // Or what makes that box, called on the first "About", so that a start-up
  // does not build a box the user may never open.
  void setAboutBoxMaker(std::function<TForm2*()> make) { makeAboutBox_ = std::move(make); }

  // Where the calculators' message, math error and error boxes are shown;
  // each may be empty (no box).
  void setBoxes(std::function<void(const std::string&)> message, std::function<void(const std::string&)> mathError,
                std::function<void(const core::Box&)> error);

  // Writes a field as a calculator's step would: shown at once, no handler
  // run for it.
  void writeField(core::Field field, std::string_view text);

  // Builds every page not built yet, for whatever finds controls by name
  // (findChild) or walks all of them.  Done by itself once a screen reader
  // or other assistive tool is active, which reads hidden pages too.
  void buildAllPages();
  // Page 1..6 has its controls.
  bool pageBuilt(int page) const { return built_.at(static_cast<std::size_t>(page)); }

  TabbedNotebook* notebook() const { return notebook_; }
  QScrollArea* scrollArea() const { return scrollArea_; }
  // Each builds the control's page when it is not built yet.
  FieldLabel* label(int n);
  FieldEdit* edit(int n);
  PushButton* button(int n);

 signals:
  // After each click or edit that ran a calculator handler, with every box it
  // showed.
  void actionDone(const korvelix::core::Outcome& outcome);

 public slots:
  // The window's own handlers; the calculators' are the core's.
  void Button2Click();
  void Button5Click();
  void Button11Click();

 private:
  void buildControls();
  // The controls of page 1..6 (0: the window's own, the notebook among them).
  void buildPage(int page);
  // buildPage, and the tab order made again with the new page's controls.
  void ensurePageBuilt(int page);
  void chainTabOrder();
  void accessibilityActiveChanged(bool active) override;
  void showField(core::Field field);
  void userEdited(core::Field field, const QString& text);
  void buttonClicked(core::Button button);
  void run(const core::Action& action);

  core::Session session_;
  core::Frontend frontend_;
  TForm2* aboutBox_ = nullptr;
  std::function<TForm2*()> makeAboutBox_;

  QScrollArea* scrollArea_ = nullptr;
  Panel* clientArea_ = nullptr;
  TabbedNotebook* notebook_ = nullptr;
  std::array<FieldLabel*, 50> labels_{};
  std::array<FieldEdit*, 24> edits_{};
  std::array<PushButton*, core::kButtonCount> buttons_{};
  std::array<bool, layout::kPageCount + 1> built_{};
};

}  // namespace korvelix::ui
