// Console lines follow the locale's charset, through a pipe as much as on a
// terminal: UTF-8 under a UTF-8 locale, the program's own CP932 bytes under
// any other. A character that does not convert keeps its bytes.
#include <gtest/gtest.h>

#include "EndToEnd.h"

namespace {

std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// 0x85 0x90 is a double-byte character that CP932 leaves undefined; its
// second byte must not be taken as the start of the next character.
const std::string kScript = "<-S:120><-c:コメント\x85\x90です>あ、";

struct LocaleRow {
  const char* locale;
  std::string output;
};

TEST(ConsoleCharset, LinesFollowTheLocaleThroughAPipe) {
  const LocaleRow rows[] = {
      {"C.UTF-8",
       Utf8(u8"【基本速度】120\nコメント") + "\x85\x90" + Utf8(u8"です\n【音声記号】あ、\n")},
      {"C", "【基本速度】120\nコメント\x85\x90です\n【音声記号】あ、\n"},
      {"POSIX", "【基本速度】120\nコメント\x85\x90です\n【音声記号】あ、\n"},
  };
  for (const LocaleRow& row : rows) {
    SCOPED_TRACE(row.locale);
    e2e::EngineRun run;
    const auto result = run.RunScript(kScript, {"-o"}, {{"LC_ALL", row.locale}});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, row.output);
  }
}

}  // namespace
