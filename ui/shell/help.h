// Context help on F1: which topic the focused control asks for, where the
// help file is, and the window that shows a topic of it.
//
// The help file, KORVELIX.HLP, is HTML in UTF-8.  Topic N is the element
// <section id="topic-N"> up to its </section> (sections do not nest); the
// file's <head> (title, style sheet) goes with every topic.  Inside a topic a
// link "#topic-N" leads to topic N; the viewer follows no other link.
//
// The file is a file like any other beside the program, so the viewer trusts
// none of it: it reads at most kMaxHelpFileBytes, cuts the file into topics
// once in one pass, shows only pages Qt can lay out quickly (judged on the
// text, then on what Qt has built of it), decodes only pictures within a
// pixel budget and at the size shown, and loads no picture or style sheet
// from outside the help file's own folder.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <utility>

class QTextBrowser;
class QTextDocument;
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

// A help file larger than this is not read: the program's own is 16 KB.
inline constexpr qint64 kMaxHelpFileBytes = 4 * 1024 * 1024;

// The text of a help file cut into its head and its topics, in time linear in
// the text's length whatever it holds.
class HelpTopics {
 public:
  explicit HelpTopics(QString helpHtml);

  // Topic `topic` as a page of its own: the file's head and the topic's
  // section; nothing when the file has no such topic.  The first section
  // with that id counts.
  //   "<head><title>T</title></head><section id="topic-2">B</section>", 2 ->
  //   "<html><head><title>T</title></head><body>B</body></html>" the same text, 1 -> nothing
  std::optional<QString> Page(int topic) const;

 private:
  QString html_;
  QString head_;
  QHash<int, std::pair<qsizetype, qsizetype>> sections_;  // topic -> start and end of its body
};

// HelpTopics(helpHtml).Page(topic), for a text cut once.
std::optional<QString> TopicPage(const QString& helpHtml, int topic);

// The limits of a page the viewer shows.  Qt's rich text takes time that
// grows faster than the text for many tags, deep nesting and nested tables
// (a 64 KB page of unclosed <li> takes 10 s, 16 nested tables 1.3 s); within
// these every page is laid out in a fraction of a second, and the program's
// own topics (2 KB, 40 tags, nesting 5) are far inside them.
inline constexpr qsizetype kMaxPageChars = 32 * 1024;
inline constexpr int kMaxPageTags = 1000;
inline constexpr int kMaxPageNesting = 64;
inline constexpr int kMaxPageTableNesting = 4;

// Whether a page is within those limits.  Tags are counted as written;
// elements whose end tag may be left out (p, li, td, ...) and empty ones
// (br, img, ...) do not nest; an end tag closes up to its own element.
//   "<html><body><p>a<p>b</body></html>"            -> true
//   33,000 characters                                 -> false
//   "<div>" x 65                                      -> false
//   "<table><tr><td>" x 5                             -> false
//   "<b>x</b>" x 1001                                 -> false
bool QuickToShow(const QString& page);

// What Qt has built of a page, within which it lays the page out in a
// fraction of a second.  Qt's reader takes more spellings of a tag than the
// text check above knows ("< table>", "<t&#97;ble>", "<\"table\">"), so
// the parsed document is counted too: its blocks, its frames (tables among
// them) and how deeply tables nest, and its pictures.
inline constexpr int kMaxPageBlocks = 2000;
inline constexpr int kMaxPageFrames = 500;
inline constexpr int kMaxPagePictures = 100;

// Whether a parsed page is within those limits and kMaxPageTableNesting;
// the count stops at the first limit passed, so it takes no longer than the
// limits allow.
//   "<p>a</p><table><tr><td>b</table>"                -> true
//   "< table>< tr>< td>" x 5, "<t&#97;ble><tr><td>" x 5 -> false
//   "<p>x" x 2001, "<img src=a.png>" x 101            -> false
bool QuickToLayOut(const QTextDocument& document);

// The pixel budget of pictures, read from each picture's header before it is
// decoded: a picture larger than kMaxPicturePixels, or one that would take a
// topic's pictures past kMaxTopicPicturePixels, is shown as empty space (a
// 136 KB PNG of 5600 x 5600 pixels decodes to 125 MB).  Within the budget a
// picture is decoded once and kept at the size it is shown.
inline constexpr qint64 kMaxPicturePixels = 4'000'000;
inline constexpr qint64 kMaxTopicPicturePixels = 16'000'000;

// The file a picture or style sheet of the help file may be read from: one
// named by a relative path in the help file's folder or below it, that is
// there.  Empty for everything else, which the viewer does not open.
//   "pic.png"      -> "<folder>/pic.png"      "img/a%20b.png" -> "<folder>/img/a b.png"
//   "/etc/x.png", "file:///etc/x.png", "http://h/x.png", "//h/x.png",
//   "../x.png", "data:image/png;base64,...", a link leading out of the folder -> ""
QString HelpResourcePath(const QString& helpFolder, const QUrl& url);

// The help viewer: a window of its own, not modal, that shows one topic of the
// help file at a time.  A missing file or topic is reported in the window.
// On a screen of higher density a picture "NAME.EXT" of the help folder is
// shown from "NAME@2x.EXT" beside it where there is one; nothing else is
// looked for anywhere (Qt's own look-up would try every name, absolute and
// URL ones too, against the current folder).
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
  void Read();
  void ShowNotice(const QString& html);
  void FollowLink(const QUrl& url);

  QString helpFile_;
  // The file, read on the first request; a file too large is remembered as
  // such, a file not found is looked for again on the next request.
  std::optional<HelpTopics> topics_;
  bool tooLarge_ = false;
  QTextBrowser* browser_;
  int lastRequested_ = 0;
  int requestsSent_ = 0;
  int shownTopic_ = 0;
};

}  // namespace korvelix::ui::shell
