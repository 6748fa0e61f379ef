/*
 * Picks the encoding of input bytes and gives their text in UTF-8. Well-formed UTF-8 is copied
 * without its byte-order mark. Text behind a mark, or mostly UTF-8, is decoded character by
 * character, with each stray byte's U+FFFD recorded. Anything else is read as CP932 by the
 * platform. EncodeOutput turns the converter's UTF-8 back into the encoding chosen here.
 */
#include "text/InputText.h"

#include "platform/Platform.h"
#include "platform/common/MostlyUtf8.h"
#include "text/Utf8.h"

namespace kana {

DecodedText DecodeInput(std::string_view bytes) {
  std::string_view content = bytes;
  const bool hasMark = content.starts_with("\xEF\xBB\xBF");
  if (hasMark) content.remove_prefix(3);
  if (IsValidUtf8(content)) return {TextEncoding::Utf8, std::string(content), {}};
  if (hasMark || platform::common::IsMostlyUtf8(content)) {
    DecodedText text{TextEncoding::Utf8, {}, {}};
    // Each stray byte grows from one byte to the three of U+FFFD.
    text.utf8.reserve(content.size() + content.size() / 2);
    for (std::size_t at = 0; at < content.size();) {
      const Utf8Char c = DecodeUtf8(content, at);
      // Only a one-byte U+FFFD is a stray byte; an encoded U+FFFD in the input decodes with length
      // 3 and is kept as text.
      if (c.code == U'\uFFFD' && c.length == 1) {
        // The offset is taken before appending, so it points at this byte's U+FFFD.
        text.strayBytes.push_back({text.utf8.size(), static_cast<unsigned char>(content[at])});
      }
      AppendUtf8(text.utf8, c.code);
      at += c.length;
    }
    return text;
  }
  return {TextEncoding::ShiftJis, platform::Utf8FromCp932(bytes), {}};
}

std::string EncodeOutput(std::string_view utf8, TextEncoding encoding) {
  if (encoding == TextEncoding::Utf8) return std::string(utf8);
  return platform::Cp932FromUtf8(utf8);
}

}  // namespace kana
