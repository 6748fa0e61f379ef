// Conversions between CP932 and the locale's charset, used only at the edges.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform::posix {

// True when the locale set by PrepareProcess uses UTF-8.
bool LocaleIsUtf8();

// The CP932 form of valid UTF-8 text; nothing for any other text. A
// character that CP932 lacks takes its substitute (Cp932Substitutes.h), and a
// kana followed by a combining sound mark is read as the kana they make.
std::optional<std::string> Utf8ToCp932(std::string_view utf8);

// The most CP932 bytes that `utf8Bytes` bytes of UTF-8 can give: a
// three-byte character may stand for two kana (ヷ for ヴァ).
constexpr std::size_t MaxCp932Bytes(std::size_t utf8Bytes) { return utf8Bytes + utf8Bytes / 3; }

// The same for text already found valid by ScanUtf8, into `cp932`, which has
// room for MaxCp932Bytes(utf8.size()) bytes; gives the length written, or
// nothing when the system has no CP932 conversion.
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
