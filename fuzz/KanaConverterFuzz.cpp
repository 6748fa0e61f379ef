// The converter on any bytes: encoding, lines, statements, normalisation,
// the analysis with the real dictionary, readings, accent phrases and the
// notation writer; and the same bytes as a user dictionary.
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "analysis/Analyser.h"
#include "convert/ConvertLine.h"
#include "text/InputText.h"
#include "text/ScriptLine.h"
#include "text/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static kana::OpenedAnalyser opened = kana::OpenAnalyser(YOMIAGE_KANA_DICTIONARY);
  FUZZ_CHECK(opened.analyser != nullptr);
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  kana::UserDictionary userWords;
  kana::AddUserWords(userWords, kana::DecodeInput(bytes).utf8);
  const kana::DecodedText input = kana::DecodeInput(bytes);
  FUZZ_CHECK(kana::IsValidUtf8(input.utf8));
  const kana::Converter converter{opened.analyser.get(), &userWords};
  for (const kana::TextLine& line : kana::SplitLines(input.utf8)) {
    const kana::ConvertedLine converted = kana::ConvertLine(converter, line.content);
    FUZZ_CHECK(converted.notation.find('\n') == std::string::npos);
    // What the converter writes itself is notation: statements and
    // notation lines aside, every text it writes is one the engine reads.
    bool passedThrough = false;
    for (const kana::LineSegment& segment : kana::SplitStatements(line.content)) {
      passedThrough |= segment.isStatement || kana::IsNotation(segment.text);
    }
    if (!passedThrough && !converted.notation.empty()) {
      FUZZ_CHECK(kana::IsNotation(converted.notation + "/") || converted.notation == "。");
    }
  }
  return 0;
}
