// Encodings for yomiage-kana, which works in UTF-8 and speaks CP932 at its
// edges when the input did.
#include <iconv.h>

#include <cstring>

#include "../Platform.h"
#include "Encoding.h"

namespace platform {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::string_view kGetaMark = "\x81\xAC";         // 〓 in CP932

// Runs iconv over `input`; at a character it refuses, `skip(in, inLeft)`
// says how many bytes to pass over and `stand-in` what to write instead.
template <typename Skip>
std::string ConvertEach(const char* to, const char* from, std::string_view input,
                        std::string_view standIn, Skip skip) {
  std::string output;
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return output;
  output.resize(input.size() * 3 + 16);
  char* in = const_cast<char*>(input.data());
  std::size_t inLeft = input.size();
  char* out = output.data();
  std::size_t outLeft = output.size();
  while (inLeft > 0) {
    if (iconv(cd, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1)) break;
    if (outLeft < standIn.size()) break;  // cannot happen: three bytes out for every one in
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const std::size_t skipped = skip(in, inLeft);
    in += skipped;
    inLeft -= skipped;
    std::memcpy(out, standIn.data(), standIn.size());
    out += standIn.size();
    outLeft -= standIn.size();
  }
  output.resize(output.size() - outLeft);
  iconv_close(cd);
  return output;
}

// A refused CP932 character: a lead byte with a trail byte that makes no
// character is one bad byte, so the trail is read again as a character.
std::size_t OneByte(const char*, std::size_t) { return 1; }

// A refused UTF-8 character: the whole sequence when it is well-formed (a
// character CP932 lacks), one byte when it is not.
std::size_t Utf8Sequence(const char* in, std::size_t inLeft) {
  const auto lead = static_cast<unsigned char>(in[0]);
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (length > inLeft) return 1;
  for (std::size_t next = 1; next < length; ++next) {
    if ((static_cast<unsigned char>(in[next]) & 0xC0) != 0x80) return 1;
  }
  return length;
}

}  // namespace

std::string Utf8FromCp932(std::string_view cp932) {
  return ConvertEach("UTF-8", "CP932", cp932, kReplacement, OneByte);
}

std::string PathAsUtf8(const std::string& path) {
  // A name typed under a UTF-8 locale is UTF-8 already; any other is read
  // as the program reads text that is not UTF-8.
  if (posix::ScanUtf8(path).valid) return path;
  return Utf8FromCp932(path);
}

std::string Cp932FromUtf8(std::string_view utf8) {
  // Valid text takes the same stand-ins as the program's scripts; only text
  // with broken bytes is walked here.
  if (std::optional<std::string> cp932 = posix::Utf8ToCp932(utf8)) return *cp932;
  return ConvertEach("CP932", "UTF-8", utf8, kGetaMark, Utf8Sequence);
}

}  // namespace platform
