// Which topic F1 asks for, where the help file is looked for, how a topic is
// cut out of it, and the shape of the program's own help file.
#include "ui/shell/help.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUrl>
#include <memory>
#include <optional>
#include <vector>

#include "core/fields.h"
#include "core/texts.h"
#include "ui/field_text.h"

namespace korvelix::ui::shell {
namespace {

// The widgets need an application object, though none is ever shown.
class QtEnvironment : public ::testing::Environment {
 public:
  // The platform plugin is chosen inside the QApplication constructor, so the variable must be set
  // before app_ is made. It is set only when unset or empty, which lets a caller run the tests on
  // another platform by naming it in the environment.
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = std::make_unique<QApplication>(argc_, argv_);
  }
  // Runs after the last test, so the application object goes while main is still running and not
  // during static destruction.
  void TearDown() override { app_.reset(); }

 private:
  // QApplication keeps a reference to argc and the argv pointers for as long as it lives. They are
  // therefore members, declared before app_ so that they are destroyed after it.
  int argc_ = 1;
  char name_[16] = "shell_tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
};
// The initializer registers the environment before main starts, and GoogleTest then owns it and
// deletes it. The variable exists only to make that call happen.
const auto* const kQtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// window (1) > notebook (1) > page 4 (4) > edit; a button on the window; a
// panel with topic 0 holding a label; a dialog of the window's own, without
// a topic, holding an edit.
struct MainWindowTree {
  // Must stay the first member: the widgets made with &window as parent belong to it, and its
  // destructor deletes them. The raw pointers below are never deleted by hand.
  QWidget window;
  QTabWidget* notebook = new QTabWidget(&window);
  // Made without a parent because the constructor hands it to the notebook with addTab, which
  // takes it into the window's tree together with the edit it holds.
  QWidget* page4 = new QWidget;
  QLineEdit* edit = new QLineEdit(page4);
  QPushButton* button = new QPushButton(&window);
  QWidget* panel = new QWidget(&window);
  QLabel* panelLabel = new QLabel(panel);
  // A child of the window by ownership but a window in its own right, so the search for a topic
  // has to stop here and not reach the 1 of the main window.
  QDialog* dialog = new QDialog(&window);
  QLineEdit* dialogEdit = new QLineEdit(dialog);

