// korvelix-page-data: prints, as one JSON object, everything the web page is
// built from: the window's controls with their places, sizes, fonts and tab
// order (the desktop window's own layout table), the captions of pages and
// buttons, the texts every field has at start-up, the edit boxes' captions,
// the pictures' descriptions, the About box, and the characters a field can
// hold (the font is cut down to them).  The site builder runs it under node,
// so the page cannot drift from the desktop window or the core.
#include <iostream>
#include <string>
#include <string_view>

#include "core/cp1251.h"
#include "core/fields.h"
#include "core/session.h"
#include "ui/form_layout.h"

namespace {

using namespace korvelix;
namespace layout = ui::layout;

std::string Json(std::string_view utf8) {
  std::string out = "\"";
  for (const char c : utf8) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[u >> 4];
      out += kHex[u & 0xF];
    } else {
      out += c;
    }
  }
  return out + '"';
}

std::string_view KindName(layout::Kind kind) {
  switch (kind) {
    case layout::Kind::Notebook: return "notebook";
    case layout::Kind::Label: return "label";
    case layout::Kind::Edit: return "edit";
    case layout::Kind::Button: return "button";
    case layout::Kind::Picture: return "picture";
    case layout::Kind::Bevel: return "bevel";
  }
  return "";
}

// The desktop's palette names as CSS colours; the window text is black there.
std::string_view ColourName(layout::Colour colour) {
  switch (colour) {
    case layout::Colour::WindowText: return "";
    case layout::Colour::Black: return "#000000";
    case layout::Colour::Blue: return "#0000FF";
    case layout::Colour::Maroon: return "#800000";
    case layout::Colour::Purple: return "#800080";
    case layout::Colour::Red: return "#FF0000";
  }
  return "";
}

// ":/assets/image1.bmp" -> "image1"
std::string_view PictureStem(std::string_view resource) {
  const auto slash = resource.rfind('/');
  resource.remove_prefix(slash == std::string_view::npos ? 0 : slash + 1);
  return resource.substr(0, resource.find('.'));
}

void PrintControl(std::ostream& out, const layout::Control& c, std::string_view text) {
  out << "{\"name\":" << Json(c.name) << ",\"kind\":" << Json(KindName(c.kind)) << ",\"page\":" << c.page
      << ",\"left\":" << c.left << ",\"top\":" << c.top << ",\"width\":" << c.width << ",\"height\":" << c.height
      << ",\"fontPx\":" << c.font.pixelSize << ",\"bold\":" << (c.font.bold ? "true" : "false")
      << ",\"colour\":" << Json(ColourName(c.font.colour)) << ",\"tabOrder\":" << c.tabOrder
      << ",\"text\":" << Json(text);
  if (c.kind == layout::Kind::Picture) {
    const layout::PictureText* picture = layout::PictureTextFor(c.resource);
    out << ",\"picture\":" << Json(PictureStem(c.resource)) << ",\"pictureName\":" << Json(picture->name)
        << ",\"pictureDescription\":" << Json(picture->description);
  }
  out << '}';
}

// The text a control shows at start-up: a field's text after the creation
// overrides, a button's fixed caption.
std::string StartText(const core::Session& session, const layout::Control& c) {
  if (c.kind == layout::Kind::Button) {
    if (const auto button = core::ButtonByName(c.name)) return core::ToUtf8(core::ButtonCaption(*button));
  }
  if (const auto field = core::FieldByName(c.name)) return core::ToUtf8(session.Fields.Text(*field));
  return {};
}

}  // namespace

int main() {
  const core::Session session;
  std::ostream& out = std::cout;
  out << "{\"caption\":" << Json(core::ToUtf8(session.Fields.Text(core::Field::Caption)))
      << ",\"clientWidth\":" << layout::kMainClientSize.width
      << ",\"clientHeight\":" << layout::kMainClientSize.height
      << ",\"contentsWidth\":" << layout::kMainContentsSize.width
      << ",\"contentsHeight\":" << layout::kMainContentsSize.height << ",\"windowFontPx\":" << layout::kWindowFontPx
      << ",\"pageFontPx\":" << layout::kPageFontPx << ",\"tabFontPx\":" << layout::kTabCaptionFont.pixelSize
      << ",\"pageLeft\":" << layout::kPageOrigin.x << ",\"pageTop\":" << layout::kPageOrigin.y
      << ",\"fontFamily\":" << Json(layout::kFontFamily);

  out << ",\"pages\":[";
  for (int page = 1; page <= layout::kPageCount; ++page) {
    out << (page > 1 ? "," : "") << Json(core::ToUtf8(core::PageCaption(page)));
  }
  out << "],\"fields\":{";
  for (std::size_t i = 0; i < core::kFieldCount; ++i) {
    const auto field = static_cast<core::Field>(i);
    out << (i > 0 ? "," : "") << Json(core::FieldName(field)) << ':' << i;
  }
  out << "},\"buttons\":{";
  for (std::size_t i = 0; i < core::kButtonCount; ++i) {
    out << (i > 0 ? "," : "") << Json(core::ButtonName(static_cast<core::Button>(i))) << ':' << i;
  }
  out << "},\"controls\":[";
  bool first = true;
  for (const layout::Control& c : layout::kMainWindow) {
    out << (first ? "" : ",");
    first = false;
    PrintControl(out, c, StartText(session, c));
  }
  out << "],\"captions\":[";
  first = true;
  for (const layout::Caption& c : layout::kCaptions) {
    out << (first ? "" : ",") << "{\"label\":" << Json(c.label) << ",\"edit\":" << Json(c.edit)
        << ",\"whileEmpty\":" << Json(c.whileEmpty) << '}';
    first = false;
  }
  // Every printable character a field can hold: the page's font is cut down
  // to these.
  std::string repertoire;
  for (int byte = 0x20; byte <= 0xFF; ++byte) {
    if (byte == 0x7F || byte == 0x98) continue;
    repertoire += static_cast<char>(byte);
  }
  out << "],\"repertoire\":" << Json(core::ToUtf8(repertoire));
  out << ",\"about\":{\"caption\":" << Json(layout::kAboutCaption)
      << ",\"clientWidth\":" << layout::kAboutClientSize.width
      << ",\"clientHeight\":" << layout::kAboutClientSize.height << ",\"fontPx\":" << layout::kAboutFontPx
      << ",\"controls\":[";
  first = true;
  for (const layout::Control& c : layout::kAboutBox) {
    out << (first ? "" : ",");
    first = false;
    PrintControl(out, c, c.text);
  }
  out << "]}}\n";
  return 0;
}
