/*
 * Pins the text catalogue and the choice of language. Russian texts are compared byte for byte
 * with a separate table, and English ones are checked for gaps and for entries left equal to the
 * Russian. Catalogue texts are held in Windows-1251, so the tests either convert their UTF-8
 * literals with FromUtf8, convert the result with ToUtf8, or compare raw bytes. The later tests go
 * from a language code or locale tag to a language, and from the command-line option and
 * environment values to the one that is used.
 */
#include "core/texts.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/cp1251.h"
#include "core/fields.h"

namespace korvelix::core {
namespace {

// LanguageNamed returns an optional, and dereferencing it relies on "en" being a known code. The
// table in LanguagesByCodeAndByTag checks that code.
Language English() { return *LanguageNamed("en"); }

// Every Russian text as the program has always shown it, written here apart
// from the catalogue: a translation tool that trims a trailing blank, folds a
// double one or "corrects" a misspelling in the source fails here.
TEST(Texts, EveryRussianTextKeepsItsBytes) {
  // The literals are UTF-8 and are converted before the comparison. Double blanks, trailing blanks
  // and odd spellings are part of the expected value, so a row changes only when the program's
  // text is meant to change.
  struct Row {
    TextId id;
    const char* utf8;
  } const table[] = {
      {TextId::LanguageName, "Русский"},
      {TextId::Form1Caption, "Расчеты контурных катушек"},
      {TextId::TabbedNotebook1Page1, "Индуктивность"},
      {TextId::TabbedNotebook1Page2, "Катушка 1"},
      {TextId::TabbedNotebook1Page3, "Катушка 2"},
      {TextId::TabbedNotebook1Page4, "Катушка 3"},
      {TextId::TabbedNotebook1Page5, "Катушка 4"},
      {TextId::TabbedNotebook1Page6, "Конденсатор"},
      {TextId::Label1Form, "Расчет величины индуктивности  по заданной частоте "},
      {TextId::Label2Form, "Введите необходимую частоту, МГц  "},
      {TextId::Label3Form, "Введите величину емкости, пф "},
      {TextId::Label4Form, "Нажмите клавишу <Выполнить расчет>"},
      {TextId::Label5Form, "Результаты расчета"},
      {TextId::Label6Form, "Величина индуктивности"},
      {TextId::Label7Form, "Результаты расчета"},
      {TextId::Label8Form, "Расчет выполнен"},
      {TextId::Label9Form, "Вспомогательная величина"},
      {TextId::Label10Form, "Расчет однослйной катушки со сплошной намоткой"},
      {TextId::Label11Form, "Величина индуктивности,  мкГн"},
      {TextId::Label12Form, "Диаметр катушки, мм"},
      {TextId::Label13Form, "Нажмите на клавишу"},
      {TextId::Label14Form, "Длина намотки,  мм"},
      {TextId::Label15Form, "Результат расчета"},
      {TextId::Label16Form, "Число витков катушки  "},
      {TextId::Label17Form, "Расчет многослойной  катушки (между щечками)"},
      {TextId::Label18Form, "Введите индуктивность, мкГн"},
      {TextId::Label19Form, "Диаметр каркаса катушки, мм"},
      {TextId::Label20Form, "Размер между щечками,  мм"},
      {TextId::Label21Form, "Примерная толщина намотки, мм"},
      {TextId::Label22Form, "Label22"},
      {TextId::Label23Form, "Label23"},
      {TextId::Label24Form, "Для катушки с сердечником величину индуктивности следует "},
      {TextId::Label25Form, "умножить на величину магнитной проницаемости сердечника "},
      {TextId::Label26Form, "Расчет тороидальной катушки (на кольце)"},
      {TextId::Label27Form, "Индуктивность  (с учетом сердечника), мкГн"},
      {TextId::Label28Form, "Внешний диаметр кольца, мм"},
      {TextId::Label29Form, "Внутренний диаметр кольца,  мм"},
      {TextId::Label30Form, "Толщина кольца,  мм "},
      {TextId::Label31Form, "Магнитная проницаемость"},
      {TextId::Label32Form, "Резуьтат  расчета"},
      {TextId::Label33Form, "Число витков катушки на кольце"},
      {TextId::Label34Form, "Индуктивность тороидальной катушки"},
      {TextId::Label35Form, "Число витков на катушке,  штук"},
      {TextId::Label36Form, "Внешний диаметр кольца,  мм"},
      {TextId::Label37Form, "Внутренний диаметр кольца,  мм"},
      {TextId::Label38Form, "Толщина кольца,  мм"},
      {TextId::Label39Form, "Магнитная прницаемость"},
      {TextId::Label40Form, "Результат  расчета"},
      {TextId::Label41Form, "Индуктивность катушки,  мкГн"},
      {TextId::Label42Form, "Расчет конденсатора настройки"},
      {TextId::Label43Form, "Min емкость КПЕ С1, пф"},
      {TextId::Label44Form, "Max емкость КПЕ С1, пф"},
      {TextId::Label45Form, "Емкость конденсатора С2,  пф"},
      {TextId::Label46Form, "Емкосто конденсатора С3,  пф"},
      {TextId::Label47Form, "Результаты расчета"},
      {TextId::Label48Form, "Емкость С0 min  =                пф"},
      {TextId::Label49Form, "Емкость С0 max ="},
      {TextId::Label50Form, "Индуктивность катушки,  мкГн"},
      {TextId::Label5Start, "Для справки нажимать <F1>"},
      {TextId::Button1Caption, "Выполнить расчет"},
      {TextId::Button2Caption, "Выход"},
      {TextId::Button3Caption, "Да"},
      {TextId::Button4Caption, "Нет"},
      {TextId::Button5Caption, "Выход"},
      {TextId::Button6Caption, "Выполнить расчет"},
      {TextId::Button7Caption, "Выполнить расчет"},
      {TextId::Button8Caption, "Выполнить расчет"},
      {TextId::Button9Caption, "Выполнить расчет"},
      {TextId::Button10Caption, "Выполнить расчет"},
      {TextId::Button11Caption, "About"},
      {TextId::MessageMissingValues, "Введите недостающие величины"},
      {TextId::Button1MessageMissingFrequency, "Введите недостающую величину - частоту"},
      {TextId::Label5Heading, "Результаты расчета"},
      {TextId::Label6InductancePrefix, "Величина индуктивности = "},
      {TextId::Label6InductanceUnit, "  мкГн"},
      {TextId::Label6CapacitancePrefix, "Величина емкости конденсатора = "},
      {TextId::Label6CapacitanceUnit, "  пф"},
      {TextId::Label7Question, "Результаты расчета устраивают? (Да/Нет)"},
      {TextId::Label7NewCapacitance, "Введите новую величину емкости "},
      {TextId::Label8Done, "Расчет выполнен"},
      {TextId::Label9Prefix, "Вспомогательная величина LC ="},
      {TextId::Label50Caption, "Индуктивность катушки, мкГн"},
      {TextId::Label4PressCalculate, "Нажмите клавишу<Выполнить расчет>"},
      {TextId::Label13PressCalculate, "Нажмите на клавишу <Выполнить расчет>"},
      {TextId::Label15Heading, "Результат расчета"},
      {TextId::Label22Heading, "Результат расчета"},
      {TextId::Label32Heading, "Результат расчета"},
      {TextId::Label40Heading, "Результат расчета"},
      {TextId::Label47Heading, "Результат расчета"},
      {TextId::Label16TurnsPrefix, "Число витков катушки = "},
      {TextId::Label16TurnsUnit, " витков"},
      {TextId::Label23TurnsPrefix, "Число витков катушки = "},
      {TextId::Label23TurnsUnit, " витков"},
      {TextId::Label33TurnsPrefix, "Число витков катушки = "},
      {TextId::Label33TurnsUnit, " витков"},
      {TextId::Label41InductancePrefix, "Индуктивность катушки = "},
      {TextId::Label41InductanceUnit, " мкГн"},
      {TextId::Label48Prefix, "Емкость С0min  =  "},
      {TextId::Label48Unit, " пф"},
      {TextId::Label49Prefix, "Емкость С0max  =  "},
      {TextId::Label49Unit, " пф"},
      {TextId::AboutFormCaption, "AboutForm"},
      {TextId::AboutFormLabel1Caption, "Программа "},
      {TextId::AboutFormLabel4Caption, "KORVELIX"},
      {TextId::AboutFormLabel2Caption, "Для расчета элементов"},
      {TextId::AboutFormLabel3Caption, "колебательного контура"},
      {TextId::AboutFormLabel5Caption, "KORVELIX — программа для радиолюбителей, 2026"},
      {TextId::AboutFormLabel6Caption, "mailto:korvelix@example.org"},
      {TextId::AboutFormLabel7Caption, "korvelix.example.org"},
      {TextId::AboutFormButton1Caption, "OK"},
      {TextId::PictureImage1Name, "Схема: параллельный LC-контур"},
      {TextId::PictureImage1Description,
       "Катушка L и конденсатор C включены параллельно; вывод "
       "вверху, заземление внизу"},
      {TextId::PictureImage2Name, "Однослойная катушка: диаметр D, длина намотки l"},
      {TextId::PictureImage2Description,
       "Разрез каркаса с витками провода в один слой; D — диаметр "
       "каркаса, l — длина намотки"},
      {TextId::PictureImage3Name, "Многослойная катушка между щечками: диаметр D, толщина намотки t, размер b"},
      {TextId::PictureImage3Description,
       "Разрез каркаса с намоткой между двумя щечками; D — диаметр "
       "каркаса, t — толщина намотки, b — размер между щечками"},
      {TextId::PictureImage4Name, "Кольцо: внешний диаметр D, внутренний диаметр d, толщина b"},
      {TextId::PictureImage4Description,
       "Разрез кольцевого сердечника; D — внешний диаметр, d — "
       "внутренний диаметр, b — толщина кольца"},
      {TextId::PictureImage6Name, "Схема: КПЕ С1, конденсаторы С2 и С3, итоговая емкость С0"},
      {TextId::PictureImage6Description,
       "Конденсатор переменной емкости С1, параллельно ему "
       "конденсатор С2, последовательно конденсатор С3; на выводах "
       "получается емкость С0"},
      {TextId::PictureAboutName, "Декоративный рисунок"},
      {TextId::PictureAboutDescription, "Скульптурная голова и буквы K, L, C"},
      {TextId::HelpCaption, "Справка"},
      {TextId::HelpUnavailable, "Справка недоступна"},
      {TextId::HelpFileTooLarge, "Файл справки %1 больше %2 МБ, и программа его не читает."},
      {TextId::HelpFileNotFound, "Файл справки %1 не найден."},
      {TextId::HelpWhereLooked, "Программа ищет его в своей папке и в папке share/korvelix рядом с ней."},
      {TextId::HelpTopicNotFoundHeading, "Раздел не найден"},
      {TextId::HelpTopicNotFound, "В файле справки %1 нет раздела %2."},
      {TextId::HelpTopicNotShownHeading, "Раздел не показан"},
      {TextId::HelpTopicNotShown, "Раздел %2 файла справки %1 слишком велик или сложен для показа."},
      {TextId::PageDescription, "Расчет элементов колебательного контура: индуктивность, катушки, конденсатор"},
      {TextId::PageManifestDescription, "Расчет элементов колебательного контура"},
      {TextId::PageHelpRegion, "Справка"},
      {TextId::PageHelpButton, "Справка (F1)"},
      {TextId::PageHelpHint, "Справка к открытой странице — кнопка «Справка (F1)» выше"},
      {TextId::PageUpdateNotice, "Доступна новая версия — обновить"},
      {TextId::PageHelpClose, "Закрыть справку"},
      {TextId::PageLanguageSwitch, "Язык"},
      {TextId::PageNoScript,
       "Калькулятор не может работать: в браузере выключен "
       "JavaScript. Включите JavaScript для этого сайта и обновите "
       "страницу."},
      {TextId::PageCannotStartWasm,
       "Калькулятор не может работать в этом браузере: он не "
       "поддерживает WebAssembly, на котором выполняются расчеты. "
       "Откройте страницу в современном браузере."},
      {TextId::PageCannotStartMissing,
       "Калькулятор не может запуститься: на сервере нет его "
       "вычислительного ядра (файл korvelix-web.wasm). Расчеты "
       "невозможны; сообщите об этом владельцу сайта."},
      {TextId::PageCannotStartOther,
       "Калькулятор не может запуститься: не удалось загрузить его "
       "вычислительное ядро. Расчеты невозможны; проверьте "
       "подключение к сети и обновите страницу."},
  };
  // The equal count and the check for duplicates work together: kTextCount rows with no id
  // repeated leave no catalogue entry out. A new TextId fails here until it gets its own row.
  // ASSERT ends the test at once, since going through an incomplete table would prove little.
  ASSERT_EQ(std::size(table), kTextCount);
  std::set<TextId> seen;
  for (const auto& row : table) {
    // insert reports false in second when the id is already in the set, which catches a row copied
    // without changing its id. The number printed is the position in the enum.
    EXPECT_TRUE(seen.insert(row.id).second) << static_cast<int>(row.id);
    // Comparing in Windows-1251 and not in UTF-8 checks the stored bytes themselves. The UTF-8
    // literal is printed on failure because it stays readable in the log.
    EXPECT_EQ(Text(kRussian, row.id), FromUtf8(row.utf8)) << row.utf8;
  }
}

// Page 6's "С0" and "С1" are Cyrillic, "Min" and "Max" Latin; page 1's "LC" Latin.
TEST(Texts, CyrillicAndLatinLettersStayApart) {
  // The literal is plain ASCII, so a Cyrillic М in place of the Latin M would look the same on
  // screen and still fail.
  EXPECT_EQ(Text(kRussian, TextId::Label43Form).substr(0, 4), "Min ");
  // Windows-1251 uses one byte per character, so index 8 is the letter after the seven of
  // "Емкость" and a blank. 0xD1 is the Cyrillic С; the Latin C would be 0x43.
  EXPECT_EQ(Text(kRussian, TextId::Label48Prefix)[8], '\xD1');
  // Fifteen letters, a blank, eight letters and another blank come before offset 25. The same
  // offset in UTF-8 would fall inside the Cyrillic words, where each letter takes two bytes.
  EXPECT_EQ(Text(kRussian, TextId::Label9Prefix).substr(25, 2), "LC");
}

TEST(Texts, EnglishIsCompleteAndDifferent) {
  const Language en = English();
  EXPECT_EQ(LanguageCode(en), "en");
  EXPECT_TRUE(IsShipped(en));
  // The unit is checked twice, once as readable text and once as stored bytes. The two leading
  // blanks matter because the unit is appended straight after the number.
  EXPECT_EQ(ToUtf8(Text(en, TextId::Label6InductanceUnit)), "  µH");
  EXPECT_EQ(Text(en, TextId::Label6InductanceUnit), "  \xB5H");  // Windows-1251's micro sign
  // A text the same in both languages is a name, an address or a design
  // name, never a forgotten translation.
  const std::set<std::string> same = {"About",    "Label22",   "Label23", "AboutForm", "KORVELIX",
                                      "OK",       "korvelix.example.org", "mailto:korvelix@example.org"};
  // Walking the indexes and casting them covers the catalogue because the ids number from 0 up to
  // kTextCount - 1.
  for (std::size_t i = 0; i < kTextCount; ++i) {
    const auto id = static_cast<TextId>(i);
    // This fails only for a gap, where the English text is empty and the Russian one is not. A
    // text empty in both languages would pass.
    EXPECT_FALSE(Text(en, id).empty() && !Text(kRussian, id).empty()) << i;
    // Equal bytes are the sign of an entry that was not translated. A new text that is rightly the
    // same in both languages has to be added to the set above.
    if (Text(en, id) == Text(kRussian, id)) {
      EXPECT_TRUE(same.contains(std::string(Text(en, id)))) << i;
    }
  }
}

TEST(Texts, FieldsStartInTheirLanguage) {
  // Fields built without a language start in Russian, which is also what ChooseLanguage falls back
  // on.
  const MainFormFields ru;
  const MainFormFields en(English());
  EXPECT_EQ(ToUtf8(ru.Text(Field::Caption)), "Расчеты контурных катушек");
  // English texts made of ASCII letters have the same bytes in UTF-8 and Windows-1251, so they
  // need no conversion, unlike the Russian caption above.
  EXPECT_EQ(en.Text(Field::Caption), "Tank Circuit Coils");
  EXPECT_EQ(en.Text(Field::Label5), "For help press <F1>");
  EXPECT_EQ(en.Text(Field::Label2), "Enter the frequency, MHz");
  // A result label starts empty even though the catalogue has a design text for it, Label6Form.
  EXPECT_TRUE(en.IsEmpty(Field::Label6));
  EXPECT_EQ(ButtonCaption(Button::Button3, English()), "Yes");
  EXPECT_EQ(PageCaption(6, English()), "Capacitor");
  // The notebook has six pages, counted from 1; a number past the last gives an empty caption and
  // no error.
  EXPECT_EQ(PageCaption(7, English()), "");
}

TEST(Texts, LanguagesByCodeAndByTag) {
  // Two lookups with different strictness. LanguageNamed takes an exact code, so "EN" and "en-US"
  // are refused. LanguageOfTag takes a locale tag, ignores case and drops what follows the
  // language, as in "en_GB.UTF-8", "en-US" or "en@quot". It does not match by prefix: "eng" is no
  // language. The pseudo language can be reached by its exact name but not through a tag.
  struct Row {
    const char* tag;
    const char* named;  // LanguageNamed; nullptr: none
    const char* ofTag;  // LanguageOfTag; nullptr: none
  } const table[] = {
      {"en", "en", "en"},
      {"ru", "ru", "ru"},
      {"en_GB.UTF-8", nullptr, "en"},
      {"en-US", nullptr, "en"},
      {"EN", nullptr, "en"},
      {"en@quot", nullptr, "en"},
      {"ru_RU.UTF-8", nullptr, "ru"},
      {"de", nullptr, nullptr},
      {"C", nullptr, nullptr},
      {"C.UTF-8", nullptr, nullptr},
      {"POSIX", nullptr, nullptr},
      {"", nullptr, nullptr},
      {"eng", nullptr, nullptr},
      {"pseudo", "pseudo", nullptr},
      {"pseudo_XX", nullptr, nullptr},
  };
  // Turns an optional into a printable string, so that a hit and a miss can be compared in the
  // same way. "none" works as the marker because it is not itself a language code.
  const auto code = [](std::optional<Language> language) {
    return language ? std::string(LanguageCode(*language)) : std::string("none");
  };
  for (const auto& row : table) {
    EXPECT_EQ(code(LanguageNamed(row.tag)), row.named ? row.named : "none") << row.tag;
    EXPECT_EQ(code(LanguageOfTag(row.tag)), row.ofTag ? row.ofTag : "none") << row.tag;
  }
  // The pseudo language exists but is not shipped, so the list offered to users leaves it out, and
  // so does the refusal text built by NotALanguage. Its argument arrives already quoted.
  EXPECT_FALSE(IsShipped(*LanguageNamed("pseudo")));
  EXPECT_EQ(ShippedLanguageList(), "ru, en");
  EXPECT_EQ(NotALanguage("'de'"), "'de' is not a language of the program (ru, en)");
}

// The sources are asked from the strongest to the weakest, and an empty string counts as not set.
// A non-empty option settles the matter alone, even when it fails. Without it LANGUAGE is tried,
// then the first non-empty one of LC_ALL, LC_MESSAGES and LANG. Russian is the result when nothing
// names a shipped language.
TEST(Texts, ChooseLanguage) {
  // --language, LANGUAGE, LC_ALL, LC_MESSAGES, LANG; then what they give.
  struct Row {
    // The option needs an exact code, as in LanguageNamed: "en_GB" is refused although the same
    // value in LANG gives English. "de" with LANGUAGE set to "en" also gives nothing, so a
    // mistyped option is not silently replaced.
    const char* option;
    // A colon-separated list in which the first known entry wins: "de:fr:en:ru" gives English. If
    // no entry is known, as in "de:fr" or ":::", the search goes on to the locale variables.
    // "pseudo" is passed over here.
    const char* language;
    // The first non-empty locale variable decides even when its language is unknown. "de_DE.UTF-8"
    // or "C" here gives Russian, and the English value in a weaker variable is not consulted.
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* code;  // nullptr: the option names no catalogue
  } const table[] = {
      {"", "", "", "", "", "ru"},
      {"", "", "", "", "C.UTF-8", "ru"},
      {"", "", "", "", "POSIX", "ru"},
      {"", "", "", "", "ru_RU.UTF-8", "ru"},
      {"", "", "", "", "en_US.UTF-8", "en"},
      {"", "en", "", "", "C.UTF-8", "en"},
      {"", "de:fr:en:ru", "", "", "", "en"},
      {"", "de:fr", "", "", "en_GB", "en"},
      {"", ":::", "", "", "en_GB", "en"},
      {"", "pseudo", "", "", "en_GB", "en"},
      {"", "", "de_DE.UTF-8", "", "en_US.UTF-8", "ru"},
      {"", "", "C", "en_US.UTF-8", "", "ru"},
      {"", "", "", "en_US.UTF-8", "ru_RU.UTF-8", "en"},
      {"ru", "en", "", "", "", "ru"},
      {"en_GB", "", "", "", "", nullptr},
      {"pseudo", "", "", "", "", "pseudo"},
      {"de", "en", "", "", "", nullptr},
  };
  for (const auto& row : table) {
    // Positional initialisation of five strings: a change in the member order would mix up the
    // sources without a compile error.
    const LanguageSources sources{row.option, row.language, row.lcAll, row.lcMessages, row.lang};
    const auto language = ChooseLanguage(sources);
    // Joins the five inputs so that a failure names its row, since one value alone would not tell
    // the rows apart.
    const std::string where = std::string(row.option) + "|" + row.language + "|" + row.lcAll + "|" +
                              row.lcMessages + "|" + row.lang;
    if (row.code == nullptr) {
      EXPECT_FALSE(language.has_value()) << where;
    } else {
      // The optional is dereferenced next, so a missing language has to end the test here.
      ASSERT_TRUE(language.has_value()) << where;
      EXPECT_EQ(LanguageCode(*language), row.code) << where;
    }
  }
}

}  // namespace
}  // namespace korvelix::core
