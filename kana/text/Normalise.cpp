/*
 * Brings text into the dictionary's form in one pass over its characters. Spaces are held back,
 * and one is written only between two ASCII letters or digits. Controls, U+FFFD and C1 codes go to
 * `unreadable`. ASCII and half-width katakana are widened, a following half-width voicing mark is
 * merged into its kana, and half-width punctuation is mapped. Last, JoinUnitSigns replaces
 * spelt-out units with their single signs.
 */
#include "text/Normalise.h"

#include <string_view>

#include "text/Utf8.h"

namespace kana {
namespace {

// Half-width katakana U+FF66..U+FF9D and their full-width forms.
constexpr std::u32string_view kHalfWidthKatakana =
    U"ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン";

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000' || c == U'\u00A0'; }

// The voiced form of a katakana followed by a half-width (semi-)voicing mark.
char32_t Voiced(char32_t base, char32_t mark) {
  // base + 1 is the voiced kana and base + 2 the half-voiced one for the カ and ハ rows: カ gives ガ,
  // and ハ gives バ or パ.
  if (mark == U'\uFF9E') {
    if (base == U'ウ') return U'ヴ';
    if ((base >= U'カ' && base <= U'ト' && (base - U'カ') % 2 == 0) ||
        (base >= U'ハ' && base <= U'ホ' && (base - U'ハ') % 3 == 0)) {
      return base + 1;
    }
  }
  if (mark == U'\uFF9F' && base >= U'ハ' && base <= U'ホ' && (base - U'ハ') % 3 == 0) {
    return base + 2;
  }
  // 0 leaves the mark unread; the next step of the loop meets it and drops it.
  return 0;
}

// Units written with a superscript or a degree sign, as the one character
// that names them: ｍ² is ㎡, °Ｃ is ℃.
struct UnitSign {
  std::string_view written;
  std::string_view sign;
};
constexpr UnitSign kUnitSigns[] = {
    {"ｃｍ²", "㎠"}, {"ｋｍ²", "㎢"}, {"ｍｍ²", "㎟"}, {"ｃｍ³", "㎤"}, {"ｍ²", "㎡"}, {"ｍ³", "㎥"}, {"°Ｃ", "℃"},
};

void JoinUnitSigns(std::string& text) {
  // Most text holds none of these signs, so the table is skipped.
  if (text.find("²") == std::string::npos && text.find("³") == std::string::npos &&
      text.find("°") == std::string::npos) {
    return;
  }
  // The table lists ｃｍ² before ｍ², so the longer spelling is replaced first.
  for (const UnitSign& unit : kUnitSigns) {
    for (std::size_t at = text.find(unit.written); at != std::string::npos;
         at = text.find(unit.written, at + unit.sign.size())) {
      text.replace(at, unit.written.size(), unit.sign);
    }
  }
}

}  // namespace

NormalisedText NormaliseText(std::string_view utf8) {
  NormalisedText result;
  result.text.reserve(utf8.size() * 3 / 2);
  // `before` holds the character as written, so the ASCII test still works after it is widened.
  char32_t before = 0;  // the last character kept, as written
  bool spaceWaiting = false;
  for (std::size_t at = 0; at < utf8.size();) {
    const Utf8Char c = DecodeUtf8(utf8, at);
    at += c.length;
    char32_t code = c.code;
    // Spaces only set a flag. In "6 月" nothing is written, since 月 is not ASCII; in "Debian GNU",
    // n and G keep one space.
    if (IsSpace(code)) {
      spaceWaiting = true;
      continue;
    }
    // A dropped character leaves the pending space and `before` as they were.
    if (code < 0x20 || code == 0x7F || code == U'\uFFFD' || (code >= 0x80 && code < 0xA0)) {
      result.unreadable.push_back(code);
      continue;
    }
    if (spaceWaiting && IsAsciiAlnum(before) && IsAsciiAlnum(code)) result.text.push_back(' ');
    spaceWaiting = false;
    before = code;
    if (code > 0x20 && code < 0x7F) {
      // Printable ASCII 0x21..0x7E moves to U+FF01..U+FF5E; the space never gets here.
      code += 0xFF01 - 0x21;
    } else if (code >= U'\uFF66' && code <= U'\uFF9D') {
      code = kHalfWidthKatakana[code - 0xFF66];
      // Only a voicing mark directly after the kana is merged.
      if (at < utf8.size()) {
        const Utf8Char mark = DecodeUtf8(utf8, at);
        if (const char32_t voiced = Voiced(code, mark.code)) {
          code = voiced;
          at += mark.length;
        }
      }
    } else if (code == U'\uFF61') {
      code = U'。';
    } else if (code == U'\uFF64') {
      code = U'、';
    } else if (code == U'\uFF62' || code == U'\uFF63') {
      code = code == U'\uFF62' ? U'「' : U'」';
    } else if (code == U'\uFF65') {
      code = U'・';
    } else if (code == U'\uFF9E' || code == U'\uFF9F') {
      continue;  // a voicing mark with nothing to voice
    }
    AppendUtf8(result.text, code);
  }
  JoinUnitSigns(result.text);
  return result;
}

}  // namespace kana
