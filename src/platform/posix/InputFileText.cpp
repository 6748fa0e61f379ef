#include "InputFileText.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "Encoding.h"

namespace platform::posix {

char* AllocateText(std::size_t bytes) {
  char* text = static_cast<char*>(std::malloc(bytes));
  if (text != nullptr) AdviseLargeBuffer(text, bytes);
  return text;
}

void DecodeInputText(InputFile& input) {
  std::string_view content(input.bytes.get(), input.size);
  content = content.substr(0, content.find('\0'));  // the text ends at its first NUL
  const bool hasMark = content.starts_with("\xEF\xBB\xBF");
  if (hasMark) content.remove_prefix(3);
  // ASCII reads the same either way; a Shift-JIS text of Japanese is never
  // valid UTF-8, and the look ends at its first byte that cannot be.
  const Utf8Scan scan = ScanUtf8(content);
  if (scan.valid && scan.hasNonAscii) {
    const std::size_t capacity = MaxCp932Bytes(content.size());
    HeapBytes cp932(AllocateText(capacity + 1));
    if (!cp932) {
      input.status = InputReadStatus::NoMemory;
      return;
    }
    if (const std::optional<std::size_t> size = Utf8ToCp932(content, cp932.get())) {
      if (*size > kMaxInputBytes) {
        input.status = InputReadStatus::NoMemory;
        return;
      }
      cp932[*size] = '\0';
      input.bytes = std::move(cp932);
      input.size = *size;
      return;
    }
  }
  if (!hasMark) return;
  std::memmove(input.bytes.get(), content.data(), content.size());
  input.bytes[content.size()] = '\0';
  input.size = content.size();
}

}  // namespace platform::posix
