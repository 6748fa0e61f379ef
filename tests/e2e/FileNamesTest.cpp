// Scripts whose names hold characters CP932 lacks, or no text at all: the
// file is opened by the bytes the user typed, and the WAV file's name is
// made from those bytes, under any locale.
#include <gtest/gtest.h>

#include <filesystem>

#include "EndToEnd.h"

namespace {

std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

struct NameRow {
  const char* name;
  std::string script;  // the file name, as bytes
  std::string wave;    // the WAV file's name
};

TEST(FileNames, ScriptsOpenByTheirOwnBytes) {
  const std::vector<NameRow> rows = {
      {"ASCII", "story.txt", "story.wav"},
      {"kana", Utf8(u8"ものがたり.txt"), Utf8(u8"ものがたり.wav")},
      {"wave dash, which CP932 turns into a full-width tilde", Utf8(u8"a〜b.txt"), Utf8(u8"a〜b.wav")},
      {"minus sign", Utf8(u8"a−b.txt"), Utf8(u8"a−b.wav")},
      {"Latin letter beyond CP932", Utf8(u8"café.txt"), Utf8(u8"café.wav")},
      {"Roman numeral", Utf8(u8"第Ⅻ章.txt"), Utf8(u8"第Ⅻ章.wav")},
      {"emoji", Utf8(u8"話😀.txt"), Utf8(u8"話😀.wav")},
      {"not UTF-8", "a\xFF\xFE" "b.txt", "a\xFF\xFE" "b.wav"},
  };
  for (const char* locale : {"C.UTF-8", "C"}) {
    for (const NameRow& row : rows) {
      SCOPED_TRACE(std::string(row.name) + " under " + locale);
      e2e::EngineRun run;
      testsupport::WriteFileBytes(run.install.root.path / row.script, "あ。");
      testsupport::RunOptions options;
      options.environment = {{"LC_ALL", locale}, {"TESTENGINE_LOG", run.logFile.string()}};
      const auto result = run.install.Run({"-o", row.script}, options);
      EXPECT_EQ(result.exitCode, 0);
      // The script's content is spoken, not its name.
      EXPECT_EQ(e2e::RecordedCalls(run.Record()),
                (std::vector<std::pair<std::string, std::int32_t>>{{"あ。", 100}}));
      EXPECT_EQ(testsupport::ReadFileBytes(run.install.root.path / row.wave),
                e2e::ExpectedWaveFile({e2e::Speak{"あ。"}, e2e::Pause{400}}));
    }
  }
}

// -f: names are taken as typed too.
TEST(FileNames, OutputNameAsTyped) {
  for (const char* locale : {"C.UTF-8", "C"}) {
    SCOPED_TRACE(locale);
    e2e::EngineRun run;
    const std::string wave = Utf8(u8"出力〜😀.wav");
    testsupport::RunOptions options;
    options.environment = {{"LC_ALL", locale}, {"TESTENGINE_LOG", run.logFile.string()}};
    ASSERT_EQ(run.install.Run({"-f:" + wave, "あ。"}, options).exitCode, 0);
    EXPECT_EQ(testsupport::ReadFileBytes(run.install.root.path / wave),
              e2e::ExpectedWaveFile({e2e::Speak{"あ。"}, e2e::Pause{400}}));
  }
}

}  // namespace
