// MainFormFields: the named texts of the main window, without any window.
//
// The calculators read and write nothing but these texts (Windows-1251 bytes),
// the stored inductance, and ShowMessage.  The window shows each field in a
// control of the same name; Dispatch tells it of every write an action makes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/texts.h"

namespace korvelix::core {

// Edit1..Edit24, Label1..Label50, and the window caption.
enum class Field : std::uint8_t {
  Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10, Edit11, Edit12,
  Edit13, Edit14, Edit15, Edit16, Edit17, Edit18, Edit19, Edit20, Edit21, Edit22, Edit23, Edit24,
  Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9, Label10,
  Label11, Label12, Label13, Label14, Label15, Label16, Label17, Label18, Label19, Label20,
  Label21, Label22, Label23, Label24, Label25, Label26, Label27, Label28, Label29, Label30,
  Label31, Label32, Label33, Label34, Label35, Label36, Label37, Label38, Label39, Label40,
  Label41, Label42, Label43, Label44, Label45, Label46, Label47, Label48, Label49, Label50,
  Caption,
};
inline constexpr std::size_t kFieldCount = static_cast<std::size_t>(Field::Caption) + 1;

constexpr Field EditField(int n) { return static_cast<Field>(static_cast<int>(Field::Edit1) + n - 1); }
constexpr Field LabelField(int n) { return static_cast<Field>(static_cast<int>(Field::Label1) + n - 1); }
constexpr bool IsEdit(Field f) { return f <= Field::Edit24; }
constexpr bool IsLabel(Field f) { return f >= Field::Label1 && f <= Field::Label50; }

//   FieldName(Field::Edit24) -> "Edit24"   FieldByName("Label7") -> Field::Label7
//   FieldByName("Form1") -> Field::Caption  FieldByName("Edit0") -> nothing
std::string FieldName(Field field);
std::optional<Field> FieldByName(std::string_view name);

// The text a field has when the form is built, before the creation overrides.
std::string_view FormText(Field field, Language language = kRussian);

class MainFormFields {
 public:
  // Every field with its form text, then the creation overrides in their order.
  explicit MainFormFields(Language language = kRussian);

  const std::string& Text(Field field) const { return texts_[Index(field)]; }
  bool IsEmpty(Field field) const { return texts_[Index(field)].empty(); }
  // Replaces the whole text; no validation, no length limit.  During an
  // action on these fields the front end hears of the write.
  void SetText(Field field, std::string_view text);

  // The simple message of a calculator for a missing input; during an action
  // on these fields it goes to the front end and returns when the user has
  // closed the box.  Outside an action nobody sees it.
  void ShowMessage(const std::string& text) const;

  // The window's help topic number, set at creation.
  int HelpContext() const { return helpContext_; }

 private:
  static std::size_t Index(Field f) { return static_cast<std::size_t>(f); }

  std::array<std::string, kFieldCount> texts_;
  int helpContext_ = 0;
};

// Buttons with fixed captions.
enum class Button : std::uint8_t {
  Button1, Button2, Button3, Button4, Button5, Button6, Button7, Button8, Button9, Button10, Button11,
};
inline constexpr std::size_t kButtonCount = 11;
std::string ButtonName(Button button);
std::optional<Button> ButtonByName(std::string_view name);
std::string_view ButtonCaption(Button button, Language language = kRussian);

// The six tab captions, page 1 first.
std::string_view PageCaption(int page, Language language = kRussian);

}  // namespace korvelix::core
