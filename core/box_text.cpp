#include "core/box_text.h"

#include <algorithm>

namespace korvelix::core {
namespace {

constexpr char kEllipsis = '\x85';

bool IsLineBreak(char c) { return c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// What the boxes' own layout drops at the ends of a line.
bool IsBlank(char c) { return c == ' ' || c == '\t' || IsLineBreak(c) || c == '\xA0'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The start of a quoted text, at most kMaxQuotedChars long and on one line.
std::string_view QuoteStart(std::string_view quote) {
  std::size_t cut = std::min(quote.size(), kMaxQuotedChars);
  for (std::size_t i = 0; i < cut; ++i) {
    if (IsLineBreak(quote[i])) cut = i;
  }
  if (cut == quote.size()) return quote;
  // Whole words where the last blank is not too far back.
  for (std::size_t i = cut; i > cut / 2; --i) {
    if (quote[i] == ' ') {
      cut = i;
      break;
    }
  }
  return Trimmed(quote.substr(0, cut));
}

// The start up to the first word wider than maxWidth; of a first word that
// wide, as much as fits.
std::string_view NarrowStart(std::string_view start, const TextWidth& width, double maxWidth) {
  for (std::size_t wordStart = 0; wordStart < start.size();) {
    const std::size_t wordEnd = std::min(start.find(' ', wordStart), start.size());
    if (width(start.substr(wordStart, wordEnd - wordStart)) > maxWidth) {
      if (wordStart > 0) return Trimmed(start.substr(0, wordStart));
      std::size_t fits = 0;
      while (fits < wordEnd && width(start.substr(0, fits + 1)) <= maxWidth) ++fits;
      return start.substr(0, fits);
    }
    wordStart = wordEnd + 1;
  }
  return start;
}

}  // namespace

std::string BoxText(std::string_view cp1251Text, const TextWidth& width, double maxWordWidth) {
  const std::size_t open = cp1251Text.find('\'');
  const std::size_t close = cp1251Text.rfind('\'');
  if (open == std::string_view::npos || close <= open) return std::string(cp1251Text);
  const std::string_view quote = cp1251Text.substr(open + 1, close - open - 1);
  const std::string_view start = NarrowStart(QuoteStart(quote), width, maxWordWidth);
  if (start.size() == quote.size()) return std::string(cp1251Text);
  std::string shown(cp1251Text.substr(0, open + 1));
  shown += start;
  shown += kEllipsis;
  shown += cp1251Text.substr(close);
  return shown;
}

}  // namespace korvelix::core
