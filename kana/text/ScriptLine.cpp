#include "text/ScriptLine.h"

#include "text/Utf8.h"

namespace kana {

namespace {

constexpr std::string_view kControlLetters = "BbDdMmSsVvc";

// The length of a well-formed control statement <-X:value> at the start of
// `text` (X a control letter, a value of at least one byte), or 0. Anything
// else holding "<-" is ordinary text: yomiage would take its opener for a
// statement and swallow what follows.
std::size_t StatementLength(std::string_view text) {
  if (text.size() < 6 || !text.starts_with("<-") || kControlLetters.find(text[2]) == std::string_view::npos ||
      text[3] != ':') {
    return 0;
  }
  const std::size_t close = text.find('>', 4);
  if (close == std::string_view::npos || close == 4) return 0;
  if (text.substr(4, close - 4).find('\0') != std::string_view::npos) return 0;
  return close + 1;
}

}  // namespace

std::vector<LineSegment> SplitStatements(std::string_view line) {
  std::vector<LineSegment> segments;
  std::size_t textStart = 0;
  std::size_t at = 0;
  while ((at = line.find("<-", at)) != std::string_view::npos) {
    const std::size_t length = StatementLength(line.substr(at));
    if (length == 0) {
      at += 2;
      continue;
    }
    if (at > textStart) segments.push_back({false, line.substr(textStart, at - textStart)});
    segments.push_back({true, line.substr(at, length)});
    textStart = at = at + length;
  }
  if (textStart < line.size()) segments.push_back({false, line.substr(textStart)});
  return segments;
}

bool IsNotation(std::string_view text) {
  constexpr std::u32string_view kMarks = U"、。？,;/+'_ 　ー";
  bool hasNotationMark = false;
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Char c = DecodeUtf8(text, at);
    at += c.length;
    if (IsHiragana(c.code) || IsKatakana(c.code)) continue;
    if (kMarks.find(c.code) == std::u32string_view::npos) return false;
    if (c.code == U'\'' || c.code == U'/' || c.code == U'+' || c.code == U'_') hasNotationMark = true;
  }
  return hasNotationMark;
}

std::vector<TextLine> SplitLines(std::string_view text) {
  std::vector<TextLine> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back({text.substr(start), {}});
      break;
    }
    const std::size_t breakLength = text.substr(end, 2) == "\r\n" ? 2 : 1;
    lines.push_back({text.substr(start, end - start), text.substr(end, breakLength)});
    start = end + breakLength;
  }
  return lines;
}

}  // namespace kana
