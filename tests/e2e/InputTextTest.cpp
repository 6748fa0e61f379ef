// What the parser and the engine see of UTF-8 and Shift-JIS input.
#include <gtest/gtest.h>

#include "EndToEnd.h"

namespace {

using e2e::Call;
using e2e::Pause;
using e2e::Speak;

const std::string kUtf8Text = reinterpret_cast<const char*>(u8"<-S:120>こんにちは、げんき");
// Under a UTF-8 locale the console lines are UTF-8.
const std::vector<std::string> kConsole = {
    reinterpret_cast<const char*>(u8"【基本速度】120"),
    reinterpret_cast<const char*>(u8"【音声記号】こんにちは、"),
    reinterpret_cast<const char*>(u8"【音声記号】げんき")};
const std::vector<std::pair<std::string, std::int32_t>> kCalls = {{"こんにちは、", 120},
                                                                  {"、げんき", 120}};

testsupport::ProcessResult RunInUtf8Locale(e2e::EngineRun& run, std::vector<std::string> arguments) {
  testsupport::RunOptions options;
  options.environment = {{"LC_ALL", "C.UTF-8"}, {"TESTENGINE_LOG", run.logFile.string()}};
  return run.install.Run(arguments, options);
}

TEST(InputText, Utf8ArgumentReachesTheParserAsCp932) {
  e2e::EngineRun run;
  const auto result = RunInUtf8Locale(run, {"-f:out.wav", kUtf8Text});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output, e2e::Lines(kConsole));
  EXPECT_EQ(e2e::RecordedCalls(run.Record()), kCalls);
}

// A UTF-8 text typed under the C locale is still UTF-8; the console lines
// are the program's own CP932 there.
TEST(InputText, Utf8ArgumentIsReadAsUtf8UnderAnyLocale) {
  e2e::EngineRun run;
  testsupport::RunOptions options;
  options.environment = {{"LC_ALL", "C"}, {"TESTENGINE_LOG", run.logFile.string()}};
  const auto result = run.install.Run({"-f:out.wav", kUtf8Text}, options);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output, testsupport::Cp932(e2e::Lines(kConsole)));
  EXPECT_EQ(e2e::RecordedCalls(run.Record()), kCalls);
}

TEST(InputText, Utf8FileReachesTheParserAsCp932) {
  e2e::EngineRun run;
  testsupport::WriteFileBytes(run.install.root.path / "story.txt", kUtf8Text);
  const auto result = RunInUtf8Locale(run, {"-o", "story.txt"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output, e2e::Lines(kConsole));
  EXPECT_EQ(e2e::RecordedCalls(run.Record()), kCalls);
  EXPECT_TRUE(std::filesystem::exists(run.install.root.path / "story.wav"));
}

std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

const std::vector<std::pair<std::string, std::string>> kUtf8Locale = {{"LC_ALL", "C.UTF-8"}};

// ゔ has no CP932 form; it is read as ヴ, and the file is spoken as if the
// script had been written with ヴ.
TEST(InputText, Utf8KanaBeyondCp932IsSpokenAsItsCp932Equivalent) {
  e2e::EngineRun withHiragana;
  e2e::EngineRun withKatakana;
  const auto result =
      withHiragana.RunScript(Utf8(u8"こんにちは、ゔぁいおりん。さようなら。"), {"-o"}, kUtf8Locale);
  ASSERT_EQ(withKatakana.RunScript(Utf8(u8"こんにちは、ヴぁいおりん。さようなら。"), {"-o"}, kUtf8Locale)
                .exitCode,
            0);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output, e2e::Lines({Utf8(u8"【音声記号】こんにちは、"), Utf8(u8"【音声記号】ヴぁいおりん。"),
                                       Utf8(u8"【音声記号】さようなら。")}));
  EXPECT_EQ(withHiragana.WaveFile(), withKatakana.WaveFile());
  EXPECT_EQ(withHiragana.WaveFile(),
            e2e::ExpectedWaveFile({Speak{"こんにちは、"}, Pause{200}, Speak{"、ヴぁいおりん。"},
                                   Pause{400}, Speak{"。さようなら。"}, Pause{400}}));
}

// An emoji becomes the geta mark 〓, which the engine refuses as an unknown
// symbol: its phrase alone is lost, with the engine's error line, and the
// console shows the mark where the emoji was.
TEST(InputText, CharacterBeyondCp932CostsOnlyItsPhrase) {
  e2e::EngineRun run;
  const auto result = run.RunScript(Utf8(u8"こんにちは、😀です。さようなら。"), {"-o"},
                                    {{"LC_ALL", "C.UTF-8"},
                                     {"TESTENGINE_FAIL", testengine::Hex("、〓です。") + ":105"}});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output,
            e2e::Lines({Utf8(u8"【音声記号】こんにちは、"), Utf8(u8"【音声記号】〓です。"),
                        Utf8(u8"【DllError】105:音声記号列に未定義の読み記号が指定された"),
                        Utf8(u8"【音声記号】さようなら。")}));
  EXPECT_EQ(run.WaveFile(), e2e::ExpectedWaveFile({Speak{"こんにちは、"}, Pause{200}, Call{"、〓です。"},
                                                   Speak{"。さようなら。"}, Pause{400}}));
}

