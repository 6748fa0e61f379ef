// -r: the run's sample rate. The test engine answers at 8000 Hz whatever it
// is asked, as a drop-in engine does, so every image is resampled.
#include <gtest/gtest.h>

#include "EndToEnd.h"

namespace {

using e2e::Pause;
using e2e::Speak;

std::uint32_t Le32(const std::string& bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(bytes[offset + i]);
  return value;
}

std::string Soxi(const std::filesystem::path& file, const std::string& what) {
  const auto result = testsupport::RunCommand("/usr/bin/env", {"soxi", what, file.string()});
  EXPECT_EQ(result.exitCode, 0) << result.errors;
  return result.output;
}

// The header says the run's rate, the sizes are patched, and a pause after
// the phrase is the rate's bytes a millisecond.
TEST(SampleRate, TheFileIsAtTheRunsRateWithItsPauses) {
  for (const std::int32_t rate : {16000, 22050, 24000, 44100, 48000}) {
    SCOPED_TRACE(rate);
    e2e::EngineRun run;
    const auto result = run.RunScript("あ。", {"-o", "-r:" + std::to_string(rate)});
    EXPECT_EQ(result.exitCode, 0);
    const std::string wave = run.WaveFile();
    ASSERT_GT(wave.size(), 44u);
    EXPECT_EQ(Le32(wave, 24), static_cast<std::uint32_t>(rate));
    EXPECT_EQ(Le32(wave, 28), static_cast<std::uint32_t>(rate) * 2);
    EXPECT_EQ(Le32(wave, 4), wave.size() - 8);
    EXPECT_EQ(Le32(wave, 40), wave.size() - 44);
    // 。 is followed by 400 ms: the file ends in that many zero samples.
    const std::size_t pauseBytes = static_cast<std::size_t>(rate) * 400 / 1000 * 2;
    ASSERT_GT(wave.size(), 44 + pauseBytes);
    EXPECT_EQ(wave.substr(wave.size() - pauseBytes), std::string(pauseBytes, '\0'));
    EXPECT_NE(wave.substr(44, wave.size() - 44 - pauseBytes), std::string(wave.size() - 44 - pauseBytes, '\0'));
    EXPECT_EQ(Soxi(run.install.root.path / "script.wav", "-r"), std::to_string(rate) + "\n");
  }
}

TEST(SampleRate, TheProgramsOwnRateIsTodaysFileByteForByte) {
  e2e::EngineRun run;
  ASSERT_EQ(run.RunScript("あ、い。<-B:50>う", {"-o", "-r:8000"}).exitCode, 0);
  EXPECT_EQ(run.WaveFile(), e2e::ExpectedWaveFile({Speak{"あ、"}, Pause{200}, Speak{"、い。"}, Pause{400},
                                                   Pause{50}, Speak{"。う"}}));
}

TEST(SampleRate, ARateTheProgramDoesNotWriteIsAUsageError) {
  for (const std::string option : {"-r:12345", "-r:0", "-r:-8000", "-r:16k", "-r:", "-r", "-r:480000"}) {
    SCOPED_TRACE(option);
    e2e::EngineRun run;
    const auto result = run.RunScript("あ。", {"-o", option});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.output,
              e2e::Lines({"「" + option +
                          "」：出力のサンプリング周波数は -r:8000、-r:16000、-r:22050、-r:24000、-r:44100、-r:48000 のどれかです。"}));
    EXPECT_TRUE(run.Record().calls.empty());
    EXPECT_FALSE(std::filesystem::exists(run.install.root.path / "script.wav"));
  }
}

// Appending keeps the file's rate, whatever -r asks, so one file never mixes
// rates.
TEST(SampleRate, AppendingGoesOnAtTheFilesRate) {
  e2e::EngineRun run;
  const std::filesystem::path file = run.install.root.path / "script.wav";
  ASSERT_EQ(run.RunScript("あ。", {"-o", "-r:48000"}).exitCode, 0);
  const std::string first = run.WaveFile();
  for (const std::vector<std::string>& options :
       std::vector<std::vector<std::string>>{{"-a", "-r:16000"}, {"-a"}}) {
    const std::string before = run.WaveFile();
    ASSERT_EQ(run.RunScript("い。", options).exitCode, 0);
    const std::string after = run.WaveFile();
    EXPECT_EQ(after.substr(0, 24), before.substr(0, 24).replace(4, 4, after.substr(4, 4)));
    EXPECT_EQ(Le32(after, 24), 48000u);
    EXPECT_EQ(after.substr(44, before.size() - 44), before.substr(44));
    // The new phrase and its 400 ms pause at 48 kHz.
    EXPECT_GT(after.size() - before.size(), 48000u * 400 / 1000 * 2);
    EXPECT_EQ(Le32(after, 40), after.size() - 44);
    EXPECT_EQ(Soxi(file, "-r"), "48000\n");
  }
  EXPECT_GT(run.WaveFile().size(), first.size());
}

// A run killed while it writes a 48 kHz file leaves a WAV file that says
// what it holds.
TEST(SampleRate, AKilledRunLeavesAValidFileAtItsRate) {
  e2e::EngineRun run;
  const auto result = run.RunScript("あ、い、う", {"-o", "-r:48000"},
                                    {{"TESTENGINE_KILL", testengine::Hex("、う")}});
  EXPECT_EQ(result.exitCode, -1);
  const std::string wave = run.WaveFile();
  ASSERT_GT(wave.size(), 44u + 2 * 9600 * 2);  // two phrases, each with its 200 ms pause
  EXPECT_EQ(Le32(wave, 4), wave.size() - 8);
  EXPECT_EQ(Le32(wave, 40), wave.size() - 44);
  EXPECT_EQ(Soxi(run.install.root.path / "script.wav", "-s"), std::to_string((wave.size() - 44) / 2) + "\n");
  EXPECT_EQ(Soxi(run.install.root.path / "script.wav", "-r"), "48000\n");
}

}  // namespace
