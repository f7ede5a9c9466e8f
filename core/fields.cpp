#include "core/fields.h"

#include <charconv>

#include "core/cp1251.h"
#include "core/detail/running_action.h"

namespace korvelix::core {
namespace {

constexpr std::string_view kLabelFormTexts[50] = {
    "Расчет величины индуктивности  по заданной частоте "_w,  // Label1
    "Введите необходимую частоту, МГц  "_w,  // Label2
    "Введите величину емкости, пф "_w,  // Label3
    "Нажмите клавишу <Выполнить расчет>"_w,  // Label4
    "Результаты расчета"_w,  // Label5
    "Величина индуктивности"_w,  // Label6
    "Результаты расчета"_w,  // Label7
    "Расчет выполнен"_w,  // Label8
    "Вспомогательная величина"_w,  // Label9
    "Расчет однослйной катушки со сплошной намоткой"_w,  // Label10
    "Величина индуктивности,  мкГн"_w,  // Label11
    "Диаметр катушки, мм"_w,  // Label12
    "Нажмите на клавишу"_w,  // Label13
    "Длина намотки,  мм"_w,  // Label14
    "Результат расчета"_w,  // Label15
    "Число витков катушки  "_w,  // Label16
    "Расчет многослойной  катушки (между щечками)"_w,  // Label17
    "Введите индуктивность, мкГн"_w,  // Label18
    "Диаметр каркаса катушки, мм"_w,  // Label19
    "Размер между щечками,  мм"_w,  // Label20
    "Примерная толщина намотки, мм"_w,  // Label21
    "Label22"_w,  // Label22
    "Label23"_w,  // Label23
    "Для катушки с сердечником величину индуктивности следует "_w,  // Label24
    "умножить на величину магнитной проницаемости сердечника "_w,  // Label25
    "Расчет тороидальной катушки (на кольце)"_w,  // Label26
    "Индуктивность  (с учетом сердечника), мкГн"_w,  // Label27
    "Внешний диаметр кольца, мм"_w,  // Label28
    "Внутренний диаметр кольца,  мм"_w,  // Label29
    "Толщина кольца,  мм "_w,  // Label30
    "Магнитная проницаемость"_w,  // Label31
    "Резуьтат  расчета"_w,  // Label32
    "Число витков катушки на кольце"_w,  // Label33
    "Индуктивность тороидальной катушки"_w,  // Label34
    "Число витков на катушке,  штук"_w,  // Label35
    "Внешний диаметр кольца,  мм"_w,  // Label36
    "Внутренний диаметр кольца,  мм"_w,  // Label37
    "Толщина кольца,  мм"_w,  // Label38
    "Магнитная прницаемость"_w,  // Label39
    "Результат  расчета"_w,  // Label40
    "Индуктивность катушки,  мкГн"_w,  // Label41
    "Расчет конденсатора настройки"_w,  // Label42
    "Min емкость КПЕ С1, пф"_w,  // Label43
    "Max емкость КПЕ С1, пф"_w,  // Label44
    "Емкость конденсатора С2,  пф"_w,  // Label45
    "Емкосто конденсатора С3,  пф"_w,  // Label46
    "Результаты расчета"_w,  // Label47
    "Емкость С0 min  =                пф"_w,  // Label48
    "Емкость С0 max ="_w,  // Label49
    "Индуктивность катушки,  мкГн"_w,  // Label50
};

constexpr std::string_view kFormCaption = "Form1";

// Parses "<prefix><n>" with 1 <= n <= max and no leading zero.
std::optional<int> NumberedName(std::string_view name, std::string_view prefix, int max) {
  if (!name.starts_with(prefix)) return std::nullopt;
  name.remove_prefix(prefix.size());
  if (name.empty() || name[0] == '0') return std::nullopt;
  int n = 0;
  const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
  if (ec != std::errc() || end != name.data() + name.size() || n < 1 || n > max) return std::nullopt;
  return n;
}

}  // namespace

std::string FieldName(Field field) {
  if (IsEdit(field)) return "Edit" + std::to_string(static_cast<int>(field) - static_cast<int>(Field::Edit1) + 1);
  if (IsLabel(field)) return "Label" + std::to_string(static_cast<int>(field) - static_cast<int>(Field::Label1) + 1);
  return "Form1";
}

std::optional<Field> FieldByName(std::string_view name) {
  if (auto n = NumberedName(name, "Edit", 24)) return EditField(*n);
  if (auto n = NumberedName(name, "Label", 50)) return LabelField(*n);
  if (name == "Form1") return Field::Caption;
  return std::nullopt;
}

std::string_view FormText(Field field) {
  if (IsEdit(field)) return {};
  if (IsLabel(field)) return kLabelFormTexts[static_cast<int>(field) - static_cast<int>(Field::Label1)];
  return kFormCaption;
}

MainFormFields::MainFormFields() {
  for (std::size_t i = 0; i < kFieldCount; ++i) texts_[i] = std::string(FormText(static_cast<Field>(i)));
  // The creation overrides, in the order the window applies them.
  SetText(Field::Caption, "Расчеты контурных катушек"_w);
  SetText(Field::Label4, "");
  SetText(Field::Label5, "Для справки нажимать <F1>"_w);
  for (const int n : {6, 7, 8, 9, 13, 15, 16, 22, 23, 32, 33, 40, 41, 47, 48, 49, 50}) SetText(LabelField(n), "");
  helpContext_ = 1;
}

void MainFormFields::SetText(Field field, std::string_view text) {
  texts_[Index(field)].assign(text);
  detail::FieldWritten(*this, field);
}

void MainFormFields::ShowMessage(const std::string& text) const { detail::MessageShown(*this, text); }

std::string ButtonName(Button button) { return "Button" + std::to_string(static_cast<int>(button) + 1); }

std::optional<Button> ButtonByName(std::string_view name) {
  if (auto n = NumberedName(name, "Button", 11)) return static_cast<Button>(*n - 1);
  return std::nullopt;
}

std::string_view ButtonCaption(Button button) {
  switch (button) {
    case Button::Button2:
    case Button::Button5:
      return "Выход"_w;
    case Button::Button3:
      return "Да"_w;
    case Button::Button4:
      return "Нет"_w;
    case Button::Button11:
      return "About";
    default:
      return "Выполнить расчет"_w;
  }
}

std::string_view PageCaption(int page) {
  constexpr std::string_view kCaptions[6] = {
      "Индуктивность"_w, "Катушка 1"_w, "Катушка 2"_w, "Катушка 3"_w, "Катушка 4"_w, "Конденсатор"_w,
  };
  return page >= 1 && page <= 6 ? kCaptions[page - 1] : std::string_view();
}

}  // namespace korvelix::core
