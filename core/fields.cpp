/*
 * Keeps the main window's texts in an array indexed by Field and translates fields, buttons and
 * pages to names and catalogue texts. The lookups rest on order: a control's distance from the
 * first of its family is added to that family's first TextId, so the enums must list controls in
 * the same order. Construction fills each slot with its form text and then applies the overrides
 * through SetText, which stores a text before reporting the write.
 */
#include "core/fields.h"

#include <charconv>

#include "core/detail/running_action.h"
#include "core/texts.h"

namespace korvelix::core {
namespace {

constexpr std::string_view kFormCaption = "Form1";

// The catalogue keeps each of these families in one run, in the controls' order.
constexpr int Distance(TextId from, TextId to) { return static_cast<int>(to) - static_cast<int>(from); }
// An entry added to or dropped from a run stops the build here instead of shifting captions. Only
// the length is checked; the order within a run must be kept by hand.
static_assert(Distance(TextId::Label1Form, TextId::Label50Form) == 49);
static_assert(Distance(TextId::Button1Caption, TextId::Button11Caption) == 10);
static_assert(Distance(TextId::TabbedNotebook1Page1, TextId::TabbedNotebook1Page6) == 5);

// Parses "<prefix><n>" with 1 <= n <= max and no leading zero.
std::optional<int> NumberedName(std::string_view name, std::string_view prefix, int max) {
  if (!name.starts_with(prefix)) return std::nullopt;
  name.remove_prefix(prefix.size());
  // Refusing a leading zero leaves one spelling per control: "Edit7" is found, "Edit07" is not.
  if (name.empty() || name[0] == '0') return std::nullopt;
  int n = 0;
  const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
  // from_chars accepts a minus sign and stops at the first non-digit, so "Edit-1" fails on the
  // range and "Label7x" on the leftover text; a number too large for int sets ec.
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

std::string_view FormText(Field field, Language language) {
  if (IsEdit(field)) return {};
  if (IsLabel(field)) {
    const int label = static_cast<int>(field) - static_cast<int>(Field::Label1);
    // Label7 lies six past Label1, so its text is the entry six past Label1Form.
    return Text(language, static_cast<TextId>(static_cast<int>(TextId::Label1Form) + label));
  }
  return kFormCaption;
}

MainFormFields::MainFormFields(Language language) {
  for (std::size_t i = 0; i < kFieldCount; ++i) texts_[i] = std::string(FormText(static_cast<Field>(i), language));
  // The creation overrides, in the order the window applies them.
  SetText(Field::Caption, core::Text(language, TextId::Form1Caption));
  SetText(Field::Label4, "");
  SetText(Field::Label5, core::Text(language, TextId::Label5Start));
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
  // Names count from 1 and the enum from 0: "Button11" gives value 10.
  if (auto n = NumberedName(name, "Button", 11)) return static_cast<Button>(*n - 1);
  return std::nullopt;
}

std::string_view ButtonCaption(Button button, Language language) {
  return Text(language, static_cast<TextId>(static_cast<int>(TextId::Button1Caption) + static_cast<int>(button)));
}

std::string_view PageCaption(int page, Language language) {
  if (page < 1 || page > 6) return {};
  return Text(language, static_cast<TextId>(static_cast<int>(TextId::TabbedNotebook1Page1) + page - 1));
}

}  // namespace korvelix::core
