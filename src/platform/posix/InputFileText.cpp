#include "InputFileText.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "../common/MostlyUtf8.h"
#include "Encoding.h"

namespace platform::posix {

char* AllocateText(std::size_t bytes) {
  char* text = static_cast<char*>(std::malloc(bytes));
  if (text != nullptr) AdviseLargeBuffer(text, bytes);
  return text;
}

namespace {

// Replaces the input's bytes by the CP932 form of `utf8`, which is valid;
// false when the system has no CP932 conversion.
bool TakeConverted(InputFile& input, std::string_view utf8) {
  const std::size_t capacity = MaxCp932Bytes(utf8.size());
  HeapBytes cp932(AllocateText(capacity + 1));
  if (!cp932) {
    input.status = InputReadStatus::NoMemory;
    return true;
  }
  const std::optional<std::size_t> size = Utf8ToCp932(utf8, cp932.get());
  if (!size) return false;
  if (*size > kMaxInputBytes) {
    input.status = InputReadStatus::NoMemory;
    return true;
  }
  cp932[*size] = '\0';
  input.bytes = std::move(cp932);
  input.size = *size;
  return true;
}

// UTF-8 text with a few stray bytes, each of them made 〓: a character the
// engine has no reading for, as a character CP932 lacks is.
std::string WithStrayBytesMarked(std::string_view content) {
  constexpr std::string_view kGetaMark = "\xE3\x80\x93";  // 〓
  std::string utf8;
  utf8.reserve(content.size() + content.size() / 2);
  for (std::size_t at = 0; at < content.size();) {
    if (static_cast<unsigned char>(content[at]) < 0x80) {
      utf8.push_back(content[at++]);
      continue;
    }
    const std::size_t length = common::MultiByteUtf8Length(content, at);
    if (length == 0) {
      utf8 += kGetaMark;
      ++at;
    } else {
      utf8.append(content.substr(at, length));
      at += length;
    }
  }
  return utf8;
}

}  // namespace

void DecodeInputText(InputFile& input) {
  std::string_view content(input.bytes.get(), input.size);
  content = content.substr(0, content.find('\0'));  // the text ends at its first NUL
  const bool hasMark = content.starts_with("\xEF\xBB\xBF");
  if (hasMark) content.remove_prefix(3);
  // ASCII reads the same either way; a Shift-JIS text of Japanese is never
  // valid UTF-8, and the look ends at its first byte that cannot be.
  const Utf8Scan scan = ScanUtf8(content);
  if (scan.valid && scan.hasNonAscii && TakeConverted(input, content)) return;
  // A UTF-8 text cut in the middle of a character, or with a byte of
  // another encoding pasted in, stays UTF-8 text; only its stray bytes are
  // lost.
  if (!scan.valid && common::IsMostlyUtf8(content) &&
      TakeConverted(input, WithStrayBytesMarked(content))) {
    return;
  }
  if (!hasMark) return;
  std::memmove(input.bytes.get(), content.data(), content.size());
  input.bytes[content.size()] = '\0';
  input.size = content.size();
}

}  // namespace platform::posix
