/*
 * Maps kana text between hiragana and katakana one character at a time, by the fixed code-point
 * distance between the two blocks, and tests whether a text is kana only.
 */
#include "text/KanaForms.h"

#include "text/Utf8.h"

namespace kana {
namespace {

// The distance is the same for every hiragana and its katakana, so one addition or subtraction
// converts any pair.
constexpr char32_t kKanaDistance = U'ア' - U'あ';

template <typename Map>
std::string MapEach(std::string_view utf8, Map map) {
  std::string result;
  result.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const Utf8Char c = DecodeUtf8(utf8, at);
    at += c.length;
    AppendUtf8(result, map(c.code));
  }
  return result;
}

}  // namespace

std::string ToKatakana(std::string_view utf8) {
  // Every character IsHiragana accepts, up to U+3096, has a katakana at this distance.
  return MapEach(utf8, [](char32_t c) { return IsHiragana(c) ? c + kKanaDistance : c; });
}

std::string ToHiragana(std::string_view utf8) {
  return MapEach(utf8, [](char32_t c) {
    // The range stops at ン, so ヴ, ヵ and ヶ, which come after it, stay katakana.
    return c >= U'ァ' && c <= U'ン' ? c - kKanaDistance : c;
  });
}

bool IsKanaOnly(std::string_view utf8) {
  if (utf8.empty()) return false;
  for (std::size_t at = 0; at < utf8.size();) {
    const Utf8Char c = DecodeUtf8(utf8, at);
    at += c.length;
    if (!IsHiragana(c.code) && !IsKatakana(c.code) && c.code != U'ー') return false;
  }
  return true;
}

}  // namespace kana
