// Appending (-a) onto WAV files that a recorder or sox wrote: a file of the
// program's own format takes the new sound, a file of any other format is
// never written to, and the run goes where the fallback for a file that
// cannot be opened sends it.
#include <gtest/gtest.h>

#include "EndToEnd.h"

namespace {

using e2e::Pause;
using e2e::Speak;

constexpr const char* kOtherFormat =
    " is not a WAV file of this program's own format (8000 Hz mono 16-bit, whole samples, "
    "nothing after them) and is left as it was; the sound goes to ";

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
  EXPECT_EQ(result.output, e2e::Lines({"【音声記号】あ。"}));  // the console keeps its own lines
  EXPECT_EQ(result.errors, "yomiage: music.wav" + std::string(kOtherFormat) + "script.wav\n");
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

// Files that look like the program's own but are not: new samples behind
// them would be one byte off (full-scale noise) or turn a chunk into clicks.
// They stay as they were, the sound goes to the derived name, and the error
// stream says so.
TEST(AppendOutput, FilesThatOnlyLookLikeTheProgramsOwnAreLeftAlone) {
  // A header of the program's format with the data size field set.
  const auto header = [](std::uint32_t dataBytes) {
    std::string bytes = e2e::ExpectedWaveFile({}).substr(0, 44);
    for (int index = 0; index < 4; ++index) bytes[40 + index] = static_cast<char>(dataBytes >> (8 * index));
    return bytes;
  };
  const std::string list = std::string("LIST\x10\0\0\0INFOICMT\x04\0\0\0abc\0", 24);
  struct Row {
    const char* name;
    std::string content;
  };
  const Row rows[] = {
      {"data of odd length (a disk that filled mid-sample)", header(5) + std::string("\x01\x02\x03\x04\x05")},
      {"a LIST chunk after the data", header(4) + std::string("\x01\x02\x03\x04") + list},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    e2e::EngineRun run;
    const std::filesystem::path target = run.install.root.path / "take.wav";
    testsupport::WriteFileBytes(target, row.content);
    const auto result = run.RunScript("あ。", {"-a", "-f:take.wav"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.errors, "yomiage: take.wav" + std::string(kOtherFormat) + "script.wav\n");
    EXPECT_EQ(testsupport::ReadFileBytes(target), row.content);
    EXPECT_EQ(run.WaveFile(), e2e::ExpectedWaveFile({Speak{"あ。"}, Pause{400}}));
  }
}

// -o with a name that cannot be written (a missing folder) says where the
// sound went instead; a name that works, or none, says nothing.
TEST(AppendOutput, ANamedFileThatCannotBeWrittenIsNamedWithTheFileWritten) {
  e2e::EngineRun run;
  const auto missing = run.RunScript("あ。", {"-o", "-f:missing/take.wav"});
  EXPECT_EQ(missing.exitCode, 0);
  EXPECT_EQ(missing.errors,
            "yomiage: missing/take.wav cannot be written to; the sound goes to script.wav\n");
  EXPECT_EQ(run.WaveFile(), e2e::ExpectedWaveFile({Speak{"あ。"}, Pause{400}}));
  EXPECT_EQ(run.RunScript("あ。", {"-o", "-f:take.wav"}).errors, "");
  EXPECT_EQ(run.RunScript("あ。", {"-o"}).errors, "");
}

// The derived name is the input's up to its last "." wherever that is;
// when the file lands outside the script's folder or is hidden, the error
// stream names it.
TEST(AppendOutput, ADerivedNameOutsideTheScriptsFolderOrHiddenIsNamed) {
  struct Row {
    std::string input;
    std::string written;
    std::string errors;
  };
  const std::string why = " (the input's name up to its last \".\", then .wav)\n";
  const Row rows[] = {
      {"story.txt", "story.wav", ""},
      {"sub/story.txt", "sub/story.wav", ""},
      {"sub/story", "sub/story.wav", ""},
      {"v1.2/a", "v1.wav", "yomiage: the sound goes to v1.wav" + why},
      {"./story", ".wav", "yomiage: the sound goes to .wav" + why},
      {"sub/.hidden", "sub/.wav", "yomiage: the sound goes to sub/.wav" + why},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.input);
    e2e::EngineRun run;
    const std::filesystem::path root = run.install.root.path;
    std::filesystem::create_directories((root / row.input).parent_path());
    testsupport::WriteFileBytes(root / row.input, "あ。");
    const auto result = run.install.Run({"-o", row.input});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.errors, row.errors);
    EXPECT_TRUE(std::filesystem::is_regular_file(root / row.written));
  }
  // A named file that cannot be used says where the sound went once.
  e2e::EngineRun run;
  std::filesystem::create_directories(run.install.root.path / "v1.2");
  testsupport::WriteFileBytes(run.install.root.path / "v1.2" / "a", "あ。");
  EXPECT_EQ(run.install.Run({"-o", "-f:missing/take.wav", "v1.2/a"}).errors,
            "yomiage: missing/take.wav cannot be written to; the sound goes to v1.wav\n");
}

}  // namespace
