// A script file's bytes, read as the program reads them: UTF-8 or Shift-JIS
// decided and converted, then parsed into the statement list, every stretch
// of phonetic text cut into phrases.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/posix/InputFileText.h"
#include "script/ParseScript.h"
#include "script/Statement.h"

namespace {

bool IsPhraseKind(char kind) {
  switch (kind) {
    case script::kKindPlain: case script::kKindComma: case script::kKindTouten:
    case script::kKindKuten: case script::kKindQuestion: case script::kKindSemicolon:
    case script::kKindSlash: case script::kKindPlus:
      return true;
    default:
      return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::InputFile input;
  input.status = platform::InputReadStatus::Done;
  input.bytes.reset(static_cast<char*>(std::malloc(size + 1)));
  if (!input.bytes) return 0;
  if (size > 0) std::memcpy(input.bytes.get(), data, size);
  input.bytes[size] = '\0';
  input.size = size;

  platform::posix::DecodeInputText(input);
  FUZZ_CHECK(input.status == platform::InputReadStatus::Done);
  FUZZ_CHECK(input.bytes[input.size] == '\0');

  const std::string_view text(input.bytes.get(), input.size);
  const script::StatementList list = script::ParseScript(text);
  std::size_t count = 0;
  std::size_t phraseBytes = 0;
  char lastKind = 0;
  for (std::string_view statement : list) {
    FUZZ_CHECK(!statement.empty());
    lastKind = statement[0];
    FUZZ_CHECK(lastKind == script::kFlushMarker || script::IsControlLetter(lastKind) ||
               IsPhraseKind(lastKind));
    if (IsPhraseKind(lastKind)) phraseBytes += statement.size() - 1;
    ++count;
  }
  FUZZ_CHECK(count == list.Count());
  // A list that holds anything ends with a flush marker, and no phrase
  // holds more than the text gave it.
  FUZZ_CHECK(list.Empty() || lastKind == script::kFlushMarker);
  FUZZ_CHECK(phraseBytes <= text.size());
  return 0;
}
