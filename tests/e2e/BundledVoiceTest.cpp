// The program with its own bundled voice: a script longer than the engine
// takes at once is still spoken whole, through the program's recovery, and a
// UTF-8 script with characters Shift-JIS lacks is spoken but for them.
#include <gtest/gtest.h>

#include <cmath>

#include "EndToEnd.h"

namespace {

struct Render {
  testsupport::ProcessResult result;
  std::string wave;
};

Render RenderWithBundledVoice(const std::string& script) {
  testsupport::TempDir dir;
  testsupport::WriteFileBytes(dir.path / "script.txt", script);
  testsupport::RunOptions options;
  options.environment = {{"LC_ALL", "C"}};
  Render render;
  render.result = testsupport::RunCommand((testsupport::BuildDirectory() / "yomiage").string(),
                                          {"-o", "-m:0", (dir.path / "script.txt").string()}, options);
  render.wave = testsupport::ReadFileBytes(dir.path / "script.wav");
  return render;
}

double SecondsOfAudio(const std::string& wave) { return (wave.size() - 44) / 16000.0; }

// The loudness of a stretch of the file's samples.
double RootMeanSquare(const std::string& wave, double fromFraction, double toFraction) {
  const std::size_t samples = (wave.size() - 44) / 2;
  const auto from = static_cast<std::size_t>(samples * fromFraction);
  const auto to = static_cast<std::size_t>(samples * toFraction);
  double sum = 0;
  for (std::size_t k = from; k < to; ++k) {
    const auto sample = static_cast<std::int16_t>(static_cast<std::uint8_t>(wave[44 + 2 * k]) |
                                                  static_cast<std::uint8_t>(wave[45 + 2 * k]) << 8);
    sum += double(sample) * sample;
  }
  return std::sqrt(sum / double(to - from));
}

TEST(BundledVoice, ScriptOverTheEnginesLimitIsSpokenWhole) {
  const std::string phrase = "きょうわ/いい/てんきですね/";  // joined by "/": one flush
  std::string longText;
  std::string piecewise;
  for (int k = 0; k < 60; ++k) {
    longText += phrase;
    piecewise += phrase + "<-B:0>";  // each phrase flushed on its own
  }
  ASSERT_GT(longText.size(), 1024u);  // over the bundled engine's text limit

  const Render whole = RenderWithBundledVoice(longText);
  const Render pieces = RenderWithBundledVoice(piecewise);
  ASSERT_EQ(whole.result.exitCode, 0);
  EXPECT_EQ(whole.result.output, "");  // no error line: nothing was dropped
  ASSERT_EQ(pieces.result.exitCode, 0);
  ASSERT_GT(pieces.wave.size(), 44u);

  // The file holds the whole text: as long as the phrases spoken one by one,
  // and speech right to its end.
  EXPECT_NEAR(SecondsOfAudio(whole.wave), SecondsOfAudio(pieces.wave),
              0.15 * SecondsOfAudio(pieces.wave));
  EXPECT_GT(RootMeanSquare(whole.wave, 0.9, 1.0), 100.0);
}

std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

TEST(BundledVoice, Utf8ScriptBeyondShiftJisIsSpokenButForWhatTheVoiceCannotSay) {
  // ゔ is read as ヴ: the same sound.
  const Render hiragana = RenderWithBundledVoice(Utf8(u8"ゔぁいおりん。"));
  const Render katakana = RenderWithBundledVoice(Utf8(u8"ヴぁいおりん。"));
  ASSERT_GT(katakana.wave.size(), 44u + 16000u / 4);
  EXPECT_EQ(hiragana.result.output, "");
  EXPECT_EQ(hiragana.wave, katakana.wave);

  // An emoji is the geta mark, which the voice refuses: only its phrase is
  // lost, and the rest is as long as the script without it.
  const Render withEmoji = RenderWithBundledVoice(Utf8(u8"こんにちは、😀です。さようなら。"));
  const Render withoutEmoji = RenderWithBundledVoice(Utf8(u8"こんにちは、さようなら。"));
  EXPECT_EQ(withEmoji.result.exitCode, 0);
  EXPECT_EQ(withEmoji.result.output, "【DllError】105:音声記号列に未定義の読み記号が指定された\n");
  EXPECT_NEAR(SecondsOfAudio(withEmoji.wave), SecondsOfAudio(withoutEmoji.wave),
              0.2 * SecondsOfAudio(withoutEmoji.wave));
}

// The bundled engine says what each folder speaks with.
TEST(BundledVoice, VoiceListNamesTheBundledVoices) {
  testsupport::RunOptions options;
  options.environment = {{"LC_ALL", "C"}};
  const auto result =
      testsupport::RunCommand((testsupport::BuildDirectory() / "yomiage").string(), {"--voices"}, options);
  EXPECT_EQ(result.exitCode, 0);
  const std::string lines = "\n" + result.output;
  EXPECT_NE(lines.find("\ndefault\tyomiage's engine: "), std::string::npos) << result.output;
  EXPECT_NE(lines.find("\nf1\tyomiage's engine: HTS voice tohoku-f01-neutral.htsvoice\n"),
            std::string::npos)
      << result.output;
  EXPECT_NE(lines.find("\nf1-sad\tyomiage's engine: HTS voice tohoku-f01-sad.htsvoice\n"),
            std::string::npos)
      << result.output;
}

}  // namespace
