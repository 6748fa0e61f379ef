#include "ConverterHint.h"

#include "script/ShiftJis.h"

namespace render {
namespace {

bool IsAsciiLetterOrDigit(unsigned char byte) {
  return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

// Full-width digits (０-９), Latin capitals (Ａ-Ｚ) and small letters (ａ-ｚ).
bool IsWideLetterOrDigit(unsigned lead, unsigned trail) {
  if (lead != 0x82) return false;
  return (trail >= 0x4F && trail <= 0x58) || (trail >= 0x60 && trail <= 0x79) ||
         (trail >= 0x81 && trail <= 0x9A);
}

// Rows 0x88 and up hold the kanji (and, beyond them, the vendor and user
// areas, none of which is kana either); 0x81 to 0x87 are symbols, kana,
// Greek, Cyrillic, box drawing and numbered marks.
bool IsKanji(unsigned lead) { return lead >= 0x88; }

}  // namespace

bool HoldsOrdinaryWriting(std::string_view cp932) {
  for (std::size_t index = 0; index < cp932.size(); ++index) {
    const auto byte = static_cast<unsigned char>(cp932[index]);
    if (!script::IsLeadByte(byte)) {
      if (IsAsciiLetterOrDigit(byte)) return true;
      continue;
    }
    if (index + 1 >= cp932.size()) break;
    const auto trail = static_cast<unsigned char>(cp932[++index]);
    if (IsKanji(byte) || IsWideLetterOrDigit(byte, trail)) return true;
  }
  return false;
}

}  // namespace render
