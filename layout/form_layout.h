// Where every control of the two windows stands, as plain data: the one
// description that the desktop window is built from and the web page is
// generated from.
//
// Pixels at 96 dpi.  A control on a page is placed from the page's top-left
// corner, the notebook and the two buttons beside it from the main window's
// client area, the About box's controls from its client area.  Widths and
// heights of labels are those of their first text: a label sizes itself to
// whatever text it shows, from its top-left corner.
//
// Font heights are character heights without internal leading, which is what
// QFont::setPixelSize takes.
//
// Controls are named by the core's fields and buttons; the few the core knows
// nothing of (the notebook, pictures, the About box's) by a Part of their own.
// Pictures are named by the stem of their file ("image1"): each front end
// knows where its files are.  Texts are kept apart from the geometry, in
// tables keyed by control.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/dispatch.h"
#include "core/fields.h"
#include "core/texts.h"

namespace korvelix::layout {

enum class Kind : std::uint8_t { Notebook, Label, Edit, Button, Picture, Bevel };

// Controls that show no field and are no calculator button.
enum class Part : std::uint8_t {
  TabbedNotebook1, Image1, Image2, Image3, Image4, Image5, Image6,
  AboutImage1, AboutBevel1, AboutLabel1, AboutLabel2, AboutLabel3, AboutLabel4, AboutLabel5, AboutLabel6,
  AboutLabel7, AboutButton1,
};
inline constexpr std::size_t kPartCount = static_cast<std::size_t>(Part::AboutButton1) + 1;

// The name a part goes by in its window (the About box's are its own, apart
// from the main window's fields of the same names).
constexpr std::string_view PartName(Part part) {
  constexpr std::array<std::string_view, kPartCount> kNames = {
      "TabbedNotebook1", "Image1", "Image2", "Image3", "Image4", "Image5", "Image6",
      "Image1",          "Bevel1", "Label1", "Label2", "Label3", "Label4", "Label5", "Label6",
      "Label7",          "Button1",
  };
  return kNames[static_cast<std::size_t>(part)];
}

// A control: a field, a button, or a part.
class Id {
 public:
  enum class Of : std::uint8_t { Field, Button, Part };

  constexpr Id(core::Field field) : of_(Of::Field), n_(static_cast<std::uint8_t>(field)) {}
  constexpr Id(core::Button button) : of_(Of::Button), n_(static_cast<std::uint8_t>(button)) {}
  constexpr Id(Part part) : of_(Of::Part), n_(static_cast<std::uint8_t>(part)) {}

  constexpr Of of() const { return of_; }
  constexpr bool isField() const { return of_ == Of::Field; }
  constexpr bool isButton() const { return of_ == Of::Button; }
  constexpr bool isPart() const { return of_ == Of::Part; }
  // Each only for an id of its sort.
  constexpr core::Field field() const { return static_cast<core::Field>(n_); }
  constexpr core::Button button() const { return static_cast<core::Button>(n_); }
  constexpr Part part() const { return static_cast<Part>(n_); }

  friend constexpr bool operator==(Id, Id) = default;

