// Where every control of the two windows stands, as plain data.
//
// Pixels at 96 dpi.  A control on a page is placed from the page's top-left
// corner, the notebook and the two buttons beside it from the main window's
// client area, the About box's controls from its client area.  Widths and
// heights of labels are those of their first text: a label sizes itself to
// whatever text it shows, from its top-left corner.
//
// Font heights are character heights without internal leading, which is what
// QFont::setPixelSize takes.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace korvelix::ui::layout {

enum class Kind : std::uint8_t { Notebook, Label, Edit, Button, Picture, Bevel };

// WindowText leaves the control with the palette's colour.
enum class Colour : std::uint8_t { WindowText, Black, Blue, Maroon, Purple, Red };

struct Font {
  int pixelSize = 0;  // 0: the container's font (a page's 13 px)
  bool bold = false;
  Colour colour = Colour::WindowText;
};

inline constexpr Font kInherited{};
inline constexpr Font kButtonFont{11, false, Colour::WindowText};

struct Control {
  std::string_view name;
  Kind kind;
  int page;  // 1..6; 0: the window itself
  int left, top, width, height;
  Font font;
  int tabOrder;                // within its container; -1: never takes the focus
  std::string_view resource;   // pictures only
  std::string_view text = {};  // About box only; the main window's texts live in the field set
};

struct Point {
  int x, y;
};
struct Size {
  int width, height;
};

inline constexpr std::string_view kFontFamily = "Liberation Sans";

// ---- Main window ---------------------------------------------------------

// The outer frame's corner; the client size is what a 579 x 394 window with a
// 4 px sizeable frame and a 19 px caption leaves inside.
inline constexpr Point kMainWindowPos{216, 111};
inline constexpr Size kMainClientSize{571, 367};
// Beyond this the client area scrolls.
inline constexpr Size kMainContentsSize{569, 353};

inline constexpr int kWindowFontPx = 11;
inline constexpr int kPageFontPx = 13;
inline constexpr Font kTabCaptionFont{11, false, Colour::Black};
// Every page's corner inside the notebook.
inline constexpr Point kPageOrigin{4, 27};
inline constexpr int kPageCount = 6;

inline constexpr Font Px(int px, Colour c = Colour::WindowText) { return {px, false, c}; }
inline constexpr Font Bold(int px, Colour c) { return {px, true, c}; }

using enum Kind;
using enum Colour;

