// From ordinary text to speech: the converter's notation, rendered by
// yomiage with the bundled HTS voice, falls where the converter put '.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "EngineLibrary.h"
#include "TestSupport.h"

namespace {

struct Spoken {
  std::string notation;
  enginetest::PitchEnds pitch;
};

Spoken ConvertAndSpeak(const std::string& text) {
  testsupport::TempDir dir;
  testsupport::WriteFileBytes(dir.path / "text.txt", text + "\n");
  const testsupport::ProcessResult converted = testsupport::RunCommand(
      (testsupport::BuildDirectory() / "yomiage-kana").string(), {(dir.path / "text.txt").string()},
      {{{"XDG_CONFIG_HOME", "/nonexistent"}}, {}, {}, {}});
  EXPECT_EQ(converted.exitCode, 0) << converted.errors;
  testsupport::WriteFileBytes(dir.path / "kana.txt", converted.output);
  const auto wave = dir.path / "kana.wav";
  const testsupport::ProcessResult rendered = testsupport::RunCommand(
      (testsupport::BuildDirectory() / "yomiage").string(),
      {"-m:0", "-f:" + wave.string(), (dir.path / "kana.txt").string()});
  EXPECT_EQ(rendered.exitCode, 0);
  const std::string bytes = testsupport::ReadFileBytes(wave);
  std::vector<std::int16_t> samples((bytes.size() - 44) / 2);
  std::memcpy(samples.data(), bytes.data() + 44, samples.size() * 2);
  // The pause that yomiage writes after 。 is silence, not part of the word.
  while (!samples.empty() && samples.back() == 0) samples.pop_back();
  return {converted.output, enginetest::PitchEndsOf(samples)};
}

TEST(KanaSpeech, PitchFallsWhereTheConverterPutTheNucleus) {
  struct Pair {
    std::string accentedText, flatText;
    std::string accentedNotation, flatNotation;
  };
  const std::vector<Pair> pairs = {
      {"雨", "飴", "あ'め。\n", "あめ。\n"},
      {"箸", "端", "は'し。\n", "はし。\n"},
      {"箸を", "端を", "は'しお。\n", "はしお。\n"},
  };
  for (const Pair& pair : pairs) {
    const Spoken accented = ConvertAndSpeak(pair.accentedText);
    const Spoken flat = ConvertAndSpeak(pair.flatText);
    ASSERT_EQ(accented.notation, pair.accentedNotation);
    ASSERT_EQ(flat.notation, pair.flatNotation);
    // The accented word ends at least 1.5 half-tones lower, against its
    // start, than the flat one.
    const double accentedFall = accented.pitch.start - accented.pitch.end;
    const double flatFall = flat.pitch.start - flat.pitch.end;
    EXPECT_GT(accentedFall - flatFall, 1.5) << "pair " << &pair - pairs.data();
  }
}

}  // namespace
