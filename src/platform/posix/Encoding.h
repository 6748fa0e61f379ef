// Conversions between CP932 and the locale's charset, used only at the edges.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::posix {

// True when the locale set by PrepareProcess uses UTF-8.
bool LocaleIsUtf8();

// The CP932 form of valid UTF-8 text whose every character exists in CP932;
// nothing for any other text.
std::optional<std::string> Utf8ToCp932(std::string_view utf8);

// The same for text already found valid by ScanUtf8, into `cp932`, which
// has room for utf8.size() bytes (no CP932 form is longer than its UTF-8);
// gives the length written, or nothing when a character has no CP932 form.
std::optional<std::size_t> Utf8ToCp932(std::string_view utf8, char* cp932);

// What a text is as UTF-8, found without copying it. The look ends at the
// first byte that cannot be UTF-8, as it does at once in Shift-JIS text.
struct Utf8Scan {
  bool valid = true;         // well-formed UTF-8 from end to end
  bool hasNonAscii = false;  // at least one character beyond ASCII
};
Utf8Scan ScanUtf8(std::string_view text);

// The UTF-8 form of CP932 text; bytes that do not convert are kept as they are.
std::string Cp932ToUtf8(std::string_view cp932);

// A CP932 path in the form the file system expects (the locale's charset);
// a path that does not convert is used as its bytes.
std::string NativePath(const std::string& cp932Path);

}  // namespace platform::posix
