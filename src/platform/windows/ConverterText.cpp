// Encodings for yomiage-kana, which works in UTF-8 and speaks CP932 at its
// edges when the input did, through Windows' own tables. Text that converts
// whole goes in one call; text with a byte or a character that does not is
// walked one character at a time, with the same stand-ins as on Linux.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include "../Platform.h"
#include "../common/Cp932Substitutes.h"
#include "WideText.h"

namespace platform {
namespace {

using windows::FromWide;
using windows::kCp932;
using windows::ToWide;

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// How many bytes the UTF-8 sequence that `lead` starts claims to have.
std::size_t Utf8Length(unsigned char lead) {
  return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

char32_t CodePointOf(const std::wstring& wide) {
  if (wide.size() == 2) {
    return 0x10000 + ((static_cast<char32_t>(wide[0]) - 0xD800) << 10) +
           (static_cast<char32_t>(wide[1]) - 0xDC00);
  }
  return wide.empty() ? 0 : static_cast<char32_t>(wide[0]);
}

// A combining voiced or semi-voiced sound mark (U+3099, U+309A) at `text`.
char32_t CombiningMarkAt(std::string_view text) {
  if (text.size() < 3 || static_cast<unsigned char>(text[0]) != 0xE3 ||
      static_cast<unsigned char>(text[1]) != 0x82) {
    return 0;
  }
  const auto last = static_cast<unsigned char>(text[2]);
  return last == 0x99 ? U'\u3099' : last == 0x9A ? U'\u309A' : 0;
}

}  // namespace

std::string Utf8FromCp932(std::string_view cp932) {
  std::wstring wide;
  std::string utf8;
  if (ToWide(kCp932, cp932, wide) && FromWide(CP_UTF8, wide, utf8)) return utf8;
  utf8.clear();
  std::string piece;
  for (std::size_t at = 0; at < cp932.size();) {
    const bool lead = IsDBCSLeadByteEx(kCp932, static_cast<BYTE>(cp932[at])) && at + 1 < cp932.size();
    const std::size_t length = lead ? 2 : 1;
    if (ToWide(kCp932, cp932.substr(at, length), wide) && FromWide(CP_UTF8, wide, piece)) {
      utf8 += piece;
      at += length;
    } else {
      // A lead byte whose trail makes no character is one bad byte; the
      // trail is read again as a character of its own.
      utf8 += kReplacement;
      ++at;
    }
  }
  return utf8;
}

std::string PathAsUtf8(const std::string& path) {
  // Paths the user gave are UTF-8 already, made from the UTF-16 command
  // line; one the program made itself is CP932 text.
  std::wstring wide;
  return ToWide(CP_UTF8, path, wide) ? path : Utf8FromCp932(path);
}

std::string Cp932FromUtf8(std::string_view utf8) {
  std::wstring wide;
  std::string cp932;
  if (ToWide(CP_UTF8, utf8, wide) && FromWide(kCp932, wide, cp932)) return cp932;
  cp932.clear();
  std::string piece;
  for (std::size_t at = 0; at < utf8.size();) {
    const std::size_t length = Utf8Length(static_cast<unsigned char>(utf8[at]));
    if (at + length > utf8.size() || !ToWide(CP_UTF8, utf8.substr(at, length), wide)) {
      cp932 += common::Cp932Substitute(0xFFFD);
      ++at;
      continue;
    }
    at += length;
    char32_t codePoint = CodePointOf(wide);
    if (const char32_t mark = CombiningMarkAt(utf8.substr(at))) {
      if (const char32_t composed = common::ComposeKana(codePoint, mark)) {
        codePoint = composed;
        wide.assign(1, static_cast<wchar_t>(composed));
        at += 3;
      }
    }
    if (FromWide(kCp932, wide, piece)) {
      cp932 += piece;
    } else {
      cp932 += common::Cp932Substitute(codePoint);
    }
  }
  return cp932;
}

}  // namespace platform
