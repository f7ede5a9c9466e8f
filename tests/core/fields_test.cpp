/*
 * Holds the form's text fields to the contents they have in a new MainFormFields, which differ in
 * places from the texts FormText gives, and checks that names are looked up exactly. Expected
 * Cyrillic is written in UTF-8 here, so the stored Windows-1251 bytes go through ToUtf8 before
 * they are compared; ASCII texts are compared directly.
 */
#include "core/fields.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/cp1251.h"

namespace korvelix::core {
namespace {

TEST(Fields, StateRightAfterCreation) {
  const MainFormFields f;
  for (int n = 1; n <= 24; ++n) EXPECT_TRUE(f.IsEmpty(EditField(n))) << n;
  EXPECT_EQ(ToUtf8(f.Text(Field::Caption)), "Расчеты контурных катушек");
  EXPECT_EQ(ToUtf8(f.Text(Field::Label5)), "Для справки нажимать <F1>");
  for (const int n : {4, 6, 7, 8, 9, 13, 15, 16, 22, 23, 32, 33, 40, 41, 47, 48, 49, 50}) {
    EXPECT_TRUE(f.IsEmpty(LabelField(n))) << "Label" << n;
  }
  EXPECT_EQ(f.HelpContext(), 1);
}

TEST(Fields, FixedCaptionsKeepTheirFormTexts) {
  const MainFormFields f;
  struct Row {
    Field field;
    const char* text;
  } const table[] = {
      {Field::Label1, "Расчет величины индуктивности  по заданной частоте "},
      {Field::Label10, "Расчет однослйной катушки со сплошной намоткой"},
      {Field::Label32, ""},
      {Field::Label39, "Магнитная прницаемость"},
      {Field::Label43, "Min емкость КПЕ С1, пф"},
      {Field::Label46, "Емкосто конденсатора С3,  пф"},
  };
  for (const auto& row : table) EXPECT_EQ(ToUtf8(f.Text(row.field)), row.text) << FieldName(row.field);
  // Cyrillic es before the digit, Latin "Min".
  EXPECT_EQ(f.Text(Field::Label43).substr(0, 4), "Min ");
  // One byte per character puts the letter at index 16: "Min " takes 4, the next word 7, a blank
  // 1, the three capitals 3 and a blank 1.
  EXPECT_EQ(f.Text(Field::Label43)[16], '\xD1');
}

TEST(Fields, FormTextsBeforeTheOverrides) {
  EXPECT_EQ(FormText(Field::Label22), "Label22");
  // A new MainFormFields has Label32 empty, yet FormText still returns its form text.
  EXPECT_EQ(ToUtf8(FormText(Field::Label32)), "Резуьтат  расчета");
  EXPECT_EQ(ToUtf8(FormText(Field::Label48)), "Емкость С0 min  =                пф");
  EXPECT_EQ(FormText(Field::Caption), "Form1");
  EXPECT_TRUE(FormText(Field::Edit7).empty());
}

TEST(Fields, NamesBothWays) {
  // The cast relies on Field values running from 0 without gaps up to kFieldCount - 1.
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    const auto f = static_cast<Field>(i);
    EXPECT_EQ(FieldByName(FieldName(f)), f);
  }
  // Near misses: numbers just outside the range, a leading zero, wrong case, no number, a trailing
  // blank and the name of a button.
  for (const char* bad : {"Edit0", "Edit25", "Label51", "Label01", "edit1", "Edit", "Edit1 ", "Button1"}) {
    EXPECT_FALSE(FieldByName(bad).has_value()) << bad;
  }
  EXPECT_EQ(ButtonByName("Button11"), Button::Button11);
  EXPECT_FALSE(ButtonByName("Button12").has_value());
  EXPECT_EQ(ToUtf8(ButtonCaption(Button::Button3)), "Да");
  EXPECT_EQ(ToUtf8(PageCaption(6)), "Конденсатор");
}

TEST(Fields, AnyTextIsKept) {
  MainFormFields f;
  f.SetText(Field::Edit1, "   ");
  EXPECT_FALSE(f.IsEmpty(Field::Edit1));  // blanks are not empty
  f.SetText(Field::Label6, std::string(5000, 'x'));
  EXPECT_EQ(f.Text(Field::Label6).size(), 5000u);
  EXPECT_NO_THROW(f.ShowMessage("nobody listens"));  // outside an action
}

}  // namespace
}  // namespace korvelix::core