inline constexpr std::array kMainWindow = std::to_array<Control>({
    // The window itself, in its tab order.
    {"TabbedNotebook1", Notebook, 0, 0, 8, 569, 345, kInherited, 0, ""},
    {"Button5", Button, 0, 488, 0, 73, 25, Px(11, Black), 1, ""},
    {"Button11", Button, 0, 432, 0, 49, 25, kButtonFont, 2, ""},

    // Page 1: inductance for a frequency and a capacitance.
    {"Label1", Label, 1, 16, 8, 477, 20, Bold(16, Blue), -1, ""},
    {"Label2", Label, 1, 16, 40, 242, 16, Px(13, Maroon), -1, ""},
    {"Edit1", Edit, 1, 264, 32, 57, 24, kInherited, 0, ""},
    {"Label3", Label, 1, 16, 64, 208, 16, Px(13, Maroon), -1, ""},
    {"Edit2", Edit, 1, 264, 56, 57, 24, kInherited, 1, ""},
    {"Label50", Label, 1, 16, 88, 198, 16, Px(13, Maroon), -1, ""},
    {"Edit24", Edit, 1, 264, 80, 57, 24, kInherited, 6, ""},
    {"Button1", Button, 1, 336, 32, 105, 25, kButtonFont, 2, ""},
    {"Button2", Button, 1, 448, 32, 57, 25, kButtonFont, 3, ""},
    {"Label4", Label, 1, 40, 120, 256, 16, Px(13, Purple), -1, ""},
    {"Label5", Label, 1, 32, 144, 183, 24, Px(19, Red), -1, ""},
    {"Label6", Label, 1, 16, 176, 168, 16, Px(13, Blue), -1, ""},
    {"Label9", Label, 1, 16, 200, 183, 16, Px(13, Blue), -1, ""},
    {"Label7", Label, 1, 24, 224, 157, 20, Px(16, Red), -1, ""},
    {"Button3", Button, 1, 184, 248, 49, 17, kInherited, 4, ""},
    // Drawn over the last pixel column of Button3.
    {"Button4", Button, 1, 232, 248, 41, 17, kInherited, 5, ""},
    {"Label8", Label, 1, 32, 264, 133, 20, Px(16, Red), -1, ""},
    {"Image1", Picture, 1, 376, 96, 121, 161, kInherited, -1, ":/assets/image1.bmp"},

    // Page 2: single-layer coil.
    {"Label10", Label, 2, 16, 8, 442, 20, Bold(16, Blue), -1, ""},
    {"Label11", Label, 2, 24, 40, 208, 16, Px(13, Purple), -1, ""},
    {"Edit3", Edit, 2, 240, 32, 65, 24, kInherited, 0, ""},
    {"Label12", Label, 2, 24, 64, 138, 16, Px(13, Purple), -1, ""},
    {"Edit4", Edit, 2, 240, 56, 65, 24, kInherited, 1, ""},
    {"Label14", Label, 2, 24, 88, 126, 16, Px(13, Purple), -1, ""},
    {"Edit5", Edit, 2, 240, 80, 65, 24, kInherited, 3, ""},
    {"Button6", Button, 2, 336, 32, 129, 25, kButtonFont, 2, ""},
    {"Label13", Label, 2, 48, 120, 137, 16, kInherited, -1, ""},
    {"Label15", Label, 2, 32, 152, 170, 24, Px(19, Red), -1, ""},
    {"Label16", Label, 2, 16, 192, 152, 16, kInherited, -1, ""},
    {"Image2", Picture, 2, 352, 80, 161, 201, kInherited, -1, ":/assets/image2.bmp"},

    // Page 3: multi-layer coil between cheeks.
    {"Label17", Label, 3, 8, 8, 417, 20, Bold(16, Blue), -1, ""},
    {"Label18", Label, 3, 16, 40, 195, 16, Px(13, Purple), -1, ""},
    {"Edit6", Edit, 3, 232, 32, 65, 24, kInherited, 0, ""},
    {"Label19", Label, 3, 16, 64, 194, 16, Px(13, Purple), -1, ""},
    {"Edit7", Edit, 3, 232, 56, 65, 24, kInherited, 1, ""},
    {"Label20", Label, 3, 16, 88, 182, 16, Px(13, Purple), -1, ""},
    {"Edit8", Edit, 3, 232, 80, 65, 24, kInherited, 2, ""},
    {"Label21", Label, 3, 16, 112, 215, 16, Px(13, Purple), -1, ""},
    {"Edit9", Edit, 3, 232, 104, 65, 24, kInherited, 4, ""},
    {"Button7", Button, 3, 376, 32, 129, 25, kButtonFont, 3, ""},
    {"Label22", Label, 3, 48, 152, 65, 20, Bold(16, Red), -1, ""},
    {"Label23", Label, 3, 16, 184, 57, 20, Px(16, Blue), -1, ""},
    {"Label24", Label, 3, 16, 264, 411, 16, kInherited, -1, ""},
    {"Label25", Label, 3, 16, 280, 413, 16, kInherited, -1, ""},
    {"Image3", Picture, 3, 384, 80, 121, 137, kInherited, -1, ":/assets/image3.bmp"},

    // Page 4: turns of a toroidal coil.
    {"Label26", Label, 4, 16, 16, 366, 20, Bold(16, Blue), -1, ""},
    {"Button8", Button, 4, 400, 16, 113, 25, kButtonFont, 5, ""},
    {"Label27", Label, 4, 16, 48, 291, 16, kInherited, -1, ""},
    {"Edit10", Edit, 4, 312, 40, 49, 24, kInherited, 0, ""},
    {"Label28", Label, 4, 16, 72, 190, 16, kInherited, -1, ""},
    {"Edit11", Edit, 4, 312, 64, 49, 24, kInherited, 1, ""},
    {"Label29", Label, 4, 16, 96, 215, 16, kInherited, -1, ""},
    {"Edit12", Edit, 4, 312, 88, 49, 24, kInherited, 2, ""},
    {"Label30", Label, 4, 16, 120, 137, 16, kInherited, -1, ""},
    {"Edit13", Edit, 4, 312, 112, 49, 24, kInherited, 3, ""},
    {"Label31", Label, 4, 16, 144, 176, 16, kInherited, -1, ""},
    {"Edit14", Edit, 4, 312, 136, 49, 24, kInherited, 4, ""},
    {"Label32", Label, 4, 48, 192, 158, 20, Bold(16, Red), -1, ""},
    {"Label33", Label, 4, 16, 224, 214, 16, kInherited, -1, ""},
    // Three px narrower than its picture: the blank right columns are cut off.
    {"Image4", Picture, 4, 368, 56, 169, 137, kInherited, -1, ":/assets/image4.bmp"},

    // Page 5: inductance of a toroidal coil.
    {"Label34", Label, 5, 16, 8, 334, 20, Bold(16, Blue), -1, ""},
    {"Label35", Label, 5, 8, 40, 205, 16, kInherited, -1, ""},
    {"Edit15", Edit, 5, 240, 32, 49, 24, kInherited, 0, ""},
    {"Button9", Button, 5, 360, 32, 105, 25, kButtonFont, 5, ""},
    {"Label36", Label, 5, 8, 64, 193, 16, kInherited, -1, ""},
    {"Edit16", Edit, 5, 240, 56, 49, 24, kInherited, 1, ""},
    {"Label37", Label, 5, 8, 88, 215, 16, kInherited, -1, ""},
    {"Edit17", Edit, 5, 240, 80, 49, 24, kInherited, 2, ""},
    {"Label38", Label, 5, 8, 112, 134, 16, kInherited, -1, ""},
    {"Edit18", Edit, 5, 240, 104, 49, 24, kInherited, 3, ""},
    {"Label39", Label, 5, 8, 136, 168, 16, kInherited, -1, ""},
    {"Edit19", Edit, 5, 240, 128, 49, 24, kInherited, 4, ""},
    {"Label40", Label, 5, 56, 192, 169, 20, Bold(16, Red), -1, ""},
    {"Label41", Label, 5, 8, 224, 233, 20, Px(16, Blue), -1, ""},
    {"Image5", Picture, 5, 344, 72, 177, 137, kInherited, -1, ":/assets/image4.bmp"},

    // Page 6: tuning capacitor.
    {"Label42", Label, 6, 16, 8, 294, 24, Px(19, Blue), -1, ""},
    {"Button10", Button, 6, 368, 16, 153, 25, kButtonFont, 0, ""},
    {"Label43", Label, 6, 8, 40, 153, 16, Px(13, Purple), -1, ""},
    {"Edit20", Edit, 6, 224, 32, 57, 24, kInherited, 1, ""},
    {"Label44", Label, 6, 8, 72, 157, 16, Px(13, Purple), -1, ""},
    {"Edit21", Edit, 6, 224, 64, 57, 24, kInherited, 2, ""},
    {"Label45", Label, 6, 8, 104, 199, 16, Px(13, Purple), -1, ""},
    {"Edit22", Edit, 6, 224, 96, 57, 24, kInherited, 3, ""},
    {"Label46", Label, 6, 8, 136, 200, 16, Px(13, Purple), -1, ""},
    {"Edit23", Edit, 6, 224, 128, 57, 24, kInherited, 4, ""},
    {"Label47", Label, 6, 56, 184, 176, 20, Bold(16, Red), -1, ""},
    {"Label48", Label, 6, 16, 216, 179, 16, Px(13, Blue), -1, ""},
    {"Label49", Label, 6, 16, 248, 113, 16, Px(13, Blue), -1, ""},
    {"Image6", Picture, 6, 344, 48, 185, 121, kInherited, -1, ":/assets/image6.bmp"},
});