 private:
  Of of_;
  std::uint8_t n_;
};

//   ControlName(core::Field::Edit1) -> "Edit1"   ControlName(Part::AboutBevel1) -> "Bevel1"
inline std::string ControlName(Id id) {
  switch (id.of()) {
    case Id::Of::Field: return core::FieldName(id.field());
    case Id::Of::Button: return core::ButtonName(id.button());
    case Id::Of::Part: break;
  }
  return std::string(PartName(id.part()));
}

// ---- Colours -----------------------------------------------------------------

// WindowText leaves the control with the palette's colour (black).
enum class Colour : std::uint8_t { WindowText, Black, Blue, Maroon, Purple, Red };

struct Rgb {
  std::uint8_t red, green, blue;
  friend constexpr bool operator==(Rgb, Rgb) = default;
};

// Nothing for WindowText.
constexpr std::optional<Rgb> RgbOf(Colour colour) {
  switch (colour) {
    case Colour::Black: return Rgb{0x00, 0x00, 0x00};
    case Colour::Blue: return Rgb{0x00, 0x00, 0xFF};
    case Colour::Maroon: return Rgb{0x80, 0x00, 0x00};
    case Colour::Purple: return Rgb{0x80, 0x00, 0x80};
    case Colour::Red: return Rgb{0xFF, 0x00, 0x00};
    case Colour::WindowText: break;
  }
  return std::nullopt;
}

// ---- Controls ------------------------------------------------------------------

struct Font {
  int pixelSize = 0;  // 0: the container's font (a page's 13 px)
  bool bold = false;
  Colour colour = Colour::WindowText;
};

inline constexpr Font kInherited{};
inline constexpr Font kButtonFont{11, false, Colour::WindowText};

struct Control {
  Id id;
  Kind kind;
  int page;  // 1..6; 0: the window itself
  int left, top, width, height;
  Font font;
  int tabOrder;                  // within its container; -1: never takes the focus
  std::string_view picture = {};  // pictures only: the file's stem
};

struct Point {
  int x, y;
};
struct Size {
  int width, height;
};
struct Rect {
  int left, top, width, height;
};

inline constexpr std::string_view kFontFamily = "Liberation Sans";

// An edit box takes at most this many characters from the keyboard and the
// clipboard, as the system edit control does; a text the program writes is
// kept whole.
inline constexpr int kMaxTypedLength = 32767;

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

// Where every page stands in a notebook of this size: from its corner to the
// frame, which is as far from the notebook's other three edges as the corner
// is from its left edge.
//   PageArea({569, 345}) -> {4, 27, 561, 314}
constexpr Rect PageArea(Size notebook) {
  return {kPageOrigin.x, kPageOrigin.y, notebook.width - 2 * kPageOrigin.x,
          notebook.height - kPageOrigin.y - kPageOrigin.x};
}

inline constexpr Font Px(int px, Colour c = Colour::WindowText) { return {px, false, c}; }
inline constexpr Font Bold(int px, Colour c) { return {px, true, c}; }

inline constexpr auto kMainWindow = [] {
  using enum Kind;
  using enum Colour;
  using enum core::Field;
  using enum core::Button;
  using enum Part;
  return std::to_array<Control>({
      // The window itself, in its tab order.
      {TabbedNotebook1, Notebook, 0, 0, 8, 569, 345, kInherited, 0},
      {Button5, Button, 0, 488, 0, 73, 25, Px(11, Black), 1},
      {Button11, Button, 0, 432, 0, 49, 25, kButtonFont, 2},

      // Page 1: inductance for a frequency and a capacitance.
      {Label1, Label, 1, 16, 8, 477, 20, Bold(16, Blue), -1},
      {Label2, Label, 1, 16, 40, 242, 16, Px(13, Maroon), -1},
      {Edit1, Edit, 1, 264, 32, 57, 24, kInherited, 0},
      {Label3, Label, 1, 16, 64, 208, 16, Px(13, Maroon), -1},
      {Edit2, Edit, 1, 264, 56, 57, 24, kInherited, 1},
      {Label50, Label, 1, 16, 88, 198, 16, Px(13, Maroon), -1},
      {Edit24, Edit, 1, 264, 80, 57, 24, kInherited, 6},
      {Button1, Button, 1, 336, 32, 105, 25, kButtonFont, 2},
      {Button2, Button, 1, 448, 32, 57, 25, kButtonFont, 3},
      {Label4, Label, 1, 40, 120, 256, 16, Px(13, Purple), -1},
      {Label5, Label, 1, 32, 144, 183, 24, Px(19, Red), -1},
      {Label6, Label, 1, 16, 176, 168, 16, Px(13, Blue), -1},
      {Label9, Label, 1, 16, 200, 183, 16, Px(13, Blue), -1},
      {Label7, Label, 1, 24, 224, 157, 20, Px(16, Red), -1},
      {Button3, Button, 1, 184, 248, 49, 17, kInherited, 4},
      // Drawn over the last pixel column of Button3.
      {Button4, Button, 1, 232, 248, 41, 17, kInherited, 5},
      {Label8, Label, 1, 32, 264, 133, 20, Px(16, Red), -1},
      {Image1, Picture, 1, 376, 96, 121, 161, kInherited, -1, "image1"},

      // Page 2: single-layer coil.
      {Label10, Label, 2, 16, 8, 442, 20, Bold(16, Blue), -1},
      {Label11, Label, 2, 24, 40, 208, 16, Px(13, Purple), -1},
      {Edit3, Edit, 2, 240, 32, 65, 24, kInherited, 0},
      {Label12, Label, 2, 24, 64, 138, 16, Px(13, Purple), -1},
      {Edit4, Edit, 2, 240, 56, 65, 24, kInherited, 1},
      {Label14, Label, 2, 24, 88, 126, 16, Px(13, Purple), -1},
      {Edit5, Edit, 2, 240, 80, 65, 24, kInherited, 3},
      {Button6, Button, 2, 336, 32, 129, 25, kButtonFont, 2},
      {Label13, Label, 2, 48, 120, 137, 16, kInherited, -1},
      {Label15, Label, 2, 32, 152, 170, 24, Px(19, Red), -1},
      {Label16, Label, 2, 16, 192, 152, 16, kInherited, -1},
      {Image2, Picture, 2, 352, 80, 161, 201, kInherited, -1, "image2"},

      // Page 3: multi-layer coil between cheeks.
      {Label17, Label, 3, 8, 8, 417, 20, Bold(16, Blue), -1},
      {Label18, Label, 3, 16, 40, 195, 16, Px(13, Purple), -1},
      {Edit6, Edit, 3, 232, 32, 65, 24, kInherited, 0},
      {Label19, Label, 3, 16, 64, 194, 16, Px(13, Purple), -1},
      {Edit7, Edit, 3, 232, 56, 65, 24, kInherited, 1},
      {Label20, Label, 3, 16, 88, 182, 16, Px(13, Purple), -1},
      {Edit8, Edit, 3, 232, 80, 65, 24, kInherited, 2},
      {Label21, Label, 3, 16, 112, 215, 16, Px(13, Purple), -1},
      {Edit9, Edit, 3, 232, 104, 65, 24, kInherited, 4},
      {Button7, Button, 3, 376, 32, 129, 25, kButtonFont, 3},
      {Label22, Label, 3, 48, 152, 65, 20, Bold(16, Red), -1},
      {Label23, Label, 3, 16, 184, 57, 20, Px(16, Blue), -1},
      {Label24, Label, 3, 16, 264, 411, 16, kInherited, -1},
      {Label25, Label, 3, 16, 280, 413, 16, kInherited, -1},
      {Image3, Picture, 3, 384, 80, 121, 137, kInherited, -1, "image3"},

      // Page 4: turns of a toroidal coil.
      {Label26, Label, 4, 16, 16, 366, 20, Bold(16, Blue), -1},
      {Button8, Button, 4, 400, 16, 113, 25, kButtonFont, 5},
      {Label27, Label, 4, 16, 48, 291, 16, kInherited, -1},
      {Edit10, Edit, 4, 312, 40, 49, 24, kInherited, 0},
      {Label28, Label, 4, 16, 72, 190, 16, kInherited, -1},
      {Edit11, Edit, 4, 312, 64, 49, 24, kInherited, 1},
      {Label29, Label, 4, 16, 96, 215, 16, kInherited, -1},
      {Edit12, Edit, 4, 312, 88, 49, 24, kInherited, 2},
      {Label30, Label, 4, 16, 120, 137, 16, kInherited, -1},
      {Edit13, Edit, 4, 312, 112, 49, 24, kInherited, 3},
      {Label31, Label, 4, 16, 144, 176, 16, kInherited, -1},
      {Edit14, Edit, 4, 312, 136, 49, 24, kInherited, 4},
      {Label32, Label, 4, 48, 192, 158, 20, Bold(16, Red), -1},
      {Label33, Label, 4, 16, 224, 214, 16, kInherited, -1},
      // Three px narrower than its picture: the blank right columns are cut off.
      {Image4, Picture, 4, 368, 56, 169, 137, kInherited, -1, "image4"},

      // Page 5: inductance of a toroidal coil.
      {Label34, Label, 5, 16, 8, 334, 20, Bold(16, Blue), -1},
      {Label35, Label, 5, 8, 40, 205, 16, kInherited, -1},
      {Edit15, Edit, 5, 240, 32, 49, 24, kInherited, 0},
      {Button9, Button, 5, 360, 32, 105, 25, kButtonFont, 5},
      {Label36, Label, 5, 8, 64, 193, 16, kInherited, -1},
      {Edit16, Edit, 5, 240, 56, 49, 24, kInherited, 1},
      {Label37, Label, 5, 8, 88, 215, 16, kInherited, -1},
      {Edit17, Edit, 5, 240, 80, 49, 24, kInherited, 2},
      {Label38, Label, 5, 8, 112, 134, 16, kInherited, -1},
      {Edit18, Edit, 5, 240, 104, 49, 24, kInherited, 3},
      {Label39, Label, 5, 8, 136, 168, 16, kInherited, -1},
      {Edit19, Edit, 5, 240, 128, 49, 24, kInherited, 4},
      {Label40, Label, 5, 56, 192, 169, 20, Bold(16, Red), -1},
      {Label41, Label, 5, 8, 224, 233, 20, Px(16, Blue), -1},
      {Image5, Picture, 5, 344, 72, 177, 137, kInherited, -1, "image4"},

      // Page 6: tuning capacitor.
      {Label42, Label, 6, 16, 8, 294, 24, Px(19, Blue), -1},
      {Button10, Button, 6, 368, 16, 153, 25, kButtonFont, 0},
      {Label43, Label, 6, 8, 40, 153, 16, Px(13, Purple), -1},
      {Edit20, Edit, 6, 224, 32, 57, 24, kInherited, 1},
      {Label44, Label, 6, 8, 72, 157, 16, Px(13, Purple), -1},
      {Edit21, Edit, 6, 224, 64, 57, 24, kInherited, 2},
      {Label45, Label, 6, 8, 104, 199, 16, Px(13, Purple), -1},
      {Edit22, Edit, 6, 224, 96, 57, 24, kInherited, 3},
      {Label46, Label, 6, 8, 136, 200, 16, Px(13, Purple), -1},
      {Edit23, Edit, 6, 224, 128, 57, 24, kInherited, 4},
      {Label47, Label, 6, 56, 184, 176, 20, Bold(16, Red), -1},
      {Label48, Label, 6, 16, 216, 179, 16, Px(13, Blue), -1},
      {Label49, Label, 6, 16, 248, 113, 16, Px(13, Blue), -1},
      {Image6, Picture, 6, 344, 48, 185, 121, kInherited, -1, "image6"},
  });
}();

// Which label is the caption of which edit box.  A screen reader names the
// box after it.  Label50 stays empty until the first page computes a
// capacitance; meanwhile Edit24 is named by its first caption.
struct Caption {
  core::Field label;
  core::Field edit;
  std::optional<core::TextId> whileEmpty = std::nullopt;
};

inline constexpr auto kCaptions = [] {
  using enum core::Field;
  return std::to_array<layout::Caption>({
      {Label2, Edit1},   {Label3, Edit2},   {Label50, Edit24, core::TextId::Label50Caption},
      {Label11, Edit3},  {Label12, Edit4},  {Label14, Edit5},
      {Label18, Edit6},  {Label19, Edit7},  {Label20, Edit8},  {Label21, Edit9},
      {Label27, Edit10}, {Label28, Edit11}, {Label29, Edit12}, {Label30, Edit13},
      {Label31, Edit14}, {Label35, Edit15}, {Label36, Edit16}, {Label37, Edit17},
      {Label38, Edit18}, {Label39, Edit19}, {Label43, Edit20}, {Label44, Edit21},
      {Label45, Edit22}, {Label46, Edit23},
  });
}();

// ---- About box -----------------------------------------------------------

inline constexpr Point kAboutPos{240, 127};
inline constexpr Size kAboutClientSize{465, 269};
inline constexpr int kAboutFontPx = 11;

// In drawing order: each later control over the earlier ones.
inline constexpr auto kAboutBox = [] {
  using enum Kind;
  using enum Colour;
  using enum Part;
  return std::to_array<Control>({
      {AboutImage1, Picture, 0, 24, 16, 161, 145, kInherited, -1, "about"},
      {AboutBevel1, Bevel, 0, 16, 8, 433, 225, kInherited, -1},
      {AboutLabel1, Label, 0, 273, 24, 77, 16, Px(13, Purple), -1},
      {AboutLabel2, Label, 0, 208, 104, 214, 24, Px(19, Blue), -1},
      {AboutLabel3, Label, 0, 208, 136, 222, 24, Px(19, Blue), -1},
      {AboutLabel4, Label, 0, 232, 56, 167, 37, Bold(32, WindowText), -1},
      {AboutLabel5, Label, 0, 40, 176, 363, 16, Px(13, Purple), -1},
      {AboutLabel6, Label, 0, 40, 200, 141, 16, Px(13), -1},
      {AboutLabel7, Label, 0, 280, 200, 121, 16, Px(13), -1},
      {AboutButton1, Button, 0, 200, 240, 65, 25, kButtonFont, 0},
  });
}();

// ---- Texts ---------------------------------------------------------------------
//
// The texts themselves are the catalogue's (core/texts.h), in the user's
// language; here is only which of them each control of what the core knows
// nothing of shows.  The main window's own texts live in the field set.

inline constexpr core::TextId kAboutCaption = core::TextId::AboutFormCaption;

// What the About box's labels and button say; nothing for its other parts.
constexpr std::optional<core::TextId> AboutText(Part part) {
  switch (part) {
    case Part::AboutLabel1: return core::TextId::AboutFormLabel1Caption;
    case Part::AboutLabel2: return core::TextId::AboutFormLabel2Caption;
    case Part::AboutLabel3: return core::TextId::AboutFormLabel3Caption;
    case Part::AboutLabel4: return core::TextId::AboutFormLabel4Caption;
    case Part::AboutLabel5: return core::TextId::AboutFormLabel5Caption;
    case Part::AboutLabel6: return core::TextId::AboutFormLabel6Caption;
    case Part::AboutLabel7: return core::TextId::AboutFormLabel7Caption;
    case Part::AboutButton1: return core::TextId::AboutFormButton1Caption;
    default: return std::nullopt;
  }
}

// What a screen reader says of a picture: a short name and what the drawing
// shows, letter by letter, since the letters are what the captions refer to.
struct PictureText {
  std::string_view stem;
  core::TextId name;
  core::TextId description;
};

inline constexpr auto kPictureTexts = [] {
  using enum core::TextId;
  return std::to_array<PictureText>({
      {"image1", PictureImage1Name, PictureImage1Description},
      {"image2", PictureImage2Name, PictureImage2Description},
      {"image3", PictureImage3Name, PictureImage3Description},
      {"image4", PictureImage4Name, PictureImage4Description},
      {"image6", PictureImage6Name, PictureImage6Description},
      {"about", PictureAboutName, PictureAboutDescription},
  });
}();

constexpr const PictureText* PictureTextFor(std::string_view stem) {
  for (const PictureText& text : kPictureTexts) {
    if (text.stem == stem) return &text;
  }
  return nullptr;
}

// ---- Boxes -----------------------------------------------------------------------

// The name of each kind of box, indexed by the core's number for it; the web
// page knows its boxes by these.
inline constexpr std::array<std::string_view, 3> kBoxKindNames = {"message", "mathError", "error"};
static_assert(static_cast<std::size_t>(core::Box::Kind::kMessage) == 0 &&
                  static_cast<std::size_t>(core::Box::Kind::kMathError) == 1 &&
                  static_cast<std::size_t>(core::Box::Kind::kError) == kBoxKindNames.size() - 1,
              "one name for each kind of box, in the core's order");

// ---- What the tables must hold -----------------------------------------------------

namespace check {

template <std::size_t N>
constexpr int Count(const std::array<Control, N>& controls, Id id) {
  int n = 0;
  for (const Control& c : controls) n += c.id == id ? 1 : 0;
  return n;
}

// Each control's kind fits what it names: labels and edit boxes show fields
// of their sort, buttons are buttons, every picture has a file and the texts
// a screen reader says of it.
constexpr bool KindFits(const Control& c) {
  switch (c.kind) {
    case Kind::Label: return c.id.isField() ? core::IsLabel(c.id.field()) : c.id.isPart();
    case Kind::Edit: return c.id.isField() && core::IsEdit(c.id.field());
    case Kind::Button: return c.id.isButton() || c.id == Id(Part::AboutButton1);
    case Kind::Picture: return c.id.isPart() && PictureTextFor(c.picture) != nullptr;
    case Kind::Notebook:
    case Kind::Bevel: return c.id.isPart();
  }
  return false;
}

// The main window shows every label, edit box and button of the core once,
// and nothing else of the core.
constexpr bool MainWindowComplete() {
  for (std::size_t i = 0; i < core::kFieldCount; ++i) {
    const auto field = static_cast<core::Field>(i);
    if (Count(kMainWindow, field) != (core::IsEdit(field) || core::IsLabel(field) ? 1 : 0)) return false;
  }
  for (std::size_t i = 0; i < core::kButtonCount; ++i) {
    if (Count(kMainWindow, static_cast<core::Button>(i)) != 1) return false;
  }
  for (const Control& c : kMainWindow) {
    if (!KindFits(c) || Count(kMainWindow, c.id) != 1 || c.page < 0 || c.page > kPageCount) return false;
    if (c.id.isPart() && c.id.part() >= Part::AboutImage1) return false;
  }
  return true;
}

constexpr bool AboutBoxComplete() {
  for (const Control& c : kAboutBox) {
    if (!c.id.isPart() || c.id.part() < Part::AboutImage1 || !KindFits(c) || Count(kAboutBox, c.id) != 1) return false;
    if ((c.kind == Kind::Label || c.kind == Kind::Button) != AboutText(c.id.part()).has_value()) return false;
  }
  return kAboutBox.size() == kPartCount - static_cast<std::size_t>(Part::AboutImage1);
}

// Every edit box has one caption, a label of the main window.
constexpr bool EveryEditCaptioned() {
  for (std::size_t i = 0; i < core::kFieldCount; ++i) {
    const auto edit = static_cast<core::Field>(i);
    int n = 0;
    for (const Caption& c : kCaptions) {
      if (!core::IsLabel(c.label) || !core::IsEdit(c.edit)) return false;
      n += c.edit == edit ? 1 : 0;
    }
    if (n != (core::IsEdit(edit) ? 1 : 0)) return false;
  }
  return true;
}

}  // namespace check

static_assert(check::MainWindowComplete(), "the main window: every label, edit box and button once, of its kind");
static_assert(check::AboutBoxComplete(), "the About box: each of its parts once, labels and button with a text");
static_assert(check::EveryEditCaptioned(), "every edit box named by one caption");
static_assert(PageArea({569, 345}).width == 561 && PageArea({569, 345}).height == 314);

}  // namespace korvelix::layout
