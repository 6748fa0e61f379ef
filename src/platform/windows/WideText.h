// Text between the code pages yomiage-kana meets on Windows and UTF-16, the
// form Windows' own tables convert through.
#pragma once

#include <string>
#include <string_view>

namespace platform::windows {

// UTF-16 from text in `codePage`; false when a byte sequence makes no
// character there.
bool ToWide(unsigned codePage, std::string_view text, std::wstring& wide);

// Text in `codePage` from UTF-16; false when a character has no form there
// (a close look-alike does not count).
bool FromWide(unsigned codePage, std::wstring_view wide, std::string& text);

// UTF-8 from UTF-16, as MeCab takes its paths on Windows.
std::string Utf8FromWide(std::wstring_view wide);

// UTF-16 from a path in the ANSI code page, as arguments and the program's
// other paths have it; empty when it makes no text.
std::wstring WideFromAnsi(std::string_view path);

}  // namespace platform::windows
