#include "ui/shell/help.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>
#include <QVariant>
#include <utility>

namespace korvelix::ui::shell {
namespace {

// Only a number counts as a topic: a stray string or bool property is not one.
int TopicNumber(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      return value.toInt();
    default:
      return 0;
  }
}

const QString kViewerCaption = QStringLiteral("Справка");

}  // namespace

int HelpTopicFor(const QWidget* focused) {
  for (const QWidget* w = focused; w != nullptr; w = w->parentWidget()) {
    if (const int topic = TopicNumber(w->property(kHelpContextProperty)); topic != 0) return topic;
    if (w->isWindow()) break;
  }
  return 0;
}

QStringList HelpFileCandidates(const QString& programDir) {
  // Without a folder of its own the program would be searching the current
  // folder, which is not one of its places.
  if (programDir.isEmpty()) return {};
  const QDir dir(programDir);
  const QString name = QString::fromLatin1(kHelpFileName);
  return {QDir::cleanPath(dir.filePath(name)),
          QDir::cleanPath(dir.filePath(QStringLiteral("../share/korvelix/") + name))};
}

QString LocateHelpFile(const QString& programDir) {
  for (const QString& candidate : HelpFileCandidates(programDir)) {
    if (QFileInfo(candidate).isFile()) return candidate;
  }
  return {};
}

std::optional<QString> TopicPage(const QString& helpHtml, int topic) {
  // id="topic-1" must not be found inside id="topic-10".
  const QRegularExpression start(
      QStringLiteral(R"(<section\b[^>]*\bid\s*=\s*(?:"topic-%1"|'topic-%1'|topic-%1(?=[\s>]))[^>]*>)").arg(topic),
      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch opening = start.match(helpHtml);
  if (!opening.hasMatch()) return std::nullopt;
  const qsizetype bodyStart = opening.capturedEnd();
  qsizetype bodyEnd = helpHtml.indexOf(QStringLiteral("</section"), bodyStart, Qt::CaseInsensitive);
  if (bodyEnd < 0) bodyEnd = helpHtml.size();

  static const QRegularExpression headPattern(
      QStringLiteral(R"(<head\b[^>]*>(.*?)</head\s*>)"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  const QString head = headPattern.match(helpHtml).captured(1);
  return QStringLiteral("<html><head>") + head + QStringLiteral("</head><body>") +
         helpHtml.mid(bodyStart, bodyEnd - bodyStart) + QStringLiteral("</body></html>");
}

HelpViewer::HelpViewer(QString helpFile, QWidget* parent)
    : QWidget(parent, Qt::Window), helpFile_(std::move(helpFile)), browser_(new QTextBrowser(this)) {
  setObjectName(QStringLiteral("HelpViewer"));
  setWindowTitle(kViewerCaption);
  // Help left open must not keep the program running once the main window
  // has been closed.
  setAttribute(Qt::WA_QuitOnClose, false);
  // Links are followed here, by topic number, and never handed to a browser.
  browser_->setOpenExternalLinks(false);
  browser_->setOpenLinks(false);
  browser_->document()->setDocumentMargin(12);
  connect(browser_, &QTextBrowser::anchorClicked, this, &HelpViewer::FollowLink);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  resize(600, 520);
}

void HelpViewer::RequestTopic(int topic) {
  if (isVisible() && topic == lastRequested_) return;
  lastRequested_ = topic;
  ++requestsSent_;
  Show(topic);
  if (isMinimized()) {
    showNormal();
  } else {
    show();
  }
  raise();
  activateWindow();
}

void HelpViewer::Show(int topic) {
  QFile file(helpFile_);
  if (helpFile_.isEmpty() || !file.open(QIODevice::ReadOnly)) {
    ShowNotice(QStringLiteral("<h2>Справка недоступна</h2>"
                              "<p>Файл справки %1 не найден.</p>"
                              "<p>Программа ищет его в своей папке и в папке share/korvelix рядом с ней.</p>")
                   .arg(QString::fromLatin1(kHelpFileName)));
    return;
  }
  const std::optional<QString> page = TopicPage(QString::fromUtf8(file.readAll()), topic);
  if (!page) {
    ShowNotice(QStringLiteral("<h2>Раздел не найден</h2><p>В файле справки %1 нет раздела %2.</p>")
                   .arg(helpFile_.toHtmlEscaped(), QString::number(topic)));
    return;
  }
  browser_->setHtml(*page);
  shownTopic_ = topic;
  const QString title = browser_->documentTitle();
  setWindowTitle(title.isEmpty() ? kViewerCaption : title);
}

void HelpViewer::ShowNotice(const QString& html) {
  browser_->setHtml(html);
  shownTopic_ = 0;
  setWindowTitle(kViewerCaption);
}

void HelpViewer::FollowLink(const QUrl& url) {
  // Only "#topic-N": anything with a scheme, a host or a path leads out of
  // the help file and goes nowhere.
  if (!url.scheme().isEmpty() || !url.host().isEmpty() || !url.path().isEmpty()) return;
  static const QRegularExpression topicLink(QStringLiteral(R"(^topic-(\d{1,4})$)"));
  const QRegularExpressionMatch match = topicLink.match(url.fragment());
  if (match.hasMatch()) Show(match.captured(1).toInt());
}

}  // namespace korvelix::ui::shell