TEST(InputText, Utf8ArgumentBeyondCp932TakesTheSameSubstitutes) {
  e2e::EngineRun run;
  const auto result = RunInUtf8Locale(run, {"-f:out.wav", Utf8(u8"ゔぁ😀")});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output, e2e::Lines({Utf8(u8"【音声記号】ヴぁ〓")}));
  EXPECT_EQ(e2e::RecordedCalls(run.Record()),
            (std::vector<std::pair<std::string, std::int32_t>>{{"ヴぁ〓", 100}}));
}

TEST(InputText, ShiftJisFileIsTakenByteForByte) {
  e2e::EngineRun run;
  // Bytes that are no valid CP932 character pass untouched as well.
  const auto result = run.RunScript("<-S:120>こんにちは、げんき\xA0\xFD", {"-o"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(e2e::RecordedCalls(run.Record()),
            (std::vector<std::pair<std::string, std::int32_t>>{{"こんにちは、", 120},
                                                               {"、げんき\xA0\xFD", 120}}));
}

TEST(InputText, TheLastPlainArgumentIsTheInput) {
  e2e::EngineRun run;
  testsupport::RunOptions options;
  options.environment = {{"TESTENGINE_LOG", run.logFile.string()}};
  const auto result = run.install.Run({"あ", "-f:out.wav", "い"}, options);
  EXPECT_EQ(result.output, e2e::Lines({"【音声記号】い"}));
  EXPECT_EQ(e2e::RecordedCalls(run.Record()),
            (std::vector<std::pair<std::string, std::int32_t>>{{"い", 100}}));
}

}  // namespace

namespace {

// Whatever a file holds, a run ends normally and leaves a WAV file whose
// size fields describe it.
TEST(InputText, ArbitraryBytesNeverBreakARun) {
  const char alphabet[] = {'<', '-', ':', '>', '\r', '\n', ',', ';', '/', '+', 'S', 's', 'B', 'b',
                           'M', 'm', 'V', 'v', 'c', 'd', 'D', '0', '9', '\x81', '\x41', '\x42',
                           '\x48', '\x82', '\xA0', '\0', '\xFC', ' ', '\xFF', '-', '1'};
  std::uint32_t seed = 7;
  e2e::EngineRun run;
  for (int round = 0; round < 20; ++round) {
    std::string script;
    for (int k = 0; k < 200; ++k) {
      seed = seed * 1103515245u + 12345u;
      script.push_back(alphabet[(seed >> 16) % sizeof alphabet]);
    }
    SCOPED_TRACE(testengine::Hex(script));
    // Short pauses only: a random <-B:...> must not hold the test for long.
    const auto result = run.RunScript(script, {"-o", "-s:300"}, {{"TESTENGINE_REFUSE_OVER", "40"}});
    ASSERT_TRUE(result.exitCode == 0 || result.exitCode == 1);
    EXPECT_EQ(result.errors, "");
    if (result.exitCode == 1) continue;
    const std::string wave = run.WaveFile();
    ASSERT_GE(wave.size(), 44u);
    EXPECT_EQ(wave.substr(0, 4), "RIFF");
    const auto field = [&](std::size_t at) {
      return static_cast<std::uint32_t>(static_cast<std::uint8_t>(wave[at]) |
                                        static_cast<std::uint8_t>(wave[at + 1]) << 8 |
                                        static_cast<std::uint8_t>(wave[at + 2]) << 16 |
                                        static_cast<std::uint8_t>(wave[at + 3]) << 24);
    };
    EXPECT_EQ(field(4), wave.size() - 8);
    EXPECT_EQ(field(40), wave.size() - 44);
  }
  EXPECT_EQ(testengine::ReleaseFaults(run.Record()), std::vector<std::string>{});
}

// A UTF-8 script cut in the middle of its last character, or with one byte
// of Shift-JIS pasted in, is still read as UTF-8: every phrase but the one
// holding the stray byte (now 〓, which the engine refuses) is spoken as
// written. A Shift-JIS script whose bytes happen to hold a UTF-8 pair
// stays Shift-JIS.
TEST(InputText, Utf8WithAStrayByteIsReadAsUtf8) {
  struct Row {
    const char* name;
    std::string script;
    std::vector<std::string> engineTexts;
  };
  const Row rows[] = {
      {"cut in the middle of a character", Utf8(u8"こんにちは、げんきですか？さよう") + "\xE3\x81",
       {"こんにちは、", "、げんきですか？", "？さよう〓〓"}},
      {"a Shift-JIS byte pasted in", Utf8(u8"こんにちは、げん") + "\x82" + Utf8(u8"き"),
       {"こんにちは、", "、げん〓き"}},
      // The trail byte of は and the lead byte of 、 make U+0341 in UTF-8.
      {"Shift-JIS that holds one UTF-8 pair", "今日は、晴れ。", {"今日は、", "、晴れ。"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    e2e::EngineRun run;
    const auto result = run.RunScript(row.script, {"-o", "-m:0"}, kUtf8Locale);
    EXPECT_EQ(result.exitCode, 0);
    std::vector<std::string> texts;
    for (const auto& call : run.Record().calls) texts.push_back(call.text);
    EXPECT_EQ(texts, row.engineTexts);
  }
}

}  // namespace
