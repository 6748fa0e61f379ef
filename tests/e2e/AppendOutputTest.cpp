// Appending (-a) onto WAV files that a recorder or sox wrote: a file of the
// program's own format takes the new sound, a file of any other format is
// never written to, and the run goes where the fallback for a file that
// cannot be opened sends it.
#include <gtest/gtest.h>

#include "EndToEnd.h"

namespace {

using e2e::Pause;
using e2e::Speak;

// A short tone written by sox, in the format its options give.
std::string WriteToneWithSox(const std::filesystem::path& file, const std::string& rate,
                             const std::string& channels) {
  const testsupport::ProcessResult result = testsupport::RunCommand(
      "/usr/bin/env",
      {"sox", "-n", "-r", rate, "-c", channels, "-b", "16", file.string(), "synth", "0.05", "sine",
       "440"});
  EXPECT_EQ(result.exitCode, 0) << result.errors;
  return testsupport::ReadFileBytes(file);
}

std::string SamplesAsSoxReadsThem(const std::filesystem::path& file) {
  const testsupport::ProcessResult result = testsupport::RunCommand(
      "/usr/bin/env",
      {"sox", file.string(), "-t", "raw", "-e", "signed-integer", "-b", "16", "-L", "-"});
  EXPECT_EQ(result.exitCode, 0) << result.errors;
  return result.output;
}

TEST(AppendOutput, FileOfAnotherFormatIsLeftAloneAndTheRunGoesToTheDerivedName) {
  e2e::EngineRun run;
  const std::filesystem::path music = run.install.root.path / "music.wav";
  const std::string original = WriteToneWithSox(music, "16000", "2");
  ASSERT_GT(original.size(), 44u);

  const auto result = run.RunScript("あ。", {"-a", "-f:music.wav"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output, e2e::Lines({"【音声記号】あ。"}));  // the fallback says nothing
  EXPECT_EQ(testsupport::ReadFileBytes(music), original);
  EXPECT_EQ(run.WaveFile(), e2e::ExpectedWaveFile({Speak{"あ。"}, Pause{400}}));
}

TEST(AppendOutput, WhenTheDerivedNameIsOfAnotherFormatTooTheRunEnds) {
  e2e::EngineRun run;
  const std::filesystem::path music = run.install.root.path / "music.wav";
  const std::filesystem::path derived = run.install.root.path / "script.wav";
  const std::string originalMusic = WriteToneWithSox(music, "16000", "2");
  const std::string originalDerived = WriteToneWithSox(derived, "11025", "1");

  const auto result = run.RunScript("あ。", {"-a", "-f:music.wav"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.output, e2e::Lines({"出力ファイル「script.wav」が生成できません。"}));
  EXPECT_EQ(testsupport::ReadFileBytes(music), originalMusic);
  EXPECT_EQ(testsupport::ReadFileBytes(derived), originalDerived);
  EXPECT_TRUE(run.Record().calls.empty());
}

// The same kind of file in the program's own format takes the new sound
// after its own samples, and sox reads both.
TEST(AppendOutput, FileOfTheProgramsFormatTakesTheNewSound) {
  e2e::EngineRun run;
  const std::filesystem::path tone = run.install.root.path / "tone.wav";
  WriteToneWithSox(tone, "8000", "1");
  const std::string toneSamples = SamplesAsSoxReadsThem(tone);
  ASSERT_EQ(toneSamples.size(), 400 * 2u);

  const auto result = run.RunScript("あ。", {"-a", "-f:tone.wav"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_FALSE(std::filesystem::exists(run.install.root.path / "script.wav"));
  const std::string spoken = e2e::ExpectedWaveFile({Speak{"あ。"}, Pause{400}}).substr(44);
  EXPECT_EQ(SamplesAsSoxReadsThem(tone), toneSamples + spoken);
}

}  // namespace