  MainWindowTree() {
    window.setProperty(kHelpContextProperty, 1);
    notebook->setProperty(kHelpContextProperty, 1);
    for (int n = 1; n <= 6; ++n) {
      // Page n gets topic n. Only page 4 is one with something inside it, so an edit there can
      // tell topic 4 from the notebook's and the window's 1.
      QWidget* page = n == 4 ? page4 : new QWidget;
      page->setProperty(kHelpContextProperty, n);
      notebook->addTab(page, QString::number(n));
    }
    // An explicit 0 has to count like no property at all: the search goes on past the panel to the
    // window.
    panel->setProperty(kHelpContextProperty, 0);
  }
};

// A null widget stands for no focus, and topic 0 is the expected answer when no topic is found.
struct TopicRow {
  const char* focus;
  const QWidget* widget;
  int topic;
};

void ExpectTopic(const TopicRow& row) { EXPECT_EQ(HelpTopicFor(row.widget), row.topic) << row.focus; }

TEST(HelpTopicFor, NearestNonzeroTopicOutwardsWithinTheWindow) {
  MainWindowTree tree;
  QWidget loose;  // a window of its own without any topic
  QLineEdit* looseEdit = new QLineEdit(&loose);
  loose.setProperty(kHelpContextProperty, QStringLiteral("3"));  // a string is no topic number
  QWidget flagged;
  // QVariant would turn true into 1, and the string "3" above into 3, so a plain toInt in the
  // search would report topics here. Both rows expect 0, which holds only if the type of the
  // property is looked at.
  flagged.setProperty(kHelpContextProperty, true);

  // Two traces: the edit has no topic, its page has 4, so the answer is 4 and the notebook's 1
  // further out is not reached. The label has none, its panel has 0, and the window then gives 1.
  const TopicRow table[] = {
      {"edit on page 4", tree.edit, 4},
      {"page 4 itself", tree.page4, 4},
      {"the notebook's tab row", tree.notebook->tabBar(), 1},
      {"the notebook", tree.notebook, 1},
      {"button on the window", tree.button, 1},
      {"the window", &tree.window, 1},
      {"label on a panel whose topic is 0", tree.panelLabel, 1},
      {"edit in the window's own dialog", tree.dialogEdit, 0},
      {"that dialog", tree.dialog, 0},
      {"window with a string property", looseEdit, 0},
      {"window with a bool property", &flagged, 0},
      {"no focus at all", nullptr, 0},
  };
  for (const TopicRow& row : table) ExpectTopic(row);
}

TEST(HelpFileSearch, CandidatesAreTheProgramFolderThenTheDataFolder) {
  // The data folder is found from the program's folder, one level up and then down: /opt/k/bin
  // leads to /opt/k/share/korvelix. The paths are compared as text, so they must come back without
  // any ".." in them.
  EXPECT_EQ(
      HelpFileCandidates(QStringLiteral("/opt/k/bin")),
      (QStringList{QStringLiteral("/opt/k/bin/KORVELIX.HLP"), QStringLiteral("/opt/k/share/korvelix/KORVELIX.HLP")}));
  // With no program folder known there must be no candidates, or the search would end up at paths
  // that hang on the root or the working folder.
  EXPECT_TRUE(HelpFileCandidates(QString()).isEmpty());
  // Another language's file first, wherever it is, then the program's own.
  EXPECT_EQ(HelpFileCandidates(QStringLiteral("/opt/k/bin"), *core::LanguageNamed("en")),
            (QStringList{QStringLiteral("/opt/k/bin/KORVELIX.en.HLP"),
                         QStringLiteral("/opt/k/share/korvelix/KORVELIX.en.HLP"),
                         QStringLiteral("/opt/k/bin/KORVELIX.HLP"), QStringLiteral("/opt/k/share/korvelix/KORVELIX.HLP")}));
  EXPECT_EQ(HelpFileName(*core::LanguageNamed("pseudo")), QStringLiteral("KORVELIX.pseudo.HLP"));
}

// Each row lays out a fresh temporary tree, where <root>/bin is the program's
// folder, <root>/share/korvelix the installed data folder and
// <root>/elsewhere (also the working folder) neither; a name ending in "/" is
// a folder.  The search starts from <root>/bin.
TEST(HelpFileSearch, FindsTheFileOnlyWhereItBelongs) {
  struct Row {
    const char* what;
    std::vector<const char*> made;
    const char* found;  // relative to the root; "" for none
  };
  // The lowercase row counts as another name only on a file system that tells upper and lower case
  // apart. The last row shows that a folder with the right name does not end the search: it goes
  // on to the data folder.
  const Row table[] = {
      {"nowhere", {}, ""},
      {"in the program folder", {"bin/KORVELIX.HLP"}, "bin/KORVELIX.HLP"},
      {"in the data folder", {"share/korvelix/KORVELIX.HLP"}, "share/korvelix/KORVELIX.HLP"},
      {"program folder first", {"bin/KORVELIX.HLP", "share/korvelix/KORVELIX.HLP"}, "bin/KORVELIX.HLP"},
      {"no other place and no other name",
       {"elsewhere/KORVELIX.HLP", "KORVELIX.HLP", "bin/korvelix.hlp", "bin/sub/KORVELIX.HLP"},
       ""},
      {"a folder of that name is no file",
       {"bin/KORVELIX.HLP/", "share/korvelix/KORVELIX.HLP"},
       "share/korvelix/KORVELIX.HLP"},
  };
  // The working folder belongs to the whole process, so it is put back after each row, before the
  // temporary tree it points into is removed.
  const QString before = QDir::currentPath();
  for (const Row& row : table) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QDir dir(root.path());
    // The three folders exist in every row, so the rows differ only in the files laid out in them.
    for (const char* folder : {"bin", "share/korvelix", "elsewhere"}) ASSERT_TRUE(dir.mkpath(QString::fromLatin1(folder)));
    for (const char* made : row.made) {
      const QString path = QString::fromLatin1(made);
      if (path.endsWith(u'/')) {
        ASSERT_TRUE(dir.mkpath(path));
        continue;
      }
      // Makes missing parents such as bin/sub. For a bare name the path is ".", which is there
      // already.
      ASSERT_TRUE(dir.mkpath(QFileInfo(path).path()));
      // Opening for writing creates an empty file, and the destructor closes it before the search
      // starts. Finding the file must thus depend on its being there, not on what it holds.
      QFile file(dir.filePath(path));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Working from a folder that holds a KORVELIX.HLP in one of the rows would expose a search
    // that used the working folder.
    ASSERT_TRUE(QDir::setCurrent(dir.filePath(QStringLiteral("elsewhere"))));
    const QString expected = *row.found != '\0' ? dir.filePath(QString::fromLatin1(row.found)) : QString();
    EXPECT_EQ(LocateHelpFile(dir.filePath(QStringLiteral("bin"))), expected) << row.what;
    QDir::setCurrent(before);
  }
}

// The user's language's file wherever it is, before the Russian one; the
// Russian one when the language has none.
TEST(HelpFileSearch, TheLanguagesFileBeforeTheProgramsOwn) {
  const core::Language english = *core::LanguageNamed("en");
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QDir dir(root.path());
  ASSERT_TRUE(dir.mkpath(QStringLiteral("bin")));
  ASSERT_TRUE(dir.mkpath(QStringLiteral("share/korvelix")));
  // Reports whether the file could be created, so that each ASSERT_TRUE stops the test before a
  // search in a tree that lacks it.
  const auto make = [&dir](const char* path) {
    QFile file(dir.filePath(QString::fromLatin1(path)));
    return file.open(QIODevice::WriteOnly);
  };
  const QString bin = dir.filePath(QStringLiteral("bin"));
  ASSERT_TRUE(make("bin/KORVELIX.HLP"));
  EXPECT_EQ(LocateHelpFile(bin, english), dir.filePath(QStringLiteral("bin/KORVELIX.HLP")));
  // Now the English file is in the second folder and the Russian one in the first. The language
  // has to outweigh the folder for an English user, while a Russian user must still get the file
  // in bin.
  ASSERT_TRUE(make("share/korvelix/KORVELIX.en.HLP"));
  EXPECT_EQ(LocateHelpFile(bin, english), dir.filePath(QStringLiteral("share/korvelix/KORVELIX.en.HLP")));
  EXPECT_EQ(LocateHelpFile(bin, core::kRussian), dir.filePath(QStringLiteral("bin/KORVELIX.HLP")));
}

struct PageRow {
  const char* name;
  const char* html;
  int topic;
  // nullopt means the file has no such topic, which is a different answer from a topic with an
  // empty page.
  std::optional<const char*> page;
};

void ExpectPage(const PageRow& row) {
  const std::optional<QString> page = TopicPage(QString::fromUtf8(row.html), row.topic);
  // Ends only this helper, so the other rows of the table still run. Past this line both values
  // are present or both absent, which is why one check of page is enough before *row.page is read.
  ASSERT_EQ(page.has_value(), row.page.has_value()) << row.name;
  if (page) {
    EXPECT_EQ(page->toStdString(), *row.page) << row.name;
  }
}

TEST(TopicPage, TheHeadAndOneSection) {
  // The contents paragraph lies outside every section and must not show up in any page. Topic 1
  // stands before topic 10, so a search by prefix would give itself away. An unclosed section, as
  // in the "no end" row, runs to the end of the file.
  const char* const file =
      "<html><head><title>T</title></head><body><p>contents</p>"
      "<section id=\"topic-1\">one</section>"
      "<section id=\"topic-10\">ten</section>"
      "<section class=\"x\" id='topic-2' lang=ru>two</section>"
      "<SECTION ID=topic-3>three</SECTION>"
      "</body></html>";
  const PageRow table[] = {
      {"first", file, 1, "<html><head><title>T</title></head><body>one</body></html>"},
      {"topic-1 is not the start of topic-10", file, 10, "<html><head><title>T</title></head><body>ten</body></html>"},
      {"other attributes, single quotes", file, 2, "<html><head><title>T</title></head><body>two</body></html>"},
      {"capitals, no quotes", file, 3, "<html><head><title>T</title></head><body>three</body></html>"},
      {"missing topic", file, 4, std::nullopt},
      {"topic 0", file, 0, std::nullopt},
      {"no head", "<section id=\"topic-5\">five</section>", 5, "<html><head></head><body>five</body></html>"},
      {"no end", "<section id=\"topic-6\">six", 6, "<html><head></head><body>six</body></html>"},
      {"empty file", "", 1, std::nullopt},
  };
  for (const PageRow& row : table) ExpectPage(row);
}

// Files made to hang a regular expression or to be cut again per topic are
// cut in one pass; what they hold still reads as before.
TEST(TopicPage, CraftedFilesAreCutAsAnyOther) {
  const QString heads = QStringLiteral("<head>").repeated(200'000);  // never closed
  // Each repetition is 23 characters, a 22-character tag and an x, and no section is ever closed.
  // The page of topic 1 therefore runs to the end, with the other 99,999 tags still in it.
  const QString openSections = QStringLiteral("<section id=\"topic-1\">x").repeated(100'000);
  const QString longTag = QStringLiteral("<section ") + QStringLiteral(" ").repeated(1'000'000);
  const QString body = QStringLiteral("<section id=\"topic-2\">two</section>");
  EXPECT_EQ(TopicPage(heads + body, 2), QStringLiteral("<html><head></head><body>two</body></html>"));
  const std::optional<QString> first = TopicPage(openSections, 1);
  ASSERT_TRUE(first.has_value());
  // The tag taken out has 22 characters. The wrapping put round the rest has 25 before it,
  // "<html><head></head><body>", and 14 after it, "</body></html>", together 39.
  EXPECT_EQ(first->size(), openSections.size() - 22 + 39);  // the first tag out, <html>... in
  EXPECT_FALSE(TopicPage(openSections, 2).has_value());
  // Without a closing ">" the million blanks never become a tag, so nothing is found. With one
  // added below, they are a section without an id, which is passed over to reach topic 2.
  EXPECT_FALSE(TopicPage(longTag, 1).has_value());
  EXPECT_EQ(TopicPage(longTag + u'>' + body, 2), QStringLiteral("<html><head></head><body>two</body></html>"));
  // Only the number as it prints: "topic-02" is not topic 2, nor "topic-2x".
  EXPECT_FALSE(TopicPage(QStringLiteral("<section id=\"topic-02\">a</section><section id=topic-2x>b</section>"), 2));
}

struct QuickRow {
  const char* name;
  QString page;
  bool quick;
};

QString Repeat(const char* text, int times) { return QString::fromLatin1(text).repeated(times); }

TEST(QuickToShow, PagesQtLaysOutSlowlyAreRefused) {
  // A row that expects true has to stay within the other limits too: at eight characters a
  // repetition, "tags at the limit" needs room for 8 * kMaxPageTags characters. In "a closed table
  // counts no more" four tables are open, the end tag leaves three, and the next makes four again,
  // not five. In the last row the cell and row end tags leave all the tables open, so one more
  // goes over.
  const QuickRow table[] = {
      {"small page", QStringLiteral("<html><head><title>T</title></head><body><p>a<p>b</body></html>"), true},
      {"plain text at the limit", QString(kMaxPageChars, u'x'), true},
      {"plain text over the limit", QString(kMaxPageChars + 1, u'x'), false},
      {"tags at the limit", Repeat("<b>x</b>", kMaxPageTags), true},
      {"tags over the limit", Repeat("<b>x</b>", kMaxPageTags + 1), false},
      {"end tags and comments are no tags", Repeat("</b><!-- <i> -->", 1500), true},
      {"text with a less-than sign", Repeat("a < b ", 2000), true},
      {"nesting at the limit", Repeat("<div>", kMaxPageNesting), true},
      {"nesting over the limit", Repeat("<div>", kMaxPageNesting + 1), false},
      {"closed elements do not nest", Repeat("<div><span>x</span></div>", 300), true},
      {"an end tag closes what its element holds", Repeat("<div><b><i>x</div>", 300), true},
      {"unclosed heads nest", Repeat("<head>", kMaxPageNesting + 1), false},
      {"uppercase end tags close", Repeat("<DIV>x</div>", 300), true},
      {"paragraphs end by themselves", Repeat("<p>x", 900), true},
      {"list items end by themselves", QStringLiteral("<ul>") + Repeat("<li>x", 900) + QStringLiteral("</ul>"), true},
      {"empty elements do not nest", Repeat("<br><img src=a.png><hr/>", 300), true},
      {"tables at the limit", Repeat("<table><tr><td>", kMaxPageTableNesting), true},
      {"tables over the limit", Repeat("<table><tr><td>", kMaxPageTableNesting + 1), false},
      {"tables side by side", Repeat("<table><tr><td>x</td></tr></table>", 200), true},
      {"a closed table counts no more", Repeat("<table><tr><td>", 4) + QStringLiteral("</table><table>"), true},
      {"a cell's end tag closes no table",
       Repeat("<table><tr><td>", kMaxPageTableNesting) + QStringLiteral("</td></tr><table>"), false},
  };
  for (const QuickRow& row : table) EXPECT_EQ(QuickToShow(row.page), row.quick) << row.name;
}

// What Qt builds of a page is counted, however its tags are written.
TEST(QuickToLayOut, CountsWhatQtBuilt) {
  // Put before the nested tables of one row, so that they are also counted when they sit inside a
  // topic's section.
  const QString body = QStringLiteral("<section id=\"topic-1\">");
  // A blank, a quote or &#97; for the letter a in a tag's name still gives a table in the
  // document, though a search of the text for "<table" would miss it. Tables side by side stay at
  // nesting one but add a frame each, so they have a limit of their own. The block rows go one
  // below and one above kMaxPageBlocks and leave the exact value untested.
  const QuickRow table[] = {
      {"small page", QStringLiteral("<p>a</p><table><tr><td>b</td></tr></table><img src=a.png>"), true},
      {"tables at the limit", Repeat("<table><tr><td>", kMaxPageTableNesting), true},
      {"tables over the limit", Repeat("<table><tr><td>", kMaxPageTableNesting + 1), false},
      {"a blank after <", Repeat("< table>< tr>< td>", kMaxPageTableNesting + 1), false},
      {"a character reference in the name", Repeat("<t&#97;ble><tr><td>", kMaxPageTableNesting + 1), false},
      {"a quoted name", Repeat("<\"table\"><tr><td>", kMaxPageTableNesting + 1), false},
      {"16 nested, blank after <", body + Repeat("< table>< tr>< td>", 16), false},
      {"tables side by side", Repeat("< table>< tr>< td>x</td></tr></table>", 200), true},
      {"frames over the limit", Repeat("< table>< tr>< td>x</td></tr></table>", kMaxPageFrames + 1), false},
      {"blocks at the limit", Repeat("< p>x", kMaxPageBlocks - 1), true},
      {"blocks over the limit", Repeat("< p>x", kMaxPageBlocks + 1), false},
      {"pictures at the limit", Repeat("< img src=a.png>", kMaxPagePictures), true},
      {"pictures over the limit", Repeat("< img src=a.png>", kMaxPagePictures + 1), false},
  };
  for (const QuickRow& row : table) {
    // A new document for each row, since the counts are taken from what setHtml built and must not
    // include an earlier page.
    QTextDocument document;
    document.setHtml(row.page);
    EXPECT_EQ(QuickToLayOut(document), row.quick) << row.name;
  }
  // The program's own topics are far inside.
  QFile file(QStringLiteral(KORVELIX_HELP_FILE));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString help = QString::fromUtf8(file.readAll());
  for (int topic = 1; topic <= 6; ++topic) {
    QTextDocument document;
    // A missing topic becomes an empty page here. It is HasTopicsOneToSixEachOpeningWithItsPage
    // that demands all six.
    document.setHtml(TopicPage(help, topic).value_or(QString()));
    EXPECT_TRUE(QuickToLayOut(document)) << topic;
  }
}

// The help file's folder in a temporary tree: <root>/help holds the help
// file, a picture, a folder of pictures and links; <root>/secret.png is
// outside it.
class HelpResources : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    ASSERT_TRUE(QDir(root_.path()).mkpath(QStringLiteral("help/img")));
    // Empty files will do, because only paths are worked out and no picture is read. secret.png
    // really exists, so a row that leads to it cannot be refused just because nothing is there.
    for (const char* file : {"help/pic.png", "help/img/a b.png", "secret.png"}) {
      QFile f(Path(file));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // One link leads out of the help folder and one stays in it, so the test can tell following a
    // link to its target from refusing links altogether.
    ASSERT_TRUE(QFile::link(Path("secret.png"), Path("help/link.png")));
    ASSERT_TRUE(QFile::link(Path("help/pic.png"), Path("help/inner-link.png")));
  }
  QString Path(const char* relative) const { return root_.path() + u'/' + QString::fromUtf8(relative); }
  QString Folder() const { return Path("help"); }

  QTemporaryDir root_;
};

TEST_F(HelpResources, OnlyFilesInTheHelpFolderByRelativePath) {
  // The temporary folder may itself lie behind a link, so the expected paths start from its
  // canonical form. The answer is the file finally reached: inner-link.png gives pic.png.
  const QString canonicalHelp = QFileInfo(Folder()).canonicalFilePath();
  const QString secret = Path("secret.png");
  // Names an allowed file, but by an absolute path: the form of the address alone must be enough
  // to refuse it.
  const QString insideAbsolute = Path("help/pic.png");
  // An empty path means refused. The escaped row decodes to img/../../secret.png, which is
  // ../secret.png, so the check has to come after decoding. link.png has a harmless name and
  // leaves the folder only once the link is followed, so comparing the text of the paths would not
  // be enough.
  struct Row {
    const char* name;
    QUrl url;
    QString path;
  } const table[] = {
      {"beside the help file", QUrl(QStringLiteral("pic.png")), canonicalHelp + QStringLiteral("/pic.png")},
      {"in a folder below, escaped blank", QUrl(QStringLiteral("img/a%20b.png")),
       canonicalHelp + QStringLiteral("/img/a b.png")},
      {"down and up again", QUrl(QStringLiteral("img/../pic.png")), canonicalHelp + QStringLiteral("/pic.png")},
      {"a link that stays inside", QUrl(QStringLiteral("inner-link.png")), canonicalHelp + QStringLiteral("/pic.png")},
      {"absolute path outside", QUrl(secret), QString()},
      {"absolute path inside", QUrl(insideAbsolute), QString()},
      {"file URL", QUrl::fromLocalFile(insideAbsolute), QString()},
      {"network URL", QUrl(QStringLiteral("http://example.org/pic.png")), QString()},
      {"host without scheme", QUrl(QStringLiteral("//example.org/pic.png")), QString()},
      {"data URL", QUrl(QStringLiteral("data:image/png;base64,iVBORw0KGgo=")), QString()},
      {"qrc resource", QUrl(QStringLiteral("qrc:/pic.png")), QString()},
      {"up out of the folder", QUrl(QStringLiteral("../secret.png")), QString()},
      {"escaped way up", QUrl(QStringLiteral("img/%2E%2E/%2E%2E/secret.png")), QString()},
      {"a link leading out", QUrl(QStringLiteral("link.png")), QString()},
      {"a folder", QUrl(QStringLiteral("img")), QString()},
      {"missing file", QUrl(QStringLiteral("none.png")), QString()},
      {"empty", QUrl(), QString()},
  };
  for (const auto& row : table) EXPECT_EQ(HelpResourcePath(Folder(), row.url), row.path) << row.name;
  EXPECT_EQ(HelpResourcePath(QString(), QUrl(QStringLiteral("pic.png"))), QString()) << "no help file, no folder";
}

// The program's help file.
// Every shipped language's help file, from the source tree.
class HelpFile : public ::testing::TestWithParam<const char*> {
 protected:
  // A fatal failure here keeps the test body from running, so the tests below can count on text_
  // having been read from an open file.
  void SetUp() override {
    language_ = *core::LanguageNamed(GetParam());
    // The build names one help file. Only its folder is used, and the file name comes from the
    // language, so the files of all tested languages must lie side by side.
    const QString path = QFileInfo(QStringLiteral(KORVELIX_HELP_FILE)).dir().filePath(HelpFileName(language_));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    text_ = QString::fromUtf8(file.readAll());
  }
  core::Language language_ = core::kRussian;
  QString text_;
};

// Each topic opens with the caption of its page, in the file's language.
TEST_P(HelpFile, HasTopicsOneToSixEachOpeningWithItsPage) {
  for (int topic = 1; topic <= 6; ++topic) {
    const std::optional<QString> page = TopicPage(text_, topic);
    ASSERT_TRUE(page.has_value()) << topic;
    // When the page does not open with a plain heading there is no match and the captured text is
    // empty, so the caption check below fails and not the regular expression.
    const QRegularExpression heading(QStringLiteral("<body>\\s*<h1>([^<]*)</h1>"));
    const QString first = heading.match(*page).captured(1);
    // Only the beginning is compared, so a heading may go on after the caption.
    EXPECT_TRUE(first.startsWith(FromFieldText(core::PageCaption(topic, language_))))
        << topic << ": " << first.toStdString();
    // The title comes from the head of the file, which TopicPage copies into each page it cuts.
    EXPECT_TRUE(page->contains(QStringLiteral("<title>"))) << topic;
  }
  EXPECT_FALSE(TopicPage(text_, 0).has_value());
  EXPECT_FALSE(TopicPage(text_, 7).has_value());
  // The limit is in bytes, while QString counts UTF-16 units. A Cyrillic letter is one unit but
  // two bytes in UTF-8, so the size has to be taken after converting back.
  EXPECT_LT(text_.toUtf8().size(), kMaxHelpFileBytes);
}

TEST_P(HelpFile, EveryLinkLeadsToATopicOfTheFile) {
  // The first pattern takes every a tag in any case, with \b keeping out longer names such as
  // abbr. The second accepts just one spelling, with href as the sole attribute and a topic from 1
  // to 6, so an outside address or an extra attribute fails.
  const QRegularExpression link(QStringLiteral(R"(<a\b[^>]*>)"), QRegularExpression::CaseInsensitiveOption);
  const QRegularExpression internal(QStringLiteral(R"re(^<a href="#topic-([1-6])">$)re"));
  int links = 0;
  for (const QRegularExpressionMatch& match : link.globalMatch(text_)) {
    ++links;
    EXPECT_TRUE(internal.match(match.captured(0)).hasMatch()) << match.captured(0).toStdString();
  }
  // Without this a file with no links at all would pass, as the loop would have nothing to check.
  EXPECT_GT(links, 6);
  // The help files must do without pictures and anything else that is loaded through a src
  // attribute.
  EXPECT_FALSE(text_.contains(QStringLiteral("src="), Qt::CaseInsensitive));
}

// Runs both HelpFile tests once for each code. A further language is covered only when its code is
// added here.
INSTANTIATE_TEST_SUITE_P(Languages, HelpFile, ::testing::Values("ru", "en"));

}  // namespace
}  // namespace korvelix::ui::shell
