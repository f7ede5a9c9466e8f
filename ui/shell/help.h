// Context help on F1: which topic the focused control asks for, where the
// help file is, and the window that shows a topic of it.
//
// The help file, KORVELIX.HLP, is HTML in UTF-8.  Topic N is the element
// <section id="topic-N"> up to its </section> (sections do not nest); the
// file's <head> (title, style sheet) goes with every topic.  Inside a topic a
// link "#topic-N" leads to topic N; the viewer follows no other link.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

class QTextBrowser;
class QUrl;

namespace korvelix::ui::shell {

// The dynamic int property through which windows, the notebook and its pages
// carry their help topic numbers.
inline constexpr char kHelpContextProperty[] = "helpContext";

inline constexpr char kHelpFileName[] = "KORVELIX.HLP";

// The topic of the nearest widget, from focused outwards to its window, whose
// helpContext is a nonzero int; 0 when there is none.  The walk stops at the
// window: a dialog owned by the main window does not borrow its topic.
//   edit on page 4 (4) of notebook (1) of window (1) -> 4
//   the notebook's tab bar                           -> 1
//   a button straight on the window                  -> 1
//   an edit in a dialog without the property         -> 0
//   nullptr                                          -> 0
int HelpTopicFor(const QWidget* focused);

// Where the help file may be, in the order searched: the program's own folder,
// then the installed data folder beside it.
//   HelpFileCandidates("/opt/k/bin") -> {"/opt/k/bin/KORVELIX.HLP", "/opt/k/share/korvelix/KORVELIX.HLP"}
QStringList HelpFileCandidates(const QString& programDir);

// The first candidate that is a file; empty when neither is.
QString LocateHelpFile(const QString& programDir);

// Topic `topic` of the help file's text as a page of its own: the file's head
// and the topic's section; nothing when the file has no such topic.
//   "<head><title>T</title></head><section id="topic-2">B</section>", 2 ->
//   "<html><head><title>T</title></head><body>B</body></html>" the same text, 1 -> nothing
std::optional<QString> TopicPage(const QString& helpHtml, int topic);

// The help viewer: a window of its own, not modal, that shows one topic of the
// help file at a time.  A missing file or topic is reported in the window.
class HelpViewer : public QWidget {
  Q_OBJECT

 public:
  // helpFile: the located file; empty when none was found.
  explicit HelpViewer(QString helpFile, QWidget* parent = nullptr);

  // A help request of the program: shows the topic and brings the window to
  // the front.  A request for the same topic as the previous request while
  // the window is open is not sent.
  void RequestTopic(int topic);

  // How many requests were sent, and the topic on show (0 for a notice that
  // the file or the topic is missing).
  int RequestsSent() const { return requestsSent_; }
  int ShownTopic() const { return shownTopic_; }
  const QString& HelpFile() const { return helpFile_; }

 private:
  void Show(int topic);
  void ShowNotice(const QString& html);
  void FollowLink(const QUrl& url);

  QString helpFile_;
  QTextBrowser* browser_;
  int lastRequested_ = 0;
  int requestsSent_ = 0;
  int shownTopic_ = 0;
};

}  // namespace korvelix::ui::shell
