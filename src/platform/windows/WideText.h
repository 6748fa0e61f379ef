// Text between the program's two forms of a name and UTF-16, the form
// Windows' own tables convert through and its W functions take.
//
// The program holds a file it opens for the user (ProgramArgument::path) in
// UTF-8, converted from the UTF-16 the user's command line came in, so that
// any name opens; the folders and libraries it finds itself are CP932 text
// like everything it prints and speaks.
#pragma once

#include <string>
#include <string_view>

namespace platform::windows {

inline constexpr unsigned kCp932 = 932;

// UTF-16 from text in `codePage`; false when a byte sequence makes no
// character there.
bool ToWide(unsigned codePage, std::string_view text, std::wstring& wide);

// Text in `codePage` from UTF-16; false when a character has no form there
// (a close look-alike does not count).
bool FromWide(unsigned codePage, std::wstring_view wide, std::string& text);

// UTF-8 from UTF-16 (MeCab takes its paths so on Windows); a lone surrogate
// becomes U+FFFD.
std::string Utf8FromWide(std::wstring_view wide);

// UTF-16 from a path the user gave (UTF-8); empty when it makes no text.
std::wstring WideFromPath(std::string_view path);

// UTF-16 from a path in the program's CP932 text; empty when it makes no text.
std::wstring WideFromText(std::string_view text);

// The CP932 text of an existing file's or folder's path: the path itself
// where CP932 has every character of it, otherwise its short (8.3) form,
// which is ASCII. Empty when neither has a CP932 form.
std::string TextFromWidePath(const std::wstring& path);

}  // namespace platform::windows
