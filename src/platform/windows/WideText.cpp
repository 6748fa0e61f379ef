/*
 * Converts text between a code page and UTF-16 through the Windows conversion calls, each run
 * twice: once to measure the output, once to fill a buffer of that size. ToWide and FromWide fail
 * the whole text when any one character fails, and the path and text helpers turn that failure
 * into an empty string. TextFromWidePath falls back to the file's short name when the long path
 * has no CP932 form.
 */
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <climits>

#include "WideText.h"

namespace platform::windows {

bool ToWide(unsigned codePage, std::string_view text, std::wstring& wide) {
  wide.clear();
  if (text.empty()) return true;
  // The conversion calls take an int length, so longer text cannot be passed at all.
  if (text.size() > INT_MAX) return false;
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
  if (length <= 0) return false;
  wide.resize(static_cast<std::size_t>(length));
  return MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), length) ==
         length;
}

bool FromWide(unsigned codePage, std::wstring_view wide, std::string& text) {
  text.clear();
  if (wide.empty()) return true;
  // One UTF-16 unit becomes at most three bytes in UTF-8 and two in CP932, so a quarter of INT_MAX
  // keeps the measured output length inside an int.
  if (wide.size() > INT_MAX / 4) return false;
  const int size = static_cast<int>(wide.size());
  // UTF-8 takes neither flag nor default character; a code page that lacks
  // a character reports it through usedDefault.
  const bool utf8 = codePage == CP_UTF8;
  const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
  BOOL usedDefault = FALSE;
  BOOL* reportDefault = utf8 ? nullptr : &usedDefault;
  const int length =
      WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, nullptr, reportDefault);
  // The measuring pass already flags any character without a form; the filling pass sees the same
  // input and so needs no second check.
  if (length <= 0 || usedDefault) return false;
  text.resize(static_cast<std::size_t>(length));
  return WideCharToMultiByte(codePage, flags, wide.data(), size, text.data(), length, nullptr,
                             nullptr) == length;
}

std::string Utf8FromWide(std::wstring_view wide) {
  if (wide.empty() || wide.size() > INT_MAX / 4) return {};
  const int size = static_cast<int>(wide.size());
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return {};
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

std::wstring WideFromPath(std::string_view path) {
  std::wstring wide;
  if (!ToWide(CP_UTF8, path, wide)) wide.clear();
  return wide;
}

std::wstring WideFromText(std::string_view text) {
  std::wstring wide;
  if (!ToWide(kCp932, text, wide)) wide.clear();
  return wide;
}

std::string TextFromWidePath(const std::wstring& path) {
  std::string text;
  if (FromWide(kCp932, path, text)) return text;
  // A volume may keep no short names; then there is no CP932 form at all.
  const DWORD length = GetShortPathNameW(path.c_str(), nullptr, 0);
  if (length == 0) return {};
  // A too-small buffer makes the call return the size it needs, terminator included.
  std::wstring shortPath(length, L'\0');
  const DWORD written = GetShortPathNameW(path.c_str(), shortPath.data(), length);
  // On success the count excludes the terminator, so a count reaching the buffer size means the
  // short path grew between the two calls.
  if (written == 0 || written >= length) return {};
  shortPath.resize(written);
  if (FromWide(kCp932, shortPath, text)) return text;
  return {};
}

}  // namespace platform::windows