// Which label is the caption of which edit box.  A screen reader names the
// box after it.  Label50 stays empty until the first page computes a
// capacitance; meanwhile Edit24 is named by its first caption.
struct Caption {
  std::string_view label;
  std::string_view edit;
  std::string_view whileEmpty = {};
};

inline constexpr std::array kCaptions = std::to_array<Caption>({
    {"Label2", "Edit1"},   {"Label3", "Edit2"},   {"Label50", "Edit24", "Индуктивность катушки, мкГн"},
    {"Label11", "Edit3"},  {"Label12", "Edit4"},  {"Label14", "Edit5"},
    {"Label18", "Edit6"},  {"Label19", "Edit7"},  {"Label20", "Edit8"},  {"Label21", "Edit9"},
    {"Label27", "Edit10"}, {"Label28", "Edit11"}, {"Label29", "Edit12"}, {"Label30", "Edit13"},
    {"Label31", "Edit14"}, {"Label35", "Edit15"}, {"Label36", "Edit16"}, {"Label37", "Edit17"},
    {"Label38", "Edit18"}, {"Label39", "Edit19"}, {"Label43", "Edit20"}, {"Label44", "Edit21"},
    {"Label45", "Edit22"}, {"Label46", "Edit23"},
});

// ---- Pictures --------------------------------------------------------------

