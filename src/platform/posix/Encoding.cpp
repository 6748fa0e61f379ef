#include "Encoding.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "../common/Cp932Substitutes.h"

namespace platform::posix {
namespace {

// How many bytes the CP932 character at `in`, which iconv has just refused,
// is made of: given its first byte alone, iconv asks for more input when
// that byte starts a double-byte character.
std::size_t RefusedCharacterBytes(iconv_t cd, const char* in, std::size_t inLeft) {
  if (inLeft < 2) return inLeft;
  char* first = const_cast<char*>(in);
  std::size_t firstLeft = 1;
  char sink[8];
  char* out = sink;
  std::size_t outLeft = sizeof sink;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  const bool startsDoubleByte = iconv(cd, &first, &firstLeft, &out, &outLeft) ==
                                    static_cast<std::size_t>(-1) &&
                                errno == EINVAL;
  return startsDoubleByte ? 2 : 1;
}

// One iconv pass over the whole input. Returns false on any character that
// does not convert, unless `keepInvalid` is set (for CP932 input), in which
// case such a character is copied through as its bytes and the conversion
// goes on after it.
bool Convert(const char* to, const char* from, std::string_view input, std::string& output,
             bool keepInvalid) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  output.clear();
  output.resize(input.size() * 4 + 16);
  char* in = const_cast<char*>(input.data());
  std::size_t inLeft = input.size();
  char* out = output.data();
  std::size_t outLeft = output.size();
  bool ok = true;
  while (inLeft > 0) {
    if (iconv(cd, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1)) break;
    if ((errno == EILSEQ || errno == EINVAL) && keepInvalid && outLeft >= 2) {
      const std::size_t refused = RefusedCharacterBytes(cd, in, inLeft);
      std::memcpy(out, in, refused);
      in += refused;
      inLeft -= refused;
      out += refused;
      outLeft -= refused;
      continue;
    }
    ok = false;
    break;
  }
  output.resize(output.size() - outLeft);
  iconv_close(cd);
  return ok;
}

// The well-formed UTF-8 sequences: the lead byte gives the length and the
// range the second byte must lie in (which shuts out overlong forms,
// surrogates and code points beyond U+10FFFF); any further byte is 80..BF.
struct Utf8Lead {
  std::size_t length;  // 0: no lead byte
  unsigned char secondLow;
  unsigned char secondHigh;
};

Utf8Lead LeadOf(unsigned char byte) {
  if (byte >= 0xC2 && byte <= 0xDF) return {2, 0x80, 0xBF};
  if (byte == 0xE0) return {3, 0xA0, 0xBF};
  if (byte == 0xED) return {3, 0x80, 0x9F};
  if (byte >= 0xE1 && byte <= 0xEF) return {3, 0x80, 0xBF};
  if (byte == 0xF0) return {4, 0x90, 0xBF};
  if (byte >= 0xF1 && byte <= 0xF3) return {4, 0x80, 0xBF};
  if (byte == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

// The code point of a well-formed UTF-8 sequence of two to four bytes.
char32_t CodePoint(const unsigned char* sequence, std::size_t length) {
  char32_t point = sequence[0] & (0x7Fu >> length);
  for (std::size_t next = 1; next < length; ++next) point = point << 6 | (sequence[next] & 0x3Fu);
  return point;
}

// The combining voiced and semi-voiced sound marks U+3099 and U+309A in
// UTF-8: E3 82 99 and E3 82 9A.
bool IsCombiningSoundMark(const unsigned char* sequence, std::size_t available) {
  return available >= 3 && sequence[0] == 0xE3 && sequence[1] == 0x82 &&
         (sequence[2] == 0x99 || sequence[2] == 0x9A);
}

// A character's CP932 form as iconv gives it: one byte, or two bytes as
// lead << 8 | trail; kNoCp932Form for a character CP932 lacks.
constexpr std::uint16_t kFormNotAsked = 0;  // no character beyond ASCII has the form 0
constexpr std::uint16_t kNoCp932Form = 0xFFFF;
// CP932 has no character beyond U+FFFF.
constexpr char32_t kCp932CodePoints = 0x10000;

std::uint16_t AskCp932Form(iconv_t fromUtf32, char32_t codePoint) {
  unsigned char utf32[4];
  for (int index = 0; index < 4; ++index) {
    utf32[index] = static_cast<unsigned char>(codePoint >> (8 * index));
  }
  char* in = reinterpret_cast<char*>(utf32);
  std::size_t inLeft = sizeof utf32;
  unsigned char form[4];
  char* out = reinterpret_cast<char*>(form);
  std::size_t outLeft = sizeof form;
  if (iconv(fromUtf32, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
    return kNoCp932Form;
  }
  switch (sizeof form - outLeft) {
    case 1:
      return form[0];
    case 2:
      return static_cast<std::uint16_t>(form[0] << 8 | form[1]);
    default:
      return kNoCp932Form;
  }
}

}  // namespace

Utf8Scan ScanUtf8(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  Utf8Scan scan;
  std::size_t at = 0;
  while (at < size) {
    // ASCII, the bulk of many a script, eight bytes at a time.
    if (size - at >= 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, bytes + at, 8);
      if ((word & 0x8080808080808080u) == 0) {
        at += 8;
        continue;
      }
    }
    if (bytes[at] < 0x80) {
      ++at;
      continue;
    }
    scan.hasNonAscii = true;
    const Utf8Lead lead = LeadOf(bytes[at]);
    bool wellFormed = lead.length != 0 && size - at >= lead.length &&
                      bytes[at + 1] >= lead.secondLow && bytes[at + 1] <= lead.secondHigh;
    for (std::size_t next = 2; wellFormed && next < lead.length; ++next) {
      wellFormed = (bytes[at + next] & 0xC0) == 0x80;
    }
    if (!wellFormed) {
      scan.valid = false;
      return scan;
    }
    at += lead.length;
  }
  return scan;
}

bool LocaleIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr &&
         (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

std::optional<std::string> Utf8ToCp932(std::string_view utf8) {
  if (!ScanUtf8(utf8).valid) return std::nullopt;
  std::string cp932(MaxCp932Bytes(utf8.size()), '\0');
  const std::optional<std::size_t> size = Utf8ToCp932(utf8, cp932.data());
  if (!size) return std::nullopt;
  cp932.resize(*size);
  return cp932;
}

std::optional<std::size_t> Utf8ToCp932(std::string_view utf8, char* cp932) {
  iconv_t fromUtf32 = iconv_open("CP932", "UTF-32LE");
  if (fromUtf32 == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  // iconv decides the CP932 form of each different character, once: a
  // script holds a few hundred, and this loop walks the text itself several
  // times faster than iconv would.
  std::vector<std::uint16_t> forms(kCp932CodePoints, kFormNotAsked);
  const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t size = utf8.size();
  std::size_t at = 0;
  char* out = cp932;
  while (at < size) {
    if (bytes[at] < 0x80) {
      *out++ = static_cast<char>(bytes[at++]);
      continue;
    }
    const std::size_t length = LeadOf(bytes[at]).length;
    char32_t codePoint = CodePoint(bytes + at, length);
    at += length;
    if (IsCombiningSoundMark(bytes + at, size - at)) {
      const char32_t mark = bytes[at + 2] == 0x99 ? U'\u3099' : U'\u309A';
      if (const char32_t composed = common::ComposeKana(codePoint, mark)) {
        codePoint = composed;
        at += 3;
      }
    }
    std::uint16_t form = kNoCp932Form;
    if (codePoint < kCp932CodePoints) {
      std::uint16_t& known = forms[codePoint];
      if (known == kFormNotAsked) known = AskCp932Form(fromUtf32, codePoint);
      form = known;
    }
    if (form == kNoCp932Form) {
      const std::string_view substitute = common::Cp932Substitute(codePoint);
      std::memcpy(out, substitute.data(), substitute.size());
      out += substitute.size();
      continue;
    }
    if (form > 0xFF) *out++ = static_cast<char>(form >> 8);
    *out++ = static_cast<char>(form & 0xFF);
  }
  iconv_close(fromUtf32);
  return static_cast<std::size_t>(out - cp932);
}

std::string Cp932ToUtf8(std::string_view cp932) {
  std::string utf8;
  Convert("UTF-8", "CP932", cp932, utf8, true);
  return utf8;
}

std::string NativePath(const std::string& cp932Path) {
  if (!LocaleIsUtf8()) return cp932Path;
  std::string native;
  if (!Convert("UTF-8", "CP932", cp932Path, native, false)) return cp932Path;
  return native;
}

}  // namespace platform::posix
