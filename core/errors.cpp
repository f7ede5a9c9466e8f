/*
 * Punctuates error messages; bytes from 0x80 up, Cyrillic letters included, also get the stop.
 */
#include "core/errors.h"

namespace korvelix::core {

std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text.push_back('.');
  return text;
}

}  // namespace korvelix::core