// What a screen reader says of a picture: a short name and what the drawing
// shows, letter by letter, since the letters are what the captions refer to.
struct PictureText {
  std::string_view resource;
  std::string_view name;
  std::string_view description;
};

inline constexpr std::array kPictureTexts = std::to_array<PictureText>({
    {":/assets/image1.bmp", "Схема: параллельный LC-контур",
     "Катушка L и конденсатор C включены параллельно; вывод вверху, заземление внизу"},
    {":/assets/image2.bmp", "Однослойная катушка: диаметр D, длина намотки l",
     "Разрез каркаса с витками провода в один слой; D — диаметр каркаса, l — длина намотки"},
    {":/assets/image3.bmp", "Многослойная катушка между щечками: диаметр D, толщина намотки t, размер b",
     "Разрез каркаса с намоткой между двумя щечками; D — диаметр каркаса, t — толщина намотки, "
     "b — размер между щечками"},
    {":/assets/image4.bmp", "Кольцо: внешний диаметр D, внутренний диаметр d, толщина b",
     "Разрез кольцевого сердечника; D — внешний диаметр, d — внутренний диаметр, b — толщина кольца"},
    {":/assets/image6.bmp", "Схема: КПЕ С1, конденсаторы С2 и С3, итоговая емкость С0",
     "Конденсатор переменной емкости С1, параллельно ему конденсатор С2, последовательно конденсатор С3; "
     "на выводах получается емкость С0"},
    {":/assets/about.bmp", "Декоративный рисунок", "Скульптурная голова и буквы K, L, C"},
});

inline constexpr const PictureText* PictureTextFor(std::string_view resource) {
  for (const PictureText& text : kPictureTexts) {
    if (text.resource == resource) return &text;
  }
  return nullptr;
}

// ---- About box -----------------------------------------------------------

inline constexpr Point kAboutPos{240, 127};
inline constexpr Size kAboutClientSize{465, 269};
inline constexpr int kAboutFontPx = 11;
inline constexpr std::string_view kAboutCaption = "AboutForm";

// In drawing order: each later control over the earlier ones.
inline constexpr std::array kAboutBox = std::to_array<Control>({
    {"Image1", Picture, 0, 24, 16, 161, 145, kInherited, -1, ":/assets/about.bmp"},
    {"Bevel1", Bevel, 0, 16, 8, 433, 225, kInherited, -1, ""},
    {"Label1", Label, 0, 273, 24, 77, 16, Px(13, Purple), -1, "", "Программа "},
    {"Label2", Label, 0, 208, 104, 214, 24, Px(19, Blue), -1, "", "Для расчета элементов"},
    {"Label3", Label, 0, 208, 136, 222, 24, Px(19, Blue), -1, "", "колебательного контура"},
    {"Label4", Label, 0, 232, 56, 167, 37, Bold(32, WindowText), -1, "", "KORVELIX"},
    {"Label5", Label, 0, 40, 176, 363, 16, Px(13, Purple), -1, "",
     "KORVELIX — программа для радиолюбителей, 2026"},
    {"Label6", Label, 0, 40, 200, 141, 16, Px(13), -1, "", "mailto:korvelix@example.org"},
    {"Label7", Label, 0, 280, 200, 121, 16, Px(13), -1, "", "korvelix.example.org"},
    {"Button1", Button, 0, 200, 240, 65, 25, kButtonFont, 0, "", "OK"},
});

}  // namespace korvelix::ui::layout
