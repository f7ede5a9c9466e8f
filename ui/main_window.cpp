#include "ui/main_window.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>
#include <vector>

#include "core/cp1251.h"
#include "ui/about_box.h"
#include "ui/field_text.h"
#include "ui/locale_separator.h"

namespace korvelix::ui {
namespace {

constexpr std::size_t LabelIndex(core::Field f) {
  return static_cast<std::size_t>(f) - static_cast<std::size_t>(core::Field::Label1);
}
constexpr std::size_t EditIndex(core::Field f) {
  return static_cast<std::size_t>(f) - static_cast<std::size_t>(core::Field::Edit1);
}

// The page a control of the main window is on; 0 for the window's own.
constexpr int PageOf(layout::Id id) {
  for (const layout::Control& c : layout::kMainWindow) {
    if (c.id == id) return c.page;
  }
  return 0;
}

// A page is built with the captions of its edit boxes.
constexpr bool CaptionsOnTheirEditsPages() {
  for (const layout::Caption& c : layout::kCaptions) {
    if (PageOf(c.label) != PageOf(c.edit)) return false;
  }
  return true;
}
static_assert(CaptionsOnTheirEditsPages(), "every caption on its edit box's page");

// Qt gives a plain top-level widget the role of a client area, under which
// screen readers neither announce the window nor say its caption when it is
// activated; the main window is a window to them.
QAccessibleInterface* MainWindowAccessible(const QString& className, QObject* object) {
  if (object->isWidgetType() && className == QLatin1String(TForm1::staticMetaObject.className())) {
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
  }
  return nullptr;
}

}  // namespace

TForm1::TForm1(QWidget* parent, core::Language language) : QWidget(parent), session_(language) {
  [[maybe_unused]] static const bool accessibleAsWindow = (QAccessible::installFactory(MainWindowAccessible), true);
  setObjectName(QStringLiteral("Form1"));
  setProperty("helpContext", session_.Fields.HelpContext());
  setFont(LayoutFont(layout::kWindowFontPx));
  setBackgroundRole(QPalette::Window);

  buildControls();
  chainTabOrder();

  // The pages' fields were shown as each page was built.
  showField(core::Field::Caption);
  frontend_.written = [this](core::Field field) { showField(field); };

  resize(layout::kMainClientSize.width, layout::kMainClientSize.height);
  // Its own place where the screen has room for it; a small screen, or a
  // large scale, would otherwise put the exit and About buttons off it.
  MoveOntoScreen(this, layout::kMainWindowPos);

  // Taken when the window is first activated.  Focus frames show from the
  // start, not only after the first Tab.
  notebook_->tabRow()->setFocus(Qt::OtherFocusReason);
  setAttribute(Qt::WA_KeyboardFocusChange);

  QAccessible::installActivationObserver(this);
  if (QAccessible::isActive()) buildAllPages();
}

TForm1::~TForm1() { QAccessible::removeActivationObserver(this); }

void TForm1::writeField(core::Field field, std::string_view text) {
  session_.Fields.SetText(field, text);
  showField(field);
}

void TForm1::setBoxes(std::function<void(const std::string&)> message,
                      std::function<void(const std::string&)> mathError, std::function<void(const core::Box&)> error) {
  frontend_.message = std::move(message);
  frontend_.mathError = std::move(mathError);
  frontend_.error = std::move(error);
}

void TForm1::buildControls() {
  // The controls keep their places when the window shrinks; the client area
  // scrolls instead.
  scrollArea_ = new QScrollArea(this);
  scrollArea_->setFrameShape(QFrame::NoFrame);
  scrollArea_->setFocusPolicy(Qt::NoFocus);
  scrollArea_->horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
  scrollArea_->verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
  scrollArea_->setBackgroundRole(QPalette::Window);
  scrollArea_->setWidgetResizable(false);
  auto* frame = new QVBoxLayout(this);
  frame->setContentsMargins(0, 0, 0, 0);
  // Any size goes; a small window scrolls.
  frame->setSizeConstraint(QLayout::SetNoConstraint);
  frame->addWidget(scrollArea_);

  clientArea_ = new Panel(nullptr);
  clientArea_->setObjectName(QStringLiteral("ClientArea"));
  clientArea_->setFixedSize(layout::kMainContentsSize.width, layout::kMainContentsSize.height);
  scrollArea_->setWidget(clientArea_);

  buildPage(0);
  buildPage(1);
  connect(notebook_, &TabbedNotebook::pageAboutToShow, this, [this](int index) { ensurePageBuilt(index + 1); });
}

void TForm1::ensurePageBuilt(int page) {
  if (pageBuilt(page)) return;
  buildPage(page);
  chainTabOrder();
}

void TForm1::buildPage(int page) {
  if (built_.at(static_cast<std::size_t>(page))) return;
  built_.at(static_cast<std::size_t>(page)) = true;
  Panel* container = page == 0 ? clientArea_ : notebook_->page(page - 1);
  std::vector<std::pair<int, QWidget*>> stops;

  for (const layout::Control& c : layout::kMainWindow) {
    if (c.page != page) continue;
    QWidget* widget = nullptr;
    QWidget* tabStop = nullptr;

    switch (c.kind) {
      case layout::Kind::Notebook: {
        notebook_ = new TabbedNotebook(clientArea_);
        notebook_->setProperty("helpContext", 1);
        NotebookTabs* tabs = notebook_->tabRow();
        tabs->setObjectName(QStringLiteral("TabRow"));
        ApplyFont(tabs, layout::kTabCaptionFont);
        for (int n = 1; n <= layout::kPageCount; ++n) {
          Panel* notebookPage = notebook_->addPage(FromFieldText(core::PageCaption(n, session_.TextLanguage)));
          notebookPage->setObjectName(QStringLiteral("Page%1").arg(n));
          notebookPage->setProperty("helpContext", n);
          // Screen readers say which page a control is on when the focus
          // enters it.
          notebookPage->setAccessibleName(tabs->tabText(n - 1));
          notebookPage->setFont(LayoutFont(layout::kPageFontPx));
          tabs->setTabTextColor(n - 1, Qt::black);
        }
        widget = notebook_;
        tabStop = tabs;
        break;
      }
      case layout::Kind::Label: {
        auto* label = new FieldLabel(container);
        labels_.at(LabelIndex(c.id.field())) = label;
        widget = label;
        break;
      }
      case layout::Kind::Edit: {
        const core::Field field = c.id.field();
        auto* edit = new FieldEdit(container);
        edits_.at(EditIndex(field)) = edit;
        // What the field set writes into the box is no edit of the user's.
        connect(edit, &FieldEdit::userChanged, this, [this, field](const QString& text) { userEdited(field, text); });
        widget = tabStop = edit;
        break;
      }
      case layout::Kind::Button: {
        const core::Button id = c.id.button();
        auto* button = new PushButton(FromFieldText(core::ButtonCaption(id, session_.TextLanguage)), container);
        buttons_.at(static_cast<std::size_t>(id)) = button;
        connect(button, &QPushButton::clicked, this, [this, id] { buttonClicked(id); });
        widget = tabStop = button;
        break;
      }
      case layout::Kind::Picture:
        widget = new Picture(c.picture, session_.TextLanguage, container);
        break;
      case layout::Kind::Bevel:
        widget = new Bevel(container);
        break;
    }

    PlaceControl(widget, c);
    if (tabStop != nullptr) stops.emplace_back(c.tabOrder, tabStop);
  }

  std::ranges::sort(stops, {}, &std::pair<int, QWidget*>::first);
  QList<QWidget*> ordered;
  for (const auto& stop : stops) ordered.append(stop.second);
  container->setTabStops(ordered);

  for (const layout::Caption& c : layout::kCaptions) {
    if (PageOf(c.edit) != page) continue;
    const QString whileEmpty = c.whileEmpty ? FromCatalogue(session_.TextLanguage, *c.whileEmpty) : QString();
    edits_.at(EditIndex(c.edit))->nameAfter(labels_.at(LabelIndex(c.label)), whileEmpty);
  }
  // What the field set holds by now, written while the page was not built
  // included.
  for (const layout::Control& c : layout::kMainWindow) {
    if (c.page == page && c.id.isField()) showField(c.id.field());
  }

  if (page == 0) {
    // Drawn above the notebook's tab row.
    buttons_.at(static_cast<std::size_t>(core::Button::Button5))->raise();
    buttons_.at(static_cast<std::size_t>(core::Button::Button11))->raise();
  }
}

void TForm1::buildAllPages() {
  bool built = false;
  for (int page = 1; page <= layout::kPageCount; ++page) {
    if (pageBuilt(page)) continue;
    buildPage(page);
    built = true;
  }
  if (built) chainTabOrder();
}

void TForm1::accessibilityActiveChanged(bool active) {
  if (active) buildAllPages();
}

FieldLabel* TForm1::label(int n) {
  const core::Field field = core::LabelField(n);
  ensurePageBuilt(PageOf(field));
  return labels_.at(LabelIndex(field));
}

FieldEdit* TForm1::edit(int n) {
  const core::Field field = core::EditField(n);
  ensurePageBuilt(PageOf(field));
  return edits_.at(EditIndex(field));
}

PushButton* TForm1::button(int n) {
  const auto id = static_cast<core::Button>(n - 1);
  ensurePageBuilt(PageOf(id));
  return buttons_.at(static_cast<std::size_t>(id));
}

void TForm1::chainTabOrder() {
  // Tab walks the tab row, the pages' controls, then the two window buttons;
  // the toolkit skips hidden and disabled pages, so only the visible page's
  // controls are walked.  Made again whenever a page is built.
  QList<QWidget*> chain;
  for (QWidget* stop : clientArea_->tabStops()) {
    chain.append(stop);
    if (stop == notebook_->tabRow()) {
      for (int i = 0; i < notebook_->pageCount(); ++i) chain.append(notebook_->page(i)->tabStops());
    }
  }
  for (qsizetype i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
}

void TForm1::showField(core::Field field) {
  const QString text = FromFieldText(session_.Fields.Text(field));
  if (field == core::Field::Caption) {
    setWindowTitle(text);
  } else if (core::IsEdit(field)) {
    // setText would reset the caret and the undo history of what the user is
    // typing, so showText writes only a real change.  In the box being typed
    // into, a character the code page lacks has just become "?".  A box of a
    // page not built yet shows the field when it is built.
    if (FieldEdit* edit = edits_.at(EditIndex(field))) edit->showText(text);
  } else if (FieldLabel* label = labels_.at(LabelIndex(field))) {
    label->showText(text);
  }
}

void TForm1::userEdited(core::Field field, const QString& text) { run(core::Action::Type(field, ToFieldText(text))); }

void TForm1::buttonClicked(core::Button button) {
  switch (button) {
    case core::Button::Button2: Button2Click(); break;
    case core::Button::Button5: Button5Click(); break;
    case core::Button::Button11: Button11Click(); break;
    default:
      run(core::Action::Click(button));
      break;
  }
}

void TForm1::run(const core::Action& action) {
  session_.DecimalSeparator = SystemDecimalSeparator();
  const core::Outcome outcome = core::Dispatch(session_, action, frontend_);
  emit actionDone(outcome);
}

void TForm1::Button2Click() { close(); }

void TForm1::Button5Click() { close(); }

void TForm1::Button11Click() {
  if (aboutBox_ == nullptr && makeAboutBox_) aboutBox_ = std::exchange(makeAboutBox_, {})();
  if (aboutBox_ == nullptr) return;
  QPointer<QWidget> focus = focusWidget();
  aboutBox_->exec();
  // Back to where the user was, as after any modal box.
  activateWindow();
  if (focus != nullptr) focus->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace korvelix::ui
